// The older single-window main interface.
#include "interface/desktop/older_ui/main_window_controller_old_ui.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMetaObject>
#include <QVBoxLayout>
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "interface/desktop/app/quillmark_service.h"
#include "interface/desktop/app/string_bridge.h"
#include "interface/desktop/look/block_timer.h"
#include "interface/desktop/main_window/main_window_controller.h"
#include "interface/desktop/older_ui/benchmark_controller.h"
#include "interface/desktop/older_ui/stress_test_operation.h"
#include "interface/desktop/older_ui/stress_test_panels.h"
#include "interface/desktop/run/progress_indicator.h"

const char QMMainWindowController_OldUI::kQueueName[] = "Main Benchmarking Queue";

namespace {

// Runs one of the window's run operations on the queue. A cancel reaches the
// run itself, so a queued run that is cancelled never starts.
class QMQueuedRun : public quillmark::Operation {
 public:
  // The wrapper shares ownership of the run, so the run stays alive while the queue holds it, even
  // after enqueue has pruned it from queued_.
  explicit QMQueuedRun(std::shared_ptr<QMBaseRunOperation> run) : run_(std::move(run)) {}
  void main() override { run_->start(); }
  // Cancelling marks the wrapper and also forwards to the run, so a run that has already started
  // is told to stop, not only its queue entry.
  void cancel() override {
    quillmark::Operation::cancel();
    run_->cancel();
  }

 private:
  std::shared_ptr<QMBaseRunOperation> run_;
};

// Runs fn on the UI thread unless the window (guard, taken on the UI thread)
// is gone by then.
template <typename Fn>
void onUIThread(const QPointer<QObject>& guard, Fn fn) {
  // The call is posted to the application object, not the window, so it is still delivered after
  // the window is deleted; the guard check is what skips it then.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [guard, fn] {
        if (guard) fn();
      },
      Qt::QueuedConnection);
}

}  // namespace

QMMainWindowController_OldUI::QMMainWindowController_OldUI(QMQuillmarkService* service,
                                                           QWidget* parent)
    : QMainWindow(parent), quillmarkService_(service) {
  // qFatal ends the process, so the later uses of quillmarkService_ in windowDidLoad never see
  // null.
  if (quillmarkService_ == nullptr) {
    qFatal(
        "QuillmarkService not available on QMMainWindowController. Please connect the property "
        "to a value!");
  }
  QWidget* content = new QWidget(this);
  QVBoxLayout* layout = new QVBoxLayout(content);
  QFormLayout* machine = new QFormLayout();
  systemProcessorLabel_ = new QLabel(content);
  systemModelLabel_ = new QLabel(content);
  systemMemory_ = new QLabel(content);
  systemOSLabel_ = new QLabel(content);
  for (QLabel* label : {systemProcessorLabel_, systemModelLabel_, systemMemory_, systemOSLabel_}) {
    label->setTextFormat(Qt::PlainText);  // the machine's own names are never markup
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  }
  machine->addRow(tr("Processor:"), systemProcessorLabel_);
  machine->addRow(tr("Model:"), systemModelLabel_);
  machine->addRow(tr("Memory:"), systemMemory_);
  machine->addRow(tr("Operating System:"), systemOSLabel_);
  layout->addLayout(machine);

  QHBoxLayout* controls = new QHBoxLayout();
  benchmarkArchitectureOptions_ = new QComboBox(content);
  runBenchmarksButton_ = new QPushButton(tr("Run Benchmarks"), content);
  runStressTestsButton_ = new QPushButton(tr("Stress Test..."), content);
  controls->addWidget(new QLabel(tr("Architecture:"), content));
  // Stretch factor 1 gives the combo box all spare width, so the buttons keep their natural size.
  controls->addWidget(benchmarkArchitectureOptions_, 1);
  controls->addWidget(runStressTestsButton_);
  controls->addWidget(runBenchmarksButton_);
  layout->addLayout(controls);
  layout->addStretch();
  setCentralWidget(content);
  connect(runBenchmarksButton_, &QPushButton::clicked, this,
          &QMMainWindowController_OldUI::handleRunBenchmarks);
  connect(runStressTestsButton_, &QPushButton::clicked, this,
          &QMMainWindowController_OldUI::handleRunStressTests);

  // The three sheets are made once and reused for every run; each run resets their labels and
  // installs new handlers.
  benchmarkSheet_ = new QMBenchmarkPanel(this);
  stressTestOptionsSheet_ = new QMStressTestOptionsPanel(this);
  stressTestSheet_ = new QMStressTestPanel(this);
  resize(560, 240);
  // This is called last because fillArchitectures touches the combo box and both buttons, which
  // must already exist.
  windowDidLoad();
}

