#include "ui/Appearance.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QString>
#include <QStyleOption>
#include <QtMath>
#include <qdrawutil.h>


namespace {

const char* const DesignPixelSize = "designPixelSize";
constexpr int SmallestPixelSize = 8;

const char* const PrefixText = "measuredPrefix";
const char* const PrefixWidth = "measuredPrefixWidth";

// The width of a one-line caption. Result lines keep their words and change
// only in the number after them, so once a label is rewritten the part up
// to the last blank it shares with its current text is measured once and
// kept.
qreal CaptionWidth(QLabel* label, const QString& caption, bool rewritten) {
    const QFontMetricsF metrics(label->font());
    if (!rewritten)
        return metrics.horizontalAdvance(caption);
    const QString old = label->text();
    qsizetype shared = 0;
    while (shared < old.size() && shared < caption.size() && old[shared] == caption[shared])
        ++shared;
    const qsizetype cut = caption.lastIndexOf(u' ', shared - 1) + 1;  // 0: nothing to keep
    const QString prefix = caption.left(cut);

    qreal prefixWidth;
    if (label->property(PrefixText).toString() == prefix) {
        prefixWidth = label->property(PrefixWidth).toReal();
    } else {
        prefixWidth = metrics.horizontalAdvance(prefix);
        label->setProperty(PrefixText, prefix);
        label->setProperty(PrefixWidth, prefixWidth);
    }
    return prefixWidth + metrics.horizontalAdvance(caption.mid(cut));
}

// The size QLabel::adjustSize would give, without its laying the text out
// in a frame on every pass.
QSize CaptionSize(QLabel* label, const QString& caption, bool rewritten) {
    const QMargins m = label->contentsMargins();
    // One pixel more than the exact advance: QLabel rounds glyph by glyph.
    return {qCeil(CaptionWidth(label, caption, rewritten)) + 1 + m.left() + m.right() + 2 * label->margin(),
            QFontMetrics(label->font()).height() + m.top() + m.bottom() + 2 * label->margin()};
}

// Lets a result line be selected while the mouse is over it, and keeps a
// selection while the line has the focus. A selectable label lays its text
// out through a text document, which would make every keystroke ten times
// slower if the lines were selectable all the time.
class TSelectOnHover : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A label being destroyed still gets events after its QLabel part
        // is gone; qobject_cast then answers null.
        auto* label = qobject_cast<QLabel*>(watched);
        if (!label)
            return false;
        switch (event->type()) {
        case QEvent::Enter:
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            break;
        case QEvent::Leave:
            if (!label->hasFocus())
                label->setTextInteractionFlags(Qt::NoTextInteraction);
            break;
        case QEvent::FocusOut:
            if (!label->underMouse())
                label->setTextInteractionFlags(Qt::NoTextInteraction);
            break;
        default:
            break;
        }
        return false;
    }
};

// A group box as the design has it: an etched frame whose top line runs
// through the middle of the caption, the caption indented and the line
// broken behind it.
class TEtchedFrameStyle : public QProxyStyle {
public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QRect label = subControlRect(CC_GroupBox, option, SC_GroupBoxLabel, widget);
        QRect frame = option->rect;
        frame.setTop(label.center().y());
        painter->save();
        painter->setClipRegion(QRegion(option->rect) - label.adjusted(-2, 0, 2, 0));
        qDrawShadeRect(painter, frame, option->palette, true, 1, 0);
        painter->restore();
        drawItemText(painter, label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                     option->palette, option->state & State_Enabled, box->text, QPalette::WindowText);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl part, const QWidget* widget) const override {
        QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        if (control == CC_GroupBox && part == SC_GroupBoxLabel)
            rect.translate(8, 0);
        return rect;
    }
};

}  // namespace

void UseEtchedFrames(std::initializer_list<QWidget*> groupBoxes) {
    for (QWidget* box : groupBoxes) {
        auto* style = new TEtchedFrameStyle;
        style->setParent(box);  // a widget does not own its style
        box->setStyle(style);
    }
}

void SetCaption(QLabel* label, const QString& caption, int right) {
    QVariant design = label->property(DesignPixelSize);
    const bool rewritten = design.isValid();
    if (rewritten && label->text() == caption)
        return;  // sized for this caption already
    if (!rewritten) {
        design = label->font().pixelSize();
        label->setProperty(DesignPixelSize, design);
    }
    QFont font = label->font();
    int size = design.toInt();
    if (font.pixelSize() != size) {
        font.setPixelSize(size);
        label->setFont(font);
        label->setProperty(PrefixText, QVariant());
    }
    QSize fits = CaptionSize(label, caption, rewritten);
    while (label->x() + fits.width() > right && size > SmallestPixelSize) {
        font.setPixelSize(--size);
        label->setFont(font);
        label->setProperty(PrefixText, QVariant());
        fits = CaptionSize(label, caption, rewritten);
    }
    label->setText(caption);
    label->resize(fits);
}

void ShrinkFontToFit(QWidget* widget, int available, const std::function<int()>& needed) {
    QFont font = widget->font();
    while (needed() > available && font.pixelSize() > SmallestPixelSize) {
        font.setPixelSize(font.pixelSize() - 1);
        widget->setFont(font);
    }
}

void MakeSelectableOnHover(QLabel* label) {
    // One filter for the application that exists now; it goes with it, and
    // a later application in the same process gets one of its own.
    static QPointer<TSelectOnHover> filter;
    if (!filter)
        filter = new TSelectOnHover(QCoreApplication::instance());
    label->installEventFilter(filter);
}

QIcon ProgramIcon() {
    QFile file(QStringLiteral(":/icons/dravolin.rgba"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pixels = file.readAll();
    if (pixels.size() != 128 * 128 * 4)
        return {};
    const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), 128, 128,
                       QImage::Format_RGBA8888);
    return QIcon(QPixmap::fromImage(image));
}

void AlignTextWithCaption(QLineEdit* field, const QLabel* caption) {
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->rect();
    option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
    const QRect contents = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    constexpr int LineEditVerticalMargin = 1;  // QLineEdit's own, inside its contents
    const int fieldBaseline =
        field->y() + contents.top() + LineEditVerticalMargin + QFontMetrics(field->font()).ascent();
    // A caption's label is sized to its text, so the text starts at the top
    // of its contents.
    const int captionTop = caption->mapTo(field->parentWidget(), caption->contentsRect().topLeft()).y();
    const int captionBaseline = captionTop + QFontMetrics(caption->font()).ascent();
    field->setAlignment(Qt::AlignRight | Qt::AlignTop);
    field->setTextMargins(0, captionBaseline - fieldBaseline, 0, 0);
}

QString WrappedTip(const QString& text) {
    return text.isEmpty() ? text : QStringLiteral("<qt>") + text.toHtmlEscaped() + QStringLiteral("</qt>");
}
