// The stress test's operation, progress bridge and document object.
#include "interface/desktop/older_ui/stress_test_operation.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QStringDecoder>
#include <exception>
#include <utility>

#include "interface/desktop/app/string_bridge.h"
#include "quillmark/architecture_names.h"

using quillmark::BackendDriver;
using quillmark::StressDocument;

namespace {

// Runs fn on the UI thread with the control, unless the control is gone by then.
template <typename Control, typename Fn>
void onUIThread(const QPointer<Control>& control, Fn fn) {
  // Nothing is queued for a control that is already gone when the call is made.
  if (control.isNull()) return;
  // Posting to the application object with a queued connection runs the lambda later in the event
  // loop of the thread that owns that object, whatever thread reported the progress.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [control, fn] {
        // Checked again at run time, because the control may be deleted between queuing and
        // running; the QPointer copy reads null once it is.
        if (control) fn(control.data());
      },
      Qt::QueuedConnection);
}

void setNumber(const QPointer<QLabel>& label, long value) {
  // The value is shown as plain decimal text, for example 1234 as "1234".
  onUIThread(label, [value](QLabel* l) { l->setText(QString::number(value)); });
}

}  // namespace

// --- QMStressTestProgressBridge ----------------------------------------------------

QMStressTestProgressBridge::QMStressTestProgressBridge(ProgressHandler progressHandler,
                                                       StressHandler stressHandler)
    : progressHandler_(std::move(progressHandler)), stressHandler_(std::move(stressHandler)) {}

void QMStressTestProgressBridge::handle_progress(quillmark::ProgressMessage& message) {
  // An empty handler drops the message, as the constructor's contract allows.
  if (!progressHandler_) return;
  // The progress value is passed on unscaled; the stress panel's indicator has a maximum of 1000
  // to match.
  progressHandler_(static_cast<unsigned long>(message.progress), qmFromStdString(message.text));
}

void QMStressTestProgressBridge::handle_stress_progress(quillmark::StressProgressMessage& message) {
  if (!stressHandler_) return;
  // long is 64 bits here: every 32-bit word keeps its unsigned value.
  static_assert(sizeof(long) > sizeof(uint32_t), "words must widen without a sign");
  // Each word is widened to long before the call, so the handler never sees a wrapped negative
  // value.
  stressHandler_(static_cast<long>(message.iterations), static_cast<long>(message.average_score),
                 static_cast<long>(message.top_score), static_cast<long>(message.latest_score));
}

// --- QMStressDocument --------------------------------------------------------------

QMStressDocument::QMStressDocument() = default;

QMStressDocument::QMStressDocument(StressDocument* document) : document_(document) {}

QMStressDocument::~QMStressDocument() {
  // Releases the one reference this object took over in its constructor or in readFromData.
  if (document_ != nullptr) document_->release();
  document_ = nullptr;
}

std::unique_ptr<QMStressDocument> QMStressDocument::fromJSON(const std::string& json,
                                                             QString* error) {
  // Starts from an untitled document, so a failed read leaves nothing to release and returns null
  // with *error already set by readFromData.
  auto document = std::make_unique<QMStressDocument>();
  if (!document->readFromData(QByteArray::fromStdString(json), QString(), error)) return nullptr;
  return document;
}

std::string QMStressDocument::html() {
  if (document_ == nullptr) return std::string();
  // The page is always rendered for the desktop HTML type.
  return document_->html(quillmark::kHTMLTypeDesktop);
}

std::string QMStressDocument::xml() {
  if (document_ == nullptr) return std::string();
  return document_->json();
}

QByteArray QMStressDocument::dataOfType(const QString& /*typeName*/) {
  // The type name is ignored, so every save writes the same JSON bytes.
  return QByteArray::fromStdString(xml());
}

