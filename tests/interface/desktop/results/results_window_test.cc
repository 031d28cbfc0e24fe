// The result window: its sections for each kind of result, its title, and the
// result-browser upload against a loopback server: disabled for a result that
// is not genuine, the stored address opened instead of a second upload (only
// when it is on the result browser), the claim page opened after an upload,
// the failure alert in plain words with the detail beneath, a redirect that is
// no upload, a cancel (button, Escape, closing the window, a queued upload)
// that stops the request and hands the result back at once, and the question
// before an unsaved result's window closes. The Dropbox
// button against the loopback fake service: the link question without a link,
// the upload of an unsaved and a saved result with a link, and a link the
// service refuses for good.
#include <gtest/gtest.h>
#include <poppler-document.h>
#include <poppler-page.h>

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "interface/desktop/app/service_registry.h"
#include "interface/desktop/fake_dropbox.h"
#include "interface/desktop/look/elided_label.h"
#include "interface/desktop/main_window/navigation_view_controller.h"
#include "interface/desktop/results/benchmark_results_view_controller.h"
#include "interface/desktop/results/benchmark_results_window_controller.h"
#include "interface/desktop/results/results_documents.h"
#include "interface/desktop/sharing/dropbox_service.h"
#include "interface/desktop/sharing/dropbox_upload_flow.h"
#include "quillmark/document/benchmark_document.h"
#include "quillmark/document/section_node.h"
#include "quillmark/document/workload_node.h"
#include "quillmark/upload/loopback_server.h"
#include "quillmark/upload/upload_service.h"

namespace {

using quillmark::testing::HttpReply;
using quillmark::testing::HttpRequest;
using quillmark::testing::LoopbackServer;
using results_testing::attachBrowserRecord;
using results_testing::genuineComputeDocument;
using results_testing::genuineCPUDocument;
using results_testing::OpenerRecorder;
using results_testing::waitUntil;
using test_support::FakeDropbox;

HttpReply reply(int status, const std::string& body) {
  HttpReply r;
  r.status = status;
  r.body = body;
  return r;
}

struct Alert {
  QString title;
  QString text;
  QString detail;
};

// A result window over a document, its addresses and alerts recorded and its
// uploads sent to server (when given).
struct Window {
  QMServiceRegistry registry;
  QMBenchmarkDocumentPtr document;
  std::unique_ptr<QMBenchmarkResultsWindowController> controller;
  OpenerRecorder recorder;
  std::shared_ptr<std::vector<Alert>> alerts = std::make_shared<std::vector<Alert>>();

  explicit Window(RefPtr<quillmark::Document> engine, const LoopbackServer* server = nullptr)
      : document(QMBenchmarkDocument::create(std::move(engine))),
        controller(std::make_unique<QMBenchmarkResultsWindowController>(&registry, document)) {
    QMBenchmarkResultsViewController* view = controller->viewController();
    view->setURLOpener(recorder.opener());
    std::shared_ptr<std::vector<Alert>> list = alerts;
    view->setAlertHandler([list](const QString& title, const QString& text, const QString& detail) {
      list->push_back({title, text, detail});
    });
    if (server != nullptr) view->setResultBrowser(quillmark::Browser(server->host(), false));
    controller->setMessageHandler([list](const QString& text) { list->push_back({"", text, ""}); });
    controller->window()->show();
  }
  ~Window() {
    // Uploads end before the window's document and server go.
    registry.uploadService()->operation_queue().wait_until_all_operations_are_finished();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QMBenchmarkResultsViewController* view() const { return controller->viewController(); }
  bool buttonVisible(int index) const {
    return !view()->navigationViewController()->buttonAtIndex(index)->isHidden();
  }
};

TEST(QMBenchmarkResultsWindowTest, SectionsFollowTheKindOfResult) {
  Window cpu(genuineCPUDocument());
  EXPECT_TRUE(cpu.buttonVisible(0) && cpu.buttonVisible(1) && cpu.buttonVisible(2));
  EXPECT_EQ(cpu.view()->navigationViewController()->buttonAtIndex(1)->text(), "Single-Core");
  auto* single =
      dynamic_cast<QMHTMLStringHolder*>(cpu.view()->htmlContentViewController(1)->HTMLProvider());
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->HTMLString(), cpu.document->compareSingleCoreHTML());
  auto* multi =
      dynamic_cast<QMHTMLStringHolder*>(cpu.view()->htmlContentViewController(2)->HTMLProvider());
  EXPECT_EQ(multi->HTMLString(), cpu.document->compareMultiCoreHTML());

  Window compute(genuineComputeDocument());
  EXPECT_TRUE(compute.buttonVisible(1));
  EXPECT_FALSE(compute.buttonVisible(2));
  EXPECT_EQ(compute.view()->navigationViewController()->buttonAtIndex(1)->text(), "Comparison");
  EXPECT_EQ(compute.view()->contentTabViewController()->pageTitle(1), "Comparison");
  auto* comparison = dynamic_cast<QMHTMLStringHolder*>(
      compute.view()->htmlContentViewController(1)->HTMLProvider());
  EXPECT_EQ(comparison->HTMLString(), compute.document->compareComputeHTML());

