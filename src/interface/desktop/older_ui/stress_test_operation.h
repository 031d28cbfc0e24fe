// The run side of the stress test of the older main window: the benchmark run
// over and over, each finished iteration reporting the iteration count and the
// average, top and latest score.
//
// QMStressTestProgressBridge turns the driver's progress and stress-progress
// messages into calls of two handlers. QMStressTestOperation runs the test
// through BackendDriver::run_stress_test on the older window's queue, feeds the
// stress panel's progress bar and labels (on the UI thread) and cancels itself
// once an iteration cap is reached. QMStressDocument wraps the engine's
// StressDocument, reads and writes it as a native result file and renders its
// page.
//
// The driver's stress run starts no backend and returns no document at once,
// so every stress run ends immediately today; everything around that call
// handles the messages and the document a run would deliver.
#ifndef INTERFACE_DESKTOP_OLDER_UI_STRESS_TEST_OPERATION_H_
#define INTERFACE_DESKTOP_OLDER_UI_STRESS_TEST_OPERATION_H_

#include <QByteArray>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "interface/desktop/run/progress_indicator.h"
#include "interface/desktop/run/run_operation.h"
#include "quillmark/document/stress_document.h"

class QMStressTestProgressBridge : public quillmark::BackendDriver::OutputDelegate {
 public:
  // progress from 0 to 1000 and the running workload's name.
  using ProgressHandler = std::function<void(unsigned long progress, const QString& name)>;
  // The message's unsigned 32-bit words, widened: never negative.
  using StressHandler =
      std::function<void(long iterations, long averageScore, long topScore, long latestScore)>;

  // Either handler may be empty: what it would receive is dropped.
  QMStressTestProgressBridge(ProgressHandler progressHandler, StressHandler stressHandler);

  void handle_progress(quillmark::ProgressMessage& message) override;
  // Passes the first, third, fourth and fifth words on; the second is not read.
  void handle_stress_progress(quillmark::StressProgressMessage& message) override;

 private:
  ProgressHandler progressHandler_;
  StressHandler stressHandler_;
};

// The document object of a stress result: owns one engine StressDocument (or,
// untitled, none).
class QMStressDocument {
 public:
  // An untitled document without an engine document.
  QMStressDocument();
  // Takes over the caller's reference to document (null: untitled).
  explicit QMStressDocument(quillmark::StressDocument* document);
  ~QMStressDocument();
  QMStressDocument(const QMStressDocument&) = delete;
  QMStressDocument& operator=(const QMStressDocument&) = delete;

  // A document read from the JSON text of a stress result; null when the text
  // is no stress document (the error says why).
  static std::unique_ptr<QMStressDocument> fromJSON(const std::string& json, QString* error);

  quillmark::StressDocument* stressDocument() const { return document_; }

  // The stress page; "" without an engine document.
  std::string html();
  // The engine document's JSON text (the native form, whatever the name says);
  // "" without an engine document.
  std::string xml();
  // The bytes of the JSON text for every type name: a stress result is only
  // ever written in its native form. Empty without an engine document.
  QByteArray dataOfType(const QString& typeName);
  // Reads data as the JSON of a stress result. On success the read document
  // replaces the held one and true is returned; data that is too large, not
  // JSON or no stress document leaves the held document as it was, sets *error
  // and returns false.
  bool readFromData(const QByteArray& data, const QString& typeName, QString* error);

 private:
  quillmark::StressDocument* document_ = nullptr;  // owned reference
};

class QMStressTestOperation : public QMBaseRunOperation {
 public:
  // Receives the run's document, or null (a cancelled run, and every run while
  // the driver's stress run starts nothing). Called on the queue thread.
  using CompletionHandler = std::function<void(std::shared_ptr<QMStressDocument> document)>;

  // The display name of the architecture ("x86 (64-bit)"); must be set.
  void setArchitecture(const QString& architecture) { architecture_ = architecture; }
  const QString& architecture() const { return architecture_; }
  // Iterations after which the operation cancels itself; 0 or less: no cap.
  // Set before the operation is queued.
  void setIterationCap(long cap) { iterationCap_ = cap; }
  long iterationCap() const { return iterationCap_; }

  // The stress panel's controls the run updates (on the UI thread; a control
  // that is gone by then is skipped).
  void setProgressIndicator(QMProgressIndicator* indicator) { progressIndicator_ = indicator; }
  void setIterationsLabel(QLabel* label) { iterationsLabel_ = label; }
  void setScoreAverageLabel(QLabel* label) { scoreAverageLabel_ = label; }
  void setScoreTopLabel(QLabel* label) { scoreTopLabel_ = label; }
  void setScoreLatestLabel(QLabel* label) { scoreLatestLabel_ = label; }
  void setRunCompletionHandler(CompletionHandler handler) {
    runCompletionHandler_ = std::move(handler);
  }

  QString className() const override { return "QMStressTestOperation"; }

  // The bridge a run hands its driver: progress to the indicator, stress
  // progress to the labels and to the iteration-cap check (which cancels this
  // operation once the reported iterations reach the cap, and again on every
  // later report).
  std::unique_ptr<QMStressTestProgressBridge> makeProgressBridge();

 protected:
  void main() override;

 private:
  QString architecture_;
  long iterationCap_ = 0;
  QPointer<QMProgressIndicator> progressIndicator_;
  QPointer<QLabel> iterationsLabel_;
  QPointer<QLabel> scoreAverageLabel_;
  QPointer<QLabel> scoreTopLabel_;
  QPointer<QLabel> scoreLatestLabel_;
  CompletionHandler runCompletionHandler_;
};

#endif  // INTERFACE_DESKTOP_OLDER_UI_STRESS_TEST_OPERATION_H_
