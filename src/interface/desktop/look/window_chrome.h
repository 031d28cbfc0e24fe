// The look every window of the application shares: QMQuillmarkWindow (native
// decorations, the palette's background, movable by dragging its background),
// the background view that does the dragging, and plain views filled with one
// colour of the palette (hairlines, the navigation column's backing).
#ifndef INTERFACE_DESKTOP_LOOK_WINDOW_CHROME_H_
#define INTERFACE_DESKTOP_LOOK_WINDOW_CHROME_H_

#include <QColor>
#include <QMainWindow>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <functional>
#include <utility>

// Where a window dragged by its background goes: the mouse position minus the
// offset of the mouse from the window's origin when the drag began, except that
// the window's top edge never goes above the top of its screen (screen
// coordinates grow downwards). Sideways and downward moves are not limited. An
// empty screen rectangle (no screen) limits nothing.
QPoint qmDraggedWindowOrigin(const QPoint& mouse, const QPoint& initialOffset,
                             const QRect& screenFrame);

class QMQuillmarkWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit QMQuillmarkWindow(QWidget* parent = nullptr);

  // A window that is not closable refuses every request to close it (its
  // close button, the window manager, close()) until it is made closable
  // again; the run sheet takes the close button away while a run is up.
  bool isClosable() const { return closable_; }
  void setClosable(bool closable) { closable_ = closable; }
  // Called when a request to close the window is refused because it is not
  // closable, so the user is not left without an answer.
  void setCloseRefusedHandler(std::function<void()> handler) { closeRefused_ = std::move(handler); }
  // Asked on every request to close a closable window (its close button, the
  // window manager, close(), quitting); false keeps the window open.
  void setShouldCloseHandler(std::function<bool()> handler) { shouldClose_ = std::move(handler); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool closable_ = true;
  std::function<void()> closeRefused_;
  std::function<bool()> shouldClose_;
};

// A view whose empty background moves its window when dragged; presses on
// child widgets stay with them.
class QMDraggableBackgroundView : public QWidget {
  Q_OBJECT

 public:
  explicit QMDraggableBackgroundView(QWidget* parent = nullptr);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QPoint initialLocation_;
  bool dragging_ = false;
};

// A view that fills itself with one colour.
class QMColouredView : public QWidget {
  Q_OBJECT

 public:
  QMColouredView(const QColor& color, QWidget* parent = nullptr);
  // In the accent, body-copy or navigation colour of the palette.
  static QMColouredView* accentColouredView(QWidget* parent = nullptr);
  static QMColouredView* bodyCopyColouredView(QWidget* parent = nullptr);
  static QMColouredView* navigationColouredView(QWidget* parent = nullptr);

  QColor color() const { return color_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_;
};

#endif  // INTERFACE_DESKTOP_LOOK_WINDOW_CHROME_H_