  // A stress result has its page only; the other sections cannot be reached.
  Window stress(adopt_ref(quillmark::Document::create_by_type(quillmark::kDocumentTypeStress)));
  EXPECT_FALSE(stress.buttonVisible(1));
  EXPECT_FALSE(stress.buttonVisible(2));
  stress.view()->transitionToSection(2);
  EXPECT_EQ(stress.view()->contentTabViewController()->currentIndex(), 0);
}

TEST(QMBenchmarkResultsWindowTest, TitleIsNameDashSectionAndFollowsSaveAs) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Window window(genuineCPUDocument());
  EXPECT_EQ(window.view()->titleLabel()->text(), "Untitled \u2014 Benchmark Result");
  window.view()->navigationViewController()->buttonAtIndex(2)->click();
  EXPECT_EQ(window.view()->contentTabViewController()->currentIndex(), 2);
  EXPECT_EQ(window.view()->titleLabel()->text(), "Untitled \u2014 Multi-Core Comparison");

  window.controller->setSavePathChooser(
      [&dir](const QString&, const QString& suggested, const QString& filter) {
        EXPECT_TRUE(suggested.endsWith(".qk4"));
        EXPECT_TRUE(filter.contains("*.qk4"));
        return dir.filePath("mine");
      });
  ASSERT_TRUE(window.controller->saveDocument());
  EXPECT_EQ(window.document->filePath(), dir.filePath("mine.qk4"));
  EXPECT_EQ(window.view()->titleLabel()->text(), "mine.qk4 \u2014 Multi-Core Comparison");
  EXPECT_EQ(window.controller->window()->windowTitle(), "mine.qk4");
  // A later Save writes the same file without asking.
  window.controller->setSavePathChooser([](const QString&, const QString&, const QString&) {
    ADD_FAILURE() << "asked for a name again";
    return QString();
  });
  EXPECT_TRUE(window.controller->saveDocument());
  EXPECT_TRUE(window.alerts->empty());
}

// The heading shows the file's name as it is, and a name too long for the line
// is shortened while the section after it stays whole.
TEST(QMBenchmarkResultsWindowTest, TheHeadingShowsTheNameAsPlainTextShortenedBeforeItsSection) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Window window(genuineCPUDocument());
  const QString markup = "<h1>BIG<font color=red>RED.qk4";
  ASSERT_TRUE(window.controller->saveDocumentToPath(dir.filePath(markup)));
  QLabel* heading = window.view()->titleLabel();
  EXPECT_EQ(heading->textFormat(), Qt::PlainText);
  EXPECT_EQ(heading->text(), markup + " \u2014 Benchmark Result");
  EXPECT_EQ(window.controller->window()->windowTitle(), markup);

  const QString longName = QString("a-very-long-result-name-").repeated(9) + "end.qk4";
  ASSERT_TRUE(window.controller->saveDocumentToPath(dir.filePath(longName)));
  for (int width : {1000, 760}) {
    SCOPED_TRACE(width);
    window.controller->window()->resize(width, 720);
    QCoreApplication::processEvents();
    const QString shown = heading->text();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith("a-very-long")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("end.qk4 \u2014 Benchmark Result") ||
                shown.endsWith("\u2026 \u2014 Benchmark Result"))
        << shown.toStdString();
    EXPECT_LE(heading->fontMetrics().horizontalAdvance(shown), heading->contentsRect().width());
    EXPECT_EQ(heading->toolTip(), longName + " \u2014 Benchmark Result");
    // The name never makes the window wider than asked.
    EXPECT_EQ(window.controller->window()->width(), width);
  }
}

TEST(QMBenchmarkResultsWindowTest, ANonGenuineResultOpensWithUploadDisabled) {
  std::string json = genuineCPUDocument()->json();
  json.replace(json.find("ThinkStation"), 12, "ThinkStatiom");
  RefPtr<quillmark::Document> tampered = adopt_ref(quillmark::Document::create(json));
  ASSERT_NE(tampered, nullptr);
  Window window(tampered);
  EXPECT_FALSE(window.view()->quillmarkUploadButton()->isEnabled());
  EXPECT_TRUE(window.view()->dropboxButton()->isEnabled());
  EXPECT_TRUE(window.view()->genuineNoticeLabel()->isVisibleTo(window.view()));
  window.view()->handleUploadToQuillmarkClicked();
  EXPECT_EQ(window.view()->uploadSheet(), nullptr);
  EXPECT_TRUE(window.recorder.opened->isEmpty());

  Window genuine(genuineCPUDocument());
  EXPECT_TRUE(genuine.view()->quillmarkUploadButton()->isEnabled());
  EXPECT_FALSE(genuine.view()->genuineNoticeLabel()->isVisibleTo(genuine.view()));
}

// The Dropbox button runs the Dropbox flow: with no linked account it asks to
// set up the link, and "Link to Dropbox" shows the preferences.
TEST(QMBenchmarkResultsWindowTest, DropboxButtonOffersTheLinkWhenNoAccountIsLinked) {
  Window window(genuineCPUDocument());
  ASSERT_FALSE(window.registry.dropboxService()->isLinked());
  int shown = 0;
  window.view()->setShowDropboxPreferences([&shown] { ++shown; });
  window.view()->dropboxButton()->click();
  QMessageBox* question = window.view()->dropboxUploadFlow()->linkQuestion();
  ASSERT_NE(question, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([question] { return question->isVisible(); }));
  QAbstractButton* link = nullptr;
  for (QAbstractButton* button : question->buttons()) {
    if (button->text() == "Link to Dropbox") link = button;
  }
  ASSERT_NE(link, nullptr);
  link->click();
  EXPECT_TRUE(QTest::qWaitFor([&shown] { return shown == 1; }));
  EXPECT_EQ(window.view()->dropboxUploadFlow()->uploadSheet(), nullptr);
}

