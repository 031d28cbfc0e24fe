// QMMainWindowController_OldUI: the older single-window main interface, kept
// beside the main window. It shows a short description of the machine, lets
// the user pick an architecture, runs the CPU benchmark under a run sheet and
// hands the result on (benchmarkDocumentReady, the same seam as the main
// view's), and runs the stress test through an options sheet and a progress
// sheet. No start-up path opens it; whoever creates it gives it the engine
// information service.
//
// Runs go on the window's own queue ("Main Benchmarking Queue", one at a
// time); starting a run cancels whatever the queue still holds. With no usable
// backend the architecture list is empty and both run buttons stay disabled.
#ifndef INTERFACE_DESKTOP_OLDER_UI_MAIN_WINDOW_CONTROLLER_OLD_UI_H_
#define INTERFACE_DESKTOP_OLDER_UI_MAIN_WINDOW_CONTROLLER_OLD_UI_H_

#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "interface/desktop/look/block_timer.h"
#include "interface/desktop/run/run_operation.h"
#include "quillmark/upload/operation_queue.h"

class QMBenchmarkPanel;
class QMQuillmarkService;
class QMStressTestOperation;
class QMStressTestOptionsPanel;
class QMStressTestPanel;

class QMMainWindowController_OldUI : public QMainWindow {
  Q_OBJECT

 public:
  static const char kQueueName[];  // "Main Benchmarking Queue"
  static constexpr double kElapsedInterval = 0.1;

  // service must not be null (a programming error stops the program). The
  // window fills itself once the service is ready.
  explicit QMMainWindowController_OldUI(QMQuillmarkService* service, QWidget* parent = nullptr);
  ~QMMainWindowController_OldUI() override;

  QMQuillmarkService* quillmarkService() const { return quillmarkService_; }
  QLabel* systemProcessorLabel() const { return systemProcessorLabel_; }
  QLabel* systemOSLabel() const { return systemOSLabel_; }
  QLabel* systemModelLabel() const { return systemModelLabel_; }
  QLabel* systemMemory() const { return systemMemory_; }
  QComboBox* benchmarkArchitectureOptions() const { return benchmarkArchitectureOptions_; }
  QPushButton* runBenchmarksButton() const { return runBenchmarksButton_; }
  QPushButton* runStressTestsButton() const { return runStressTestsButton_; }
  QMBenchmarkPanel* benchmarkSheet() const { return benchmarkSheet_; }
  QMStressTestOptionsPanel* stressTestOptionsSheet() const { return stressTestOptionsSheet_; }
  QMStressTestPanel* stressTestSheet() const { return stressTestSheet_; }

  // The queue, made on first use.
  quillmark::OperationQueue* benchmarkOperationQueue();

  // Title, machine description and architecture list.
  void windowDidLoad();
  // Runs the CPU benchmark for the selected architecture.
  void handleRunBenchmarks();
  // Asks for the stress test's limits, then runs it.
  void handleRunStressTests();
  // A stress run limited by iterations or by seconds (at most one of them
  // non-zero; both 0: no limit). Given both, the time limit is dropped and
  // the iteration cap kept.
  void runStressTestsWithIterations(long long iterations, double duration);

  // The running (or last) operations, for whoever watches them.
  std::shared_ptr<QMCPUBenchmarkOperation> benchmarkOperation() const { return benchmark_; }
  std::shared_ptr<QMStressTestOperation> stressOperation() const { return stress_; }
  // The stress run's time limit, while it is armed (else null).
  QMBlockTimer* timeLimitTimer() const { return timeLimitTimer_; }

  // Called with each new run operation before it is queued; tests shorten
  // runs here.
  void setRunPreparation(std::function<void(QMBaseRunOperation&)> preparation) {
    runPreparation_ = std::move(preparation);
  }

 signals:
  // A finished CPU run's document, for whoever shows results.
  void benchmarkDocumentReady(QMBenchmarkDocumentRef document);

 private:
  void fillMachineDescription();
  void fillArchitectures(const QStringList& architectures);
  // Cancels everything the queue still holds and adds operation.
  void enqueue(std::shared_ptr<QMBaseRunOperation> operation);
  void stopTimer(QPointer<QMBlockTimer>& timer);

  QMQuillmarkService* quillmarkService_;
  QLabel* systemProcessorLabel_;
  QLabel* systemOSLabel_;
  QLabel* systemModelLabel_;
  QLabel* systemMemory_;
  QComboBox* benchmarkArchitectureOptions_;
  QPushButton* runBenchmarksButton_;
  QPushButton* runStressTestsButton_;
  QMBenchmarkPanel* benchmarkSheet_;
  QMStressTestOptionsPanel* stressTestOptionsSheet_;
  QMStressTestPanel* stressTestSheet_;
  QPointer<QMBlockTimer> elapsedTimer_;
  QPointer<QMBlockTimer> stressElapsedTimer_;
  QPointer<QMBlockTimer> timeLimitTimer_;
  std::shared_ptr<QMCPUBenchmarkOperation> benchmark_;
  std::shared_ptr<QMStressTestOperation> stress_;
  std::vector<std::shared_ptr<QMBaseRunOperation>> queued_;
  std::function<void(QMBaseRunOperation&)> runPreparation_;
  // Last: destroyed first, after the runs it holds were cancelled.
  std::unique_ptr<quillmark::OperationQueue> benchmarkOperationQueue_;
};

#endif  // INTERFACE_DESKTOP_OLDER_UI_MAIN_WINDOW_CONTROLLER_OLD_UI_H_
