// The run sheet.
#include "interface/desktop/run/benchmark_operation_progress_view_controller.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMetaObject>
#include <QPixmap>
#include <QShortcut>
#include <QVBoxLayout>
#include <QtGlobal>
#include <utility>

#include "interface/desktop/look/block_timer.h"
#include "interface/desktop/look/theme.h"
#include "interface/desktop/look/utilities.h"
#include "interface/desktop/main_window/cover_animator.h"
#include "interface/desktop/run/benchmark_runner_service.h"
#include "interface/desktop/run/progress_indicator.h"

namespace {

// Progress values go to the bar unscaled, so a run reports on the same 0-to-1000 scale the bar
// uses.
constexpr double kProgressMaximum = 1000;

// Only WindowText changes, in a copy of the label's own palette, so its other roles stay as they
// were.
void setTextColour(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

}  // namespace

QMBenchmarkOperationProgressViewController::QMBenchmarkOperationProgressViewController(
    QMBenchmarkRunnerService* runner, std::shared_ptr<QMBenchmarkOperation> operation,
    QWidget* parent)
    : QWidget(parent),
      runner_(runner),
      operation_(std::move(operation)),
      iconImageView_(new QLabel),
      titleTextField_(new QLabel),
      phaseLabel_(new QLabel),
      progressIndicator_(new QMProgressIndicator),
      currentWorkloadLabel_(new QLabel),
      elapsedLabel_(new QLabel),
      cancelButton_(new QPushButton(tr("&Cancel"))),
      animator_(new QMCoverAnimator(QMCoverAnimator::kFromAbove, this)) {
  // qFatal ends the program here, before any handler is installed on the operation.
  if (runner_ == nullptr) qFatal("runner service can't be nil to run QMBenchmarkOperation");
  if (!operation_) qFatal("Config holder can't be nil to run QMBenchmarkOperation");

  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QMTheme::backgroundColor());
  setPalette(palette);
  setAutoFillBackground(true);

  progressIndicator_->useSheetStyle();
  progressIndicator_->setMinValue(0);
  progressIndicator_->setMaxValue(kProgressMaximum);

  // Only a presentable operation supplies a title and icon; for any other operation both labels
  // stay empty.
  if (auto* presentable = dynamic_cast<QMPresentableBenchmarkOperation*>(operation_.get())) {
    titleTextField_->setText(presentable->title());
    QPixmap icon = QPixmap::fromImage(presentable->icon());
    // A device pixel ratio of 2 draws the image at half its pixel size: a 128-pixel image takes 64
    // logical pixels.
    icon.setDevicePixelRatio(2.0);
    iconImageView_->setPixmap(icon);
  }
  titleTextField_->setFont(qmMediumSystemFont(18));
  setTextColour(titleTextField_, QMTheme::deviceInfoColor());
  if (auto* presentable = dynamic_cast<QMPresentableBenchmarkOperation*>(operation_.get())) {
    phaseLabel_->setText(presentable->phase(0));
  }
  for (QLabel* label : {phaseLabel_, currentWorkloadLabel_, elapsedLabel_}) {
    label->setTextFormat(Qt::PlainText);  // workload names come from another program
    setTextColour(label, QMTheme::bodyCopyColor());
  }
  iconImageView_->setAlignment(Qt::AlignCenter);
  titleTextField_->setAlignment(Qt::AlignCenter);
  phaseLabel_->setAlignment(Qt::AlignCenter);
  currentWorkloadLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  elapsedLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  auto* card = new QWidget;
  card->setMaximumWidth(440);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column->addWidget(iconImageView_);
  column->addWidget(titleTextField_);
  column->addWidget(phaseLabel_);
  column->addSpacing(8);
  column->addWidget(progressIndicator_);
  auto* labels = new QHBoxLayout;
  labels->addWidget(currentWorkloadLabel_, 1);
  labels->addWidget(elapsedLabel_);
  column->addLayout(labels);
  column->addSpacing(8);
  column->addWidget(cancelButton_, 0, Qt::AlignHCenter);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(32, 24, 32, 24);
  layout->addStretch(1);
  layout->addWidget(card, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  // Between the two stretches the card stays centred, at 360 to 440 pixels wide, however large the
  // sheet is.
  card->setMinimumWidth(360);

  // Return presses the focused Cancel, as Space does.
  cancelButton_->setAutoDefault(true);
  connect(cancelButton_, &QPushButton::clicked, this,
          &QMBenchmarkOperationProgressViewController::handleCancel);
  // Escape cancels, as in any sheet; a second press while cancelling does nothing.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  // Escape fires only while focus is inside the sheet or its children.
  escape->setContext(Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, this, [this] {
    // This guard follows the button: once Cancel is disabled (while cancelling) or the sheet is
    // dismissed, Escape does nothing.
    if (cancelButton_->isEnabled() && !dismissed_) handleCancel();
  });

  // The handler runs on the run's threads: it only posts to the UI thread, and
  // the sheet is looked at there.
  QPointer<QMBenchmarkOperationProgressViewController> self(this);
  // The lambda captures the QPointer, not this. progress and name are copied into the queued call,
  // which the application object runs on the UI thread.
  operation_->setProgressHandler([self](unsigned long progress, const QString& name) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, progress, name] {
          if (self) self->showProgress(progress, name);
        },
        Qt::QueuedConnection);
  });
  // The timer repeats every kElapsedInterval seconds and is parented to the sheet. Because timer_
  // is a QPointer, stopElapsedTimer stays harmless once the timer is gone.
  timer_ = QMBlockTimer::scheduledTimerWithTimeInterval(
      kElapsedInterval, true,
      [self] {
        if (self) self->elapsedLabel_->setText(self->operation_->elapsedString());
      },
      this);
  resetUI();
}