// Gives the window's registry a Dropbox service whose tokens stay in dir and
// links it to fake as a user would; null when linking failed.
QMDropboxService* linkWindowToFakeDropbox(Window* window, FakeDropbox* fake,
                                          const QTemporaryDir& dir) {
  auto service =
      std::make_unique<QMDropboxService>(QMDropboxTokenStore::file(dir.filePath("dropbox-token")));
  QMDropboxService* dropbox = service.get();
  window->registry.setDropboxService(std::move(service));
  return test_support::linkToFake(dropbox, fake) ? dropbox : nullptr;
}

// With a linked account the button puts the result into the folder: an
// unsaved one as its JSON under the name a save would suggest, a saved one as
// the file on disk under its own name. The sheet belongs to the window and
// goes when the upload is over; a success shows nothing else.
TEST(QMBenchmarkResultsWindowTest, DropboxButtonUploadsTheResultWhenLinked) {
  FakeDropbox fake;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  LoopbackServer server([](const HttpRequest&) { return reply(200, "{\"id\": 1, \"key\": 2}"); });
  Window window(genuineCPUDocument(), &server);
  ASSERT_NE(linkWindowToFakeDropbox(&window, &fake, dir), nullptr);
  QMDropboxUploadFlow* flow = window.view()->dropboxUploadFlow();
  QSignalSpy finished(flow, &QMDropboxUploadFlow::uploadFinished);

  // While a result-browser upload still writes its record into the result,
  // the button leaves it alone.
  ASSERT_EQ(window.document->fileData().indexOf("\"browser\""), -1);
  server.hold_replies();
  window.view()->quillmarkUploadButton()->click();
  ASSERT_TRUE(server.wait_for_in_flight(1));
  window.view()->dropboxButton()->click();
  EXPECT_EQ(flow->uploadSheet(), nullptr);
  server.release_all_replies();
  ASSERT_TRUE(waitUntil([&] { return !window.document->isBusy(); }));
  ASSERT_TRUE(waitUntil([&] { return window.view()->uploadSheet() == nullptr; }));
  EXPECT_EQ(fake.uploadRequestCount(), 0);
  EXPECT_TRUE(finished.isEmpty());

  // Unsaved. The suggested name carries the time to the second, so it is
  // taken on both sides of the click.
  const QString nameBefore = window.document->suggestedFileName();
  window.view()->dropboxButton()->click();
  const QString nameAfter = window.document->suggestedFileName();
  QPointer<QProgressDialog> sheet = flow->uploadSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->parentWidget(), window.view());
  EXPECT_EQ(sheet->labelText(), "Uploading results to Dropbox");
  ASSERT_TRUE(finished.wait(30000));
  const QString unsavedPath = finished.at(0).at(0).toString();
  EXPECT_TRUE(unsavedPath == "/" + nameBefore || unsavedPath == "/" + nameAfter)
      << unsavedPath.toStdString();
  EXPECT_EQ(finished.at(0).at(1).toString(), "");
  std::map<std::string, std::string> files = fake.files();
  ASSERT_EQ(files.size(), 1u);
  ASSERT_EQ(files.count(unsavedPath.toStdString()), 1u);
  // The result as it is now, with the record the result-browser upload left.
  EXPECT_EQ(files.at(unsavedPath.toStdString()), window.document->fileData().toStdString());
  EXPECT_NE(files.at(unsavedPath.toStdString()).find("\"browser\""), std::string::npos);
  EXPECT_TRUE(sheet.isNull() || !sheet->isVisible());
  EXPECT_EQ(flow->uploadSheet(), nullptr);
  EXPECT_EQ(flow->failureAlert(), nullptr);

  // Saved.
  window.controller->setSavePathChooser(
      [&dir](const QString&, const QString&, const QString&) { return dir.filePath("mine"); });
  ASSERT_TRUE(window.controller->saveDocument());
  QFile saved(dir.filePath("mine.qk4"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const std::string bytes = saved.readAll().toStdString();
  ASSERT_FALSE(bytes.empty());
  window.view()->dropboxButton()->click();
  ASSERT_NE(flow->uploadSheet(), nullptr);
  ASSERT_TRUE(finished.wait(30000));
  EXPECT_EQ(finished.at(1).at(0).toString().toStdString(), "/mine.qk4");
  EXPECT_EQ(finished.at(1).at(1).toString(), "");
  files = fake.files();
  EXPECT_EQ(files.size(), 2u);
  EXPECT_EQ(files["/mine.qk4"], bytes);
  EXPECT_EQ(flow->failureAlert(), nullptr);
  EXPECT_TRUE(window.alerts->empty());
  EXPECT_EQ(fake.uploadRequestCount(), 2);
}

// A token the service refuses even after a refresh: the account is unlinked,
// the window's alert says so, and the next click offers to link again.
TEST(QMBenchmarkResultsWindowTest, DropboxRefusingTheLinkUnlinksAndTheWindowSaysSo) {
  FakeDropbox fake;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Window window(genuineCPUDocument());
  QMDropboxService* dropbox = linkWindowToFakeDropbox(&window, &fake, dir);
  ASSERT_NE(dropbox, nullptr);
  fake.setExpireEveryToken(true);
  fake.expireAccessTokens();
  QMDropboxUploadFlow* flow = window.view()->dropboxUploadFlow();
  QSignalSpy finished(flow, &QMDropboxUploadFlow::uploadFinished);
  window.view()->dropboxButton()->click();
  ASSERT_TRUE(finished.wait(30000));
  EXPECT_EQ(finished.at(0).at(0).toString(), "");
  EXPECT_TRUE(finished.at(0).at(1).toString().contains("unlinked"));
  EXPECT_EQ(fake.refreshCount(), 1);
  EXPECT_EQ(fake.uploadRequestCount(), 2);
  EXPECT_TRUE(fake.files().empty());
  EXPECT_FALSE(dropbox->isLinked());
  EXPECT_FALSE(QFile::exists(dir.filePath("dropbox-token")));

  QPointer<QMessageBox> alert = flow->failureAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_TRUE(alert->isVisible());
  EXPECT_TRUE(alert->informativeText().startsWith(
      "Quillmark encountered a problem when trying to upload your results to Dropbox.\n\n"));
  EXPECT_TRUE(alert->informativeText().contains("link it again in Preferences"));
  // What the service said is behind Show Details, not in the words.
  EXPECT_TRUE(alert->detailedText().contains("expired_access_token"))
      << alert->detailedText().toStdString();
  EXPECT_FALSE(alert->informativeText().contains("expired_access_token"));
  EXPECT_EQ(flow->uploadSheet(), nullptr);
  alert->close();

  window.view()->dropboxButton()->click();
  QPointer<QMessageBox> question = flow->linkQuestion();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->text(), "Setup Dropbox link?");
  EXPECT_EQ(flow->uploadSheet(), nullptr);
  question->close();
  EXPECT_EQ(fake.uploadRequestCount(), 2);
}

