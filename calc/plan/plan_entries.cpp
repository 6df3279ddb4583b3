/*
 * Turns the texts of the plan's entry fields into TDriveLimits, and says beside each field why it
 * was refused, ignored or defaulted. ReadLimits passes one TLimitReader to ReadTargetAndDrive and
 * then to ReadLoad, which goes on to the maker's curve once the holding torque is known. A refused
 * text leaves its limit unset; where a check depended on it, a line goes into limits.Unchecked,
 * and PlanConnections serves no row while that list has entries. TCurveFitCache keeps the last
 * curve fit between readings, and UnitSlipNotes looks over the finished limits for values that
 * suggest a wrong unit.
 */
#include "calc/plan/plan_entries.h"
#include "calc/plan/entry_words.h"

#include "calc/number/number_text.h"
#include "calc/plan/torque_plan.h"

#include <algorithm>
#include <cmath>
#include <utility>

using plan_words::Blank;
using plan_words::Whole;
using plan_words::Words;

namespace {

// The position is the value of CurveSpeedUnit, so the order must match TCurveSpeedUnit and the
// clamp to 0..2 in ReadMakerCurve.
constexpr std::u16string_view SpeedUnitNames[] = {u"об/мин", u"имп/с", u"полных шагов/с"};
// Parallel to TorqueUnits below: both are indexed by CurveTorqueUnit, clamped to 0..3, so a new
// unit has to be added to both and to the clamp.
constexpr std::u16string_view TorqueUnitNames[] = {u"Н·м", u"Н·см", u"кгс·см", u"oz·in"};
// N·m per unit: 1 N·cm, 1 kgf·cm (9.80665 N x 0.01 m), 1 ozf·in
// (0.27801385 N x 0.0254 m).
constexpr double TorqueUnits[] = {1, 0.01, 0.0980665, 0.00706155181422};

// Decides whether a cached fit may be used again. A field that comes to influence the fit must be
// added here, or the cache will return a factor fitted under other conditions. ReactanceFactor is
// not compared, being what the fit finds.
bool SameSetup(const TTorqueSetup& a, const TTorqueSetup& b) {
    const TMotorParameters &x = a.Entries, &y = b.Entries;
    return x.U == y.U && x.L == y.L && x.R == y.R && x.I == y.I && x.StepAngle == y.StepAngle &&
           x.WiringIndex == y.WiringIndex && a.HoldingTorque == b.HoldingTorque && a.Connection == b.Connection &&
           a.CurrentRms == b.CurrentRms && a.Microsteps == b.Microsteps && a.HoldingCurrent == b.HoldingCurrent;
}

// A pasted number: either decimal separator.
bool PastedNumber(std::u16string_view text, double& value) {
    // The comma is tried only when the text does not read with a point, and the second attempt
    // writes value again.
    return TryStrToFloat(text, u'.', value) || TryStrToFloat(text, u',', value);
}

// A line's pieces between tabs, semicolons and spaces.
std::vector<std::u16string_view> Pieces(std::u16string_view line) {
    // The pieces are views into line and live only as long as its text. A comma does not separate,
    // since it may be a decimal sign: "300;  1,2" gives "300" and "1,2".
    std::vector<std::u16string_view> pieces;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(u" \t;", at);
        // Skipping a whole run of separators means that no piece is empty; npos here means only
        // separators are left.
        if (start == std::u16string_view::npos)
            break;
        std::size_t end = line.find_first_of(u" \t;", start);
        if (end == std::u16string_view::npos)
            end = line.size();
        pieces.push_back(line.substr(start, end - start));
        at = end;
    }
    return pieces;
}

// The upper bound for marks that PlausibleRange does not list; close to the largest double, so it
// limits almost nothing.
constexpr double Unbounded = 1e308;

}  // namespace

