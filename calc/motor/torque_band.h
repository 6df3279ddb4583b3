#pragma once

// The torque estimate at one speed as a band, for the comparison's rows
// and charts and for the plan's decisions (torque.h gives it).

struct TTorqueBand {
    double Low = 0;   // N·m, the conservative end of the estimate
    double High = 0;  // N·m, the optimistic end, which decisions take over (1 + margin)
};
