// The run operations: one benchmark run of the desktop application, carried out
// on the runner's queue thread by a BackendDriver that starts the backend
// program and blocks until it has exited.
//
// QMBaseRunOperation is the life cycle every run shares: ready, executing,
// finished, and a cancel that may come at any moment from the UI thread. A
// cancel before the queue starts the operation means main() never runs and no
// completion follows; a cancel while it runs reaches the backend through the
// driver (also when it lands between the start and the driver's creation). The
// operation keeps the machine awake for the run and times it for the elapsed
// label.
//
// QMBenchmarkOperation adds the progress handler and the result: its
// completion handler receives the run's document, or null for a run that was
// cancelled or failed (backendErrorText() then says what the backend reported).
// QMCPUBenchmarkOperation and QMComputeBenchmarkOperation choose the run.
//
// Threads: set the handlers before the operation is queued. The progress
// handler is called on the driver's reader thread (and once on the queue thread
// for the reset at the start of a run), the completion handler on the queue
// thread: receivers hop to the UI thread themselves.
#ifndef INTERFACE_DESKTOP_RUN_RUN_OPERATION_H_
#define INTERFACE_DESKTOP_RUN_RUN_OPERATION_H_

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "quillmark/backend_driver.h"
#include "quillmark/options.h"

class Timer;

// A finished result document, owning the one reference the run handed over.
using QMBenchmarkDocumentRef = std::shared_ptr<quillmark::BenchmarkDocument>;
// Takes over the reference of document (which may be null).
QMBenchmarkDocumentRef qmAdoptBenchmarkDocument(quillmark::BenchmarkDocument* document);

class QMBaseRunOperation {
 public:
  // Begins keeping the machine awake with the reason given; the machine may
  // sleep again once the returned token is gone. A null token is fine.
  using ActivityStarter = std::function<std::shared_ptr<void>(const QString& reason)>;

  QMBaseRunOperation();
  virtual ~QMBaseRunOperation();
  QMBaseRunOperation(const QMBaseRunOperation&) = delete;
  QMBaseRunOperation& operator=(const QMBaseRunOperation&) = delete;

  // Called by the queue on its thread: runs main() unless the operation was
  // cancelled first, then marks it finished. Only the first call does anything.
  void start();

  // Cancels the operation from any thread. Returns true when it was executing
  // (started and not finished) at that moment, so its completion is still to
  // come; false when it had not started (it never will) or had finished.
  bool cancel();

  bool isCancelled() const;
  bool isExecuting() const;
  bool isFinished() const;

  // The run's elapsed time as "hh:mm:ss"; "-" until the run has begun.
  QString elapsedString() const;

  // The class name used in log lines and the keep-awake reason.
  virtual QString className() const = 0;

  // Replaces the keep-awake (the default asks logind, when there is one).
  void setActivityStarter(ActivityStarter starter) { activityStarter_ = std::move(starter); }

 protected:
  // The operation's work, on the queue thread.
  virtual void main() = 0;

  // Keep-awake on, then the elapsed timer started.
  void preRun();
  // The elapsed timer stopped, then keep-awake off.
  void postRun();

  // Makes driver the operation's, so that cancel() reaches it; a cancel that
  // came earlier is passed on at once, before the backend is started.
  quillmark::BackendDriver* adoptDriver(std::unique_ptr<quillmark::BackendDriver> driver);

 private:
  enum class State { kReady, kExecuting, kFinished };

  mutable std::mutex mutex_;  // guards everything below but the starter
  State state_ = State::kReady;
  bool cancelled_ = false;
  std::unique_ptr<quillmark::BackendDriver> driver_;
  std::unique_ptr<Timer> timer_;
  std::shared_ptr<void> activity_;
  ActivityStarter activityStarter_;
};

// What the run sheet shows of an operation besides its progress.
class QMPresentableBenchmarkOperation {
 public:
  virtual ~QMPresentableBenchmarkOperation();
  virtual QString title() const = 0;
  virtual QImage icon() const = 0;
  // The part of the run a progress value (0 to 1000) falls in, as the sheet
  // names it ("Single-Core"); "" when the run has one part without a name.
  virtual QString phase(unsigned long progress) const;
};