// Each range is the least value, whether that value itself is accepted, and the greatest value,
// which is accepted. So a thrust or a margin of 0 passes, while a driver voltage of 0 does not.
TEntryRange PlausibleRange(TLimitMark entry) {
    switch (entry) {
    case MTarget: return {0, false, 1000000};         // mm/min or rpm: 1 km/min
    case MDriverVoltage: return {0, false, 1000};     // V
    case MDriverCurrent: return {0, false, 100};      // A
    case MPulsesPerRevolution: return {0, false, 1000000};  // 1/256 at 0.9° is 102 400
    case MPulseRate: return {0, false, 100000};       // kHz: 100 MHz
    case MCurvePulses: return {0, false, 1000000};
    case MHoldingTorque: return {0, false, 50};       // N·m: beyond the largest NEMA 42
    case MEfficiency: return {0, false, 100};         // %
    case MThrust: return {0, true, 100000};           // N: 10 t; none is an axis that only moves
    case MRotorInertia: return {0, false, 100000};    // g·cm²
    case MMovingMass: return {0, false, 10000};       // kg
    case MMargin: return {0, true, 1000};             // %
    case MScrewDiameter: return {0, false, 200};      // mm
    case MScrewLength: return {0, false, 10000};      // mm
    case MHoldingCurrent: return {0, false, 100};     // A
    case MCurveSupply: return {0, false, 1000};       // V
    case MCurveCurrent: return {0, false, 100};       // A
    case MWantedAcceleration: return {0, false, 100000};  // mm/s²: 10 g
    default: return {0, false, Unbounded};
    }
}

std::span<const std::u16string_view> CurveSpeedUnitNames() { return SpeedUnitNames; }
std::span<const std::u16string_view> CurveTorqueUnitNames() { return TorqueUnitNames; }

std::optional<double> TCurveFitCache::Fit(const TTorqueSetup& conditions, const std::vector<TTorquePoint>& points) {
    // Valid_ is kept apart from Fitted_ so that a fit which found nothing is remembered too and
    // not repeated at each reading.
    if (!Valid_ || !SameSetup(conditions, Conditions_) || points != Points_) {
        Fitted_ = FitReactanceFactor(conditions, points);
        Conditions_ = conditions;
        Points_ = points;
        Valid_ = true;
        // Counts the fits really made; an answer from the cache leaves it unchanged.
        ++Fits_;
    }
    return Fitted_;
}

double ScrewInertia(double diameterMm, double lengthMm) {
    const TExtended d = TExtended(diameterMm) / 1000, length = TExtended(lengthMm) / 1000;  // m
    // The inertia of a solid cylinder about its axis, pi * density * length * d^4 / 32, with 7850
    // as the density in kg/m³. A screw of 16 mm by 1000 mm gives 5.05e-5 kg·m², or 505 g·cm².
    const TExtended j = ExtendedPi * 7850 * length * d * d * d * d / 32;
    return j.ToDouble();
}

