// QMProgressIndicator: the run sheet's flat progress bar. Determinate, it fills
// the share (value - minimum) / (maximum - minimum) of its width with the
// highlight colour over the background; indeterminate and animated, a gradient
// (background, highlight, background) slides across it, one full width every
// hundred ticks of 1/60 s, and repeats. The value always stays within the
// bounds: setters clamp it, and moving a bound past it moves it along.
#ifndef INTERFACE_DESKTOP_RUN_PROGRESS_INDICATOR_H_
#define INTERFACE_DESKTOP_RUN_PROGRESS_INDICATOR_H_

#include <QColor>
#include <QPointer>
#include <QWidget>

class QMBlockTimer;

class QMProgressIndicator : public QWidget {
  Q_OBJECT

 public:
  // White background, the text colour as highlight, bounds 0 and 100, value 0,
  // determinate.
  explicit QMProgressIndicator(QWidget* parent = nullptr);
  ~QMProgressIndicator() override;

  QColor backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(const QColor& color);
  QColor highlightColor() const { return highlightColor_; }
  void setHighlightColor(const QColor& color);
  // The look of every sheet's bar: a white track, the accent colour and 6
  // pixels of height (without it the gradient is the text colour, black).
  void useSheetStyle();

  bool isIndeterminate() const { return indeterminate_; }
  void setIndeterminate(bool indeterminate);

  double doubleValue() const { return value_; }
  // Raised to the minimum, then lowered to the maximum. NaN counts as the minimum.
  void setDoubleValue(double value);
  double minValue() const { return minValue_; }
  double maxValue() const { return maxValue_; }
  void setMinValue(double value);
  void setMaxValue(double value);

  // The filled share of the width, from 0 to 1 (0 when the bounds coincide).
  double fraction() const;

  // The indeterminate pattern's phase, in [0, 1).
  double indeterminateOffset() const { return offset_; }
  void setIndeterminateOffset(double offset) { offset_ = offset; }
  // One animation step: the phase advances by 0.01 and wraps at 1.
  void advanceAnimation();

  void startAnimation();
  void stopAnimation();
  bool isAnimating() const;

  QSize sizeHint() const override { return QSize(240, 6); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor backgroundColor_;
  QColor highlightColor_;
  bool indeterminate_ = false;
  double value_ = 0;
  double minValue_ = 0;
  double maxValue_ = 100;
  double offset_ = 0;
  QPointer<QMBlockTimer> timer_;
};

#endif  // INTERFACE_DESKTOP_RUN_PROGRESS_INDICATOR_H_