// A failed file-sharing upload is told in the result browser's form: the
// warning icon, the product as the window title, the message, plain words
// beneath it and what the service said behind Show Details.
TEST(QMBenchmarkResultsWindowTest, ADropboxFailureTakesTheResultBrowsersForm) {
  FakeDropbox fake;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Window window(genuineCPUDocument());
  ASSERT_NE(linkWindowToFakeDropbox(&window, &fake, dir), nullptr);
  fake.failUploads(200, "<b>not</b> an answer");
  QMDropboxUploadFlow* flow = window.view()->dropboxUploadFlow();
  QSignalSpy finished(flow, &QMDropboxUploadFlow::uploadFinished);
  window.view()->dropboxButton()->click();
  ASSERT_TRUE(finished.wait(30000));
  QPointer<QMessageBox> alert = flow->failureAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->icon(), QMessageBox::Warning);
  EXPECT_EQ(alert->windowTitle(), "Quillmark");
  EXPECT_EQ(alert->text(), "The result could not be uploaded.");
  EXPECT_EQ(alert->textFormat(), Qt::PlainText);
  EXPECT_TRUE(alert->informativeText().startsWith(
      "Quillmark encountered a problem when trying to upload your results to Dropbox.\n\n"));
  EXPECT_FALSE(alert->informativeText().contains("not JSON"));
  EXPECT_TRUE(alert->detailedText().contains("it is not JSON"))
      << alert->detailedText().toStdString();
  for (QLabel* label : alert->findChildren<QLabel*>()) {
    if (!label->text().isEmpty()) {
      EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
  }
  alert->close();
}

TEST(QMBenchmarkResultsWindowTest, AStoredAddressIsOpenedOnlyOnTheResultBrowser) {
  LoopbackServer server([](const HttpRequest&) { return reply(200, "{\"id\": 1, \"key\": 2}"); });
  const std::string base = "http://" + server.host();
  struct Case {
    std::string url;
    std::string claim;
    bool opened;
  };
  const std::vector<Case> cases = {
      {base + "/v4/cpu/7", base + "/v4/cpu/7/claim?key=9", true},
      {base + "/v4/cpu/7", "", true},
      {"http://evil.example/v4/cpu/7", "", false},
      {"https://" + server.host() + "/v4/cpu/7", "", false},  // not the server's scheme
      {"http://user@" + server.host() + "/v4/cpu/7", "", false},
      {"javascript:alert(1)", "", false},
      {"<script>alert(1)</script>", "", false},
  };
  for (const Case& c : cases) {
    RefPtr<quillmark::Document> engine = genuineCPUDocument();
    attachBrowserRecord(engine.get(), c.url, c.claim);
    Window window(engine, &server);
    ASSERT_TRUE(window.view()->quillmarkUploadButton()->isEnabled()) << c.url;
    window.view()->quillmarkUploadButton()->click();
    EXPECT_EQ(window.view()->uploadSheet(), nullptr) << c.url;
    if (c.opened) {
      ASSERT_EQ(window.recorder.opened->size(), 1) << c.url;
      EXPECT_EQ(window.recorder.opened->first().toString().toStdString(),
                c.claim.empty() ? c.url : c.claim);
      EXPECT_TRUE(window.alerts->empty());
    } else {
      EXPECT_TRUE(window.recorder.opened->isEmpty()) << c.url;
      EXPECT_EQ(window.alerts->size(), 1u) << c.url;
    }
  }
  EXPECT_EQ(server.request_count(), 0u);
}

