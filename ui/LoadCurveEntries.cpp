#include "ui/LoadCurveEntries.h"

#include "ui_DrivePlanEntries.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

QString Q(std::u16string_view text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }

}  // namespace

TLoadCurveEntries::TLoadCurveEntries(const Ui::DrivePlanEntries& form)
    : HoldingCurrent(form.HoldingCurrent), WantedAcceleration(form.WantedAcceleration), DriverCurrentUnit(form.DriverCurrentUnit), CurveSupply(form.CurveSupply),
      CurveCurrent(form.CurveCurrent), CurveCurrentUnit(form.CurveCurrentUnit), CurveMicrosteps(form.CurveMicrosteps),
      CurvePulses(form.CurvePulses), CurveSpeedUnit(form.CurveSpeedUnit), CurveTorqueUnit(form.CurveTorqueUnit),
      CurvePoints(form.CurvePoints) {
    for (const int m : MicrostepChoices())
        CurveMicrosteps->addItem(Q(MicrostepName(m)), m);
    for (const std::u16string_view name : CurveSpeedUnitNames())
        CurveSpeedUnit->addItem(Q(name));
    for (const std::u16string_view name : CurveTorqueUnitNames())
        CurveTorqueUnit->addItem(Q(name));
    const QFontMetrics metrics(CurvePoints->font());
    CurvePoints->setFixedHeight(5 * metrics.lineSpacing() + 12);
    const int entryWidth = metrics.horizontalAdvance(QStringLiteral("0000000,00")) + 12;
    for (QLineEdit* edit : {HoldingCurrent, WantedAcceleration, CurveSupply, CurveCurrent, CurvePulses})
        edit->setMaximumWidth(entryWidth);
}

void TLoadCurveEntries::Connect(QObject* context, const std::function<void()>& changed) {
    for (QLineEdit* edit : {HoldingCurrent, WantedAcceleration, CurveSupply, CurveCurrent, CurvePulses})
        QObject::connect(edit, &QLineEdit::textChanged, context, changed);
    for (QComboBox* box : {DriverCurrentUnit, CurveCurrentUnit, CurveMicrosteps, CurveSpeedUnit, CurveTorqueUnit})
        QObject::connect(box, &QComboBox::currentIndexChanged, context, changed);
    QObject::connect(CurvePoints, &QPlainTextEdit::textChanged, context, changed);
}

void TLoadCurveEntries::Read(TLimitTexts& texts) const {
    texts.HoldingCurrent = HoldingCurrent->text().toStdU16String();
    texts.DriverCurrentRms = DriverCurrentUnit->currentIndex() == 1;
    texts.CurveSupply = CurveSupply->text().toStdU16String();
    texts.CurveCurrent = CurveCurrent->text().toStdU16String();
    texts.CurveCurrentRms = CurveCurrentUnit->currentIndex() == 1;
    texts.CurveMicrosteps = CurveMicrosteps->currentData().toInt();
    texts.CurvePulses = CurvePulses->text().toStdU16String();
    texts.CurveSpeedUnit = CurveSpeedUnit->currentIndex();
    texts.CurveTorqueUnit = CurveTorqueUnit->currentIndex();
    texts.CurvePoints = CurvePoints->toPlainText().toStdU16String();
    texts.WantedAcceleration = WantedAcceleration->text().toStdU16String();
}

void TLoadCurveEntries::Show(const TLimitTexts& texts) {
    HoldingCurrent->setText(Q(texts.HoldingCurrent));
    WantedAcceleration->setText(Q(texts.WantedAcceleration));
    DriverCurrentUnit->setCurrentIndex(texts.DriverCurrentRms ? 1 : 0);
    CurveSupply->setText(Q(texts.CurveSupply));
    CurveCurrent->setText(Q(texts.CurveCurrent));
    CurveCurrentUnit->setCurrentIndex(texts.CurveCurrentRms ? 1 : 0);
    const int microsteps = CurveMicrosteps->findData(texts.CurveMicrosteps);
    CurveMicrosteps->setCurrentIndex(microsteps >= 0 ? microsteps : 0);
    CurvePulses->setText(Q(texts.CurvePulses));
    CurveSpeedUnit->setCurrentIndex(std::clamp(texts.CurveSpeedUnit, 0, CurveSpeedUnit->count() - 1));
    CurveTorqueUnit->setCurrentIndex(std::clamp(texts.CurveTorqueUnit, 0, CurveTorqueUnit->count() - 1));
    if (CurvePoints->toPlainText() != Q(texts.CurvePoints))
        CurvePoints->setPlainText(Q(texts.CurvePoints));
}

std::array<QWidget*, LimitMarkCount - MHoldingCurrent> TLoadCurveEntries::Marked() const {
    return {HoldingCurrent, CurveSupply, CurveCurrent, CurvePulses, CurvePoints, WantedAcceleration};
}
