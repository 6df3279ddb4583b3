#include "ui/Unit1.h"

#include "calc/recalculation.h"
#include "ui/Appearance.h"
#include "ui/Startup.h"
#include "ui/FormatSettings.h"
#include "ui/WindowAids.h"
#include "ui_Unit1.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QFontMetrics>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <array>
#include <tuple>

TForm1* Form1 = nullptr;

namespace {

// Right edges (in GroupBox1) that captions must stay left of: the entry
// fields, and the group box's frame.
constexpr int FieldsLeft = 350;
constexpr int FrameRight = 504;

// Tahoma at a pixel size. Wine's Tahoma has no usable bold face; the bold
// derived from the regular one loses the breve of "й" when hinted.
QFont DesignFont(int pixels, bool bold) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setHintingPreference(bold ? QFont::PreferNoHinting : QFont::PreferDefaultHinting);
    font.setStyleStrategy(QFont::NoFontMerging);  // Tahoma covers the design's texts: no fallbacks to look up
    return font;
}

void SetDesignFonts(Ui::TForm1* ui) {
    const QFont regular = DesignFont(15, false);
    for (QWidget* control : ui->GroupBox1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->setFont(regular);
    for (QLineEdit* edit : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6})
        edit->setFont(regular);
    ui->Label12->setFont(DesignFont(11, false));
    // The speed lines take the group box's bold font.
    ui->Label9->setFont(DesignFont(15, true));
    ui->Label18->setFont(DesignFont(15, true));
    ui->GroupBox1->setFont(DesignFont(15, true));
}

// Each QLineEdit lays its empty text out once in the application's font
// before it takes its own. With the design font as the application's while
// the window is built, the desktop's font is not loaded before the first
// frame. Setting the desktop's font back marks it as the program's own, so
// Qt no longer follows a change of the desktop's font during this run.
class TDesignFontAsDefault {
public:
    explicit TDesignFontAsDefault(const QFont& design) : Desktop(QApplication::font()) {
        QApplication::setFont(design);
    }
    ~TDesignFontAsDefault() { QApplication::setFont(Desktop); }
    TDesignFontAsDefault(const TDesignFontAsDefault&) = delete;
    TDesignFontAsDefault& operator=(const TDesignFontAsDefault&) = delete;

private:
    QFont Desktop;
};

