// QMCascadingWindowController: places the windows it is given in a cascade,
// each one a step below and to the right of the one placed before it, so that
// several result windows opened in a row do not hide one another. The first
// window is centred in the screen's free area; a window that would leave the
// free area starts the cascade again at its top-left corner. Every window's
// whole frame, decorations included, stays inside the free area (see
// look/window_placement.h, which holds the rules).
#ifndef INTERFACE_DESKTOP_RESULTS_CASCADING_WINDOW_CONTROLLER_H_
#define INTERFACE_DESKTOP_RESULTS_CASCADING_WINDOW_CONTROLLER_H_

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include "interface/desktop/look/window_placement.h"

class QMCascadingWindowController : public QObject {
  Q_OBJECT

 public:
  // The step between two windows of the cascade, in both directions.
  static constexpr int kStep = kQMCascadeStep;

  explicit QMCascadingWindowController(QObject* parent = nullptr);

  // The origin of a window of the given frame size placed after one whose frame
  // origin is previous, on a screen whose free area is available (the rule of
  // qmPlaceWindow()).
  static QPoint cascadePoint(const QPoint& previous, const QSize& size, const QRect& available);

  // Sizes and moves window (not yet shown) to its place: the next place of
  // the cascade after the last window placed while that one is still open,
  // else centred on the screen (of the last window, or under the mouse).
  void placeWindow(QWidget* window);

 private:
  QPointer<QWidget> last_;
};

#endif  // INTERFACE_DESKTOP_RESULTS_CASCADING_WINDOW_CONTROLLER_H_
