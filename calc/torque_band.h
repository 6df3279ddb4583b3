#pragma once

// Both torque estimates at one speed from one evaluation of the phase, for
// the comparison's rows and chart, which need the pair many times a pass.

#include "calc/torque.h"

#include <vector>

struct TTorqueBand {
    double InPhase = 0;  // InPhaseTorque(setup, rpm)
    double PullOut = 0;  // PullOutTorque(setup, rpm)
};

// Exactly {InPhaseTorque(setup, rpm), PullOutTorque(setup, rpm)}.
//   the worked example of torque.h, series, 300 rpm -> {1.6757..., 1.8335...}
TTorqueBand TorqueBandAt(const TTorqueSetup& setup, double rpm);

// Exactly TorqueBandAt at each speed, with the phase's constants worked out
// once: for a chart's points.
std::vector<TTorqueBand> TorqueBandsAt(const TTorqueSetup& setup, const std::vector<double>& rpm);
