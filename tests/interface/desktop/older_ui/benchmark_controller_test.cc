// Tests of the older result window: the page and text formats (and the error
// page without a document), the upload to a loopback result browser with its
// sheet, the address opened after it and instead of a second upload, a failed
// upload's alert, a cancelled upload that keeps the window's items off until
// it has really ended, documents that may not be uploaded, the Dropbox link
// offer and a Dropbox upload's error; and the hardened web view it shows its
// pages in.
#include "interface/desktop/older_ui/benchmark_controller.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QWebEngineSettings>
#include <memory>
#include <string>
#include <vector>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "interface/desktop/app/string_bridge.h"
#include "interface/desktop/results/hardened_web_view.h"
#include "quillmark/document/benchmark_document.h"
#include "quillmark/upload/loopback_server.h"

namespace {

using quillmark::testing::HttpReply;
using quillmark::testing::HttpRequest;
using quillmark::testing::LoopbackServer;

// Creates a CPU benchmark document through the type factory and checks its type by a dynamic_cast.
// EXPECT is used instead of ASSERT because gtest's ASSERT macros only work in functions returning
// void.
QMBenchmarkDocumentRef freshDocument() {
  auto* document = dynamic_cast<quillmark::BenchmarkDocument*>(
      quillmark::Document::create_by_type(quillmark::kDocumentTypeCPUBenchmark));
  EXPECT_NE(document, nullptr);
  // Only the call's effect matters; the returned JSON text is dropped.
  document->json();  // signs it
  return qmAdoptBenchmarkDocument(document);
}

// Builds a reply with just a status and a body, every other field left at its default.
HttpReply reply(int status, const std::string& body) {
  HttpReply r;
  r.status = status;
  r.body = body;
  return r;
}

class BenchmarkControllerTest : public ::testing::Test {
 protected:
  // Each call replaces any earlier controller. The URL opener is swapped for one that records
  // addresses, so no browser is launched and tests can compare what would have been opened.
  void open(QMBenchmarkDocumentRef document) {
    controller_ = std::make_unique<QMBenchmarkController>(std::move(document));
    controller_->setURLOpener([this](const QUrl& url) { opened_.push_back(url); });
    controller_->show();
  }
  // Destroys the controller before the members go: opened_ is declared after controller_, so it
  // would otherwise be destroyed first while the opener still captures it.
  void TearDown() override { controller_.reset(); }