namespace {

// The microstepping that pulses per revolution give at the step angle;
// nothing, with the entry marked or its reason, where they give none.
std::optional<double> MicrostepsFromPulses(double pulses, const TMotorParameters& entries, char16_t separator,
                                           TLimitNotes& notes, TLimitMark mark) {
    // Full steps per revolution: 200 at 1.8 degrees, so 3200 pulses mean 16 microsteps. The result
    // need not be whole.
    const TExtended steps = TExtended(360) / entries.StepAngle;
    const double microsteps = (TExtended(pulses) / steps).ToDouble();
    // The reason is given without a mark, because the fault lies in the step angle and not in this
    // entry.
    if (!(entries.StepAngle > 0) || !std::isfinite(microsteps)) {
        notes.Reasons[mark] = u"Не учитывается: угловой шаг (пункт 5) не больше 0.";
        return std::nullopt;
    }
    // Fewer pulses than full steps cannot be microstepping: 100 pulses at 200 steps would be 0.5.
    // Exactly 1, full steps, is accepted.
    if (microsteps < 1) {
        notes.Marks[mark] = true;
        notes.Reasons[mark] = u"Меньше числа полных шагов на оборот (" + FloatToStrGeneral(steps, separator) + u").";
        return std::nullopt;
    }
    return microsteps;
}

// The maker's curve, once the holding torque is read: its entries, its
// points in rpm and N·m, and the reactance factor fitted to them.
template <class TRead>
void ReadMakerCurve(const TLimitTexts& texts, const TMotorParameters& entries, char16_t separator,
                    TDriveLimits& limits, TLimitNotes& notes, TCurveFitCache* fits, const TRead& read) {
    // Read before the return for blank points, so a fault in the curve's supply, current or pulses
    // is marked even with no points entered.
    const auto supply = read(texts.CurveSupply, MCurveSupply);
    const auto current = read(texts.CurveCurrent, MCurveCurrent);
    // 0 stands for not given. Usable pulses per revolution replace the microstepping chosen from
    // the list; unusable ones leave it as it was.
    double microsteps = texts.CurveMicrosteps > 0 ? texts.CurveMicrosteps : 0;
    if (const auto pulses = read(texts.CurvePulses, MCurvePulses))
        if (const auto given = MicrostepsFromPulses(*pulses, entries, separator, notes, MCurvePulses))
            microsteps = *given;
    if (Blank(texts.CurvePoints))
        return;
    const auto notApplied = [&](const std::u16string& why) { notes.Reasons[MCurvePoints] = u"Не учитывается: " + why; };
    // Each line's pair, converted; a line that gives none is said.
    const auto speedUnit = static_cast<TCurveSpeedUnit>(std::clamp(texts.CurveSpeedUnit, 0, 2));
    const double torqueUnit = TorqueUnits[std::clamp(texts.CurveTorqueUnit, 0, 3)];
    // Without a microstepping the divisor for pulses per second would be 0, so no point could be
    // converted to rpm.
    if (speedUnit == TCurveSpeedUnit::PulsesPerSecond && !(microsteps > 0)) {
        notApplied(u"для имп/с задайте режим шага кривой (микрошаг или импульсов на оборот).");
        return;
    }
    const TExtended fullSteps = TExtended(360) / entries.StepAngle;  // per revolution
    // How many of the speed unit make 1 rpm. At 1.8 degrees that is 200 / 60 for full steps, so
    // 1000 steps/s is 300 rpm; at 1/16 it is 3200 / 60, so 16000 pulses/s is 300 rpm as well.
    const TExtended perRevolution = speedUnit == TCurveSpeedUnit::Rpm               ? TExtended(1)
                                    : speedUnit == TCurveSpeedUnit::FullStepsPerSecond ? fullSteps / 60
                                                                                       : fullSteps * microsteps / 60;
    TMakerCurve curve;
    std::u16string faults;
    int line = 0;
    // Needs limits.HoldingTorque, which ReadLoad sets before it calls this function. A 3 N·m motor
    // accepts curve points up to 6 N·m.
    const double mostTorque = 2 * *limits.HoldingTorque;
    // The line count goes up in the loop header, so blank and faulty lines are counted too and the
    // numbers in the messages match the field. The last line needs no newline: end becomes the
    // size, and at then passes it and ends the loop.
    for (std::size_t at = 0; at <= texts.CurvePoints.size(); ++line) {
        std::size_t end = texts.CurvePoints.find(u'\n', at);
        if (end == std::u16string::npos)
            end = texts.CurvePoints.size();
        std::u16string_view text = std::u16string_view(texts.CurvePoints).substr(at, end - at);
        at = end + 1;
        // Text with CR LF line ends leaves a CR on each line, which Pieces would otherwise keep as
        // part of the torque.
        if (!text.empty() && text.back() == u'\r')
            text.remove_suffix(1);
        const std::vector<std::u16string_view> pieces = Pieces(text);
        if (pieces.empty())
            continue;
        double speed = 0, torque = 0;
        std::u16string fault;
        // The order matters: the range tests below use speed and torque, which are only known to
        // be numbers once this test has passed.
        if (pieces.size() != 2 || !PastedNumber(pieces[0], speed) || !PastedNumber(pieces[1], torque))
            fault = u"не пара чисел";
        else if (!(speed >= 0))
            fault = u"скорость меньше 0";
        else if (!(torque > 0))
            fault = u"момент не больше 0";
        else if ((TExtended(torque) * torqueUnit).ToDouble() > mostTorque)
            fault = u"момент больше двух моментов удержания (" + FloatToStrFixed(mostTorque, separator) + u" Н·м)";
        // A faulty line is reported and left out while the others are still collected, so one bad
        // row does not discard the curve.
        if (!fault.empty()) {
            faults += (faults.empty() ? u"" : u" ") + (u"Строка " + Whole(line + 1) + u": " + fault + u".");
            continue;
        }
        curve.Points.push_back({(TExtended(speed) / perRevolution).ToDouble(), (TExtended(torque) * torqueUnit).ToDouble()});
    }
    // Set before the returns below, which add their own reason only when faults is empty and so do
    // not overwrite the list of bad lines.
    if (!faults.empty()) {
        notes.Marks[MCurvePoints] = true;
        notes.Reasons[MCurvePoints] = faults;
    }
    // The points mean nothing without the conditions they were measured at. This return comes
    // before limits.MakerCurve is set, so no curve is kept; the reason tells an entry that could
    // not be read from one not given.
    if (!supply || !current) {
        if (faults.empty())
            notApplied(notes.Marks[MCurveSupply] || notes.Marks[MCurveCurrent]
                           ? u"напряжение или ток кривой не прочитаны."
                           : u"не заданы напряжение и ток, при которых снята кривая.");
        return;
    }
    curve.Supply = *supply;
    // The curve is kept in RMS amperes: a peak entry of 4.2 A becomes 2.97 A.
    curve.CurrentRms = texts.CurveCurrentRms ? *current : (TExtended(*current) / PeakFactor).ToDouble();
    curve.Microsteps = microsteps;
    // Stored before MakerCurveSetup, which is given limits and not the curve, and stored again at
    // the end with the fit in it.
    limits.MakerCurve = curve;
    TTorqueSetup conditions = MakerCurveSetup(entries, limits);
    // The curve stays in limits with its points but without a fit, and limits.ReactanceFactor is
    // left unset.
    if (curve.Points.size() < 3) {
        if (faults.empty())
            notApplied(u"меньше 3 точек, κ = " + FloatToStrGeneral(DefaultReactanceFactor, separator) + u" по умолчанию.");
        return;
    }
    // The cache is optional: with a null fits the factor is worked out at each reading.
    curve.Fitted = fits ? fits->Fit(conditions, curve.Points) : FitReactanceFactor(conditions, curve.Points);
    if (curve.Fitted) {
        // The error has to be measured with the fitted factor, so it goes into the conditions
        // first.
        conditions.ReactanceFactor = *curve.Fitted;
        curve.MedianError = MedianFitError(conditions, curve.Points);
    }
    // A factor at either end of 0.5 to 4 means that the fit ran into its bound and found no match.
    // It is reported, after any faulty lines, and limits.ReactanceFactor stays unset.
    if (curve.Fitted && (*curve.Fitted <= 0.5 || *curve.Fitted >= 4)) {
        notes.Marks[MCurvePoints] = true;
        notes.Reasons[MCurvePoints] =
            (faults.empty() ? u"" : faults + u" ") + u"κ = " + FloatToStrGeneral(*curve.Fitted, separator) +
            u" на границе 0" + separator + u"5–4: кривая не сходится с постоянными мотора. Проверьте единицы "
            u"скорости и момента, ток (RMS или пик) и режим шага. Кривая не учитывается.";
    } else if (curve.Fitted) {
        // The only place where the curve changes the plan's factor. The text is a remark and not a
        // reason, as nothing is wrong with the entry.
        limits.ReactanceFactor = curve.Fitted;
        notes.Remarks[MCurvePoints] = MakerCurveFitText(curve, separator) + u".";
    }
    limits.MakerCurve = curve;
}

}  // namespace