class QMBenchmarkOperation : public QMBaseRunOperation {
 public:
  // progress from 0 to 1000 and the running workload's name (a null QString
  // for a name that is not UTF-8).
  using ProgressHandler = std::function<void(unsigned long progress, const QString& name)>;
  // The run's document, or null when it was cancelled or failed.
  using CompletionHandler = std::function<void(QMBenchmarkDocumentRef document)>;

  void setProgressHandler(ProgressHandler handler) { progressHandler_ = std::move(handler); }
  const ProgressHandler& progressHandler() const { return progressHandler_; }
  void setRunCompletionHandler(CompletionHandler handler) {
    runCompletionHandler_ = std::move(handler);
  }

  // Arguments appended to the backend's command line; the application sets
  // none. Tests use them to shorten a real run.
  void setExtraBackendArguments(std::vector<std::string> arguments) {
    extraBackendArguments_ = std::move(arguments);
  }

  // The last error the backend reported during the run ("" when none); read
  // it once the completion has come.
  QString backendErrorText() const;

 protected:
  void main() override;
  // The run itself: one of the driver's runs. Returns its document (owned by
  // the caller) or null.
  virtual quillmark::BenchmarkDocument* run(quillmark::BackendDriver& driver) = 0;

 private:
  ProgressHandler progressHandler_;
  CompletionHandler runCompletionHandler_;
  std::vector<std::string> extraBackendArguments_;
  mutable std::mutex errorMutex_;
  QString backendErrorText_;
};

// The bridge from the driver's callbacks to an operation's progress handler.
class QMBenchmarkProgressBridge : public quillmark::BackendDriver::OutputDelegate {
 public:
  // Receives the text of each error the backend reports.
  using ErrorHandler = std::function<void(const QString& text)>;

  // Either handler may be empty: what it would receive is then dropped.
  explicit QMBenchmarkProgressBridge(QMBenchmarkOperation::ProgressHandler handler,
                                     ErrorHandler errorHandler = ErrorHandler());

  void handle_progress(quillmark::ProgressMessage& message) override;
  void handle_error(quillmark::ErrorMessage& message) override;

 private:
  QMBenchmarkOperation::ProgressHandler handler_;
  ErrorHandler errorHandler_;
};

// A CPU run of the architecture chosen in the CPU pane.
class QMCPUBenchmarkOperation : public QMBenchmarkOperation,
                                public QMPresentableBenchmarkOperation {
 public:
  // The display name of the architecture ("x86 (64-bit)").
  void setArchitecture(const QString& architecture) { architecture_ = architecture; }
  const QString& architecture() const { return architecture_; }

  QString className() const override { return "QMCPUBenchmarkOperation"; }
  QString title() const override;
  QImage icon() const override;
  // The backend runs the same workloads single-core and then multi-core, so
  // the first half of the progress is the single-core part.
  QString phase(unsigned long progress) const override;

 protected:
  // A display name that names no architecture starts no backend and gives null.
  quillmark::BenchmarkDocument* run(quillmark::BackendDriver& driver) override;

 private:
  QString architecture_;
};

// A compute run on the API and device chosen in the compute pane.
class QMComputeBenchmarkOperation : public QMBenchmarkOperation,
                                    public QMPresentableBenchmarkOperation {
 public:
  void setAPIID(int64_t id) { apiID_ = id; }
  void setDeviceID(int64_t id) { deviceID_ = id; }
  int64_t APIID() const { return apiID_; }
  int64_t deviceID() const { return deviceID_; }

  // The options the run hands the driver: the API and the device, the default
  // platform, and the compute run's default iteration count.
  quillmark::DriverOptions driverOptions() const;

  QString className() const override { return "QMComputeBenchmarkOperation"; }
  QString title() const override;
  QString phase(unsigned long progress) const override;
  QImage icon() const override;

 protected:
  quillmark::BenchmarkDocument* run(quillmark::BackendDriver& driver) override;

 private:
  int64_t apiID_ = 0;
  int64_t deviceID_ = 0;
};

#endif  // INTERFACE_DESKTOP_RUN_RUN_OPERATION_H_