  std::unique_ptr<QMBenchmarkController> controller_;
  std::vector<QUrl> opened_;
};

// Default format first, then plain text. The two format items check exclusively, and loadedHTML()
// holds exactly what was generated for the current format.
TEST_F(BenchmarkControllerTest, ShowsThePageOrTheTextAndTheErrorPageWithoutADocument) {
  QMBenchmarkDocumentRef document = freshDocument();
  open(document);
  EXPECT_TRUE(controller_->formatDefaultMenuItem()->isChecked());
  EXPECT_EQ(controller_->loadedHTML(),
            qmFromStdString(document->html(quillmark::kHTMLTypeDesktop)));
  controller_->formatPlainTextMenuItem()->trigger();
  EXPECT_FALSE(controller_->formatDefaultMenuItem()->isChecked());
  EXPECT_TRUE(controller_->formatPlainTextMenuItem()->isChecked());
  const QString text = qmFromStdString(document->text(true, true));
  EXPECT_EQ(controller_->loadedHTML(), text);
  // A sender that is no format item changes nothing.
  QAction stranger;
  controller_->handleChangeDisplayFormat(&stranger);
  controller_->handleChangeDisplayFormat(nullptr);
  EXPECT_TRUE(controller_->formatPlainTextMenuItem()->isChecked());
  EXPECT_EQ(controller_->loadedHTML(), text);

  // With no document, the window shows the error page from the assets whichever format is chosen,
  // and uploading is off.
  open(nullptr);
  AssetManager::instance();
  const QString errorPage =
      QString::fromUtf8(AssetManager::find_file("html/document-error.html")->string());
  EXPECT_EQ(controller_->loadedHTML(), errorPage);
  controller_->formatPlainTextMenuItem()->trigger();
  EXPECT_EQ(controller_->loadedHTML(), errorPage);
  EXPECT_FALSE(controller_->uploadToolbarItem()->isEnabled());
}

TEST_F(BenchmarkControllerTest, UploadsOnceAndThenOpensTheResultAgain) {
  // The loopback server answers every request with status 200 and a JSON body carrying an id and a
  // key.
  LoopbackServer server([](const HttpRequest&) { return reply(200, "{\"id\": 12, \"key\": 34}"); });
  QMBenchmarkDocumentRef document = freshDocument();
  open(document);
  controller_->setBrowser(quillmark::Browser(server.host(), false));
  // The upload queue has a fixed name and runs at most 5 operations at once.
  EXPECT_EQ(controller_->uploadOperationQueue()->name(), "Benchmark Results Upload Queue");
  EXPECT_EQ(controller_->uploadOperationQueue()->max_concurrent(), 5);
  ASSERT_TRUE(controller_->uploadToolbarItem()->isEnabled());

  // Triggering shows the sheet at once. Its disappearance, awaited for up to 30 seconds, marks the
  // upload's end.
  controller_->uploadToolbarItem()->trigger();
  EXPECT_TRUE(controller_->uploadSheet()->isVisible());
  QTRY_VERIFY_WITH_TIMEOUT(!controller_->uploadSheet()->isVisible(), 30000);
  // Exactly one address is opened: the upload URL the document now holds for its browser, pointing
  // at the loopback host.
  ASSERT_EQ(opened_.size(), 1u);
  ASSERT_NE(document->browser(), nullptr);
  EXPECT_EQ(opened_[0], QUrl(qmFromStdString(document->browser()->upload_url())));
  EXPECT_TRUE(opened_[0].toString().startsWith("http://" + qmFromStdString(server.host())));
  EXPECT_TRUE(document->genuine());
  EXPECT_EQ(controller_->currentAlert(), nullptr);

  // Once the item is enabled again, a second trigger shows no sheet and reopens the same address.
  // The server still counts only the first request.
  QTRY_VERIFY(controller_->uploadToolbarItem()->isEnabled());
  controller_->uploadToolbarItem()->trigger();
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
  // The failure shows an alert titled with the localized failure string and a non-empty
  // explanation. The document gains no browser and nothing is opened.
  QTRY_VERIFY_WITH_TIMEOUT(controller_->currentAlert() != nullptr, 30000);
  EXPECT_EQ(controller_->currentAlert()->text(),
            QMStringBridge::stringForKey("upload_failure_title"));
  EXPECT_FALSE(controller_->currentAlert()->informativeText().isEmpty());
  EXPECT_FALSE(controller_->uploadSheet()->isVisible());
  EXPECT_EQ(document->browser(), nullptr);
  EXPECT_TRUE(opened_.empty());
}

TEST_F(BenchmarkControllerTest, ACancelledUploadKeepsTheItemsOffUntilItHasEnded) {
  LoopbackServer server([](const HttpRequest&) { return reply(200, "{\"id\": 1, \"key\": 2}"); });
  // Replies are held back, so the upload stays running until they are released.
  server.hold_replies();
  QMBenchmarkDocumentRef document = freshDocument();
  open(document);
  controller_->setBrowser(quillmark::Browser(server.host(), false));
  controller_->handleUpload();
  // Waiting for one request in flight makes sure the cancel below hits a running upload and not
  // one that has not started.
  ASSERT_TRUE(server.wait_for_in_flight(1));
  QTest::mouseClick(controller_->uploadSheet()->cancelButton(), Qt::LeftButton);
  EXPECT_FALSE(controller_->uploadSheet()->isVisible());
  // The request still runs and works on the document: nothing else may.
  EXPECT_EQ(controller_->uploadsInFlight(), 1);
  EXPECT_FALSE(controller_->uploadToolbarItem()->isEnabled());
  EXPECT_FALSE(controller_->formatToolbarItem()->isEnabled());
  EXPECT_FALSE(controller_->uploadToDropboxToolbarItem()->isEnabled());
  server.release_all_replies();
  // Releasing the replies lets the request end. The format item coming back is the sign that the
  // window is usable again.
  QTRY_VERIFY_WITH_TIMEOUT(controller_->formatToolbarItem()->isEnabled(), 30000);
  EXPECT_EQ(controller_->uploadsInFlight(), 0);
  // No alert and no address for a cancelled upload.
  EXPECT_EQ(controller_->currentAlert(), nullptr);
  EXPECT_TRUE(opened_.empty());
}

TEST_F(BenchmarkControllerTest, ADocumentThatIsNotGenuineIsNotOffered) {
  QMBenchmarkDocumentRef genuine = freshDocument();
  std::string json = genuine->json();
  const std::string checksum = genuine->stored_checksum();
  ASSERT_FALSE(checksum.empty());
  // Overwrites the first occurrence of the stored checksum in the JSON with as many '0'
  // characters. The rebuilt document then no longer matches its own checksum.
  json.replace(json.find(checksum), checksum.size(), std::string(checksum.size(), '0'));
  auto* tampered = dynamic_cast<quillmark::BenchmarkDocument*>(quillmark::Document::create(json));
  ASSERT_NE(tampered, nullptr);
  open(qmAdoptBenchmarkDocument(tampered));
  EXPECT_FALSE(controller_->uploadToolbarItem()->isEnabled());
  // Calling performUpload directly is refused as well: no sheet appears and no upload starts.
  controller_->performUpload();
  EXPECT_FALSE(controller_->uploadSheet()->isVisible());
  EXPECT_EQ(controller_->uploadsInFlight(), 0);
}

// Without a linked session, the Dropbox item asks with an alert instead of uploading.
TEST_F(BenchmarkControllerTest, DropboxWithoutASessionOffersToLink) {
  open(freshDocument());
  controller_->uploadToDropboxToolbarItem()->trigger();
  QMessageBox* offer = controller_->currentAlert();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->text(), QString("Setup Dropbox link?"));
  QTRY_VERIFY(offer->isVisible());
  // Clicks the button labelled "Link to Dropbox", if the alert offers one.
  for (QAbstractButton* button : offer->buttons()) {
    if (button->text() == "Link to Dropbox") button->click();
  }
  QTest::qWait(20);
  // After a short wait the alert is gone or hidden, no Dropbox sheet is showing and no address has
  // been opened.
  EXPECT_TRUE(controller_->currentAlert() == nullptr || !controller_->currentAlert()->isVisible());
  EXPECT_FALSE(controller_->uploadDropboxSheet()->isVisible());
  EXPECT_TRUE(opened_.empty());
}

