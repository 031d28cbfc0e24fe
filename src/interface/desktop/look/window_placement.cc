// Window placement inside the screen's free area.
#include "interface/desktop/look/window_placement.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// What a title bar takes when nothing on screen says better.
constexpr QMargins kAssumedDecorations(0, 32, 0, 0);

bool hasMeasuredFrame(const QWidget* window) {
  return window->isVisible() && window->frameGeometry() != window->geometry();
}

QMargins decorationsOf(const QWidget* window) {
  const QRect frame = window->frameGeometry();
  const QRect inner = window->geometry();
  return QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                  frame.right() - inner.right(), frame.bottom() - inner.bottom());
}

}  // namespace

QRect qmFitIntoArea(const QRect& frame, const QRect& available) {
  if (available.isEmpty()) return frame;
  QRect fitted(frame.topLeft(), frame.size().boundedTo(available.size()));
  if (fitted.right() > available.right()) fitted.moveRight(available.right());
  if (fitted.bottom() > available.bottom()) fitted.moveBottom(available.bottom());
  if (fitted.left() < available.left()) fitted.moveLeft(available.left());
  if (fitted.top() < available.top()) fitted.moveTop(available.top());
  return fitted;
}

QRect qmPlaceWindow(const QSize& frameSize, const QRect& available,
                    const std::optional<QPoint>& previous) {
  if (available.isEmpty()) {
    return QRect(previous ? *previous + QPoint(kQMCascadeStep, kQMCascadeStep) : QPoint(),
                 frameSize);
  }
  const QSize size = frameSize.boundedTo(available.size());
  if (!previous) {
    QRect centred(QPoint(), size);
    centred.moveCenter(available.center());
    return qmFitIntoArea(centred, available);
  }
  const QRect next(*previous + QPoint(kQMCascadeStep, kQMCascadeStep), size);
  if (available.contains(next)) return next;
  return QRect(available.topLeft(), size);
}

QRect qmPlaceWindowOver(const QSize& frameSize, const QRect& available, const QRect& owner) {
  if (owner.isEmpty()) return qmPlaceWindow(frameSize, available, std::nullopt);
  QRect over(QPoint(), frameSize);
  over.moveCenter(owner.center());
  return qmFitIntoArea(over, available);
}

QMargins qmWindowDecorations(const QWidget* window) {
  if (window != nullptr && hasMeasuredFrame(window)) return decorationsOf(window);
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    if (other != window && hasMeasuredFrame(other)) return decorationsOf(other);
  }
  // Without a window manager (or before one has framed anything) there may be
  // none at all; assuming a title bar only leaves a little room unused.
  return kAssumedDecorations;
}

QRect qmAvailableArea(const QWidget* near) {
  QScreen* screen = near != nullptr ? near->screen() : nullptr;
  if (screen == nullptr) screen = QGuiApplication::screenAt(QCursor::pos());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

void qmApplyFrame(QWidget* window, const QRect& frame) {
  const QMargins decorations = qmWindowDecorations(window);
  const QSize inner = frame.marginsRemoved(decorations).size();
  // A window never goes below its minimum size: on a screen smaller than that
  // it keeps its minimum and its top-left corner stays on the screen.
  window->resize(inner.expandedTo(window->minimumSize()));
  // For a top-level window move() places the frame's corner.
  window->move(frame.topLeft());
}