std::u16string MakerCurveFitText(const TMakerCurve& curve, char16_t separator) {
    if (!curve.Fitted)
        return {};
    const int n = static_cast<int>(curve.Points.size());
    const int tens = n % 100, ones = n % 10;
    // Russian number agreement: 1 and 21 take точка, 2 to 4 and 22 to 24 take точки, the rest
    // точек. The last two digits are tested first because 11 to 14 take точек in spite of their
    // final digit, so 112 does too.
    const char16_t* word = tens >= 11 && tens <= 14 ? u"точек" : ones == 1 ? u"точка" : ones >= 2 && ones <= 4 ? u"точки" : u"точек";
    return u"κ = " + FloatToStrFixed(*curve.Fitted, separator) + u" по кривой производителя: " + Whole(n) + u" " + word +
           u", медианная ошибка " + FloatToStrGeneral(std::round(curve.MedianError * 100), separator) + u" %";
}

namespace {

// What every group of entries reads with: an entry as a number within its
// PlausibleRange, and the notes of what is not applied or not checked.
struct TLimitReader {
    // The members other than Separator are references to what ReadLimits holds, so a reader must
    // not outlive that call, and its const methods can still write to Notes and Limits.
    const TLimitTexts& Texts;
    const TMotorParameters& Entries;
    char16_t Separator;
    TLimitNotes& Notes;
    TDriveLimits& Limits;

