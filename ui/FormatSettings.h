#pragma once

// The user's regional number settings, as the window's passes read them.
struct TFormatSettings {
    char16_t DecimalSeparator = u',';
};

extern TFormatSettings FormatSettings;

// Reads the settings from the system locale; at start and whenever the
// system announces a change. Decimal separator "." for en_US, "," for ru_RU.
void GetFormatSettings();
