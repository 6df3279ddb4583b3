// A setup file or link as it comes, bytes of any kind: read as a file is
// (UTF-8 only), then as a link, with a comma and with a full stop. Whatever
// is read, written once more and read again, gives the same setup: the
// format holds what it reads.
#include "calc/comparison/setup_link.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

bool Same(const TSetup& a, const TSetup& b) {
    const TLimitTexts &p = a.Plan, &q = b.Plan;
    return a.Fields == b.Fields && a.Connection == b.Connection && a.Controller == b.Controller && a.Axis == b.Axis &&
           p.Target == q.Target && p.TargetInRpm == q.TargetInRpm && p.DriverVoltage == q.DriverVoltage &&
           p.DriverCurrent == q.DriverCurrent && p.Microsteps == q.Microsteps && p.PulseRateKHz == q.PulseRateKHz &&
           p.PulsesPerRevolution == q.PulsesPerRevolution && p.HoldingTorque == q.HoldingTorque &&
           p.Efficiency == q.Efficiency && p.Thrust == q.Thrust && p.RotorInertia == q.RotorInertia &&
           p.MovingMass == q.MovingMass && p.Margin == q.Margin && p.ScrewDiameter == q.ScrewDiameter &&
           p.ScrewLength == q.ScrewLength;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string text;
    if (!SetupFileText(std::string_view(reinterpret_cast<const char*>(data), size), text))
        return 0;
    for (const char16_t separator : {u',', u'.'}) {
        const TSetupRead read = ReadSetupLink(text, separator, TSetup{});
        if (!read.Any)
            continue;
        const TSetupRead again = ReadSetupLink(SetupLink(read.Setup, separator), separator, TSetup{});
        if (!again.Any || !again.Note.empty() || !Same(again.Setup, read.Setup))
            std::abort();
    }
    return 0;
}
