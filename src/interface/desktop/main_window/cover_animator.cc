// The cover transition.
#include "interface/desktop/main_window/cover_animator.h"

#include <QEvent>
#include <QPropertyAnimation>
#include <utility>

// Stores only the edge; which view is covered is given per call, so one animator can serve several
// presentations in turn.
QMCoverAnimator::QMCoverAnimator(int direction, QObject* parent)
    : QObject(parent), direction_(direction) {}

// Worked example: for a 400×300 presenting view and kFromRight the result is (400, 0, 400, 300), a
// frame of the same size placed just past the right edge, so animating to presenting->rect()
// slides it 400 pixels leftwards.
QRect QMCoverAnimator::offScreenRectRelativeTo(const QWidget* presenting) const {
  if (presenting == nullptr) return QRect();
  const int w = presenting->width();
  const int h = presenting->height();
  switch (direction_) {
    case kFromBelow:
      return QRect(0, h, w, h);
    case kFromAbove:
      return QRect(0, -h, w, h);
    case kFromRight:
      return QRect(w, 0, w, h);
    case kFromLeft:
      return QRect(-w, 0, w, h);
    default:
      return QRect(0, 0, w, h);
  }
}

void QMCoverAnimator::animatePresentation(QWidget* presented, QWidget* presenting) {
  presented_ = presented;
  presenting_ = presenting;
  dismissing_ = false;
  // Reparenting comes first so that the geometry set next is in presenting's coordinates; the
  // off-screen frame is then clipped out of sight until the slide starts.
  presented->setParent(presenting);
  presented->setGeometry(offScreenRectRelativeTo(presenting));
  presented->show();
  presented->raise();
  // The filter lets eventFilter follow presenting's resizes for as long as the view is shown.
  presenting->installEventFilter(this);
  animate(presented, presenting->rect(), QEasingCurve::OutCubic, nullptr);
}

void QMCoverAnimator::animateDismissal(QWidget* presented, QWidget* presenting,
                                       std::function<void()> done) {
  // Set before the slide-out starts, so a resize during dismissal no longer snaps the view back
  // onto presenting.
  dismissing_ = true;
  if (presenting != nullptr) presenting->removeEventFilter(this);
  // Guarded so that the completion does not touch the view if it has been destroyed by then; done
  // is still called in that case.
  QPointer<QWidget> view(presented);
  animate(presented, offScreenRectRelativeTo(presenting), QEasingCurve::InCubic,
          [view, done = std::move(done)] {
            if (view) view->hide();
            if (done) done();
          });
}

void QMCoverAnimator::animate(QWidget* view, const QRect& to, QEasingCurve::Type curve,
                              std::function<void()> done) {
  // Only the end value is set, so each slide starts from the view's current geometry; the
  // animation is the animator's child and DeleteWhenStopped frees it when it ends.
  auto* animation = new QPropertyAnimation(view, "geometry", this);
  animation->setDuration(kDurationMs);
  animation->setEasingCurve(curve);
  animation->setEndValue(to);
  // With this as the receiver, the callback is dropped if the animator is destroyed first.
  connect(animation, &QPropertyAnimation::finished, this, [done = std::move(done)] {
    if (done) done();
  });
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

bool QMCoverAnimator::eventFilter(QObject* watched, QEvent* event) {
  // Keep covering the presenting view as it changes size.
  if (event->type() == QEvent::Resize && watched == presenting_ && presented_ && !dismissing_) {
    presented_->setGeometry(presenting_->rect());
  }
  // The base result is returned, so the resize still reaches presenting itself.
  return QObject::eventFilter(watched, event);
}