QMMainWindowController_OldUI::~QMMainWindowController_OldUI() {
  // Nothing still queued may start, and a running backend is told to stop
  // before the queue waits for it.
  for (const auto& run : queued_) run->cancel();
  // Resetting the queue in the body destroys it before any member or child widget is destroyed.
  benchmarkOperationQueue_.reset();
}

quillmark::OperationQueue* QMMainWindowController_OldUI::benchmarkOperationQueue() {
  if (!benchmarkOperationQueue_) {
    // A width of 1 makes a newly added run wait behind any run the queue still holds.
    benchmarkOperationQueue_ = std::make_unique<quillmark::OperationQueue>(kQueueName, 1);
  }
  return benchmarkOperationQueue_.get();
}

void QMMainWindowController_OldUI::windowDidLoad() {
  setWindowTitle(QMMainWindowController::windowTitle());
  // Starting from an empty list disables both run buttons until the service reports its
  // architectures.
  fillArchitectures(QStringList());
  // UniqueConnection keeps a repeated windowDidLoad from connecting twice and filling the labels
  // twice per signal.
  connect(quillmarkService_, &QMQuillmarkService::ready, this,
          &QMMainWindowController_OldUI::fillMachineDescription, Qt::UniqueConnection);
  connect(quillmarkService_, &QMQuillmarkService::availableArchitecturesReady, this,
          &QMMainWindowController_OldUI::fillArchitectures, Qt::UniqueConnection);
  // If the service is already ready, its ready signal may have been emitted already, so the labels
  // are filled now; otherwise prepare is called and the ready signal fills them.
  if (quillmarkService_->isReady()) {
    fillMachineDescription();
  } else {
    quillmarkService_->prepare();
  }
  // Requested on every load whether or not the service is ready; the answer arrives through
  // availableArchitecturesReady.
  quillmarkService_->requestAvailableArchitectures();
}

void QMMainWindowController_OldUI::fillMachineDescription() {
  systemProcessorLabel_->setText(quillmarkService_->processor());
  systemModelLabel_->setText(quillmarkService_->model());
  systemMemory_->setText(quillmarkService_->memory());
  systemOSLabel_->setText(quillmarkService_->operatingSystem());
}

void QMMainWindowController_OldUI::fillArchitectures(const QStringList& architectures) {
  benchmarkArchitectureOptions_->clear();
  benchmarkArchitectureOptions_->addItems(architectures);
  // An empty list leaves no selection, and the run handlers then return early on the empty current
  // text.
  if (!architectures.isEmpty()) benchmarkArchitectureOptions_->setCurrentIndex(0);
  runBenchmarksButton_->setEnabled(!architectures.isEmpty());
  runStressTestsButton_->setEnabled(!architectures.isEmpty());
}

// The QPointer check skips a timer that has already been deleted; the slot is cleared either way,
// so it never points at a stopped timer.
void QMMainWindowController_OldUI::stopTimer(QPointer<QMBlockTimer>& timer) {
  if (timer) {
    timer->stop();
    timer->deleteLater();
  }
  timer = nullptr;
}

void QMMainWindowController_OldUI::enqueue(std::shared_ptr<QMBaseRunOperation> operation) {
  // queued_ also holds a run that is already running, so this cancels it along with any runs still
  // waiting.
  for (const auto& run : queued_) run->cancel();
  // Only runs reporting finished or cancelled are dropped, which keeps the list from growing by
  // one entry per run.
  queued_.erase(std::remove_if(queued_.begin(), queued_.end(),
                               [](const std::shared_ptr<QMBaseRunOperation>& run) {
                                 return run->isFinished() || run->isCancelled();
                               }),
                queued_.end());
  // Preparation runs before the operation reaches the queue, so the queue can never start a run
  // that has not been prepared.
  if (runPreparation_) runPreparation_(*operation);
  queued_.push_back(operation);
  benchmarkOperationQueue()->add_operation(std::make_shared<QMQueuedRun>(operation));
}