    // A number within PlausibleRange, or nothing: blank is not applied,
    // anything else is marked with its reason.
    std::optional<double> operator()(const std::u16string& text, TLimitMark mark) const {
        // Tested before the conversion, so an empty field is simply not applied and gets neither a
        // mark nor a reason.
        if (Blank(text))
            return std::nullopt;
        double value = 0;
        if (!TryStrToFloat(text, Separator, value)) {
            Notes.Marks[mark] = true;
            Notes.Reasons[mark] = u"Текст не читается как число (" + TextFaultReason(text, Separator) + u").";
            return std::nullopt;
        }
        const TEntryRange range = PlausibleRange(mark);
        std::u16string outOfRange;
        // The efficiency has both bounds in one sentence, so it is tested ahead of the general
        // range, whose messages name one bound at a time.
        if (mark == MEfficiency && !(value > 0 && value <= 100))
            outOfRange = u"Должно быть больше 0 и не больше 100.";
        else if (range.LeastTaken && !(value >= range.Least))
            outOfRange = u"Не может быть меньше 0.";
        else if (!range.LeastTaken && !(value > range.Least))
            outOfRange = u"Должно быть больше 0.";
        else if (value > range.Most)
            outOfRange = u"Не может быть больше " + FloatToStrGeneral(range.Most, Separator) + u".";
        // The caller gets nothing, just as for a blank field; only the mark tells the two apart
        // afterwards.
        if (!outOfRange.empty()) {
            Notes.Marks[mark] = true;
            Notes.Reasons[mark] = outOfRange;
            return std::nullopt;
        }
        return value;
    }
    // For an entry that reads well but has nothing to act on: a reason without a mark, so
    // UncheckedIfMarked passes it over.
    void Ignored(TLimitMark mark, const char16_t* why) const {
        Notes.Reasons[mark] = std::u16string(u"Не учитывается: ") + why;
    }
    // A check an entry leaves unmade, once each.
    void Unchecked(TLimitMark mark, const std::u16string& why) const {
        if (Words[mark].Check == nullptr)
            return;  // no verdict's check needs it
        const std::u16string said = std::u16string(Words[mark].Check) + u": " + why;
        // Compared as whole text, so different reasons for the same unmade check are all kept and
        // only an exact repeat is dropped.
        if (std::find(Limits.Unchecked.begin(), Limits.Unchecked.end(), said) == Limits.Unchecked.end())
            Limits.Unchecked.push_back(said);
    }
    void UncheckedIfMarked(TLimitMark mark) const {
        // Looks at the marks, so it must be called after the entry has been read; before that it
        // would find nothing.
        if (Notes.Marks[mark] && Words[mark].Unread != nullptr)
            Unchecked(mark, Words[mark].Unread);
    }
    // Why an entry of the axis is not applied with no travel per revolution.
    const char16_t* NoTravel() const {
        return Entries.Shifting == 0 ? u"перемещение за 1 оборот (пункт 7) равно 0."
                                     : u"перемещение за 1 оборот (пункт 7) меньше 0.";
    }
    // The wording for the list of unmade checks: no full stop, since DriverRefusal joins these
    // phrases with "; ".
    static constexpr const char16_t* NoTravelCheck = u"нет перемещения за 1 оборот (пункт 7)";
};

// The target, the driver, and the controller's microstepping and pulses.
void ReadTargetAndDrive(const TLimitReader& read) {
    const TLimitTexts& texts = read.Texts;
    TDriveLimits& limits = read.Limits;
    if (const auto target = read(texts.Target, MTarget)) {
        // A target in rpm is used as it is; one in mm/min needs a positive travel per revolution
        // to become a motor speed.
        if (texts.TargetInRpm) {
            limits.TargetRpm = target;
        } else if (read.Entries.Shifting > 0) {
            limits.TargetRpm = TargetRpmFromAxis(*target, read.Entries.Shifting);
        } else {
            // Noted twice on purpose: once beside the field, and once as an unmade check, so that
            // no row is called suitable for a target that was never compared.
            read.Ignored(MTarget, read.NoTravel());
            read.Unchecked(MTarget, TLimitReader::NoTravelCheck);
        }
    }
    limits.DriverMaxVoltage = read(texts.DriverVoltage, MDriverVoltage);
    limits.DriverMaxCurrent = read(texts.DriverCurrent, MDriverCurrent);
    if (limits.DriverMaxCurrent && texts.DriverCurrentRms) {
        // Keeps the entered RMS value before the next line turns DriverMaxCurrent into the peak:
        // 2.97 A RMS becomes 4.20 A. Swapping the two lines would store the peak as RMS.
        limits.DriverMaxCurrentRms = limits.DriverMaxCurrent;
        limits.DriverMaxCurrent = (TExtended(*limits.DriverMaxCurrent) * PeakFactor).ToDouble();
    }
    if (texts.Microsteps > 0)
        limits.Microsteps = texts.Microsteps;
    // Pulses per revolution win over the microstepping from the list, but only when they give a
    // usable number; otherwise the chosen one stays.
    if (const auto pulses = read(texts.PulsesPerRevolution, MPulsesPerRevolution)) {
        if (const auto microsteps =
                MicrostepsFromPulses(*pulses, read.Entries, read.Separator, read.Notes, MPulsesPerRevolution)) {
            if (texts.Microsteps > 0)
                read.Ignored(MMicrosteps, u"задано число импульсов на оборот.");
            limits.Microsteps = microsteps;
        }
    }
    // Comes after both sources of the microstepping, because a pulse rate gives no motor speed
    // without one.
    if (const auto kHz = read(texts.PulseRateKHz, MPulseRate)) {
        if (limits.Microsteps) {
            limits.MaxPulseRate = (TExtended(*kHz) * 1000).ToDouble();
        } else {
            read.Ignored(MPulseRate, u"не задан микрошаг.");
            read.Unchecked(MPulseRate, u"не задан микрошаг");
        }
    }
    // Runs last, when the reads and MicrostepsFromPulses have set all the marks this loop looks
    // at.
    for (const TLimitMark mark : {MTarget, MDriverVoltage, MDriverCurrent, MPulsesPerRevolution, MPulseRate})
        read.UncheckedIfMarked(mark);
}

// The load; nothing of it applies without the holding torque, and the
// axis's share not without the travel per revolution.
void ReadLoad(const TLimitReader& read, TCurveFitCache* fits) {
    const TLimitTexts& texts = read.Texts;
    const TMotorParameters& entries = read.Entries;
    TLimitNotes& notes = read.Notes;
    TDriveLimits& limits = read.Limits;
    // All the entries are read before anything is decided, so each faulty field is marked even
    // when the holding torque is absent.
    const auto holding = read(texts.HoldingTorque, MHoldingTorque);
    const auto efficiency = read(texts.Efficiency, MEfficiency);
    const auto thrust = read(texts.Thrust, MThrust);
    const auto inertia = read(texts.RotorInertia, MRotorInertia);
    const auto mass = read(texts.MovingMass, MMovingMass);
    auto margin = read(texts.Margin, MMargin);
    const auto diameter = read(texts.ScrewDiameter, MScrewDiameter);
    const auto length = read(texts.ScrewLength, MScrewLength);
    const auto holdingCurrent = read(texts.HoldingCurrent, MHoldingCurrent);
    const auto wanted = read(texts.WantedAcceleration, MWantedAcceleration);
    // Taken from the texts and not the values, so a thrust that could not be read still counts as
    // one the user asked about.
    const bool thrustGiven = !Blank(texts.Thrust) || !Blank(texts.WantedAcceleration);
    // Only a blank field gets the default. A margin that could not be read stays unset and is
    // reported below. The default's text is written with a point whatever the window's separator.
    if (Blank(texts.Margin)) {
        double byDefault = 0;
        TryStrToFloat(TLimitTexts::DefaultMargin, u'.', byDefault);
        margin = byDefault;
        notes.Remarks[MMargin] = u"Пустое поле: запас " + std::u16string(TLimitTexts::DefaultMargin) + u" %.";
    }
    // With neither a thrust nor an acceleration asked for, an unreadable efficiency or margin
    // leaves no check open and must not refuse the rows. An unreadable holding torque opens this
    // block by itself.
    if (thrustGiven || notes.Marks[MHoldingTorque]) {
        read.UncheckedIfMarked(MHoldingTorque);
        for (const TLimitMark mark : {MThrust, MEfficiency, MMargin, MHoldingCurrent, MWantedAcceleration})
            read.UncheckedIfMarked(mark);
    }
    // These entries have no check of their own in Words, so their faults are gathered in one
    // phrase for AccelerationUnread and do not refuse a row.
    std::u16string accelerationUnread;
    for (const TLimitMark mark : {MRotorInertia, MMovingMass, MScrewDiameter, MScrewLength})
        if (notes.Marks[mark])
            accelerationUnread += (accelerationUnread.empty() ? u"" : u", ") + std::u16string(Words[mark].Unread);
    // No torque model without the holding torque: each entry that was read is noted as ignored,
    // and limits keeps nothing of the load.
    if (!holding) {
        for (const auto& [value, mark] : {std::pair{thrust, MThrust}, std::pair{inertia, MRotorInertia},
                                          std::pair{mass, MMovingMass}, std::pair{diameter, MScrewDiameter},
                                          std::pair{length, MScrewLength}, std::pair{holdingCurrent, MHoldingCurrent},
                                          std::pair{wanted, MWantedAcceleration}})
            if (value)
                read.Ignored(mark, u"не задан момент удержания.");
        if (!Blank(texts.CurvePoints))
            read.Ignored(MCurvePoints, u"не задан момент удержания.");
        // A holding torque that could not be read was already reported above, so this line is only
        // for one left blank.
        if (thrust && !notes.Marks[MHoldingTorque])
            read.Unchecked(MThrust, u"не задан момент удержания");
        return;
    }
    // These go into limits before ReadMakerCurve, which dereferences HoldingTorque and passes
    // limits on to MakerCurveSetup.
    limits.HoldingTorque = holding;
    limits.HoldingCurrent = holdingCurrent;
    limits.MarginPercent = margin;
    ReadMakerCurve(texts, entries, read.Separator, limits, notes, fits, read);
    limits.AccelerationUnread = accelerationUnread;
    // 1 g·cm² is 1e-3 kg times 1e-4 m², hence the division by 1e7: 300 g·cm² becomes 3e-5 kg·m².
    if (inertia)
        limits.RotorInertia = (TExtended(*inertia) / 10000000).ToDouble();  // g·cm² -> kg·m²
    // The inertia needs both sizes; one alone is noted as ignored, with the name of the one not
    // given.
    if (diameter && length) {
        limits.ScrewInertia = ScrewInertia(*diameter, *length);
        notes.Remarks[MScrewDiameter] = notes.Remarks[MScrewLength] =
            u"Инерция винта: " + FloatToStrFixed(TExtended(*limits.ScrewInertia) * 10000000, read.Separator) + u" г·см².";
    } else if (diameter) {
        read.Ignored(MScrewDiameter, u"не задана длина винта.");
    } else if (length) {
        read.Ignored(MScrewLength, u"не задан диаметр винта.");
    }
    // Thrust, mass and acceleration act on the axis and reach the motor through the travel per
    // revolution, so with none they stay out of limits. The motor's own inertia and the screw's
    // are kept either way.
    if (entries.Shifting > 0) {
        // Stored as a fraction, so 90 % becomes 0.9.
        if (efficiency)
            limits.Efficiency = (TExtended(*efficiency) / 100).ToDouble();
        limits.Thrust = thrust;
        limits.MovingMass = mass;
        limits.WantedAcceleration = wanted;
        if (wanted && !inertia)  // J·α needs the rotor: no check made without it
            read.Unchecked(MWantedAcceleration, notes.Marks[MRotorInertia] ? u"инерция ротора не прочитана"
                                                                           : u"нет инерции ротора");
    } else {
        for (const auto& [value, mark] : {std::pair{thrust, MThrust}, std::pair{mass, MMovingMass},
                                          std::pair{wanted, MWantedAcceleration}})
            if (value)
                read.Ignored(mark, read.NoTravel());
        if (thrust)
            read.Unchecked(MThrust, TLimitReader::NoTravelCheck);
    }
    // A marked efficiency is left out here because the loop over the marks has already reported
    // it.
    if (thrust && entries.Shifting > 0 && !efficiency && !notes.Marks[MEfficiency]) {
        read.Ignored(MThrust, u"не задан КПД винта.");
        read.Unchecked(MThrust, u"не задан КПД винта");
    }
}

}  // namespace