bool QMStressDocument::readFromData(const QByteArray& data, const QString& /*typeName*/,
                                    QString* error) {
  // Sets *error only when the caller passed somewhere to put it, and makes each failure return
  // false in one step.
  auto fail = [error](const QString& text) {
    if (error != nullptr) *error = text;
    return false;
  };
  // The size is checked before any parsing, so an oversized file is rejected without being copied
  // into a std::string.
  if (static_cast<size_t>(data.size()) > quillmark::kMaxDocumentFileSize) {
    return fail(QObject::tr("The file is too large to be a stress test result."));
  }
  // Read into a fresh document, so that a bad file leaves the held one alone.
  StressDocument* fresh = new StressDocument();
  const bool parsed = fresh->parse_document(data.toStdString());
  // A file that parses but holds another kind of document is rejected like one that does not
  // parse.
  if (!parsed || fresh->document_type() != quillmark::kDocumentTypeStress) {
    // The fresh document is released here because nothing else holds it yet.
    fresh->release();
    return fail(QObject::tr("The file is not a stress test result."));
  }
  // Only after a successful parse is the old document released and replaced.
  if (document_ != nullptr) document_->release();
  document_ = fresh;
  return true;
}

// --- QMStressTestOperation ---------------------------------------------------------

std::unique_ptr<QMStressTestProgressBridge> QMStressTestOperation::makeProgressBridge() {
  // The indicator pointer is copied into the lambda, so the progress path reads no member of the
  // operation.
  const QPointer<QMProgressIndicator> indicator = progressIndicator_;
  auto progress = [indicator](unsigned long value, const QString&) {
    onUIThread(indicator,
               [value](QMProgressIndicator* p) { p->setDoubleValue(static_cast<double>(value)); });
  };
  // This lambda captures this: it reads the label pointers and the cap when each report arrives,
  // so the operation has to outlive the bridge.
  auto stress = [this](long iterations, long average, long top, long latest) {
    setNumber(iterationsLabel_, iterations);
    setNumber(scoreAverageLabel_, average);
    setNumber(scoreTopLabel_, top);
    setNumber(scoreLatestLabel_, latest);
    // With a cap of 100, a report of 100 or more iterations cancels the run; a cap of 0 or less
    // never does.
    if (iterationCap_ >= 1 && iterations >= iterationCap_) {
      qInfo("Quillmark: Reached iteration cap: %ld, cancelling stress test", iterationCap_);
      cancel();
    }
  };
  return std::make_unique<QMStressTestProgressBridge>(progress, stress);
}

void QMStressTestOperation::main() {
  // A missing architecture aborts the process here rather than starting a run with no target.
  if (architecture_.isEmpty()) qFatal("Architecture is not set for operation!");
  // The bridge is created before the driver it is handed to and stays alive until main returns.
  std::unique_ptr<QMStressTestProgressBridge> bridge = makeProgressBridge();
  BackendDriver* driver = adoptDriver(std::make_unique<BackendDriver>(bridge.get()));
  qInfo("Quillmark: Beginning stress test run");
  // preRun and postRun bracket the run; because any exception is caught below, postRun is reached
  // on both success and failure.
  preRun();
  quillmark::Document* result = nullptr;
  try {
    result =
        driver->run_stress_test(quillmark::get_internal_architecture(qmToStdString(architecture_)));
  } catch (const std::exception& e) {
    // A failed run is only logged; result stays null and the completion handler receives no
    // document.
    qWarning("Quillmark: %s failed: %s", qPrintable(className()), e.what());
  }
  postRun();
  qInfo("Quillmark: Finished stress test run");

  std::shared_ptr<QMStressDocument> document;
  // A stress document is handed over to the wrapper, which takes over the run's reference and
  // releases it when the last shared owner goes.
  if (auto* stress = dynamic_cast<StressDocument*>(result)) {
    document = std::make_shared<QMStressDocument>(stress);
  } else if (result != nullptr) {
    // Any other kind of document is no answer to a stress run.
    result->release();
  }
  // Without a completion handler the document is dropped, and its reference is released with it.
  if (runCompletionHandler_) {
    if (document) {
      qInfo("Quillmark: Run completed with document");
    } else {
      qInfo("Quillmark: Run completed without associated document. Cancelled?");
    }
    // The document is null for a run that failed, was cancelled or returned another kind of
    // document.
    runCompletionHandler_(std::move(document));
  }
  // The driver has ended its reader: nothing calls the bridge any more.
}
