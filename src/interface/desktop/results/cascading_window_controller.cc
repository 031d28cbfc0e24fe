// The window cascade.
#include "interface/desktop/results/cascading_window_controller.h"

#include <optional>

QMCascadingWindowController::QMCascadingWindowController(QObject* parent) : QObject(parent) {}

QPoint QMCascadingWindowController::cascadePoint(const QPoint& previous, const QSize& size,
                                                 const QRect& available) {
  return qmPlaceWindow(size, available, previous).topLeft();
}

void QMCascadingWindowController::placeWindow(QWidget* window) {
  if (window == nullptr) return;
  // Cascades only after a different window that is still visible; with no last window, a hidden or
  // closed one, or the same window placed again, the window is centred and the cascade starts
  // afresh.
  const bool cascade = last_ && last_ != window && last_->isVisible();
  const QRect available = qmAvailableArea(cascade ? last_.data() : nullptr);
  // size() covers only the client area; growing it by the decorations gives the whole frame that
  // has to fit inside the free area.
  const QSize frameSize = window->size().grownBy(qmWindowDecorations(window));
  std::optional<QPoint> previous;
  if (cascade) previous = last_->frameGeometry().topLeft();
  qmApplyFrame(window, qmPlaceWindow(frameSize, available, previous));
  last_ = window;
}
