// Tests of the older result window: the page and text formats (and the error
// page without a document), the upload to a loopback result browser with its
// sheet, the address opened after it and instead of a second upload, a failed
// upload's alert, a cancelled upload that keeps the window's items off until
// it has really ended, documents that may not be uploaded, the Dropbox link
// offer and a Dropbox upload's error; and the hardened web view's rules.
#include <gtest/gtest.h>

#include <QTest>
#include <QWebEngineSettings>
#include <memory>
#include <string>
#include <vector>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "interface/desktop/qm_benchmark_controller.h"
#include "interface/desktop/qm_hardened_web_view.h"
#include "interface/desktop/qm_string_bridge.h"
#include "quillmark/document/benchmark_document.h"
#include "quillmark/upload/loopback_server.h"

namespace {

using quillmark::testing::HttpReply;
using quillmark::testing::HttpRequest;
using quillmark::testing::LoopbackServer;

// Creates a CPU benchmark document through the type factory and passes ownership to the ref type.
// json() is called only for its effect, which stores the checksum that the tampering test later
// overwrites.
QMBenchmarkDocumentRef freshDocument() {
  auto* document = dynamic_cast<quillmark::BenchmarkDocument*>(
      quillmark::Document::create_by_type(quillmark::kDocumentTypeCPUBenchmark));
  EXPECT_NE(document, nullptr);
  document->json();  // signs it
  return qmAdoptBenchmarkDocument(document);
}

// Builds the reply that a loopback server handler returns for each request.
HttpReply reply(int status, const std::string& body) {
  HttpReply r;
  r.status = status;
  r.body = body;
  return r;
}

// Fixture that owns the controller. Every address the controller would open in a browser is
// recorded in opened_ instead.
class BenchmarkControllerTest : public ::testing::Test {
 protected:
  // Assigning a new controller destroys the previous one and its window first, so a test can call
  // open twice.
  void open(QMBenchmarkDocumentRef document) {
    controller_ = std::make_unique<QMBenchmarkController>(std::move(document));
    // The opener is installed before show, so no address can reach a real browser.
    controller_->setURLOpener([this](const QUrl& url) { opened_.push_back(url); });
    controller_->show();
  }
  // The controller is destroyed explicitly, before opened_, which its opener lambda writes to.
  void TearDown() override { controller_.reset(); }

