#pragma once

// What the program does once at start, before its window: the fonts the
// design needs, Qt's own Russian texts, and the font configuration and the
// session bus made ready on threads of their own while Qt starts.

#include <QByteArray>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class QString;

// Registers a metric-compatible Tahoma (Wine's, from Debian's fonts-wine)
// when the system has no Tahoma of its own. The window calls it before it
// builds itself; the first call decides, later ones do nothing.
void LoadDesignFont();

// Where LoadDesignFont looks for Wine's Tahoma; an empty path loads none.
// For tests that look at the window in the system's fallback font.
void SetDesignFontFile(const QString& path);

// Installs Qt's own Russian texts (the fields' context menus and the like)
// whatever the user's locale, since the whole window is Russian. Needs
// Debian's qt6-translations-l10n; without it Qt's English texts stay.
// Once, after the QApplication exists; later calls do nothing.
void LoadQtRussianTexts();

// Reads the system's font configuration on a second thread while the
// toolkit starts: on Linux it is the largest part of showing any text.
// Make one before the QApplication and call Wait before building windows.
// Does nothing where the system has no fontconfig.
//
// The thread runs at the lowest priority, so that it takes little time
// from the window's thread or the X server. Where the machine is too busy
// for it to finish, Wait does not wait long: it reads the configuration on
// the calling thread instead.
class TFontConfigWarmUp {
public:
    TFontConfigWarmUp();
    ~TFontConfigWarmUp();
    // Returns once fontconfig is read and knows the design font. Waits for
    // the thread up to `patience`, then reads on the calling thread.
    void Wait(std::chrono::milliseconds patience = std::chrono::milliseconds(50));

private:
    const QByteArray DesignFile;  // the design font's file, for whichever thread adds it
    std::thread Worker;
    std::mutex Lock;
    std::condition_variable Changed;
    bool Claimed = false;   // someone is adding the design font to fontconfig
    bool Finished = false;  // fontconfig is read and knows the design font
};

// Connects to the session bus on a thread of its own while the window is
// built. Qt's accessibility bridge, which starts with the first text a
// control gets, then finds the connection made or well under way, instead
// of opening it itself.
// Make one after the QApplication; it does nothing on platforms without
// the bridge (offscreen) or without Qt's D-Bus module.
class TSessionBusWarmUp {
public:
    TSessionBusWarmUp();
    ~TSessionBusWarmUp();

private:
    std::thread Worker;
};
