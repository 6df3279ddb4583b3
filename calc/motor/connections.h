#pragma once

// The connections a motor can be wired in, side by side, and how the
// speed limits of one connection follow the supply voltage. Everything
// comes from EstimateDrive and MinimumSupplyVoltage.

#include "calc/speed_model.h"

#include <string>
#include <string_view>
#include <vector>

// The most connections a lead count has: an 8-lead motor's three.
inline constexpr int MostConnections = 3;

// The option indices of the connections for the lead count of the
// selected one, in option order: 4-lead {0}, 6-lead {1, 2}, 8-lead {3, 4, 5}.
//   SameLeadConnections(0) -> {0}        SameLeadConnections(2) -> {1, 2}
//   SameLeadConnections(5) -> {3, 4, 5}  SameLeadConnections(-1) -> {}
std::vector<int> SameLeadConnections(int index);

struct TConnectionEstimate {
    int WiringIndex = 0;
    TDriveEstimate Estimate;
    TExtended MinimumVoltage;          // V: where the resistive limit VR is 0
    bool InductiveLimitBinds = false;  // V, not VR, sets the working speed
    bool Fastest = false;              // a positive working speed no other row beats
};

// The estimates for each of SameLeadConnections(entries.WiringIndex) at the
// given entries; only WiringIndex changes from row to row.
// The window's defaults (U 24, L 0.0035, R 0.5, I 3, StepAngle 1.8,
// Shifting 5) with index 4:
//   index 3: WorkingSpeed 436.539..., V binds, MinimumVoltage 1.5, fastest
//   index 4: WorkingSpeed 109.134..., V binds, MinimumVoltage 3
//   index 5: WorkingSpeed 436.539..., V binds, MinimumVoltage 0.75, fastest
// An invalid index gives no rows.
std::vector<TConnectionEstimate> CompareConnections(const TMotorParameters& entries);

// One point of a connection's limits at a supply voltage U.
struct TSpeedPoint {
    double U = 0;
    double V = 0;
    double VR = 0;
    double WorkingSpeed = 0;
};

// The limits of the connection in `entries` with the supply voltage at
// `intervals` + 1 equal steps from 0 to uMax, and at the minimum supply
// voltage and at LimitsCrossingVoltage when they lie strictly between; in
// rising U. The working speed is straight between these points, so they
// draw it exactly. Nothing for uMax <= 0, a uMax that is not finite, or
// intervals < 1.
//   the defaults, index 0, uMax 48, intervals 4 -> U 0, 1.5, 4.1279..., 12,
//   24, 36, 48; VR -42.857..., 0, 75.08..., 300, 642.857..., ...;
//   WorkingSpeed -42.857..., 0, 75.08..., 218.269..., 436.539..., ...
std::vector<TSpeedPoint> SpeedOverVoltage(TMotorParameters entries, double uMax, int intervals);

// The option texts of the connections, as the calculator's option group
// shows them: 0 -> "4-х выводной мотор. ", 5 -> "8-и выводной мотор.
// Параллельное включение."; "" for an index outside 0..5.
std::u16string_view ConnectionOptionText(int index);
// Without the lead count, for a column's heading: 5 -> "Параллельное
// включение", 3 -> "Включение одного плеча каждой обмотки", 0 -> "4-х
// выводной мотор"; "" outside 0..5.
std::u16string ConnectionShortName(int index);
// The lead count: 5 -> "8-и выводной мотор", 0 -> "4-х выводной мотор".
std::u16string LeadCountName(int index);
