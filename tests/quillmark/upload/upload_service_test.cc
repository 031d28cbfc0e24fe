// The upload queue and the result upload operation: three uploads at a time and
// a fourth that waits, operations cancelled before they start never run but
// still report their completion, cancelling a running upload stops its request
// at once and leaves the document as it was, ending the service does not wait
// for a server that never answers, and what the completion handler gets on
// success and on failure. Uploads go to a loopback server that holds its
// replies until the test releases them.
#include "quillmark/upload/upload_service.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/string_table.h"
#include "quillmark/upload/loopback_server.h"

namespace quillmark {
namespace {

using testing::HttpReply;
using testing::HttpRequest;
using testing::LoopbackServer;

struct NodeReleaser {
  // Documents are freed through Node::release, so the unique_ptr takes this deleter instead of
  // delete.
  void operator()(Node* node) const { node->release(); }
};
using DocumentPtr = std::unique_ptr<Document, NodeReleaser>;

// Only status and body are set; hang, raw and close_unanswered stay off.
HttpReply reply_with(int status, const std::string& body) {
  HttpReply reply;
  reply.status = status;
  reply.body = body;
  return reply;
}

// What one operation's completion handler received.
struct Outcome {
  // The completion handler runs on a queue thread while the test polls from its own, so the
  // handler writes each field under this mutex.
  std::mutex mutex;
  int calls = 0;
  std::string view_url;
  std::string claim_url;
  bool has_error = false;
  UploadError error;
};

// A request that is cancelled or abandoned ends long before this (a few tens
// of milliseconds); the request's own time limit is far beyond it, so only a
// cancel that really stops the request passes.
constexpr auto kPromptly = std::chrono::seconds(15);
// Used as a Browser timeout_ms, it is far beyond kPromptly, so an operation ending within
// kPromptly cannot be explained by the request timing out.
constexpr long kLongRequestMs = 90000;

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Waits up to 30 s for the handler's call.
bool wait_for_call(Outcome& outcome) {
  // Outcome has no condition variable, so this polls every 10 ms. It returns true as soon as calls
  // is non-zero, or false after 30 s.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    {
      std::lock_guard<std::mutex> lock(outcome.mutex);
      if (outcome.calls > 0) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// An upload operation of a fresh compute document to the server, recording its
// outcome.
struct Upload {
  // document is declared first, so it is destroyed after the Upload's own operation reference is
  // dropped.
  DocumentPtr document;
  std::shared_ptr<ResultUploadOperation> operation;
  std::shared_ptr<Outcome> outcome = std::make_shared<Outcome>();

  explicit Upload(const LoopbackServer& server)
      : document(Document::create_by_type(kDocumentTypeComputeBenchmark)),
        operation(std::make_shared<ResultUploadOperation>()) {
    operation->set_document(document.get());
    operation->set_browser(Browser(server.host(), false));
    // The handler captures its own shared_ptr, so the Outcome lives as long as the operation keeps
    // the handler, even past the Upload.
    std::shared_ptr<Outcome> record = outcome;
    operation->set_upload_completion_handler(
        [record](const std::string& view, const std::string& claim, const UploadError* error) {
          std::lock_guard<std::mutex> lock(record->mutex);
          ++record->calls;
          record->view_url = view;
          record->claim_url = claim;
          record->has_error = error != nullptr;
          if (error != nullptr) record->error = *error;
        });
  }
};

TEST(UploadServiceTest, RunsThreeUploadsAtATime) {
  UploadService service;
  EXPECT_EQ(service.operation_queue().name(), "Benchmark Results Upload Queue");
  EXPECT_EQ(service.operation_queue().max_concurrent(), 3);

  LoopbackServer server(
      [](const HttpRequest&) { return reply_with(200, "{\"id\": 7, \"key\": 9}"); });
  // With every reply held, three requests stay in flight and the queue limit of three becomes
  // visible.
  server.hold_replies();
  std::vector<std::unique_ptr<Upload>> uploads;
  for (int i = 0; i < 4; ++i) uploads.push_back(std::make_unique<Upload>(server));
  for (auto& upload : uploads) service.run_upload_operation(upload->operation);

  // Three requests wait for their replies on the three queue threads; the
  // fourth operation has not started.
  ASSERT_TRUE(server.wait_for_in_flight(3));
  EXPECT_EQ(service.operation_queue().executing_count(), 3u);
  EXPECT_EQ(service.operation_queue().pending_count(), 1u);
  EXPECT_FALSE(uploads[3]->operation->is_executing());
  EXPECT_FALSE(uploads[3]->operation->is_finished());
  EXPECT_EQ(server.request_count(), 3u);

  // One reply lets the fourth start.
  server.release_replies(1);
  ASSERT_TRUE(server.wait_for_requests(4));
  server.release_all_replies();
  service.operation_queue().wait_until_all_operations_are_finished();
  EXPECT_EQ(server.request_count(), 4u);
  for (auto& upload : uploads) {
    EXPECT_TRUE(upload->operation->is_finished());
    EXPECT_EQ(upload->outcome->calls, 1);
    EXPECT_FALSE(upload->outcome->has_error);
  }
}

TEST(UploadServiceTest, SuccessGivesBothAddressesAndTheDocumentKeepsTheClaimAddress) {
  UploadService service;
  LoopbackServer server(
      [](const HttpRequest&) { return reply_with(200, "{\"id\": 7, \"key\": 9}"); });
  Upload upload(server);
  service.run_upload_operation(upload.operation);
  upload.operation->wait_until_finished();

  // Reply {"id": 7, "key": 9} gives view base + "/v4/compute/7" and claim base +
  // "/v4/compute/7/claim?key=9". The document's browser takes the claim address as both its claim
  // and its upload address.
  const std::string base = "http://" + server.host();
  EXPECT_EQ(upload.outcome->calls, 1);
  EXPECT_FALSE(upload.outcome->has_error);
  EXPECT_EQ(upload.outcome->view_url, base + "/v4/compute/7");
  EXPECT_EQ(upload.outcome->claim_url, base + "/v4/compute/7/claim?key=9");
  ASSERT_NE(upload.document->browser(), nullptr);
  EXPECT_EQ(upload.document->browser()->claim_url(), upload.outcome->claim_url);
  EXPECT_EQ(upload.document->browser()->upload_url(), upload.outcome->claim_url);
}

TEST(UploadServiceTest, FailureGivesTheQuillmarkErrorWithTheText) {
  UploadService service;
  LoopbackServer server([](const HttpRequest&) { return reply_with(404, "not here"); });
  Upload upload(server);
  service.run_upload_operation(upload.operation);
  upload.operation->wait_until_finished();

  EXPECT_EQ(upload.outcome->calls, 1);
  ASSERT_TRUE(upload.outcome->has_error);
  EXPECT_TRUE(upload.outcome->view_url.empty() && upload.outcome->claim_url.empty());
  const UploadError& error = upload.outcome->error;
  EXPECT_EQ(error.domain, "Quillmark");
  EXPECT_EQ(error.code, 5000);
  ASSERT_EQ(error.user_info.size(), 1u);
  EXPECT_EQ(error.user_info.begin()->first, "QMResultUploadOperationUploadErrorKeyErrorString");
  // The error text is the string table's message for status 404, not the body "not here".
  EXPECT_EQ(error.error_string(),
            StringTable::instance()->get_string("http_status_message", "404", "", "", ""));
  EXPECT_EQ(upload.document->browser(), nullptr);
}

TEST(UploadServiceTest, CancelBeforeStartRunsNoRequestAndReportsTheCancelAtOnce) {
  UploadService service;
  LoopbackServer server(
      [](const HttpRequest&) { return reply_with(200, "{\"id\": 1, \"key\": 2}"); });
  server.hold_replies();
  std::vector<std::unique_ptr<Upload>> uploads;
  for (int i = 0; i < 4; ++i) uploads.push_back(std::make_unique<Upload>(server));
  for (auto& upload : uploads) service.run_upload_operation(upload->operation);
  ASSERT_TRUE(server.wait_for_in_flight(3));
  // Snapshot of the document, compared after the cancel to show the pending upload touched
  // nothing.
  const std::string before = uploads[3]->document->json();

  // The waiting upload's completion comes while the three others still hold
  // the queue's threads: whoever waits for it is let go now.
  uploads[3]->operation->cancel();
  ASSERT_TRUE(wait_for_call(*uploads[3]->outcome));
  EXPECT_TRUE(uploads[3]->outcome->has_error);
  EXPECT_EQ(uploads[3]->outcome->error.failure, UploadFailure::kCancelled);
  // The three running requests are still held, so the cancelled upload's report did not wait for a
  // queue thread to come free.
  EXPECT_EQ(server.in_flight(), 3u);

  server.release_all_replies();
  service.operation_queue().wait_until_all_operations_are_finished();
  // Only three requests arrived, so the cancelled upload never sent one.
  EXPECT_EQ(server.request_count(), 3u);
  EXPECT_TRUE(uploads[3]->operation->is_finished());
  EXPECT_TRUE(uploads[3]->operation->is_cancelled());
  EXPECT_EQ(uploads[3]->outcome->calls, 1);
  EXPECT_EQ(uploads[3]->document->browser(), nullptr);
  EXPECT_EQ(uploads[3]->document->json(), before);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(uploads[i]->outcome->calls, 1);
}

TEST(UploadServiceTest, CancelDuringARequestStopsItAndLeavesTheDocument) {
  UploadService service;
  LoopbackServer server(
      [](const HttpRequest&) { return reply_with(200, "{\"id\": 5, \"key\": 6}"); });
  server.hold_replies();
  Upload upload(server);
  // A 90 s request limit rules out a time-out as the reason the cancel ends quickly.
  Browser slow(server.host(), false);
  slow.timeout_ms = kLongRequestMs;
  upload.operation->set_browser(slow);
  service.run_upload_operation(upload.operation);
  ASSERT_TRUE(server.wait_for_in_flight(1));
  const std::string before = upload.document->json();

  const auto start = std::chrono::steady_clock::now();
  upload.operation->cancel();
  // No record has been written yet, so the cancel reports the document as unchanged.
  EXPECT_FALSE(upload.operation->changed_document());
  upload.operation->wait_until_finished();
  EXPECT_LT(seconds_since(start), std::chrono::duration<double>(kPromptly).count());

  EXPECT_TRUE(upload.operation->is_cancelled());
  EXPECT_EQ(upload.outcome->calls, 1);
  ASSERT_TRUE(upload.outcome->has_error);
  EXPECT_EQ(upload.outcome->error.failure, UploadFailure::kCancelled);
  EXPECT_EQ(upload.document->browser(), nullptr);
  EXPECT_EQ(upload.document->json(), before);
  // A reply that comes now changes nothing.
  server.release_all_replies();
  EXPECT_EQ(upload.document->browser(), nullptr);
}

TEST(UploadServiceTest, ACancelAfterTheRecordIsWrittenSaysTheDocumentChanged) {
  UploadService service;
  LoopbackServer server(
      [](const HttpRequest&) { return reply_with(200, "{\"id\": 5, \"key\": 6}"); });
  Upload upload(server);
  service.run_upload_operation(upload.operation);
  upload.operation->wait_until_finished();
  // A cancel after the operation finished with its record written reports the document as changed
  // and keeps the success outcome.
  upload.operation->cancel();
  EXPECT_TRUE(upload.operation->changed_document());
  EXPECT_FALSE(upload.outcome->has_error);
  EXPECT_NE(upload.document->browser(), nullptr);
}

TEST(UploadServiceTest, EndingTheServiceDoesNotWaitForAServerThatNeverAnswers) {
  HttpReply silent;
  silent.hang = true;
  // Every reply hangs until the server is destroyed, which happens after the service.
  LoopbackServer server([&](const HttpRequest&) { return silent; });
  std::vector<std::unique_ptr<Upload>> uploads;
  for (int i = 0; i < 4; ++i) {
    uploads.push_back(std::make_unique<Upload>(server));
    Browser slow(server.host(), false);
    slow.timeout_ms = kLongRequestMs;
    uploads.back()->operation->set_browser(slow);
  }
  auto service = std::make_unique<UploadService>();
  for (auto& upload : uploads) service->run_upload_operation(upload->operation);
  ASSERT_TRUE(server.wait_for_in_flight(3));

  const auto start = std::chrono::steady_clock::now();
  // Resetting the service must end within kPromptly. The three hanging requests are abandoned and
  // the pending fourth is dropped, and each upload reports kCancelled once.
  service.reset();
  EXPECT_LT(seconds_since(start), std::chrono::duration<double>(kPromptly).count());
  for (auto& upload : uploads) {
    EXPECT_TRUE(upload->operation->is_finished());
    EXPECT_EQ(upload->outcome->calls, 1);
    EXPECT_EQ(upload->outcome->error.failure, UploadFailure::kCancelled);
    EXPECT_EQ(upload->document->browser(), nullptr);
  }
}

TEST(UploadServiceDeathTest, AnOperationWithoutADocumentIsAProgrammingFault) {
  ResultUploadOperation operation;
  // Calling main directly on an operation with no document must end the process with this message.
  EXPECT_DEATH(operation.main(), "No document is passed into upload operation. Nothing to upload!");
}

// The queue itself, with plain operations.
class CountingOperation : public Operation {
 public:
  // The counters are shared by every operation in a test.
  CountingOperation(std::atomic<int>* running, std::atomic<int>* peak, std::atomic<int>* runs)
      : running_(running), peak_(peak), runs_(runs) {}
  void main() override {
    // running_ counts mains in progress. The loop raises peak_ to now, since compare_exchange_weak
    // reloads seen on failure. Example: with peak 1 and now 2 it stores 2; a second thread that
    // also reached 2 sees seen 2 and stops.
    const int now = ++*running_;
    for (int seen = *peak_; now > seen && !peak_->compare_exchange_weak(seen, now);) {
    }
    ++*runs_;
    --*running_;
  }

 private:
  std::atomic<int>* running_;
  std::atomic<int>* peak_;
  std::atomic<int>* runs_;
};

class ThrowingOperation : public Operation {
 public:
  // The test below expects the queue to survive this throw and still mark the operation finished.
  void main() override { throw std::runtime_error("broken operation"); }
};

TEST(OperationQueueTest, RunsEveryOperationOnceWithinTheLimit) {
  std::atomic<int> running{0}, peak{0}, runs{0};
  // With 40 counting operations plus one throwing, 41 run through a limit of two; runs counts only
  // the counting ones.
  OperationQueue queue("test queue", 2);
  std::vector<std::shared_ptr<Operation>> operations;
  for (int i = 0; i < 40; ++i) {
    operations.push_back(std::make_shared<CountingOperation>(&running, &peak, &runs));
    if (i == 5) operations.push_back(std::make_shared<ThrowingOperation>());
  }
  for (auto& operation : operations) queue.add_operation(operation);
  queue.wait_until_all_operations_are_finished();
  EXPECT_EQ(runs.load(), 40);
  // A peak of at most 2 shows the limit held, and at least 1 shows mains ran.
  EXPECT_LE(peak.load(), 2);
  EXPECT_GE(peak.load(), 1);
  for (auto& operation : operations) EXPECT_TRUE(operation->is_finished());
}

// Blocks in main() until opened.
class GateOperation : public Operation {
 public:
  // Sets started_ and then blocks until open(); wait_until_started and open share this mutex and
  // condition variable.
  void main() override {
    std::unique_lock<std::mutex> lock(mutex_);
    started_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
  }
  void wait_until_started() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return started_; });
  }
  void open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool started_ = false;
  bool open_ = false;
};

TEST(OperationQueueTest, EndingTheQueueDropsWhatHasNotStartedAndWaitsForTheRest) {
  std::atomic<int> running{0}, peak{0}, runs{0};
  auto gate = std::make_shared<GateOperation>();
  auto waiting = std::make_shared<CountingOperation>(&running, &peak, &runs);
  std::thread opener;
  {
    // A limit of 1 keeps the gate in the only slot and leaves waiting pending when the queue is
    // destroyed at the end of this block.
    OperationQueue queue("one at a time", 1);
    queue.add_operation(gate);
    gate->wait_until_started();
    queue.add_operation(waiting);
    // The running operation may end only once the waiting one has been dropped.
    opener = std::thread([&] {
      waiting->wait_until_finished();
      gate->open();
    });
  }
  opener.join();
  EXPECT_TRUE(gate->is_finished());
  EXPECT_TRUE(waiting->is_finished());
  EXPECT_TRUE(waiting->is_cancelled());
  // Zero runs shows waiting was finished as cancelled without its main running.
  EXPECT_EQ(runs.load(), 0);
}

}  // namespace
}  // namespace quillmark
