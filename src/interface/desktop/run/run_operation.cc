// The run operations.
#include "interface/desktop/run/run_operation.h"

#include <QObject>
#include <QStringDecoder>
#include <QtGlobal>
#include <climits>
#include <exception>
#include <utility>

#include "base/timer.h"
#include "interface/desktop/app/string_bridge.h"
#include "interface/desktop/look/icons.h"
#include "interface/desktop/look/theme.h"
#include "interface/desktop/look/utilities.h"
#include "interface/desktop/run/sleep_inhibitor.h"
#include "quillmark/architecture_names.h"

using quillmark::BackendDriver;
using quillmark::BenchmarkDocument;

namespace {

// The workload name as the backend sent it, or a null QString when it is not
// UTF-8 (a label then shows nothing rather than replacement characters).
QString decodedName(const std::string& bytes) {
  // A stateless decoder works on each name alone, and any invalid byte sets hasError, which the
  // next line checks.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString name = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  if (decoder.hasError()) return QString();
  return name;
}

int narrowed(int64_t value) {
  // Values are clamped rather than truncated: 5000000000 becomes INT_MAX instead of wrapping
  // around.
  if (value < INT_MIN) return INT_MIN;
  if (value > INT_MAX) return INT_MAX;
  return static_cast<int>(value);
}

QImage progressIcon(QMIcon icon) {
  return qmTintedImage(qmNavigationIcon(icon, true), QMTheme::accentColor());
}

}  // namespace

QMBenchmarkDocumentRef qmAdoptBenchmarkDocument(BenchmarkDocument* document) {
  if (document == nullptr) return nullptr;
  // The deleter calls release() instead of delete, handing back the one reference; a null document
  // yields an empty pointer whose deleter never runs.
  return QMBenchmarkDocumentRef(document, [](BenchmarkDocument* d) { d->release(); });
}

// --- QMBaseRunOperation ----------------------------------------------------------

QMBaseRunOperation::QMBaseRunOperation() : activityStarter_(qmInhibitSleep) {}

QMBaseRunOperation::~QMBaseRunOperation() = default;

void QMBaseRunOperation::start() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only the first call leaves the ready state; a cancel that came before it skips main()
    // entirely and goes straight to finished.
    if (state_ != State::kReady) return;
    if (cancelled_) {
      state_ = State::kFinished;
      return;
    }
    state_ = State::kExecuting;
  }
  // main() runs without the mutex held, so cancel() and the state getters can lock it from other
  // threads during the run.
  try {
    main();
  } catch (const std::exception& e) {
    // A pipe that cannot be made ends this run, never the application.
    qWarning("Quillmark: %s failed: %s", qPrintable(className()), e.what());
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // The state becomes finished after main() whether it returned or threw.
  state_ = State::kFinished;
}

bool QMBaseRunOperation::cancel() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Read before the flag is set, so the result tells whether a completion is still to come.
  const bool wasExecuting = state_ == State::kExecuting;
  cancelled_ = true;
  // A driver adopted earlier hears the cancel now; a later one gets it in adoptDriver.
  if (driver_) driver_->cancel();
  if (timer_) timer_->stop();
  return wasExecuting;
}

bool QMBaseRunOperation::isCancelled() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return cancelled_;
}

bool QMBaseRunOperation::isExecuting() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return state_ == State::kExecuting;
}

bool QMBaseRunOperation::isFinished() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return state_ == State::kFinished;
}

QString QMBaseRunOperation::elapsedString() const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!timer_) return "-";
  return QString::fromStdString(timer_->elapsed_string());
}

void QMBaseRunOperation::preRun() {
  // The starter runs before the lock is taken, because the default one may block on the bus for up
  // to two seconds and cancel() must not wait behind it.
  std::shared_ptr<void> activity;
  if (activityStarter_)
    activity = activityStarter_(QString("Beginning '%1' activity").arg(className()));
  std::lock_guard<std::mutex> lock(mutex_);
  activity_ = std::move(activity);
  timer_ = std::make_unique<Timer>();
  timer_->start();
}

void QMBaseRunOperation::postRun() {
  std::shared_ptr<void> activity;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (timer_) timer_->stop();
    // The token moves into the local, so the keep-awake ends when that local goes out of scope,
    // after the lock is released.
    activity = std::move(activity_);
  }
  // The inhibitor lock ends with the last token, here, outside the mutex.
}

BackendDriver* QMBaseRunOperation::adoptDriver(std::unique_ptr<BackendDriver> driver) {
  std::lock_guard<std::mutex> lock(mutex_);
  driver_ = std::move(driver);
  // The driver then starts no backend at all.
  if (cancelled_) driver_->cancel();
  return driver_.get();
}

// --- QMBenchmarkOperation --------------------------------------------------------

QMPresentableBenchmarkOperation::~QMPresentableBenchmarkOperation() = default;

QString QMPresentableBenchmarkOperation::phase(unsigned long) const { return QString(); }