QMBenchmarkOperationProgressViewController::~QMBenchmarkOperationProgressViewController() {
  stopElapsedTimer();
}

void QMBenchmarkOperationProgressViewController::presentOver(QWidget* presenting) {
  // presenting_ must be set before setCoveredInputEnabled(false), which does nothing while it is
  // null.
  presenting_ = presenting;
  animator_->animatePresentation(this, presenting);
  setCoveredInputEnabled(false);
  // The sheet is worked by keyboard (Return, Space, Escape): its focused button
  // shows its focus frame from the start, as after a Tab.
  window()->setAttribute(Qt::WA_KeyboardFocusChange);
  cancelButton_->setFocus(Qt::OtherFocusReason);
  run();
}

void QMBenchmarkOperationProgressViewController::setCoveredInputEnabled(bool enabled) {
  if (!enabled) {
    if (!presenting_) return;
    for (QWidget* child :
         presenting_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      // The sheet itself, separate windows and already-disabled children are skipped. Re-enabling
      // later therefore restores only what the sheet turned off; a button disabled beforehand
      // stays disabled.
      if (child == this || child->isWindow() || !child->isEnabled()) continue;
      child->setEnabled(false);
      covered_ << child;
    }
    return;
  }
  // A child deleted while covered reads null and is skipped.
  for (const QPointer<QWidget>& child : covered_) {
    if (child) child->setEnabled(true);
  }
  // The list is cleared, so a second re-enable call does nothing.
  covered_.clear();
}

void QMBenchmarkOperationProgressViewController::showWaiting(bool waiting) {
  progressIndicator_->setIndeterminate(waiting);
  if (waiting) {
    progressIndicator_->startAnimation();
  } else {
    progressIndicator_->stopAnimation();
  }
}

void QMBenchmarkOperationProgressViewController::resetUI() {
  elapsedLabel_->setText("-");
  currentWorkloadLabel_->setText("-");
  progressIndicator_->setIndeterminate(false);
  progressIndicator_->stopAnimation();
  progressIndicator_->setDoubleValue(0);
}

void QMBenchmarkOperationProgressViewController::run() {
  if (started_) return;
  started_ = true;
  QPointer<QMBenchmarkOperationProgressViewController> self(this);
  // The completion handler is installed before the runner gets the operation, so even a run that
  // ends at once reaches the sheet.
  operation_->setRunCompletionHandler([self](QMBenchmarkDocumentRef document) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, document] {
          if (self) self->completeRun(document);
        },
        Qt::QueuedConnection);
  });
  resetUI();
  // Nothing has been reported yet: the gradient moves until it is.
  showWaiting(true);
  // A refusal slides the sheet straight back out; no completion is expected.
  if (!runner_->runBenchmarkOperation(operation_)) dismissController();
}

void QMBenchmarkOperationProgressViewController::showProgress(unsigned long progress,
                                                              const QString& name) {
  // Late reports after a cancel are ignored, so the phase label keeps "Cancelling…".
  if (cancelling_) return;  // the gradient and "Cancelling…" stay
  // A run reports its start at 0 and then works (compiles, warms up) for a
  // while: the gradient keeps moving until the value does.
  if (progress > 0) showWaiting(false);
  // The value is raw: a report of 500 fills half the bar.
  progressIndicator_->setDoubleValue(static_cast<double>(progress));
  currentWorkloadLabel_->setText(name);
  if (auto* presentable = dynamic_cast<QMPresentableBenchmarkOperation*>(operation_.get())) {
    phaseLabel_->setText(presentable->phase(progress));
  }
}

void QMBenchmarkOperationProgressViewController::completeRun(QMBenchmarkDocumentRef document) {
  stopElapsedTimer();
  // A document is passed on even if a cancel was asked for. A cancelled run without a document
  // emits neither signal and is only dismissed.
  if (document) {
    emit runDidFinishWithDocument(std::move(document));
  } else if (!operation_->isCancelled()) {
    QString message = tr("The benchmark stopped without a result.");
    const QString reported = operation_->backendErrorText();
    // When the backend reported text, the message becomes the fixed sentence, a blank line, then
    // that text.
    if (!reported.isEmpty()) message += "\n\n" + reported;
    emit runDidFail(message);
  }
  dismissController();
}

void QMBenchmarkOperationProgressViewController::handleCancel() {
  // The timer stops before cancel() whichever way it turns out, so the elapsed time shown freezes
  // at the press.
  stopElapsedTimer();
  if (operation_->cancel()) {
    // The backend stops between iterations; the completion closes the sheet.
    cancelling_ = true;
    showWaiting(true);
    phaseLabel_->setText(tr("Cancelling…"));
    cancelButton_->setEnabled(false);
  } else {
    dismissController();
  }
}

void QMBenchmarkOperationProgressViewController::dismissController() {
  // dismissed_ is set first, so the handler and the dismissed signal fire only once.
  if (dismissed_) return;
  dismissed_ = true;
  stopElapsedTimer();
  progressIndicator_->stopAnimation();
  // Input behind the sheet comes back before the slide-out animation starts, not after it ends.
  setCoveredInputEnabled(true);
  QPointer<QMBenchmarkOperationProgressViewController> self(this);
  // The sheet is deleted only after the animation finishes; the QPointer skips deletion if it is
  // already gone.
  animator_->animateDismissal(this, presenting_, [self] {
    if (self) self->deleteLater();
  });
  if (onDismissHandler_) onDismissHandler_();
  emit dismissed();
}

void QMBenchmarkOperationProgressViewController::stopElapsedTimer() {
  // The QPointer check covers a timer already deleted, for example from the destructor after the
  // sheet's children are gone.
  if (timer_) timer_->stop();
}
