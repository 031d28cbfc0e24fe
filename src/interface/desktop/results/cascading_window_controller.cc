// The window cascade.
#include "interface/desktop/results/cascading_window_controller.h"

#include <QScreen>

QMCascadingWindowController::QMCascadingWindowController(QObject* parent) : QObject(parent) {}

QPoint QMCascadingWindowController::cascadePoint(const QPoint& previous, const QSize& size,
                                                 const QRect& available) {
  const QPoint next = previous + QPoint(kStep, kStep);
  if (available.isEmpty()) return next;
  if (!available.contains(QRect(next, size))) return available.topLeft();
  return next;
}

void QMCascadingWindowController::placeWindow(QWidget* window) {
  if (window == nullptr) return;
  if (last_ && last_ != window && last_->isVisible()) {
    QScreen* screen = last_->screen();
    window->move(cascadePoint(last_->frameGeometry().topLeft(), window->frameGeometry().size(),
                              screen ? screen->availableGeometry() : QRect()));
  }
  last_ = window;
}