void QMMainWindowController_OldUI::handleRunBenchmarks() {
  const QString architecture = benchmarkArchitectureOptions_->currentText();
  if (architecture.isEmpty()) return;
  auto operation = std::make_shared<QMCPUBenchmarkOperation>();
  operation->setArchitecture(architecture);
  // benchmark_ keeps the newest run alive and visible to callers after it ends; the timer and
  // cancel handler hold only weak references, so they do not extend its life.
  benchmark_ = operation;
  const std::weak_ptr<QMCPUBenchmarkOperation> weak = operation;
  QMBenchmarkPanel* sheet = benchmarkSheet_;

  // The previous run's elapsed timer is stopped first, so only one timer writes to the sheet's
  // label.
  stopTimer(elapsedTimer_);
  elapsedTimer_ = QMBlockTimer::scheduledTimerWithTimeInterval(
      kElapsedInterval, true,
      [sheet, weak] {
        if (const auto op = weak.lock()) sheet->elapsedLabel()->setText(op->elapsedString());
      },
      this);

  // The sheet's bar and workload label follow the run, as the main run sheet's do.
  const QPointer<QMBenchmarkPanel> guard(sheet);
  // Progress is posted to the UI thread. Once Cancel has made the bar indeterminate, late reports
  // are ignored so they cannot overwrite the spinner; an empty name keeps the previous workload
  // label.
  operation->setProgressHandler([guard](unsigned long progress, const QString& name) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [guard, progress, name] {
          if (!guard || guard->progressIndicator()->isIndeterminate()) return;
          guard->progressIndicator()->setDoubleValue(static_cast<double>(progress));
          if (!name.isEmpty()) guard->currentWorkloadLabel()->setText(name);
        },
        Qt::QueuedConnection);
  });
  const QPointer<QObject> self(this);
  // this is used only inside onUIThread, after the guard has confirmed the window still exists.
  operation->setRunCompletionHandler([this, self](QMBenchmarkDocumentRef document) {
    onUIThread(self, [this, document] {
      stopTimer(elapsedTimer_);
      // A null document ends the sheet without emitting anything.
      if (document) emit benchmarkDocumentReady(document);
      // Closing the sheet fires the single-shot finished connection below, which resets the bar
      // for the next run.
      benchmarkSheet_->done(0);
    });
  });

  // The sheet is reused, so values left by the previous run are cleared before it opens.
  sheet->elapsedLabel()->setText("-");
  sheet->currentWorkloadLabel()->setText("-");
  sheet->progressIndicator()->setIndeterminate(false);
  sheet->progressIndicator()->setDoubleValue(0);
  // The first press cancels the run and shows a spinner while the sheet stays open until the
  // completion handler closes it; a press after the run has ended or been freed closes the sheet
  // directly.
  sheet->setCancelHandler([this, weak, sheet] {
    const auto op = weak.lock();
    if (!op || op->isFinished()) {
      sheet->done(0);
      return;
    }
    op->cancel();
    stopTimer(elapsedTimer_);
    sheet->progressIndicator()->setIndeterminate(true);
    sheet->progressIndicator()->startAnimation();
  });
  // SingleShotConnection disconnects after the first finished signal, so connections from repeated
  // runs do not pile up.
  connect(
      sheet, &QDialog::finished, this,
      [sheet] {
        sheet->progressIndicator()->setIndeterminate(false);
        sheet->progressIndicator()->stopAnimation();
        sheet->progressIndicator()->setDoubleValue(0);
      },
      Qt::SingleShotConnection);
  sheet->open();
  enqueue(operation);
}

void QMMainWindowController_OldUI::handleRunStressTests() {
  if (benchmarkArchitectureOptions_->currentText().isEmpty()) return;
  struct Limits {
    long long iterations = 0;
    double seconds = 0.0;
  };
  // The limits are shared because the Done handler and the finished slot both outlive this call.
  auto limits = std::make_shared<Limits>();
  QMStressTestOptionsPanel* sheet = stressTestOptionsSheet_;
  sheet->setDoneHandler([sheet, limits](long long iterations, double seconds) {
    limits->iterations = iterations;
    limits->seconds = seconds;
    sheet->done(0);
  });
  sheet->setCancelHandler([sheet] { sheet->done(-1); });
  connect(
      sheet, &QDialog::finished, this,
      [this, limits](int returnCode) {
        // Only return code 0, set by Done, starts a run; Cancel closes the sheet with -1.
        if (returnCode == 0) runStressTestsWithIterations(limits->iterations, limits->seconds);
      },
      Qt::SingleShotConnection);
  sheet->open();
}