  std::unique_ptr<QMBenchmarkController> controller_;
  std::vector<QUrl> opened_;
};

TEST_F(BenchmarkControllerTest, ShowsThePageOrTheTextAndTheErrorPageWithoutADocument) {
  QMBenchmarkDocumentRef document = freshDocument();
  open(document);
  EXPECT_TRUE(controller_->formatDefaultMenuItem()->isChecked());
  EXPECT_EQ(controller_->loadedHTML(),
            qmFromStdString(document->html(quillmark::kHTMLTypeDesktop)));
  // Switching to the text format checks the text item, unchecks the default item and loads the
  // document's text form.
  controller_->formatPlainTextMenuItem()->trigger();
  EXPECT_FALSE(controller_->formatDefaultMenuItem()->isChecked());
  EXPECT_TRUE(controller_->formatPlainTextMenuItem()->isChecked());
  const QString text = qmFromStdString(document->text(true, true));
  EXPECT_EQ(controller_->loadedHTML(), text);
  // A sender that is no format item changes nothing.
  QAction stranger;
  // Neither an unknown action nor a null sender changes the checked item or the loaded content.
  controller_->handleChangeDisplayFormat(&stranger);
  controller_->handleChangeDisplayFormat(nullptr);
  EXPECT_TRUE(controller_->formatPlainTextMenuItem()->isChecked());
  EXPECT_EQ(controller_->loadedHTML(), text);

  // Without a document, the controller loads the error page from the assets whatever format is
  // chosen, and upload stays off.
  open(nullptr);
  // Calls instance() so the asset manager is set up before find_file is used.
  AssetManager::instance();
  const QString errorPage =
      QString::fromUtf8(AssetManager::find_file("html/document-error.html")->string());
  EXPECT_EQ(controller_->loadedHTML(), errorPage);
  controller_->formatPlainTextMenuItem()->trigger();
  EXPECT_EQ(controller_->loadedHTML(), errorPage);
  EXPECT_FALSE(controller_->uploadToolbarItem()->isEnabled());
}

TEST_F(BenchmarkControllerTest, UploadsOnceAndThenOpensTheResultAgain) {
  // Every request is answered with status 200 and a body holding an id and a key, from which the
  // uploaded result's address is taken.
  LoopbackServer server([](const HttpRequest&) { return reply(200, "{\"id\": 12, \"key\": 34}"); });
  QMBenchmarkDocumentRef document = freshDocument();
  open(document);
  controller_->setBrowser(quillmark::Browser(server.host(), false));
  EXPECT_EQ(controller_->uploadOperationQueue()->name(), "Benchmark Results Upload Queue");
  // Uploads go through a named queue that allows up to five concurrent operations.
  EXPECT_EQ(controller_->uploadOperationQueue()->max_concurrent(), 5);
  ASSERT_TRUE(controller_->uploadToolbarItem()->isEnabled());

  controller_->uploadToolbarItem()->trigger();
  // The sheet appears as soon as the upload starts and must hide when it ends. QTRY keeps
  // processing events while it polls, for up to 30 s.
  EXPECT_TRUE(controller_->uploadSheet()->isVisible());
  QTRY_VERIFY_WITH_TIMEOUT(!controller_->uploadSheet()->isVisible(), 30000);
  ASSERT_EQ(opened_.size(), 1u);
  ASSERT_NE(document->browser(), nullptr);
  // The opened address is the document's upload URL, and it points at the loopback host.
  EXPECT_EQ(opened_[0], QUrl(qmFromStdString(document->browser()->upload_url())));
  EXPECT_TRUE(opened_[0].toString().startsWith("http://" + qmFromStdString(server.host())));
  EXPECT_TRUE(document->genuine());
  EXPECT_EQ(controller_->currentAlert(), nullptr);

  // The item becomes enabled again once the upload has finished.
  QTRY_VERIFY(controller_->uploadToolbarItem()->isEnabled());
  controller_->uploadToolbarItem()->trigger();
  // A second trigger opens the stored address again with no sheet and no new request, so the
  // server still counts one request.
  EXPECT_FALSE(controller_->uploadSheet()->isVisible());
  ASSERT_EQ(opened_.size(), 2u);
  EXPECT_EQ(opened_[1], opened_[0]);
  EXPECT_EQ(server.request_count(), 1u);
}

TEST_F(BenchmarkControllerTest, AFailedUploadSaysWhyAndLeavesTheDocumentAlone) {
  // Every request fails with status 500.
  LoopbackServer server([](const HttpRequest&) { return reply(500, "broken"); });
  QMBenchmarkDocumentRef document = freshDocument();
  open(document);
  controller_->setBrowser(quillmark::Browser(server.host(), false));
  controller_->handleUpload();
  // Waits for the alert that the failed upload raises.
  QTRY_VERIFY_WITH_TIMEOUT(controller_->currentAlert() != nullptr, 30000);
  EXPECT_EQ(controller_->currentAlert()->text(),
            QMStringBridge::stringForKey("upload_failure_title"));
  EXPECT_FALSE(controller_->currentAlert()->informativeText().isEmpty());
  EXPECT_FALSE(controller_->uploadSheet()->isVisible());
  // The failure attaches no browser to the document and opens nothing.
  EXPECT_EQ(document->browser(), nullptr);
  EXPECT_TRUE(opened_.empty());
}

TEST_F(BenchmarkControllerTest, ACancelledUploadKeepsTheItemsOffUntilItHasEnded) {
  LoopbackServer server([](const HttpRequest&) { return reply(200, "{\"id\": 1, \"key\": 2}"); });
  // Replies are held back, so the request stays in flight while the test cancels it.
  server.hold_replies();
  QMBenchmarkDocumentRef document = freshDocument();
  open(document);
  controller_->setBrowser(quillmark::Browser(server.host(), false));
  controller_->handleUpload();
  // Waits until the server holds the request, so the cancel happens in the middle of the upload.
  ASSERT_TRUE(server.wait_for_in_flight(1));
  QTest::mouseClick(controller_->uploadSheet()->cancelButton(), Qt::LeftButton);
  EXPECT_FALSE(controller_->uploadSheet()->isVisible());
  // The request still runs and works on the document: nothing else may.
  EXPECT_EQ(controller_->uploadsInFlight(), 1);
  EXPECT_FALSE(controller_->uploadToolbarItem()->isEnabled());
  EXPECT_FALSE(controller_->formatToolbarItem()->isEnabled());
  EXPECT_FALSE(controller_->uploadToDropboxToolbarItem()->isEnabled());
  // Lets the held reply go out; the items come back only once the request has really ended.
  server.release_all_replies();
  QTRY_VERIFY_WITH_TIMEOUT(controller_->formatToolbarItem()->isEnabled(), 30000);
  EXPECT_EQ(controller_->uploadsInFlight(), 0);
  // No alert and no address for a cancelled upload.
  EXPECT_EQ(controller_->currentAlert(), nullptr);
  EXPECT_TRUE(opened_.empty());
}

TEST_F(BenchmarkControllerTest, ADocumentThatIsNotGenuineIsNotOffered) {
  QMBenchmarkDocumentRef genuine = freshDocument();
  // Overwrites the stored checksum inside the JSON, keeping its length, then parses the edited
  // text into a new document.
  std::string json = genuine->json();
  const std::string checksum = genuine->stored_checksum();
  ASSERT_FALSE(checksum.empty());
  json.replace(json.find(checksum), checksum.size(), std::string(checksum.size(), '0'));
  auto* tampered = dynamic_cast<quillmark::BenchmarkDocument*>(quillmark::Document::create(json));
  ASSERT_NE(tampered, nullptr);
  open(qmAdoptBenchmarkDocument(tampered));
  EXPECT_FALSE(controller_->uploadToolbarItem()->isEnabled());
  // Calling performUpload directly is refused as well: no sheet appears and nothing is in flight.
  controller_->performUpload();
  EXPECT_FALSE(controller_->uploadSheet()->isVisible());
  EXPECT_EQ(controller_->uploadsInFlight(), 0);
}

TEST_F(BenchmarkControllerTest, DropboxWithoutASessionOffersToLink) {
  open(freshDocument());
  // With no linked session, the Dropbox item asks whether to set up a link instead of uploading.
  controller_->uploadToDropboxToolbarItem()->trigger();
  QMessageBox* offer = controller_->currentAlert();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->text(), QString("Setup Dropbox link?"));
  QTRY_VERIFY(offer->isVisible());
  // Clicks the link button, then gives events 20 ms to run. Afterwards the offer is gone or
  // hidden, no upload sheet shows and no address is opened.
  for (QAbstractButton* button : offer->buttons()) {
    if (button->text() == "Link to Dropbox") button->click();
  }
  QTest::qWait(20);
  EXPECT_TRUE(controller_->currentAlert() == nullptr || !controller_->currentAlert()->isVisible());
  EXPECT_FALSE(controller_->uploadDropboxSheet()->isVisible());
  EXPECT_TRUE(opened_.empty());
}