TEST(QMBenchmarkResultsWindowTest, PageLinksLeadOnlyToTheResultBrowser) {
  LoopbackServer server([](const HttpRequest&) { return reply(200, "{}"); });
  Window window(genuineCPUDocument(), &server);
  QMContentWebPage* page = window.view()->htmlContentViewController(0)->page();
  const QUrl browser(
      QStringLiteral("http://%1/v4/cpu/1").arg(QString::fromStdString(server.host())));
  EXPECT_FALSE(page->openOutside(QUrl("https://example.org/")));
  EXPECT_FALSE(page->openOutside(QUrl("mailto:someone@example.org")));
  EXPECT_TRUE(window.recorder.opened->isEmpty());
  EXPECT_TRUE(page->openOutside(browser));
  ASSERT_EQ(window.recorder.opened->size(), 1);
  EXPECT_EQ(window.recorder.opened->first(), browser);
}

TEST(QMBenchmarkResultsWindowTest, UploadOpensTheClaimPageAndASecondClickOpensItAgain) {
  LoopbackServer server([](const HttpRequest&) { return reply(200, "{\"id\": 7, \"key\": 9}"); });
  Window window(genuineCPUDocument(), &server);
  window.view()->quillmarkUploadButton()->click();
  ASSERT_NE(window.view()->uploadSheet(), nullptr);
  EXPECT_EQ(window.view()->uploadSheet()->titleLabel()->text(),
            "Uploading results to the Quillmark Result Browser");
  EXPECT_FALSE(window.view()->quillmarkUploadButton()->isEnabled());
  ASSERT_TRUE(waitUntil([&] { return !window.recorder.opened->isEmpty(); }));
  const QUrl claim(
      QStringLiteral("http://%1/v4/cpu/7/claim?key=9").arg(QString::fromStdString(server.host())));
  EXPECT_EQ(window.recorder.opened->first(), claim);
  EXPECT_TRUE(window.alerts->empty());
  ASSERT_TRUE(waitUntil([&] { return window.view()->uploadSheet() == nullptr; }));
  EXPECT_TRUE(window.document->isGenuine());
  EXPECT_TRUE(window.view()->quillmarkUploadButton()->isEnabled());
  ASSERT_EQ(server.request_count(), 1u);
  EXPECT_NE(server.requests()[0].body.find("name=\"hash\""), std::string::npos);

  window.view()->quillmarkUploadButton()->click();
  ASSERT_EQ(window.recorder.opened->size(), 2);
  EXPECT_EQ(window.recorder.opened->at(1), claim);
  EXPECT_EQ(server.request_count(), 1u);
}

TEST(QMBenchmarkResultsWindowTest, AFailedUploadShowsTheErrorAndOpensNothing) {
  LoopbackServer server([](const HttpRequest&) { return reply(500, "broken"); });
  Window window(genuineCPUDocument(), &server);
  window.view()->quillmarkUploadButton()->click();
  ASSERT_TRUE(waitUntil([&] { return !window.alerts->empty(); }));
  ASSERT_EQ(window.alerts->size(), 1u);
  EXPECT_EQ(window.alerts->at(0).title, "The result could not be uploaded.");
  EXPECT_FALSE(window.alerts->at(0).text.isEmpty());
  EXPECT_TRUE(window.recorder.opened->isEmpty());
  ASSERT_TRUE(waitUntil([&] { return window.view()->uploadSheet() == nullptr; }));
  EXPECT_EQ(window.document->benchmarkDocument()->browser(), nullptr);
  // The user can try again.
  EXPECT_TRUE(window.view()->quillmarkUploadButton()->isEnabled());
}

// What a user sees when the result browser misbehaves: a sentence that says
// what happened, and what the server or the network said beneath it.
TEST(QMBenchmarkResultsWindowTest, AFailedUploadSaysWhatHappenedWithTheDetailBeneath) {
  HttpReply silent;
  silent.hang = true;
  HttpReply unanswered;
  unanswered.close_unanswered = true;
  HttpReply redirect = reply(302, "{\"id\": 7, \"key\": 9}");
  redirect.headers.push_back({"Location", "http://elsewhere.example/"});
  struct Case {
    const char* name;
    HttpReply answer;
    long timeoutMs;
    quillmark::UploadFailure failure;
    const char* detailPart;  // in the detail, never in the sentence
  };
  const std::vector<Case> cases = {
      {"server error", reply(500, "broken"), 20000, quillmark::UploadFailure::kRefused, "500"},
      {"redirect with a result", redirect, 20000, quillmark::UploadFailure::kRefused, "302"},
      {"a page instead of JSON", reply(200, "<html>Welcome</html>"), 20000,
       quillmark::UploadFailure::kBadReply, "json_loads()"},
      {"never answers", silent, 300, quillmark::UploadFailure::kTimedOut, "timed out"},
      {"takes the request and hangs up", unanswered, 20000, quillmark::UploadFailure::kClosed,
       "The server closed the connection without an answer."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HttpReply answer = c.answer;
    LoopbackServer server([answer](const HttpRequest&) { return answer; });
    Window window(genuineCPUDocument(), &server);
    quillmark::Browser browser(server.host(), false);
    browser.timeout_ms = c.timeoutMs;
    window.view()->setResultBrowser(browser);
    window.view()->quillmarkUploadButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !window.alerts->empty(); }));
    const Alert& alert = window.alerts->at(0);
    EXPECT_EQ(alert.title, "The result could not be uploaded.");
    EXPECT_EQ(alert.text, QMBenchmarkResultsViewController::uploadFailureText(c.failure));
    EXPECT_FALSE(alert.text.contains(c.detailPart)) << alert.text.toStdString();
    EXPECT_TRUE(alert.detail.contains(c.detailPart)) << alert.detail.toStdString();
    EXPECT_TRUE(window.recorder.opened->isEmpty());
    EXPECT_EQ(window.document->benchmarkDocument()->browser(), nullptr);
    EXPECT_FALSE(window.document->isModified());
    ASSERT_TRUE(waitUntil([&] { return window.view()->uploadSheet() == nullptr; }));
    EXPECT_TRUE(window.view()->quillmarkUploadButton()->isEnabled());
  }
  // Each kind has words of its own.
  QStringList texts;
  for (const Case& c : cases) {
    texts << QMBenchmarkResultsViewController::uploadFailureText(c.failure);
  }
  texts << QMBenchmarkResultsViewController::uploadFailureText(
      quillmark::UploadFailure::kUnreachable);
  texts.removeDuplicates();
  EXPECT_EQ(texts.size(), 5);
  // Only a server nobody reached sends the user to their connection.
  EXPECT_FALSE(
      QMBenchmarkResultsViewController::uploadFailureText(quillmark::UploadFailure::kClosed)
          .contains("internet"));
}

