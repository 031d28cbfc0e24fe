// The navigation column shared by the main window and the result windows: a
// column of image-and-title buttons of which exactly one is selected, and the
// tabless content area beside it that shows one page at a time.
//
// QMNavigationViewController keeps the selection itself (the buttons never
// toggle on their own), so that its owner is told of a click before anything
// changes: while didSelectIndex() is being handled, selectedIndex() and the
// buttons still show the old selection. Clicking the selected button does
// nothing. selectIndex() changes the selection without telling anybody, for the
// owner that follows a page change.
//
// QMContentTabViewController is a stack of pages without tabs that reports
// every change of its current page.
#ifndef INTERFACE_DESKTOP_MAIN_WINDOW_NAVIGATION_VIEW_CONTROLLER_H_
#define INTERFACE_DESKTOP_MAIN_WINDOW_NAVIGATION_VIEW_CONTROLLER_H_

#include <QAbstractButton>
#include <QImage>
#include <QList>
#include <QStackedWidget>
#include <QStringList>
#include <QWidget>

class QVBoxLayout;

// One navigation item: its image centred above its title, no bezel. The image
// and title are drawn in the accent colour while the button is selected or
// pressed (with the alternate image), else in the side-bar grey.
class QMNavigationButton : public QAbstractButton {
  Q_OBJECT

 public:
  QMNavigationButton(const QString& title, const QImage& image, const QImage& alternateImage,
                     QWidget* parent = nullptr);

  // Selected (checked) or pressed.
  bool isSelectedIsh() const;
  // The colour the button draws in now.
  QColor currentColor() const;
  // The image the button draws now, before tinting.
  const QImage& currentImage() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // Return and Enter choose the focused item, as Space does.
  void keyPressEvent(QKeyEvent* event) override;
  // The controller sets the checked state; a click never toggles it.
  void nextCheckState() override {}

 private:
  QImage image_;
  QImage alternateImage_;
  bool keyboardFocus_ = false;  // focus came by Tab: show the focus frame
};

class QMNavigationViewController : public QWidget {
  Q_OBJECT

 public:
  explicit QMNavigationViewController(QWidget* parent = nullptr);

  // Appends a button; its index is its position. The first button added is
  // selected without telling anybody.
  QMNavigationButton* addItem(const QString& title, const QImage& image,
                              const QImage& alternateImage);

  int count() const { return buttons_.size(); }
  int selectedIndex() const { return selectedIndex_; }
  // The button at index, or null outside the range.
  QMNavigationButton* buttonAtIndex(int index) const;
  // The button's index, or -1 for a widget that is not one of the buttons.
  int indexOfButton(const QWidget* button) const;

  // Selects index without emitting didSelectIndex().
  void selectIndex(int index);

 signals:
  // A click on another item; emitted before the selection changes.
  void didSelectIndex(int index);

 private:
  void handleItemClicked(QMNavigationButton* sender);
  void handle(int index, bool notifyDelegate);

  QVBoxLayout* layout_;
  QList<QMNavigationButton*> buttons_;
  int selectedIndex_ = 0;
};

class QMContentTabViewController : public QStackedWidget {
  Q_OBJECT

 public:
  explicit QMContentTabViewController(QWidget* parent = nullptr);

  // Appends a page with its title (the owner shows it above the content).
  int addPage(QWidget* page, const QString& title);
  // The page's title; "" outside the range.
  QString pageTitle(int index) const;
  // Replaces the page at index by page, keeping the title and the selection; the
  // old page is deleted. For panes that are built later than the window.
  void replacePage(int index, QWidget* page);
  // Tells the owner which page is current, so it can set up its state.
  void announceCurrentPage();

 signals:
  // The current page changed (also emitted by announceCurrentPage()).
  void didSelectTabViewItem(int index);

 private:
  QStringList titles_;
};

#endif  // INTERFACE_DESKTOP_MAIN_WINDOW_NAVIGATION_VIEW_CONTROLLER_H_