void QMBenchmarkOperation::main() {
  // The error handler keeps only the latest text, so a run that reports several errors leaves the
  // last one for backendErrorText().
  QMBenchmarkProgressBridge bridge(progressHandler_, [this](const QString& text) {
    std::lock_guard<std::mutex> lock(errorMutex_);
    backendErrorText_ = text;
  });
  // Adopting the driver registers it with the operation, so from here on cancel() reaches the
  // backend.
  BackendDriver* driver = adoptDriver(std::make_unique<BackendDriver>(&bridge));
  driver->set_extra_arguments(extraBackendArguments_);
  qInfo("Quillmark: Beginning %s run", qPrintable(className()));

  BenchmarkDocument* result = nullptr;
  // postRun follows whether run() returned or threw, so the timer always stops and the keep-awake
  // token is always dropped.
  preRun();
  try {
    result = run(*driver);
  } catch (const std::exception& e) {
    // Pipes that cannot be made end this run without a document; the sheet
    // still hears of it and closes.
    qWarning("Quillmark: %s failed: %s", qPrintable(className()), e.what());
    std::lock_guard<std::mutex> lock(errorMutex_);
    backendErrorText_ = QString::fromUtf8(e.what());
  }
  postRun();
  qInfo("Quillmark: Finished benchmark run");

  // A null result from a cancel, a failure or an exception becomes an empty reference, and the
  // completion handler still receives it.
  QMBenchmarkDocumentRef document = qmAdoptBenchmarkDocument(result);
  if (document) {
    qInfo("Quillmark: Run completed with document");
  } else {
    qInfo("Quillmark: Run completed without associated document. Cancelled?");
  }
  // Called on the queue thread; the document passes with its one reference to the handler.
  if (runCompletionHandler_) runCompletionHandler_(std::move(document));
  // The driver (which refers to the bridge) has ended its reader by now.
}

QString QMBenchmarkOperation::backendErrorText() const {
  std::lock_guard<std::mutex> lock(errorMutex_);
  return backendErrorText_;
}

// --- QMBenchmarkProgressBridge ---------------------------------------------------

QMBenchmarkProgressBridge::QMBenchmarkProgressBridge(QMBenchmarkOperation::ProgressHandler handler,
                                                     ErrorHandler errorHandler)
    : handler_(std::move(handler)), errorHandler_(std::move(errorHandler)) {}

void QMBenchmarkProgressBridge::handle_progress(quillmark::ProgressMessage& message) {
  // The backend's progress value is cast to unsigned long, and its text is decoded, a null QString
  // when it is not UTF-8.
  if (handler_) handler_(static_cast<unsigned long>(message.progress), decodedName(message.text));
}

void QMBenchmarkProgressBridge::handle_error(quillmark::ErrorMessage& message) {
  if (!errorHandler_) return;
  QString text = decodedName(message.second_text);
  // The second text is preferred; when it is empty or not UTF-8, the first text is used instead.
  if (text.isEmpty()) text = decodedName(message.first_text);
  errorHandler_(text);
}

// --- The two runs ------------------------------------------------------------------

QString QMCPUBenchmarkOperation::title() const { return QObject::tr("CPU Benchmark"); }

QImage QMCPUBenchmarkOperation::icon() const { return progressIcon(QMIcon::kProcessor); }

QString QMCPUBenchmarkOperation::phase(unsigned long progress) const {
  // The boundary is 500 of 1000: progress 499 shows "Single-Core", 500 shows "Multi-Core".
  return progress < 500 ? QObject::tr("Single-Core") : QObject::tr("Multi-Core");
}

BenchmarkDocument* QMCPUBenchmarkOperation::run(BackendDriver& driver) {
  // An unknown display name maps to "": the driver finds no backend for it
  // and the run ends without a document.
  const std::string internal = quillmark::get_internal_architecture(qmToStdString(architecture_));
  // No options are passed for a CPU run, only the internal architecture name.
  return driver.run_cpu_benchmark(internal, nullptr);
}

quillmark::DriverOptions QMComputeBenchmarkOperation::driverOptions() const {
  quillmark::DriverOptions options;
  // The int64 ids are clamped to int, so an id past INT_MAX arrives as INT_MAX.
  options.compute_api_id = narrowed(apiID_);
  options.compute_device_id = narrowed(deviceID_);
  // The platform is always -1 and the workers always 0; only the API and device come from the
  // pane.
  options.compute_platform_id = -1;
  // The backend takes at least one iteration: ask for the run's default
  // explicitly instead of 0.
  options.iterations = quillmark::default_compute_iterations();
  options.workers = 0;
  return options;
}

QString QMComputeBenchmarkOperation::title() const { return QObject::tr("Compute Benchmark"); }

QImage QMComputeBenchmarkOperation::icon() const { return progressIcon(QMIcon::kCompute); }

QString QMComputeBenchmarkOperation::phase(unsigned long) const { return QObject::tr("Compute"); }

BenchmarkDocument* QMComputeBenchmarkOperation::run(BackendDriver& driver) {
  const quillmark::DriverOptions options = driverOptions();
  return driver.run_compute_benchmark(&options);
}