TEST(QMBenchmarkResultsWindowTest, CancelStopsTheUploadAndHandsTheResultBackAtOnce) {
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "Cancel button");
    LoopbackServer server([](const HttpRequest&) { return reply(200, "{\"id\": 3, \"key\": 4}"); });
    server.hold_replies();
    QTemporaryDir dir;
    Window window(genuineCPUDocument(), &server);
    const std::string before = window.document->benchmarkDocument()->json();
    window.view()->quillmarkUploadButton()->click();
    ASSERT_TRUE(server.wait_for_in_flight(1));
    QMBenchmarkUploadProgressViewController* sheet = window.view()->uploadSheet();
    ASSERT_NE(sheet, nullptr);
    if (escape) {
      // Wherever the focus is in the window (here: the result's page).
      QWidget* top = window.controller->window();
      top->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(top));
      QWidget* page = window.view()->currentHTMLContentViewController();
      page->setFocus();
      QTest::keyClick(page, Qt::Key_Escape);
    } else {
      sheet->cancelButton()->click();
    }
    EXPECT_TRUE(sheet->isDismissing());
    // The result is the user's again straight away, as it was.
    EXPECT_FALSE(window.document->isBusy());
    EXPECT_TRUE(window.view()->quillmarkUploadButton()->isEnabled());
    EXPECT_TRUE(window.controller->saveDocumentToPath(dir.filePath("during.qk4")));
    EXPECT_EQ(window.document->benchmarkDocument()->browser(), nullptr);
    // The request is gone: a reply released now reaches nobody.
    server.release_all_replies();
    window.registry.uploadService()->operation_queue().wait_until_all_operations_are_finished();
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(waitUntil([&] { return window.view()->uploadSheet() == nullptr; }));
    EXPECT_TRUE(window.alerts->empty());
    EXPECT_TRUE(window.recorder.opened->isEmpty());
    EXPECT_EQ(window.document->benchmarkDocument()->browser(), nullptr);
    EXPECT_FALSE(window.document->isModified());
    EXPECT_EQ(window.document->benchmarkDocument()->json(), before);
    // A new upload works.
    window.view()->quillmarkUploadButton()->click();
    ASSERT_TRUE(server.wait_for_requests(2));
    ASSERT_TRUE(waitUntil([&] { return !window.recorder.opened->isEmpty(); }));
    EXPECT_TRUE(window.document->isModified());
  }
}

TEST(QMBenchmarkResultsWindowTest, ClosingTheWindowCancelsItsUpload) {
  HttpReply silent;
  silent.hang = true;
  LoopbackServer server([&](const HttpRequest&) { return silent; });
  auto window = std::make_unique<Window>(genuineCPUDocument(), &server);
  quillmark::Browser browser(server.host(), false);
  browser.timeout_ms = 90000;  // far beyond the deadline below
  window->view()->setResultBrowser(browser);
  std::weak_ptr<QMBenchmarkDocument> weak = window->document;
  window->view()->quillmarkUploadButton()->click();
  ASSERT_TRUE(server.wait_for_in_flight(1));
  OpenerRecorder recorder = window->recorder;
  std::shared_ptr<std::vector<Alert>> alerts = window->alerts;
  EXPECT_TRUE(window->controller->window()->close());
  window->controller.reset();
  window->document.reset();
  // The request stops although the server never answers, and lets the result go.
  ASSERT_TRUE(waitUntil([&] { return weak.expired(); }, 15000));
  window.reset();
  EXPECT_TRUE(recorder.opened->isEmpty());
  EXPECT_TRUE(alerts->empty());
}

