// The navigation column and the content area.
#include "interface/desktop/main_window/navigation_view_controller.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "interface/desktop/look/theme.h"
#include "interface/desktop/look/utilities.h"

namespace {

// The button width is also the column width: the controller fixes its own width to kButtonWidth,
// so each button fills the column.
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 78;
// Inside a button the image starts kImageTop pixels down, and the title starts kTitleGap below the
// image's bottom edge.
constexpr int kImageTop = 12;
constexpr int kTitleGap = 6;

}  // namespace

QMNavigationButton::QMNavigationButton(const QString& title, const QImage& image,
                                       const QImage& alternateImage, QWidget* parent)
    : QAbstractButton(parent), image_(image), alternateImage_(alternateImage) {
  setText(title);
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setAccessibleName(title);
  setFont(qmMediumSystemFont(9));
}

// Pressed counts as selected, so the button lights up while the mouse is held, before the
// controller has decided anything.
bool QMNavigationButton::isSelectedIsh() const { return isChecked() || isDown(); }

QColor QMNavigationButton::currentColor() const {
  return isSelectedIsh() ? QMTheme::accentColor() : QMTheme::sideBarTitlesColor();
}

const QImage& QMNavigationButton::currentImage() const {
  // Without an alternate image, the selected state reuses the normal image and only its tint
  // changes.
  return isSelectedIsh() && !alternateImage_.isNull() ? alternateImage_ : image_;
}

QSize QMNavigationButton::sizeHint() const { return QSize(kButtonWidth, kButtonHeight); }

void QMNavigationButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor color = currentColor();
  // The image centred at its own size, neither scaled nor clipped.
  const QImage tinted = qmTintedImage(currentImage(), color);
  const qreal ratio = tinted.devicePixelRatio();
  // Dividing by the device pixel ratio gives the size in layout units: a 64-pixel-wide image at
  // ratio 2 takes 32 units, so in a 96-wide button its origin x is (96 - 32) / 2 = 32.
  const QSizeF imageSize = tinted.size() / ratio;
  const QPointF origin((width() - imageSize.width()) / 2.0, kImageTop);
  painter.drawImage(origin, tinted);
  painter.setPen(color);
  painter.setFont(font());
  // The title spans the whole width and starts under the image: a 32-unit-tall image puts its top
  // at 12 + 32 + 6 = 50, with two pixels added to the font's line height.
  const QRect titleRect(0, static_cast<int>(kImageTop + imageSize.height() + kTitleGap), width(),
                        fontMetrics().height() + 2);
  painter.drawText(titleRect, Qt::AlignHCenter | Qt::AlignTop, text());
  // The dotted frame appears only when focus came by Tab or Backtab, so a click that focuses the
  // button shows no frame.
  if (keyboardFocus_ && hasFocus()) {
    painter.setPen(QPen(QMTheme::accentColor(), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(2, 2, -3, -3));
  }
}

void QMNavigationButton::focusInEvent(QFocusEvent* event) {
  keyboardFocus_ =
      event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
  QAbstractButton::focusInEvent(event);
}

void QMNavigationButton::focusOutEvent(QFocusEvent* event) {
  keyboardFocus_ = false;
  QAbstractButton::focusOutEvent(event);
}

void QMNavigationButton::keyPressEvent(QKeyEvent* event) {
  // Only Return or Enter with no modifiers is taken here; everything else, Space included, goes to
  // the base class.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      event->modifiers() == Qt::NoModifier) {
    click();
    event->accept();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}

QMNavigationViewController::QMNavigationViewController(QWidget* parent)
    : QWidget(parent), layout_(new QVBoxLayout(this)) {
  // With autoFillBackground on, the palette's Window colour paints the column behind the buttons.
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QMTheme::navigationBackgroundColor());
  setPalette(palette);
  layout_->setContentsMargins(0, 16, 0, 16);
  layout_->setSpacing(4);
  // At first the stretch is the only layout item, and addItem inserts each button before it.
  layout_->addStretch(1);
  setFixedWidth(kButtonWidth);
}

QMNavigationButton* QMNavigationViewController::addItem(const QString& title, const QImage& image,
                                                        const QImage& alternateImage) {
  auto* button = new QMNavigationButton(title, image, alternateImage, this);
  // Keep the stretch last so the items stack from the top.
  layout_->insertWidget(buttons_.size(), button);
  buttons_ << button;
  // Capturing the button lets one handler look up which index was clicked.
  connect(button, &QAbstractButton::clicked, this, [this, button] { handleItemClicked(button); });
  // Reapplies the current selection (0 at first) without emitting, so the first button comes out
  // checked and later ones unchecked.
  handle(selectedIndex_, false);
  return button;
}

QMNavigationButton* QMNavigationViewController::buttonAtIndex(int index) const {
  return index >= 0 && index < buttons_.size() ? buttons_[index] : nullptr;
}

int QMNavigationViewController::indexOfButton(const QWidget* button) const {
  for (int i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i] == button) return i;
  }
  return -1;
}

void QMNavigationViewController::selectIndex(int index) { handle(index, false); }

void QMNavigationViewController::handleItemClicked(QMNavigationButton* sender) {
  const int index = indexOfButton(sender);
  // Clicking the selected item emits nothing; it only re-asserts the button's checked state.
  if (index == selectedIndex_) {
    sender->setChecked(true);
    return;
  }
  handle(index, true);
}

void QMNavigationViewController::handle(int index, bool notifyDelegate) {
  // The owner hears of the change while the old selection still shows.
  if (notifyDelegate) emit didSelectIndex(index);
  selectedIndex_ = index;
  // Every button is set, so an index outside 0 to count-1 leaves all buttons unchecked while
  // selectedIndex_ still records it.
  for (int i = 0; i < buttons_.size(); ++i) buttons_[i]->setChecked(i == index);
}

QMContentTabViewController::QMContentTabViewController(QWidget* parent) : QStackedWidget(parent) {
  connect(this, &QStackedWidget::currentChanged, this,
          &QMContentTabViewController::didSelectTabViewItem);
}

int QMContentTabViewController::addPage(QWidget* page, const QString& title) {
  // titles_ stays index-aligned with the pages, because pages are only appended here and
  // replacePage keeps the page count unchanged.
  titles_ << title;
  return addWidget(page);
}

QString QMContentTabViewController::pageTitle(int index) const {
  return index >= 0 && index < titles_.size() ? titles_[index] : QString("");
}

void QMContentTabViewController::replacePage(int index, QWidget* page) {
  QWidget* old = widget(index);
  if (old == nullptr) return;
  const int current = currentIndex();
  // Signals are blocked during the swap so that the moves around the current page emit no
  // currentChanged; the previous blocked state is restored afterwards.
  const bool blocked = blockSignals(true);
  // Inserting at index pushes the old page to index+1, so removing it leaves the new page at
  // index.
  insertWidget(index, page);
  removeWidget(old);
  // The same index is made current again; if the replaced page was current, the new page is now
  // shown.
  setCurrentIndex(current);
  blockSignals(blocked);
  delete old;
}

void QMContentTabViewController::announceCurrentPage() {
  // Emits the same signal as a real page change, so the owner's one handler can also set up its
  // initial state.
  emit didSelectTabViewItem(currentIndex());
}
