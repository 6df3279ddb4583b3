#pragma once

// Where the connection comparison's window goes and how it keeps to the
// screen: beside the calculator when it opens, framed whole on the
// available area while the window manager places it, and wider when its
// content needs it. The window calls it; it knows nothing of the content.

#include <QElapsedTimer>
#include <QRect>
#include <QSize>

class QWidget;

class TComparisonPlacement {
public:
    // Where the window goes, frames in screen coordinates: beside the
    // calculator on the right where `wanted` fits, else on the left. Where
    // neither side has room, the calculator moves to the screen's edge on
    // the side it is nearer and the window goes beside it, narrowed to the
    // room but not below `minimumWidth`; on a screen too narrow even for
    // that, the window takes the side with more room and covers part of the
    // calculator. Always inside `available`, as high as `wanted` allows.
    //   calculator 10,30 540x620 on 1366x728, wanted 700x720, minimum 400
    //     -> the calculator stays, the window at 558,8 700x720
    struct TPlacement {
        QRect Calculator;
        QRect Comparison;
    };
    static TPlacement Placement(const QRect& calculator, const QSize& wanted, int minimumWidth, const QRect& available);
    // The widest frame Placement can put beside the calculator's frame
    // without covering it, with the calculator at an edge of `available`.
    //   calculator 0,78 528x611 on 1366x768 -> 830
    static int RoomBeside(const QRect& calculator, const QRect& available);

    explicit TComparisonPlacement(QWidget& window) : Window(window) {}

    // The window is shown for the first time: true once, when it is.
    bool FirstShown();
    // Keeps the window with its frame on the available area, once the
    // window manager has framed it: the frame the placement was made with
    // is the calculator's, and a window manager may frame this one
    // otherwise. Only while the window is being placed, not when the user
    // moves it.
    void FitOnScreen();
    // At least `needed` wide where the screen allows, kept on it: to the
    // left where it would run off at the right.
    void Widen(int needed);

private:
    QWidget& Window;
    QElapsedTimer Shown;  // since the first show, while the window manager places it
};