// A red frame over a marked field's border, so that the mark shows on an
// empty field too; the field keeps its white, and the red text its contrast.
class TMarkFrame : public QWidget {
public:
    explicit TMarkFrame(QWidget* field) : QWidget(field) {
        setObjectName(QStringLiteral("MarkFrame"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        resize(field->size());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(Qt::red, 2));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

void SetFontColor(QWidget* control, bool red) {
    // The style draws field text in Text, captions and options in WindowText.
    const QPalette::ColorRole role = control->foregroundRole();
    if ((control->palette().color(role) == QColor(Qt::red)) == red)
        return;
    if (red) {
        QPalette palette = control->palette();
        palette.setColor(role, Qt::red);
        control->setPalette(palette);
    } else {
        control->setPalette(QPalette());  // back to the inherited colours
    }
    if (qobject_cast<QLineEdit*>(control)) {
        auto* frame = control->findChild<QWidget*>(QStringLiteral("MarkFrame"), Qt::FindDirectChildrenOnly);
        if (!frame && red)
            frame = new TMarkFrame(control);
        if (frame)
            frame->setVisible(red);
    }
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TForm1>()) {
    // The design's fonts are in pixels, which Designer forms cannot hold;
    // each control gets its final font before anything measures text.
    LoadDesignFont();
    setFont(DesignFont(15, false));  // what most controls use
    {
        const TDesignFontAsDefault whileBuilding(font());
        ui->setupUi(this);
    }
    SetDesignFonts(ui.get());
    setFont(DesignFont(11, false));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(526, 590);
    UseEtchedFrames({ui->GroupBox1, ui->RadioGroup1});

    // Every caption fits in whatever font the system gives for Tahoma.
    const QList<QLabel*> besideFields = {ui->Label1, ui->Label2, ui->Label3,
                                         ui->Label13, ui->Label8, ui->Label7};
    for (QLabel* label : ui->GroupBox1->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        SetCaption(label, label->text(), besideFields.contains(label) ? FieldsLeft : FrameRight);
    ShrinkFontToFit(ui->GroupBox1, FrameRight, [this] {
        return QFontMetrics(ui->GroupBox1->font()).horizontalAdvance(ui->GroupBox1->title()) + 12;
    });
    ShrinkFontToFit(ui->RadioGroup1, FrameRight, [this] {
        int widest = QFontMetrics(ui->RadioGroup1->font()).horizontalAdvance(ui->RadioGroup1->title()) + 12;
        for (QRadioButton* option : ui->RadioGroup1->findChildren<QRadioButton*>())
            widest = std::max(widest, option->sizeHint().width() + 8);
        return widest;
    });
    for (QLabel* label : {ui->Label10, ui->Label11, ui->Label16, ui->Label9, ui->Label18})
        MakeSelectableOnHover(label);

    // The options are one stop between the step angle and the travel.
    QWidget* previous = ui->Edit4;
    for (QWidget* option : ui->RadioGroup1->findChildren<QRadioButton*>()) {
        setTabOrder(previous, option);
        previous = option;
    }
    setTabOrder(previous, ui->Edit6);

    // The entries in the window's order, for what sits beside the design.
    AidEntries = {{
        {ui->Edit1, ui->Label1, ui->Label5, MarkEdit1},
        {ui->Edit2, ui->Label2, ui->Label4, MarkEdit2},
        {ui->Edit3, ui->Label3, ui->Label6, MarkEdit3},
        {ui->Edit5, ui->Label13, ui->Label14, MarkEdit5},
        {ui->Edit4, ui->Label8, ui->Label17, MarkEdit4},
        {ui->Edit6, ui->Label7, ui->Label15, MarkEdit6},
    }};
    for (const TWindowAids::TEntry& entry : AidEntries)
        AlignTextWithCaption(entry.Field, entry.Caption);

    connect(ui->Edit1, &QLineEdit::textChanged, this, &TForm1::Edit1Change);
    connect(ui->Edit2, &QLineEdit::textChanged, this, &TForm1::Edit2Change);
    connect(ui->Edit3, &QLineEdit::textChanged, this, &TForm1::Edit3Change);
    connect(ui->Edit5, &QLineEdit::textChanged, this, &TForm1::Edit3Change);
    connect(ui->Edit4, &QLineEdit::textChanged, this, &TForm1::Edit4Change);
    connect(ui->Edit6, &QLineEdit::textChanged, this, &TForm1::Edit4Change);
    connect(ui->RadioGroup1, &TRadioGroup::Click, this, &TForm1::RadioGroup1Click);
}

TForm1::~TForm1() = default;

void TForm1::Calculate() {
    const std::array<std::u16string, 6> texts = {
        ui->Edit1->text().toStdU16String(), ui->Edit2->text().toStdU16String(),
        ui->Edit3->text().toStdU16String(), ui->Edit4->text().toStdU16String(),
        ui->Edit5->text().toStdU16String(), ui->Edit6->text().toStdU16String(),
    };
    const TPassResult result =
        CalculateLines(texts, ui->RadioGroup1->ItemIndex(), FormatSettings.DecimalSeparator);

    const std::array<QWidget*, std::tuple_size_v<decltype(result.Marks)>> marked = {
        ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6, ui->RadioGroup1};
    for (std::size_t i = 0; i < marked.size(); ++i)
        SetFontColor(marked[i], result.Marks[i]);

    const auto lines = ResultLines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        SetCaption(lines[i], QString::fromStdU16String(result.Lines[i]), FrameRight);
    WindowAids()->AfterPass(result, FormatSettings.DecimalSeparator);
}

TWindowAids* TForm1::WindowAids() {
    if (!Aids) {
        // The icon goes to the window system as a large property: after the
        // first frame too, like Qt's own Russian texts for the fields' menus.
        setWindowIcon(ProgramIcon());
        LoadQtRussianTexts();
        Aids = new TWindowAids(this, AidEntries, ui->RadioGroup1, ResultLines(), FormatSettings.DecimalSeparator);
    }
    return Aids;
}

bool TForm1::event(QEvent* event) {
    // The hints, menus, shortcuts, the link and the icon once the window
    // shows, so that they never hold up its first frame.
    if (!Aids && event->type() == QEvent::Paint)
        QTimer::singleShot(0, this, &TForm1::WindowAids);
    return QWidget::event(event);
}

std::array<QLabel*, 5> TForm1::ResultLines() const {
    return {ui->Label10, ui->Label11, ui->Label16, ui->Label9, ui->Label18};
}

void TForm1::Edit1Change() { Calculate(); }
void TForm1::Edit2Change() { Calculate(); }
void TForm1::Edit3Change() { Calculate(); }
void TForm1::Edit4Change() { Calculate(); }

void TForm1::RadioGroup1Click() {
    Calculate();
    const auto captions = ConnectionCaptions(ui->RadioGroup1->ItemIndex());
    const auto Q = [](std::u16string_view text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); };
    SetCaption(ui->Label2, Q(captions[0]), FieldsLeft);
    SetCaption(ui->Label3, Q(captions[1]), FieldsLeft);
    SetCaption(ui->Label13, Q(captions[2]), FieldsLeft);
    WindowAids()->CaptionsChanged();
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange)
        GetFormatSettings();
    QWidget::changeEvent(event);
}
