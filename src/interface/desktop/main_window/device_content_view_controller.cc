// The device information pane and its rows.
#include "interface/desktop/main_window/device_content_view_controller.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <QtGlobal>

#include "interface/desktop/app/quillmark_service.h"
#include "interface/desktop/look/theme.h"
#include "interface/desktop/look/window_chrome.h"

namespace {

// A pixel size, shared by both labels of every row.
constexpr int kRowFontPixels = 12;

// Word wrap with a Minimum vertical policy lets a long value grow its row's height instead of
// being clipped.
void setUpLabel(QLabel* label) {
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);  // machine texts are never markup
  // Rows can't be selected or clicked; they only display.
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

// Font and palette are changed on copies and set back; WindowText is the palette role QLabel
// paints its text with.
void setLabelLook(QLabel* label, const QColor& color) {
  QFont font = label->font();
  font.setPixelSize(kRowFontPixels);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
}

}  // namespace

QMSystemMetricRow::QMSystemMetricRow(QWidget* parent)
    : QWidget(parent),
      titleLabel_(new QLabel(this)),
      valueLabel_(new QLabel(this)),
      underline_(QMColouredView::bodyCopyColouredView(this)) {
  setUpLabel(titleLabel_);
  setUpLabel(valueLabel_);
  valueLabel_->setAlignment(Qt::AlignRight | Qt::AlignTop);
  titleLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  titleLabel_->setFixedWidth(kTitleWidth);
  underline_->setFixedHeight(1);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* labels = new QHBoxLayout;
  labels->setContentsMargins(0, 0, 0, 3);
  // Worked number: a gap of 160 − 140 = 20 pixels after the 140-pixel title column puts the value
  // 160 pixels from the row's leading edge.
  labels->setSpacing(kValueOffset - kTitleWidth);
  labels->addWidget(titleLabel_, 0, Qt::AlignTop);
  // Stretch 1 gives the value all the remaining width, so its right alignment reaches the row's
  // trailing edge.
  labels->addWidget(valueLabel_, 1);
  column->addLayout(labels);
  column->addWidget(underline_);
}

QMDeviceInfoStackView::QMDeviceInfoStackView(QWidget* parent)
    : QWidget(parent), layout_(new QVBoxLayout(this)) {
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(10);
  // The stretch stays the layout's last item; rowCount subtracts it and pushRow inserts above it,
  // which keeps rows packed at the top.
  layout_->addStretch(1);
}

void QMDeviceInfoStackView::pushRow(const QString& title, const QString& value) {
  // A composed value whose parts are all missing is only blanks ("16 GB " lacks
  // its memory type): blanks at the ends are not shown, and blanks alone make
  // no row.
  const QString shown = value.trimmed();
  if (shown.isEmpty()) return;
  // Above the stretch, so rows stack from the top in the order pushed.
  layout_->insertWidget(rowCount(), labelRow(title, shown));
}

QMSystemMetricRow* QMDeviceInfoStackView::labelRow(const QString& title,
                                                   const QString& value) const {
  // The row has no parent; pushRow's insertWidget reparents it into the stack, while a row taken
  // straight from labelRow belongs to the caller.
  auto* row = new QMSystemMetricRow;
  setLabelLook(row->titleLabel(), QMTheme::bodyCopyColor());
  setLabelLook(row->valueLabel(), QMTheme::deviceInfoColor());
  row->titleLabel()->setText(title);
  row->valueLabel()->setText(value);
  // The underline setting is read only here, at creation, which is why changing it later leaves
  // existing rows unchanged.
  row->underline()->setVisible(underlineVisible_);
  return row;
}

// Worked example: with three rows the layout holds four items (three rows and the stretch), so
// this gives 3, and the next pushRow inserts at index 3, just ahead of the stretch.
int QMDeviceInfoStackView::rowCount() const { return layout_->count() - 1; }

QMSystemMetricRow* QMDeviceInfoStackView::rowAt(int index) const {
  if (index < 0 || index >= rowCount()) return nullptr;
  // qobject_cast gives null for an item that is not a row.
  return qobject_cast<QMSystemMetricRow*>(layout_->itemAt(index)->widget());
}

QMDeviceContentViewController::QMDeviceContentViewController(QMQuillmarkService* service,
                                                             QWidget* parent)
    : QWidget(parent), quillmarkService_(service), yourDeviceStackView_(new QMDeviceInfoStackView) {
  if (service == nullptr) {
    qFatal("quillmark service can't be nil to run QMDeviceContentViewController");
  }
  // Set before any row is pushed, so every row in this pane draws its hairline.
  yourDeviceStackView_->setUnderlineVisible(true);
  auto* scroll = new QScrollArea(this);
  // A resizable widget follows the viewport's width, so with the horizontal bar off long values
  // wrap and only vertical scrolling remains.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Neither the viewport nor the stack paints a background, so the window's own background shows
  // through.
  scroll->viewport()->setAutoFillBackground(false);
  yourDeviceStackView_->setAutoFillBackground(false);
  scroll->setWidget(yourDeviceStackView_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);

  // The same ready-or-wait pattern as the benchmark panes; loaded_ keeps the rows from being built
  // twice.
  if (service->isReady()) {
    loadRows();
  } else {
    connect(service, &QMQuillmarkService::ready, this, &QMDeviceContentViewController::loadRows);
    service->prepare();
  }
}

void QMDeviceContentViewController::loadRows() {
  if (loaded_ || !quillmarkService_) return;
  const QMQuillmarkService& s = *quillmarkService_;
  QMDeviceInfoStackView* rows = yourDeviceStackView_;
  // This order is the order on screen; empty values make no row, so the count varies by machine.
  rows->pushRow(tr("OS"), s.operatingSystem());
  rows->pushRow(tr("Model"), s.model());
  rows->pushRow(tr("Model ID"), s.modelID());
  rows->pushRow(tr("Motherboard"), s.motherboard());
  rows->pushRow(tr("CPU"), s.processor());
  rows->pushRow(tr("CPU ID"), s.processorID());
  rows->pushRow(tr("BIOS"), s.BIOS());
  rows->pushRow(tr("L1 Data Cache"), s.L1DataCache());
  rows->pushRow(tr("L1 Instruction Cache"), s.L1InstructionCache());
  rows->pushRow(tr("L2 Cache"), s.L2Cache());
  rows->pushRow(tr("L3 Cache"), s.L3Cache());
  rows->pushRow(tr("L4 Cache"), s.L4Cache());
  rows->pushRow(tr("Memory"), s.memory());
  loaded_ = true;
  emit loaded();
}