void QMMainWindowController_OldUI::runStressTestsWithIterations(long long iterations,
                                                                double duration) {
  const QString architecture = benchmarkArchitectureOptions_->currentText();
  if (architecture.isEmpty()) return;
  qInfo("Quillmark: iterations:%lld duration:%0.0f", iterations, duration);
  // A near-zero duration such as 1e-9 counts as 0, so it arms no timer and does not trigger the
  // warning below.
  if (std::fabs(duration) < FLT_EPSILON) duration = 0.0;
  // Given 100 iterations and 60 seconds, a warning is logged, the duration becomes 0, and the run
  // is capped at 100 iterations with no time limit.
  if (iterations != 0 && duration != 0.0) {
    qWarning("Quillmark: iterations:%lld duration:%0.0f - at least one of these MUST be zero",
             iterations, duration);
    duration = 0.0;
  }

  QMStressTestPanel* sheet = stressTestSheet_;
  sheet->iterationsLabel()->setText("0");
  sheet->elapsedLabel()->setText("-");
  sheet->errorCountLabel()->setText("0");
  sheet->scoreAverageLabel()->setText("-");
  sheet->scoreTopLabel()->setText("-");
  sheet->scoreLatestLabel()->setText("-");
  sheet->stopButton()->setText(QMStringBridge::stringForKey("stop_stress"));
  sheet->progressIndicator()->setIndeterminate(false);
  sheet->progressIndicator()->setDoubleValue(0);

  auto operation = std::make_shared<QMStressTestOperation>();
  operation->setArchitecture(architecture);
  // The operation receives the sheet's own widgets and updates them itself, so this method wires
  // no progress handler.
  operation->setProgressIndicator(sheet->progressIndicator());
  operation->setIterationsLabel(sheet->iterationsLabel());
  operation->setScoreAverageLabel(sheet->scoreAverageLabel());
  operation->setScoreTopLabel(sheet->scoreTopLabel());
  operation->setScoreLatestLabel(sheet->scoreLatestLabel());
  operation->setIterationCap(static_cast<long>(iterations));
  stress_ = operation;
  const std::weak_ptr<QMStressTestOperation> weak = operation;

  // Both timers from the previous stress run are stopped, so an old time limit cannot cancel the
  // new run.
  stopTimer(stressElapsedTimer_);
  stopTimer(timeLimitTimer_);
  stressElapsedTimer_ = QMBlockTimer::scheduledTimerWithTimeInterval(
      kElapsedInterval, true,
      [sheet, weak] {
        if (const auto op = weak.lock()) sheet->elapsedLabel()->setText(op->elapsedString());
      },
      this);
  // Stopping the timers first means the time limit cannot fire after the user has cancelled. A
  // press after the run has ended closes the sheet.
  sheet->setCancelHandler([this, sheet, weak] {
    stopTimer(stressElapsedTimer_);
    stopTimer(timeLimitTimer_);
    const auto op = weak.lock();
    if (!op || op->isFinished()) {
      sheet->done(0);
      return;
    }
    op->cancel();
    sheet->progressIndicator()->setIndeterminate(true);
    sheet->progressIndicator()->startAnimation();
  });
  const QPointer<QObject> self(this);
  // The stress document is ignored. Completion only turns Stop into Close and resets the bar; the
  // sheet stays open until the user presses the button.
  operation->setRunCompletionHandler([self, sheet](std::shared_ptr<QMStressDocument>) {
    onUIThread(self, [sheet] {
      sheet->stopButton()->setText(QMStringBridge::stringForKey("close"));
      sheet->progressIndicator()->setIndeterminate(false);
      sheet->progressIndicator()->stopAnimation();
      sheet->progressIndicator()->setDoubleValue(0);
    });
  });
  sheet->open();
  enqueue(operation);

  // The limit is armed only after the run is queued. It is given duration and false, unlike the
  // elapsed timers, and cancels the run if it still exists when it fires.
  if (duration != 0.0) {
    timeLimitTimer_ = QMBlockTimer::scheduledTimerWithTimeInterval(
        duration, false,
        [weak, duration] {
          qInfo("Quillmark: Reached run duration: %0.0f, cancelling stress test", duration);
          if (const auto op = weak.lock()) op->cancel();
        },
        this);
  }
}
