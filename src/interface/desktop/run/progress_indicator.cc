// The run sheet's progress bar.
#include "interface/desktop/run/progress_indicator.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "interface/desktop/look/block_timer.h"
#include "interface/desktop/look/theme.h"

QMProgressIndicator::QMProgressIndicator(QWidget* parent)
    : QWidget(parent),
      backgroundColor_(Qt::white),
      highlightColor_(palette().color(QPalette::WindowText)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QMProgressIndicator::~QMProgressIndicator() { stopAnimation(); }

void QMProgressIndicator::setBackgroundColor(const QColor& color) {
  backgroundColor_ = color;
  update();
}

void QMProgressIndicator::setHighlightColor(const QColor& color) {
  highlightColor_ = color;
  update();
}

void QMProgressIndicator::useSheetStyle() {
  setBackgroundColor(Qt::white);
  setHighlightColor(QMTheme::accentColor());
  setFixedHeight(6);
}

void QMProgressIndicator::setIndeterminate(bool indeterminate) {
  if (indeterminate == indeterminate_) return;
  indeterminate_ = indeterminate;
  update();
}

void QMProgressIndicator::setDoubleValue(double value) {
  // The NaN test comes first because NaN fails every comparison; with bounds 0 and 100, 130
  // becomes 100 and -5 or NaN becomes 0.
  if (std::isnan(value) || value < minValue_) value = minValue_;
  if (value > maxValue_) value = maxValue_;
  value_ = value;
  update();
}

void QMProgressIndicator::setMinValue(double value) {
  minValue_ = value;
  update();
  // Raising the minimum past the value drags the value up with it: value 10 and a new minimum of
  // 20 leave the value at 20.
  if (value_ < minValue_) setDoubleValue(minValue_);
}

void QMProgressIndicator::setMaxValue(double value) {
  maxValue_ = value;
  update();
  // Lowering the maximum below the value pulls it down the same way: value 80 and a new maximum of
  // 50 give 50.
  if (value_ > maxValue_) setDoubleValue(maxValue_);
}

double QMProgressIndicator::fraction() const {
  const double range = maxValue_ - minValue_;
  // The negated test returns 0 for a NaN range as well as for a zero or negative one, so the
  // division below never sees it.
  if (!(range > 0)) return 0;
  // With bounds 0 and 100 and value 25, the share is 25 / 100 = 0.25.
  return std::clamp((value_ - minValue_) / range, 0.0, 1.0);
}

void QMProgressIndicator::advanceAnimation() {
  // The step is the single-precision 0.01, as the animation has always used.
  offset_ = std::fmod(offset_ + static_cast<double>(0.01f), 1.0);
  update();
}

void QMProgressIndicator::startAnimation() {
  if (timer_) return;
  // The tick checks this guard, so a tick delivered after the widget is gone does nothing.
  QPointer<QMProgressIndicator> self(this);
  timer_ = QMBlockTimer::scheduledTimerWithTimeInterval(
      1.0 / 60.0, true,
      [self] {
        if (self) self->advanceAnimation();
      },
      this);
}

void QMProgressIndicator::stopAnimation() {
  if (!timer_) return;
  timer_->stop();
  // deleteLater leaves destroying the timer to the event loop instead of doing it here.
  timer_->deleteLater();
  timer_ = nullptr;
}

// timer_ is a QPointer, so it reads as null once the timer object is destroyed, and this then
// gives false.
bool QMProgressIndicator::isAnimating() const { return timer_ && timer_->isActive(); }

void QMProgressIndicator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRectF r = rect();
  const double w = r.width();
  if (indeterminate_) {
    QLinearGradient gradient(0, 0, w, 0);
    gradient.setColorAt(0.0, backgroundColor_);
    gradient.setColorAt(0.5, highlightColor_);
    gradient.setColorAt(1.0, backgroundColor_);
    // Two copies of the one-width gradient tile the bar, one starting a full width further left,
    // so the pattern wraps without a gap: with width 200 and offset 0.3 they start at -140 and 60.
    for (double start : {offset_ * w - w, offset_ * w}) {
      QLinearGradient shifted = gradient;
      shifted.setStart(start, 0);
      shifted.setFinalStop(start + w, 0);
      painter.fillRect(QRectF(start, r.y(), w, r.height()), shifted);
    }
    return;
  }
  painter.fillRect(r, backgroundColor_);
  // The fill starts at the left edge: a share of 0.25 on a 240-pixel bar fills 60 pixels.
  painter.fillRect(QRectF(r.x(), r.y(), fraction() * w, r.height()), highlightColor_);
}