// A Dropbox upload that fails with a fixed error.
class FailingDropboxUpload : public quillmark::Operation {
 public:
  // An operation whose main() calls the completion with a fixed error text, so the controller's
  // failure path runs without any network access.
  explicit FailingDropboxUpload(QMBenchmarkController::DropboxCompletion completion)
      : completion_(std::move(completion)) {}
  void main() override { completion_("the folder is full"); }

 private:
  QMBenchmarkController::DropboxCompletion completion_;
};

TEST_F(BenchmarkControllerTest, ALinkedDropboxUploadReportsItsError) {
  open(freshDocument());
  // Reports a linked session, so the upload goes through the factory instead of the link offer.
  controller_->setDropboxLinked([] { return true; });
  int made = 0;
  // The factory must be called once, with the document. It returns the failing operation, which
  // the controller then runs.
  controller_->setDropboxUploadFactory(
      [&made](QMBenchmarkDocumentRef document, QMBenchmarkController::DropboxCompletion done) {
        EXPECT_NE(document, nullptr);
        ++made;
        return std::make_shared<FailingDropboxUpload>(std::move(done));
      });
  controller_->uploadToDropboxToolbarItem()->trigger();
  EXPECT_EQ(made, 1);
  QTRY_VERIFY_WITH_TIMEOUT(controller_->currentAlert() != nullptr, 10000);
  // The alert's informative text holds both the general upload message and the operation's own
  // error text.
  EXPECT_TRUE(controller_->currentAlert()->informativeText().contains(
      "Quillmark encountered a problem when trying to upload your results to Dropbox."));
  EXPECT_TRUE(controller_->currentAlert()->informativeText().contains("the folder is full"));
  EXPECT_FALSE(controller_->uploadDropboxSheet()->isVisible());
  EXPECT_TRUE(opened_.empty());
}