// Three uploads take the queue's three places; cancelling a fourth that waits
// for one must hand its result back too.
TEST(QMBenchmarkResultsWindowTest, CancellingAQueuedUploadReleasesItsWindow) {
  LoopbackServer server([](const HttpRequest&) { return reply(200, "{\"id\": 3, \"key\": 4}"); });
  server.hold_replies();
  QMServiceRegistry registry;
  std::vector<std::unique_ptr<QMBenchmarkResultsWindowController>> windows;
  std::vector<QMBenchmarkDocumentPtr> documents;
  for (int i = 0; i < 4; ++i) {
    documents.push_back(QMBenchmarkDocument::create(genuineCPUDocument()));
    windows.push_back(
        std::make_unique<QMBenchmarkResultsWindowController>(&registry, documents.back()));
    QMBenchmarkResultsViewController* view = windows.back()->viewController();
    view->setResultBrowser(quillmark::Browser(server.host(), false));
    view->setURLOpener([](const QUrl&) { return true; });
    view->setAlertHandler([](const QString&, const QString&, const QString&) {});
    windows.back()->setMessageHandler([](const QString&) {});
    view->quillmarkUploadButton()->click();
  }
  ASSERT_TRUE(server.wait_for_in_flight(3));
  EXPECT_EQ(registry.uploadService()->operation_queue().pending_count(), 1u);
  windows[3]->viewController()->uploadSheet()->cancelButton()->click();
  EXPECT_FALSE(documents[3]->isBusy());
  EXPECT_TRUE(windows[3]->viewController()->quillmarkUploadButton()->isEnabled());
  server.release_all_replies();
  registry.uploadService()->operation_queue().wait_until_all_operations_are_finished();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(server.request_count(), 3u);
  EXPECT_FALSE(documents[3]->isBusy());
  EXPECT_EQ(documents[3]->benchmarkDocument()->browser(), nullptr);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(waitUntil([&] { return !documents[i]->isBusy(); }));
    EXPECT_NE(documents[i]->benchmarkDocument()->browser(), nullptr);
  }
  windows.clear();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Closing the window of a result that is not saved as it stands asks first;
// a saved, unchanged one closes without a word.
TEST(QMBenchmarkResultsWindowTest, ClosingAnUnsavedResultAsksSaveDontSaveOrCancel) {
  using Answer = QMBenchmarkResultsWindowController::SaveAnswer;
  struct Case {
    const char* name;
    bool uploaded;  // an upload gave the result its record (else: a new run's)
    Answer answer;
    bool closes;
    bool saved;
  };
  const std::vector<Case> cases = {
      {"new, Save", false, Answer::kSave, true, true},
      {"new, Don't Save", false, Answer::kDontSave, true, false},
      {"new, Cancel", false, Answer::kCancel, false, false},
      {"uploaded, Save", true, Answer::kSave, true, true},
      {"uploaded, Don't Save", true, Answer::kDontSave, true, false},
      {"uploaded, Cancel", true, Answer::kCancel, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackServer server([](const HttpRequest&) { return reply(200, "{\"id\": 7, \"key\": 9}"); });
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.qk4");
    Window window(genuineCPUDocument(), &server);
    if (c.uploaded) {
      // Opened from a file, then uploaded.
      ASSERT_TRUE(window.controller->saveDocumentToPath(dir.filePath("opened.qk4")));
      EXPECT_FALSE(window.document->isModified());
      window.view()->quillmarkUploadButton()->click();
      ASSERT_TRUE(waitUntil([&] { return !window.recorder.opened->isEmpty(); }));
      ASSERT_TRUE(waitUntil([&] { return !window.document->isBusy(); }));
    } else {
      window.document->setModified(true);  // as the application marks a run's result
    }
    EXPECT_TRUE(window.document->isModified());
    QStringList questions;
    window.controller->setSaveQuestion([&](const QString& text, const QString& informative) {
      questions << text << informative;
      return c.answer;
    });
    window.controller->setSavePathChooser(
        [&](const QString&, const QString&, const QString&) { return path; });
    const QString savedTo = window.document->filePath();
    const QString name = window.document->displayName();

    EXPECT_EQ(window.controller->window()->close(), c.closes);
    ASSERT_EQ(questions.size(), 2);
    EXPECT_TRUE(questions[0].contains(name));
    EXPECT_TRUE(questions[1].contains(c.uploaded ? "claim address" : "result is lost"))
        << questions[1].toStdString();
    EXPECT_EQ(window.controller->window()->isVisible(), !c.closes);
    EXPECT_EQ(window.document->isModified(), !c.saved);
    const QString written = c.uploaded ? savedTo : path;
    if (c.saved) {
      QFile file(written);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      // The upload record is in the file exactly when there was one.
      EXPECT_EQ(file.readAll().contains("\"browser\""), c.uploaded);
    } else if (!c.uploaded) {
      EXPECT_FALSE(QFile::exists(path));
    }
  }
  // Nothing to lose: no question.
  Window saved(genuineCPUDocument());
  bool asked = false;
  saved.controller->setSaveQuestion([&](const QString&, const QString&) {
    asked = true;
    return Answer::kCancel;
  });
  EXPECT_TRUE(saved.controller->window()->close());
  EXPECT_FALSE(asked);
}

TEST(QMBenchmarkResultsWindowTest, PrintsTheShownPageToPdf) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Window window(genuineCPUDocument());
  QSignalSpy loads(window.view()->currentHTMLContentViewController(),
                   &QMHTMLContentViewController::pageLoaded);
  ASSERT_TRUE(results_testing::waitForLoad(loads));
  const QString path = dir.filePath("result.pdf");
  bool finished = false;
  bool ok = false;
  ASSERT_TRUE(window.controller->printToPdf(path, [&](bool result) {
    finished = true;
    ok = result;
  }));
  ASSERT_TRUE(waitUntil([&] { return finished; }, 30000));
  EXPECT_TRUE(ok);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(5) == "%PDF-");
  EXPECT_GT(file.size(), 1000);
}

