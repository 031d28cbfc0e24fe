// QMCascadingWindowController: places the windows it is given in a cascade,
// each one a step below and to the right of the one placed before it, so that
// several result windows opened in a row do not hide one another. A window that
// would leave the screen's free area starts the cascade again at its top-left
// corner.
#ifndef INTERFACE_DESKTOP_RESULTS_CASCADING_WINDOW_CONTROLLER_H_
#define INTERFACE_DESKTOP_RESULTS_CASCADING_WINDOW_CONTROLLER_H_

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

class QMCascadingWindowController : public QObject {
  Q_OBJECT

 public:
  // The step between two windows of the cascade, in both directions.
  static constexpr int kStep = 24;

  explicit QMCascadingWindowController(QObject* parent = nullptr);

  // The origin of a window of the given frame size placed after one whose frame
  // origin is previous, on a screen whose free area is available: previous
  // moved by one step, or the area's top-left corner when the window would not
  // fit there. An empty area limits nothing.
  static QPoint cascadePoint(const QPoint& previous, const QSize& size, const QRect& available);

  // Moves window to the next place of the cascade; the first window, or one
  // placed after the previous window was closed, keeps its place.
  void placeWindow(QWidget* window);

 private:
  QPointer<QWidget> last_;
};

#endif  // INTERFACE_DESKTOP_RESULTS_CASCADING_WINDOW_CONTROLLER_H_
