// Tests of the stress test's run side: the bridge's words (unsigned, the
// second one dropped), the iteration cap cancelling at the cap and again on
// every later report, the panel's labels fed on the UI thread, a whole run
// through the driver that starts nothing, and the document object's native
// form for every type name, its refusal of files that are no stress result
// and a page without iterations.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "interface/desktop/older_ui/stress_test_operation.h"
#include "interface/desktop/run/progress_indicator.h"
#include "quillmark/document/stress_document.h"
#include "quillmark/document/stress_result_node.h"
#include "quillmark/messages.h"

namespace {

using quillmark::StressDocument;
using quillmark::StressProgressMessage;

// Collects the application's log lines while it lives.
class LogCapture {
 public:
  // Only one capture is active at a time, since the handler finds it through the static instance_,
  // and the previous handler is restored on destruction.
  LogCapture() {
    instance_ = this;
    previous_ = qInstallMessageHandler(&LogCapture::handle);
  }
  ~LogCapture() {
    qInstallMessageHandler(previous_);
    instance_ = nullptr;
  }
  // Returns a copy under the lock, so callers can read it while other threads still log.
  QStringList lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
  }
  int count(const QString& text) const {
    int n = 0;
    for (const QString& line : lines()) n += line.contains(text) ? 1 : 0;
    return n;
  }

 private:
  // Qt may call this from any thread that logs, hence the mutex; lines are not passed on to the
  // previous handler.
  static void handle(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (instance_ == nullptr) return;
    std::lock_guard<std::mutex> lock(instance_->mutex_);
    instance_->lines_ << message;
  }
  static LogCapture* instance_;
  QtMessageHandler previous_ = nullptr;
  mutable std::mutex mutex_;
  QStringList lines_;
};
LogCapture* LogCapture::instance_ = nullptr;

// The second argument fills second_value, which the bridge is expected to drop.
StressProgressMessage stressMessage(uint32_t iterations, uint32_t second, uint32_t average,
                                    uint32_t top, uint32_t latest) {
  StressProgressMessage message;
  message.iterations = iterations;
  message.second_value = second;
  message.average_score = average;
  message.top_score = top;
  message.latest_score = latest;
  return message;
}

TEST(StressTestProgressBridgeTest, PassesTheFourWordsUnsignedAndTheProgress) {
  struct Words {
    long iterations, average, top, latest;
  };
  std::vector<Words> received;
  std::vector<std::pair<unsigned long, QString>> progress;
  QMStressTestProgressBridge bridge(
      [&](unsigned long value, const QString& name) { progress.emplace_back(value, name); },
      [&](long i, long a, long t, long l) {
        received.push_back({i, a, t, l});
      });

  const struct {
    StressProgressMessage message;
    Words expected;
  } cases[] = {
      {stressMessage(1, 99, 1510, 1510, 1510), {1, 1510, 1510, 1510}},
      {stressMessage(7, 0xdeadbeef, 1400, 1510, 1377), {7, 1400, 1510, 1377}},
      {stressMessage(4294967295u, 1, 4294967295u, 2147483648u, 0),
       {4294967295L, 4294967295L, 2147483648L, 0}},
  };
  for (const auto& c : cases) {
    StressProgressMessage message = c.message;
    bridge.handle_stress_progress(message);
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back().iterations, c.expected.iterations);
    EXPECT_EQ(received.back().average, c.expected.average);
    EXPECT_EQ(received.back().top, c.expected.top);
    EXPECT_EQ(received.back().latest, c.expected.latest);
  }
  // The progress value and step name are passed on unchanged.
  quillmark::ProgressMessage step;
  step.progress = 640;
  step.text = "AES-XTS";
  bridge.handle_progress(step);
  ASSERT_EQ(progress.size(), 1u);
  EXPECT_EQ(progress[0].first, 640u);
  EXPECT_EQ(progress[0].second, QString("AES-XTS"));

  // Without handlers the messages are dropped.
  QMStressTestProgressBridge silent(nullptr, nullptr);
  // Neither call may fail when both handlers are null.
  StressProgressMessage message = stressMessage(1, 0, 2, 3, 4);
  silent.handle_stress_progress(message);
  silent.handle_progress(step);
}

