// Where a new window opens. Every window of the application opens with its
// whole frame (the window and the decorations the window manager draws around
// it) inside the free area of a screen: the screen less its panels and docks,
// QScreen::availableGeometry(). A frame larger than that area is made smaller
// to fit. The rules are pure functions of the frame's size, the free area and
// the window placed before, so they are tested with any screen; the helpers at
// the bottom apply them to a real window.
#ifndef INTERFACE_DESKTOP_LOOK_WINDOW_PLACEMENT_H_
#define INTERFACE_DESKTOP_LOOK_WINDOW_PLACEMENT_H_

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QScreen;
class QWidget;

// The step between two windows of a cascade, in both directions.
constexpr int kQMCascadeStep = 24;

// The frame of a window of frameSize opened on a screen whose free area is
// available. Without a previous window it is centred in the area; after one
// whose frame origin was previous it goes one cascade step below and to the
// right of it, or, when it would not fit there, to the area's top-left corner
// (the cascade starts again). An empty area limits nothing.
QRect qmPlaceWindow(const QSize& frameSize, const QRect& available,
                    const std::optional<QPoint>& previous);

// The frame of a window of frameSize opened over another window whose frame
// is owner: centred over it, then moved (and shrunk) as little as needed to
// lie inside available. An empty owner centres it in the area.
QRect qmPlaceWindowOver(const QSize& frameSize, const QRect& available, const QRect& owner);

// frame moved, and shrunk when it is larger, to lie inside available.
QRect qmFitIntoArea(const QRect& frame, const QRect& available);

// The decorations around window: measured once it is on screen, else those of
// another visible window, else a title bar's worth assumed (the window manager
// adds them only when the window is mapped).
QMargins qmWindowDecorations(const QWidget* window);

// The free area of the screen window is on, or will open on: the screen of
// near (a window already open) when given, else the screen under the mouse.
QRect qmAvailableArea(const QWidget* near);

// Gives window the frame that a placing rule chose, decorations included.
void qmApplyFrame(QWidget* window, const QRect& frame);

#endif  // INTERFACE_DESKTOP_LOOK_WINDOW_PLACEMENT_H_