// The text of each page of a PDF file; empty when it does not open.
std::vector<std::string> pdfPageTexts(const QString& path) {
  std::vector<std::string> pages;
  std::unique_ptr<poppler::document> pdf(
      poppler::document::load_from_file(QFile::encodeName(path).toStdString()));
  if (!pdf) return pages;
  for (int i = 0; i < pdf->pages(); ++i) {
    std::unique_ptr<poppler::page> page(pdf->create_page(i));
    const poppler::byte_array text = page ? page->text().to_utf8() : poppler::byte_array();
    pages.emplace_back(text.begin(), text.end());
  }
  return pages;
}

// Waits for a print's done(ok); false when it never came.
struct PrintDone {
  std::shared_ptr<std::optional<bool>> result = std::make_shared<std::optional<bool>>();
  std::function<void(bool)> callback() const {
    auto shared = result;
    return [shared](bool ok) { *shared = ok; };
  }
  bool wait() const {
    auto shared = result;
    return waitUntil([shared] { return shared->has_value(); }, 60000);
  }
};

// Print to File from the print dialog and Print to PDF… of the File menu,
// both asked for while another print of the window runs: the second is
// refused with a message and the first writes its file. (They once shared the
// web engine's print machinery, and the print thread wrote to a printer that
// was already destroyed.)
TEST(QMBenchmarkResultsWindowTest, AWindowPrintsOneJobAtATime) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Window window(genuineCPUDocument());
  QSignalSpy loads(window.view()->currentHTMLContentViewController(),
                   &QMHTMLContentViewController::pageLoaded);
  ASSERT_TRUE(results_testing::waitForLoad(loads));

  auto toFile = [&dir](const char* name) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(dir.filePath(name));
    return printer;
  };
  PrintDone first;
  ASSERT_TRUE(window.controller->printOn(toFile("first.pdf"), first.callback()));
  EXPECT_TRUE(window.controller->isPrinting());
  PrintDone second;
  EXPECT_FALSE(window.controller->printToPdf(dir.filePath("second.pdf"), second.callback()));
  EXPECT_FALSE(window.controller->printOn(toFile("third.pdf"), second.callback()));
  ASSERT_EQ(window.alerts->size(), 2u);
  EXPECT_TRUE(window.alerts->at(0).text.contains("already being printed"))
      << window.alerts->at(0).text.toStdString();

  ASSERT_TRUE(first.wait());
  EXPECT_TRUE(first.result->value());
  EXPECT_FALSE(window.controller->isPrinting());
  EXPECT_FALSE(second.result->has_value());
  EXPECT_FALSE(pdfPageTexts(dir.filePath("first.pdf")).empty());
  EXPECT_FALSE(QFile::exists(dir.filePath("second.pdf")));
  EXPECT_FALSE(QFile::exists(dir.filePath("third.pdf")));

  // Once it has ended the next print goes ahead.
  PrintDone next;
  ASSERT_TRUE(window.controller->printToPdf(dir.filePath("next.pdf"), next.callback()));
  ASSERT_TRUE(next.wait());
  EXPECT_TRUE(next.result->value());
  EXPECT_EQ(window.alerts->size(), 2u);
}

// The print dialog's "Print to File" gives vector pages that carry the page's
// text, not page images, and a section's card is never split across pages.
TEST(QMBenchmarkResultsWindowTest, PrintingToAFileGivesVectorPagesWithWholeCards) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  RefPtr<quillmark::Document> engine = genuineCPUDocument();
  auto* cpu = dynamic_cast<quillmark::BenchmarkDocument*>(engine.get());
  ASSERT_NE(cpu, nullptr);
  Window window(engine);
  QSignalSpy loads(window.view()->currentHTMLContentViewController(),
                   &QMHTMLContentViewController::pageLoaded);
  ASSERT_TRUE(results_testing::waitForLoad(loads));
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(dir.filePath("dialog.pdf"));
  PrintDone done;
  ASSERT_TRUE(window.controller->printOn(std::move(printer), done.callback()));
  ASSERT_TRUE(done.wait());
  ASSERT_TRUE(done.result->value());

  const std::vector<std::string> pages = pdfPageTexts(dir.filePath("dialog.pdf"));
  ASSERT_GE(pages.size(), 2u);  // long enough for a page break to matter
  // Page images at the printer's resolution take megabytes a page.
  EXPECT_LT(QFileInfo(dir.filePath("dialog.pdf")).size(), 1500 * 1000);
  // Each section's card: its heading and its workloads, in order, on one page.
  size_t sectionsFound = 0;
  for (size_t s = 0; s < cpu->section_count(); ++s) {
    quillmark::SectionNode* section = cpu->section(s);
    const std::string heading = section->name();
    bool whole = false;
    for (const std::string& page : pages) {
      size_t at = page.find(heading);
      if (at == std::string::npos) continue;
      whole = true;
      for (size_t w = 0; w < section->workload_count(); ++w) {
        at = page.find(section->workload(w)->name(), at);
        if (at == std::string::npos) {
          whole = false;
          break;
        }
      }
      if (whole) break;
    }
    EXPECT_TRUE(whole) << "the card of " << heading << " is split or missing";
    sectionsFound += whole;
  }
  EXPECT_EQ(sectionsFound, cpu->section_count());
}

}  // namespace