// A Dropbox upload that fails with a fixed error.
class FailingDropboxUpload : public quillmark::Operation {
 public:
  explicit FailingDropboxUpload(QMBenchmarkController::DropboxCompletion completion)
      : completion_(std::move(completion)) {}
  // Calls the completion at once with an error text, without uploading anything.
  void main() override { completion_("the folder is full"); }

 private:
  // The completion handed in by the controller's factory, called once main() runs.
  QMBenchmarkController::DropboxCompletion completion_;
};

TEST_F(BenchmarkControllerTest, ALinkedDropboxUploadReportsItsError) {
  open(freshDocument());
  // The linked check always answers true, and the factory builds the failing operation and counts
  // how often it is asked.
  controller_->setDropboxLinked([] { return true; });
  int made = 0;
  controller_->setDropboxUploadFactory(
      [&made](QMBenchmarkDocumentRef document, QMBenchmarkController::DropboxCompletion done) {
        EXPECT_NE(document, nullptr);
        ++made;
        return std::make_shared<FailingDropboxUpload>(std::move(done));
      });
  controller_->uploadToDropboxToolbarItem()->trigger();
  // The operation is made synchronously by the trigger, and only once.
  EXPECT_EQ(made, 1);
  QTRY_VERIFY_WITH_TIMEOUT(controller_->currentAlert() != nullptr, 10000);
  // The alert carries both the fixed Dropbox failure sentence and the operation's own error text.
  EXPECT_TRUE(controller_->currentAlert()->informativeText().contains(
      "Quillmark encountered a problem when trying to upload your results to Dropbox."));
  EXPECT_TRUE(controller_->currentAlert()->informativeText().contains("the folder is full"));
  EXPECT_FALSE(controller_->uploadDropboxSheet()->isVisible());
  EXPECT_TRUE(opened_.empty());
}