TEST(StressTestOperationTest, TheIterationCapCancelsAtTheCapAndAgainAfterIt) {
  const struct {
    long cap;
    std::vector<uint32_t> reports;
    int firstCancelledAt;  // index into reports; -1 for never
  } cases[] = {
      {0, {1, 2, 100, 4294967295u}, -1},
      {-3, {1, 2, 4294967295u}, -1},
      {5, {3, 4, 5, 6}, 2},
      {1, {1, 2}, 0},
  };
  for (const auto& c : cases) {
    // A new capture per case keeps log counts from adding up across cases.
    LogCapture log;
    QMStressTestOperation operation;
    operation.setIterationCap(c.cap);
    std::unique_ptr<QMStressTestProgressBridge> bridge = operation.makeProgressBridge();
    for (size_t i = 0; i < c.reports.size(); ++i) {
      StressProgressMessage message = stressMessage(c.reports[i], 0, 1000, 1000, 1000);
      bridge->handle_stress_progress(message);
      const bool shouldBeCancelled =
          c.firstCancelledAt >= 0 && static_cast<int>(i) >= c.firstCancelledAt;
      EXPECT_EQ(operation.isCancelled(), shouldBeCancelled) << "cap " << c.cap << " report " << i;
    }
    const int expectedLines =
        c.firstCancelledAt < 0 ? 0 : static_cast<int>(c.reports.size()) - c.firstCancelledAt;
    EXPECT_EQ(log.count(QString("Reached iteration cap: %1, cancelling stress test").arg(c.cap)),
              expectedLines)
        << "cap " << c.cap;
  }
}

TEST(StressTestOperationTest, ReportsReachThePanelOnTheUIThread) {
  QLabel iterations, average, top, latest;
  QMProgressIndicator indicator;
  indicator.setMaxValue(1000);
  QMStressTestOperation operation;
  operation.setIterationsLabel(&iterations);
  operation.setScoreAverageLabel(&average);
  operation.setScoreTopLabel(&top);
  operation.setScoreLatestLabel(&latest);
  operation.setProgressIndicator(&indicator);
  std::unique_ptr<QMStressTestProgressBridge> bridge = operation.makeProgressBridge();
  // As the driver's reader thread calls it.
  std::thread reader([&bridge] {
    quillmark::ProgressMessage step;
    step.progress = 250;
    bridge->handle_progress(step);
    StressProgressMessage message = stressMessage(4294967295u, 0, 1400, 1510, 1377);
    bridge->handle_stress_progress(message);
  });
  reader.join();
  // Nothing is touched off the UI thread: the values arrive with its events.
  EXPECT_EQ(iterations.text(), QString());
  // QTRY processes events, which deliver the queued values to the labels.
  QTRY_COMPARE(iterations.text(), QString("4294967295"));
  EXPECT_EQ(average.text(), QString("1400"));
  EXPECT_EQ(top.text(), QString("1510"));
  EXPECT_EQ(latest.text(), QString("1377"));
  EXPECT_EQ(indicator.doubleValue(), 250.0);
}

TEST(StressTestOperationTest, ARunWithoutADocumentLogsAndCompletesWithNull) {
  LogCapture log;
  QMStressTestOperation operation;
  operation.setArchitecture("x86 (64-bit)");
  // With no activity starter, no backend is started and the run finishes without a document.
  operation.setActivityStarter(nullptr);
  int completions = 0;
  bool gotDocument = true;
  operation.setRunCompletionHandler([&](std::shared_ptr<QMStressDocument> document) {
    ++completions;
    gotDocument = document != nullptr;
  });
  // start() runs on another thread, as a queue worker would run it.
  std::thread queue([&operation] { operation.start(); });
  queue.join();
  EXPECT_TRUE(operation.isFinished());
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(gotDocument);
  QStringList ordered;
  // Lines are matched by their endings, so whatever prefix the logger adds does not matter.
  for (const QString& line : log.lines()) {
    for (const char* text : {"Beginning stress test run", "Finished stress test run",
                             "Run completed without associated document. Cancelled?"}) {
      if (line.endsWith(text)) ordered << text;
    }
  }
  EXPECT_EQ(ordered, QStringList({"Beginning stress test run", "Finished stress test run",
                                  "Run completed without associated document. Cancelled?"}));
  // The operation records an elapsed time even though nothing ran.
  EXPECT_NE(operation.elapsedString(), QString("-"));
}

