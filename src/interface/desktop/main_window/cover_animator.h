// QMCoverAnimator: slides a view in over another one and out again. The
// presented view becomes a child of the presenting view, starts just beyond one
// of its edges and moves onto its whole area in 0.2 s, easing out; dismissal
// moves it back beyond the same edge, easing in, and then removes it. While it
// is shown it keeps covering the presenting view when that is resized.
#ifndef INTERFACE_DESKTOP_MAIN_WINDOW_COVER_ANIMATOR_H_
#define INTERFACE_DESKTOP_MAIN_WINDOW_COVER_ANIMATOR_H_

#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>

class QMCoverAnimator : public QObject {
  Q_OBJECT

 public:
  // The edge the presented view comes from, in screen terms (y grows
  // downwards): kFromBelow, kFromAbove, kFromRight, kFromLeft.
  enum Direction { kFromBelow = 0, kFromAbove = 1, kFromRight = 2, kFromLeft = 3 };

  static constexpr int kDurationMs = 200;

  explicit QMCoverAnimator(int direction, QObject* parent = nullptr);

  int direction() const { return direction_; }

  // A rectangle the size of presenting's area just beyond the chosen edge
  // ((0, 0) for a direction outside the four); an empty rectangle for a null
  // view.
  QRect offScreenRectRelativeTo(const QWidget* presenting) const;

  // Puts presented over presenting and slides it in.
  void animatePresentation(QWidget* presented, QWidget* presenting);
  // Slides presented out, then hides it and calls done (when given).
  void animateDismissal(QWidget* presented, QWidget* presenting,
                        std::function<void()> done = std::function<void()>());

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void animate(QWidget* view, const QRect& to, QEasingCurve::Type curve,
               std::function<void()> done);

  int direction_;
  QPointer<QWidget> presented_;
  QPointer<QWidget> presenting_;
  bool dismissing_ = false;
};

#endif  // INTERFACE_DESKTOP_MAIN_WINDOW_COVER_ANIMATOR_H_
