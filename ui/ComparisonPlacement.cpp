/*
 * Does the geometry for a window that opens next to another one. Placement() and RoomBeside() are
 * pure calculations on frame rectangles, while the other methods act on the live window.
 * FirstShown() starts a timer, and until two seconds have passed FitOnScreen() may be called on
 * each move or resize to pull the window back onto the screen; before FirstShown() it does
 * nothing.
 */
#include "ui/ComparisonPlacement.h"

#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

constexpr int Gap = 8;  // between the calculator's frame and the window's

}  // namespace

TComparisonPlacement::TPlacement TComparisonPlacement::Placement(const QRect& calculator, const QSize& wanted,
                                                                int minimumWidth, const QRect& available) {
    QRect calc = calculator;
    const int height = std::min(wanted.height(), available.height());
    const int top = std::clamp(calc.top(), available.top(), available.bottom() + 1 - height);
    // QRect::right() is the last pixel inside, so the difference counts whole free pixels. Both
    // lambdas read calc by reference and give new values once it has moved.
    auto rightRoom = [&] { return available.right() - calc.right() - Gap; };
    auto leftRoom = [&] { return calc.left() - Gap - available.left(); };
    // Calculator 400,30 540x620 on 1366x728, wanted 700x720, minimum 400: 418 free on the right
    // and 392 on the left, both short, and 540 + 8 + 400 fits. Its centre 669 is left of 682, so
    // it moves to 0; the right then has 818 and the window goes to 548,8.
    if (rightRoom() < wanted.width() && leftRoom() < wanted.width() &&
        available.width() >= calc.width() + Gap + minimumWidth) {
        // Make room: the calculator to the edge it is nearer.
        if (calc.center().x() <= available.center().x())
            calc.moveLeft(available.left());
        else
            calc.moveRight(available.right());
    }
    const bool right = rightRoom() >= wanted.width() || (leftRoom() < wanted.width() && rightRoom() >= leftRoom());
    const int room = right ? rightRoom() : leftRoom();
    // The minimum outranks the room, which is where the window may cover the calculator, and the
    // screen's width outranks both.
    const int width = std::min(available.width(), std::max(std::min(room, wanted.width()), minimumWidth));
    const int left = right ? std::min(calc.right() + 1 + Gap, available.right() + 1 - width)
                           : std::max(calc.left() - Gap - width, available.left());
    return {calc, QRect(left, top, width, height)};
}

int TComparisonPlacement::RoomBeside(const QRect& calculator, const QRect& available) {
    return available.width() - calculator.width() - Gap;
}

bool TComparisonPlacement::FirstShown() {
    if (Shown.isValid())
        return false;
    Shown.start();
    return true;
}

void TComparisonPlacement::FitOnScreen() {
    constexpr qint64 PlacingMs = 2000;
    if (!Window.isVisible() || !Shown.isValid() || Shown.elapsed() > PlacingMs || !Window.windowHandle())
        return;
    const QRect available = Window.screen()->availableGeometry();
    const QMargins margins = Window.windowHandle()->frameMargins();
    const QRect frame = Window.geometry().marginsAdded(margins);
    // Also what ends the recursion: resize() and move() below bring further events that call this
    // again.
    if (available.contains(frame))
        return;
    const QSize room = available.size().shrunkBy(margins);
    const QSize client = Window.size().boundedTo(room);
    QRect placed(frame.topLeft(), client.grownBy(margins));
    // The client was cut to the room first, so the upper bound is not below the lower one, as
    // std::clamp requires.
    placed.moveLeft(std::clamp(placed.left(), available.left(), available.right() + 1 - placed.width()));
    placed.moveTop(std::clamp(placed.top(), available.top(), available.bottom() + 1 - placed.height()));
    if (client != Window.size())
        Window.resize(client);
    Window.move(placed.topLeft());  // a top level's position is its frame's
}

void TComparisonPlacement::Widen(int needed) {
    if (Window.width() >= needed)
        return;
    const QRect available = Window.screen()->availableGeometry();
    const QMargins margins = Window.windowHandle() ? Window.windowHandle()->frameMargins() : QMargins();
    Window.resize(std::min(needed, available.width() - margins.left() - margins.right()), Window.height());
    // Kept on the screen: to the left where it would run off at the right.
    const QRect frame = Window.geometry().marginsAdded(margins);
    if (frame.right() > available.right())
        Window.move(std::max(available.left(), available.right() + 1 - frame.width()), frame.top());
}
