// QMBenchmarkOperationProgressViewController: the run sheet. While a benchmark
// runs it covers the main view, showing the run's title and icon, a progress
// bar from 0 to 1000, the running workload's name and the elapsed time
// (refreshed every half second), and a Cancel button. Shown, it hands its
// operation to the runner; when the run completes it hands the result document
// on (runDidFinishWithDocument) and dismisses itself.
//
// Under the title the sheet names the part of the run under way (single-core,
// multi-core, compute). Until the run reports progress beyond its start (a
// compute run may compile its kernels for half a minute first) the bar shows
// the moving gradient, so the sheet never looks stuck.
//
// While the sheet is up nothing behind it takes input: the presenting view's
// other children are disabled until the sheet goes, so Tab stays on the sheet
// and Escape keeps cancelling. Cancel starts with the keyboard focus, shown.
//
// Cancel while the run executes turns the bar into the moving gradient, reads
// "Cancelling…" and the sheet stays until the backend has stopped; Cancel before the run started
// (or after it finished) dismisses it at once. A run that ends without a document and without a
// cancel failed: runDidFail() says so, with what the backend reported when it reported anything.
//
// Progress and completion reach the sheet from the run's threads through
// queued calls on the UI thread; a sheet that is gone by then is left alone.
#ifndef INTERFACE_DESKTOP_RUN_BENCHMARK_OPERATION_PROGRESS_VIEW_CONTROLLER_H_
#define INTERFACE_DESKTOP_RUN_BENCHMARK_OPERATION_PROGRESS_VIEW_CONTROLLER_H_

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <memory>

#include "interface/desktop/run/run_operation.h"

class QMBenchmarkRunnerService;
class QMBlockTimer;
class QMCoverAnimator;
class QMProgressIndicator;

class QMBenchmarkOperationProgressViewController : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kElapsedInterval = 0.5;

  // runner and operation must not be null (a programming error stops the
  // program). The sheet installs its progress handler on the operation.
  QMBenchmarkOperationProgressViewController(QMBenchmarkRunnerService* runner,
                                             std::shared_ptr<QMBenchmarkOperation> operation,
                                             QWidget* parent = nullptr);
  ~QMBenchmarkOperationProgressViewController() override;

  const std::shared_ptr<QMBenchmarkOperation>& operation() const { return operation_; }
  QMProgressIndicator* progressIndicator() const { return progressIndicator_; }
  QLabel* currentWorkloadLabel() const { return currentWorkloadLabel_; }
  QLabel* elapsedLabel() const { return elapsedLabel_; }
  QLabel* titleTextField() const { return titleTextField_; }
  // The part of the run under way, or "Cancelling…".
  QLabel* phaseLabel() const { return phaseLabel_; }
  QLabel* iconImageView() const { return iconImageView_; }
  QPushButton* cancelButton() const { return cancelButton_; }

  // Called once the sheet has been dismissed.
  void setOnDismissHandler(std::function<void()> handler) {
    onDismissHandler_ = std::move(handler);
  }

  // Slides the sheet in over presenting and starts the run.
  void presentOver(QWidget* presenting);
  // Starts the run: completion handler set, the labels reset, the operation
  // handed to the runner. A runner that refuses it dismisses the sheet. Only
  // the first call does anything.
  void run();
  // Elapsed and workload labels "-", the bar at 0, determinate and still.
  void resetUI();
  // The Cancel button.
  void handleCancel();
  // Slides the sheet out, deletes it later and calls the dismiss handler. Only
  // the first call does anything.
  void dismissController();

  bool isDismissed() const { return dismissed_; }

 signals:
  // The run's finished document, handed to whoever shows results.
  void runDidFinishWithDocument(QMBenchmarkDocumentRef document);
  // The run ended without a document although nobody cancelled it.
  void runDidFail(const QString& message);
  void dismissed();

 private:
  void showProgress(unsigned long progress, const QString& name);
  void completeRun(QMBenchmarkDocumentRef document);
  void stopElapsedTimer();
  // The moving gradient while no progress has come (or while cancelling).
  void showWaiting(bool waiting);
  void setCoveredInputEnabled(bool enabled);

  QMBenchmarkRunnerService* runner_;
  std::shared_ptr<QMBenchmarkOperation> operation_;
  QLabel* iconImageView_;
  QLabel* titleTextField_;
  QLabel* phaseLabel_;
  QMProgressIndicator* progressIndicator_;
  QLabel* currentWorkloadLabel_;
  QLabel* elapsedLabel_;
  QPushButton* cancelButton_;
  QPointer<QMBlockTimer> timer_;
  QPointer<QWidget> presenting_;
  QMCoverAnimator* animator_;
  std::function<void()> onDismissHandler_;
  QList<QPointer<QWidget>> covered_;  // what the sheet disabled behind it
  bool cancelling_ = false;
  bool started_ = false;
  bool dismissed_ = false;
};

#endif  // INTERFACE_DESKTOP_RUN_BENCHMARK_OPERATION_PROGRESS_VIEW_CONTROLLER_H_