// file, data, qrc and about URLs count as local. Every network scheme, loopback included, and
// scheme-relative URLs do not.
TEST(HardenedWebViewTest, OnlyLocalRequestsGoAhead) {
  const struct {
    const char* url;
    bool local;
  } cases[] = {
      {"file:///usr/share/quillmark/html/style.css", true},
      {"data:image/png;base64,AAAA", true},
      {"qrc:/icon.png", true},
      {"about:blank", true},
      {"https://example.test/tracker.gif", false},
      {"http://127.0.0.1:8080/", false},
      {"ftp://example.test/x", false},
      {"ws://example.test/", false},
      {"//example.test/x.js", false},
  };
  for (const auto& c : cases) {
    // The URL is streamed so that a failing row names itself.
    EXPECT_EQ(QMLocalOnlyRequestInterceptor::isLocal(QUrl(c.url)), c.local) << c.url;
  }
}

// Reaches the page's navigation decision as the engine would.
class ExposedPage : public QMHardenedWebPage {
 public:
  using QMHardenedWebPage::acceptNavigationRequest;
  using QMHardenedWebPage::createWindow;
};

TEST(HardenedWebViewTest, LinksGoToTheOpenerAndScriptsAreOff) {
  ExposedPage page;
  std::vector<QUrl> opened;
  page.setLinkOpener([&opened](const QUrl& url) { opened.push_back(url); });
  // Scripts are off, element backgrounds print, and local content may not reach remote addresses.
  EXPECT_FALSE(page.settings()->testAttribute(QWebEngineSettings::JavascriptEnabled));
  EXPECT_TRUE(page.settings()->testAttribute(QWebEngineSettings::PrintElementBackgrounds));
  EXPECT_FALSE(page.settings()->testAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls));

  const QUrl link("https://browser.quillmark.example/v4/cpu/1");
  // A clicked link is refused in the page and handed to the opener. A form submission is refused
  // and not opened. A typed data URL is allowed to load.
  EXPECT_FALSE(page.acceptNavigationRequest(link, QWebEnginePage::NavigationTypeLinkClicked, true));
  EXPECT_FALSE(page.acceptNavigationRequest(QUrl("https://example.test/form"),
                                            QWebEnginePage::NavigationTypeFormSubmitted, true));
  EXPECT_TRUE(page.acceptNavigationRequest(QUrl("data:text/html,<p>x</p>"),
                                           QWebEnginePage::NavigationTypeTyped, true));
  // Only the clicked link reached the opener.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], link);

  // A link aimed at a new window also lands in the opener, nowhere else.
  auto* window = qobject_cast<QMLinkCatcherPage*>(page.createWindow(QWebEnginePage::WebBrowserTab));
  ASSERT_NE(window, nullptr);
  // Its navigation is refused and the URL goes to the same opener.
  EXPECT_FALSE(window->acceptNavigationRequest(QUrl("https://example.test/new"),
                                               QWebEnginePage::NavigationTypeLinkClicked, true));
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1], QUrl("https://example.test/new"));
}

}  // namespace