// Builds a document with one result per score; the stress score is the first score, or 0 when
// there are none.
StressDocument* stressDocument(const std::vector<int>& scores) {
  auto* document = new StressDocument();
  for (int score : scores) {
    auto* iteration = new quillmark::StressResultNode();
    iteration->set_score(score);
    document->add_result(iteration);
  }
  document->set_stress_score(scores.empty() ? 0 : scores.front());
  return document;
}

TEST(StressDocumentObjectTest, WritesItsJSONForEveryTypeAndReadsItBack) {
  QMStressDocument document(stressDocument({1510, 1498, 1377}));
  // Both xml() and every type name, including an empty one, give the same JSON.
  const std::string json = document.stressDocument()->json();
  EXPECT_EQ(document.xml(), json);
  for (const char* type : {"Quillmark Result", "XML File", "HTML File", "Text File", ""}) {
    EXPECT_EQ(document.dataOfType(type).toStdString(), json) << type;
  }
  QString error;
  std::unique_ptr<QMStressDocument> copy = QMStressDocument::fromJSON(json, &error);
  ASSERT_NE(copy, nullptr) << qPrintable(error);
  ASSERT_EQ(copy->stressDocument()->result_count(), 3u);
  EXPECT_EQ(copy->stressDocument()->result(2)->score(), 1377);
  // The round trip keeps all 3 results, the last score of 1377 and the stress score of 1510.
  EXPECT_EQ(copy->stressDocument()->stress_score(), 1510);
  EXPECT_TRUE(copy->stressDocument()->genuine());
}

TEST(StressDocumentObjectTest, DataThatIsNoStressResultIsRefusedAndChangesNothing) {
  QMStressDocument document(stressDocument({900, 950}));
  const std::string before = document.xml();
  // A CPU benchmark document is well-formed but is no stress result, so its JSON must be refused
  // as well.
  auto* cpu = quillmark::Document::create_by_type(quillmark::kDocumentTypeCPUBenchmark);
  const std::string cpuJSON = cpu->json();
  // The document is released once its JSON has been copied out.
  cpu->release();
  const QByteArray hostile[] = {
      QByteArray("not json at all"),
      QByteArray("{\"document_type\": 2"),
      QByteArray("[1, 2, 3]"),
      QByteArray(),
      QByteArray::fromStdString(cpuJSON),
  };
  for (const QByteArray& data : hostile) {
    QString error;
    EXPECT_FALSE(document.readFromData(data, "Quillmark Result", &error))
        << data.left(40).constData();
    // Each refusal gives an error message and leaves the document's JSON as it was.
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(document.xml(), before);
  }
}

TEST(StressDocumentObjectTest, PagesWithoutIterationsAndWithoutADocument) {
  // A test stopped before its first iteration: every figure 0, no division.
  QMStressDocument empty(stressDocument({}));
  const std::string page = empty.html();
  EXPECT_NE(page.find("<html"), std::string::npos);
  // Even with no iterations the page is still HTML, and no figure is printed as "-nan".
  EXPECT_EQ(page.find("-nan"), std::string::npos);

  // A default-constructed object holds no document, so its page and its data are both empty.
  QMStressDocument untitled;
  EXPECT_EQ(untitled.stressDocument(), nullptr);
  EXPECT_EQ(untitled.html(), "");
  EXPECT_TRUE(untitled.dataOfType("Quillmark Result").isEmpty());
}

}  // namespace