TEST(HardenedWebViewTest, OnlyThePageItselfMayLoad) {
  const struct {
    const char* url;
    bool loads;
  } cases[] = {
      {"data:image/png;base64,AAAA", true},
      {"about:blank", true},
      // Not even the application's own files: pages are drawn from result
      // files anybody can write.
      {"file:///usr/share/quillmark/html/style.css", false},
      {"qrc:/icon.png", false},
      {"https://example.test/tracker.gif", false},
      {"http://127.0.0.1:8080/", false},
      {"ftp://example.test/x", false},
      {"ws://example.test/", false},
      {"//example.test/x.js", false},
      {"javascript:alert(1)", false},
  };
  // Only the data: image and about:blank may load; every other scheme and the scheme-relative
  // address are refused. A failing case names its URL.
  for (const auto& c : cases) {
    EXPECT_EQ(qmRequestMayLoad(QUrl(c.url)), c.loads) << c.url;
  }
}

// A page titled title that is one link covering the whole view.
QString linkPage(const QString& title, const QString& href) {
  // %1 and %2 are substituted as given. The link is fixed over the whole viewport, so a click
  // anywhere in the view lands on it, and the title tells which page is loaded.
  return QStringLiteral(
             "<html><head><title>%1</title></head><body style=\"margin:0\">"
             "<a href=\"%2\" style=\"display:block;position:fixed;left:0;top:0;"
             "width:100%;height:100%;background:#cde\">link</a></body></html>")
      .arg(title, href);
}

// The window shows its pages in the application's one hardened view: the
// shared locked-down profile, no scripts, no context menu, no drops, and a
// clicked link leaves only for the web, through the window's opener.
TEST_F(BenchmarkControllerTest, ThePageIsLockedDownAndLinksLeaveOnlyForTheWeb) {
  open(freshDocument());
  QMHardenedWebView* view = controller_->webView();
  QMContentWebPage* page = view->contentPage();
  // The view shows its content page, built on the shared profile, with scripts off and local
  // content kept from both remote and file URLs.
  ASSERT_EQ(view->page(), page);
  EXPECT_EQ(page->profile(), qmContentWebProfile());
  EXPECT_FALSE(page->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled));
  EXPECT_FALSE(
      page->settings()->testAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls));
  EXPECT_FALSE(page->settings()->testAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls));
  EXPECT_TRUE(page->settings()->testAttribute(QWebEngineSettings::PrintElementBackgrounds));
  EXPECT_EQ(view->contextMenuPolicy(), Qt::NoContextMenu);
  EXPECT_FALSE(view->acceptDrops());

  // The result page itself loads, with the resources folder as its base.
  QSignalSpy loads(page, &QWebEnginePage::loadFinished);
  controller_->applyDefaultStylesheet();
  QTRY_VERIFY_WITH_TIMEOUT(!loads.isEmpty() && loads.last().at(0).toBool(), 15000);

  struct Case {
    const char* href;
    bool opened;
  };
  // A relative link resolves to a file in the resources folder.
  const Case cases[] = {{"https://browser.quillmark.example/v4/cpu/1", true},
                        {"document-error.html", false},
                        {"file:///etc/passwd", false},
                        {"smb://server/share", false}};
  for (const Case& c : cases) {
    opened_.clear();
    // The title carries the case's index, taken as the pointer difference from the array's start.
    // Each page's title then differs, and the wait below cannot be met by the previous page.
    const QString title = QStringLiteral("start %1").arg(&c - cases);
    controller_->loadHTML(linkPage(title, QString::fromLatin1(c.href)));
    QTRY_VERIFY_WITH_TIMEOUT(page->title() == title, 15000);
    // Clicks go to the view's focus proxy, the child that receives its input. Its centre lies on
    // the full-view link.
    QWidget* target = view->focusProxy();
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier,
                      QPoint(target->width() / 2, target->height() / 2));
    // Only cases that should open are waited for. The fixed 300 ms wait that follows gives a
    // refused link time to show up wrongly in opened_.
    if (c.opened) {
      QTRY_VERIFY_WITH_TIMEOUT(!opened_.empty(), 10000);
    }
    QTest::qWait(300);
    if (c.opened) {
      ASSERT_EQ(opened_.size(), 1u) << c.href;
      EXPECT_EQ(opened_[0], QUrl(QString::fromLatin1(c.href)));
    } else {
      EXPECT_TRUE(opened_.empty()) << c.href;
    }
    // The view stayed on its page.
    EXPECT_EQ(page->title(), title) << c.href;
    // The page's URL must not end in the link's file name, showing the view did not navigate to
    // the link.
    EXPECT_NE(page->url().fileName(), QUrl(QString::fromLatin1(c.href)).fileName()) << c.href;
  }
}

}  // namespace
