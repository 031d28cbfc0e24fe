// Window look and background dragging. Linux window managers draw the title bar
// and its buttons, so the window keeps its native decorations.
#include "interface/desktop/look/window_chrome.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "interface/desktop/look/theme.h"

QPoint qmDraggedWindowOrigin(const QPoint& mouse, const QPoint& initialOffset,
                             const QRect& screenFrame) {
  QPoint origin = mouse - initialOffset;
  if (!screenFrame.isEmpty() && origin.y() < screenFrame.top()) origin.setY(screenFrame.top());
  return origin;
}

QMQuillmarkWindow::QMQuillmarkWindow(QWidget* parent) : QMainWindow(parent) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QMTheme::backgroundColor());
  setPalette(palette);
  setAutoFillBackground(true);
}

void QMQuillmarkWindow::closeEvent(QCloseEvent* event) {
  if (!closable_) {
    event->ignore();
    // Later, so that whoever asked to close (possibly a quit going through
    // every window) has its answer before any question comes up.
    if (closeRefused_) QTimer::singleShot(0, this, closeRefused_);
    return;
  }
  if (shouldClose_ && !shouldClose_()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

QMDraggableBackgroundView::QMDraggableBackgroundView(QWidget* parent) : QWidget(parent) {}

void QMDraggableBackgroundView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  // Wayland lets no client place its own window; the compositor moves it.
  if (QGuiApplication::platformName().startsWith("wayland") && window()->windowHandle() &&
      window()->windowHandle()->startSystemMove()) {
    event->accept();
    return;
  }
  // The window's frame origin (decorations included) is what moves.
  initialLocation_ = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
  dragging_ = true;
  event->accept();
}

void QMDraggableBackgroundView::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) {
    QWidget::mouseMoveEvent(event);
    return;
  }
  QScreen* screen = window()->screen();
  const QRect screenFrame = screen ? screen->availableGeometry() : QRect();
  window()->move(
      qmDraggedWindowOrigin(event->globalPosition().toPoint(), initialLocation_, screenFrame));
  event->accept();
}

void QMDraggableBackgroundView::mouseReleaseEvent(QMouseEvent* event) {
  dragging_ = false;
  QWidget::mouseReleaseEvent(event);
}

QMColouredView::QMColouredView(const QColor& color, QWidget* parent)
    : QWidget(parent), color_(color) {}

QMColouredView* QMColouredView::accentColouredView(QWidget* parent) {
  return new QMColouredView(QMTheme::accentColor(), parent);
}

QMColouredView* QMColouredView::bodyCopyColouredView(QWidget* parent) {
  return new QMColouredView(QMTheme::bodyCopyColor(), parent);
}

QMColouredView* QMColouredView::navigationColouredView(QWidget* parent) {
  return new QMColouredView(QMTheme::navigationBackgroundColor(), parent);
}

void QMColouredView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), color_);
}