TDriveLimits ReadLimits(const TLimitTexts& texts, const TMotorParameters& entries, char16_t separator,
                        TLimitNotes& notes, TCurveFitCache* fits) {
    // Clears what an earlier reading left, so a corrected field loses its mark and its reason.
    notes = {};
    TDriveLimits limits;
    const TLimitReader read{texts, entries, separator, notes, limits};
    // The drive comes before the load, so the unmade checks appear in that order in the refusal
    // text.
    ReadTargetAndDrive(read);
    ReadLoad(read, fits);
    return limits;
}

// These are hints only: neither the entries nor the limits are changed, and no row is refused
// because of them.
std::vector<std::u16string> UnitSlipNotes(const TMotorParameters& entries, const TDriveLimits& limits,
                                          char16_t separator) {
    std::vector<std::u16string> notes;
    TWiringFactors f;
    if (WiringFactorsFor(entries.WiringIndex, f) && entries.L > 0 && entries.R > 0) {
        // The winding's time constant in milliseconds. The header's defaults give 0.0035 / 0.5, or
        // 7 ms; the same inductance entered as 3.5 would give 7000 ms and be noted.
        const double ms = FiniteOrZero(TExtended(entries.L) * f.LK / (TExtended(entries.R) * f.RK) * 1000);
        // FiniteOrZero turns a result that is not finite into 0, which the first test leaves
        // without a note.
        if (ms > 0 && (ms < 0.2 || ms > 30))
            notes.push_back(u"L/R = " + SignificantText(ms, separator) +
                            u" мс — для шагового мотора необычно: проверьте единицы (мГн)");
    }
    if (limits.RotorInertia) {
        // Back from kg·m² to the unit of the entry, so that the note shows the number the user
        // typed.
        const double gcm2 = FiniteOrZero(TExtended(*limits.RotorInertia) * 10000000);
        if (gcm2 < 1)
            notes.push_back(u"Ротор " + SignificantText(gcm2, separator) +
                            u" г·см² — для шагового мотора необычно: проверьте единицы (г·см²)");
    }
    // Catches an efficiency typed as a fraction: 0.9 is read as 0.9 % and stored as 0.009, and the
    // note asks whether 90 % was meant. An entry of exactly 1 % is caught too.
    if (limits.Efficiency && *limits.Efficiency <= 0.01) {
        const double percent = FiniteOrZero(TExtended(*limits.Efficiency) * 100);
        notes.push_back(u"КПД " + FloatToStrGeneral(percent, separator) + u" % — может быть, " +
                        FloatToStrGeneral(FiniteOrZero(TExtended(percent) * 100), separator) + u" %?");
    }
    return notes;
}
