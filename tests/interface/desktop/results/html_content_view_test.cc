// The web-page views: providers, and a view that keeps every page in place. A
// click on a link reaches the URL opener once and leaves the page as it was;
// a page can fetch nothing and run nothing, whatever a result file puts in it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <memory>
#include <stdexcept>
#include <string>

#include "base/gadget/system_metric.h"
#include "interface/desktop/results/benchmark_document.h"
#include "interface/desktop/results/html_content_view_controller.h"
#include "interface/desktop/results/results_documents.h"
#include "quillmark/document/benchmark_document.h"
#include "quillmark/document/page_documents.h"
#include "quillmark/upload/loopback_server.h"

namespace {

using quillmark::testing::HttpReply;
using quillmark::testing::HttpRequest;
using quillmark::testing::LoopbackServer;
using results_testing::OpenerRecorder;
using results_testing::waitForLoad;
using results_testing::waitUntil;

// A page that is one link covering the whole view.
QString linkPage(const QString& href, const QString& target = QString()) {
  // The target attribute is left out entirely when none is given, so a plain link page carries no
  // target; with "_blank" the link asks for a new window, which
  // ALinkForANewWindowOpensOutsideAndNoWindow depends on.
  const QString targetAttribute =
      target.isEmpty() ? QString() : QStringLiteral(" target=\"%1\"").arg(target);
  // The link is fixed over the whole page, so a click anywhere in the view lands on it. The title
  // "start" is what the tests check to see that the page was neither replaced nor changed by a
  // script.
  return QStringLiteral(
             "<html><head><title>start</title></head><body style=\"margin:0\">"
             "<a href=\"%1\"%2 style=\"display:block;position:fixed;left:0;top:0;"
             "width:100%;height:100%;background:#cde\">link</a></body></html>")
      .arg(href, targetAttribute);
}

// A content view shown at 400 by 300, holding the given HTML through a string holder and sending
// links to a recorder. The spy on pageLoaded is made before show(), so a load started by showing
// is not missed.
struct ShownView {
  std::unique_ptr<QMHTMLContentViewController> view =
      std::make_unique<QMHTMLContentViewController>();
  OpenerRecorder recorder;
  std::unique_ptr<QSignalSpy> loads;

  explicit ShownView(const QString& html) {
    view->resize(400, 300);
    view->setURLOpener(recorder.opener());
    view->setHTMLProvider(std::make_unique<QMHTMLStringHolder>(html));
    loads = std::make_unique<QSignalSpy>(view.get(), &QMHTMLContentViewController::pageLoaded);
    view->show();
  }

  void click() {
    // The mouse event goes to the web view's focus proxy, the widget that takes the view's input,
    // rather than to the view itself. (200, 150) is the centre of the 400 by 300 view, well inside
    // the full-page link.
    QWidget* target = view->webView()->focusProxy();
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
  }
};

// The renderer caches its page. cachedHTMLString stays null until the first HTMLString call, then
// equals the rendered page, and a second call gives the same text.
TEST(QMHTMLProviderTest, HolderAndRendererGiveTheirPage) {
  QMHTMLStringHolder holder(QStringLiteral("<p>a page</p>"));
  EXPECT_EQ(holder.HTMLString(), "<p>a page</p>");
  // An empty but non-null QString is accepted here. Only a null QString trips the parameter check
  // tested below.
  QMHTMLStringHolder blank(QStringLiteral(""));
  EXPECT_EQ(blank.HTMLString(), "");

  QMMustacheHTMLRenderer renderer(QStringLiteral("html/document-error.html"));
  EXPECT_TRUE(renderer.cachedHTMLString().isNull());
  const QString page = renderer.HTMLString();
  EXPECT_FALSE(page.isEmpty());
  EXPECT_EQ(renderer.cachedHTMLString(), page);
  EXPECT_EQ(renderer.HTMLString(), page);

  // A missing template raises the archive's exception and is not cached.
  QMMustacheHTMLRenderer missing(QStringLiteral("html/no-such-page.html.mustache"));
  EXPECT_ANY_THROW(missing.HTMLString());
  EXPECT_TRUE(missing.cachedHTMLString().isNull());
}

TEST(QMHTMLProviderTest, ProvidersWithoutTheirStringOrPathStopTheProgram) {
  // The threadsafe style runs the test binary again for each death check instead of forking the
  // running process. gtest advises this once a process may have started threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(QMHTMLStringHolder{QString()}, "Invalid parameter not satisfying: HTMLString");
  EXPECT_DEATH(QMMustacheHTMLRenderer{QString()}, "Invalid parameter not satisfying: path");
}

// Each case checks two separate answers, and the table shows they are not opposites. javascript:,
// smb:, ftp: and an https: URL without a host are neither local nor allowed out, while file:
// counts as local yet may not go outside.
TEST(QMHTMLContentViewTest, OnlyWebAndMailAddressesMayLeave) {
  struct Case {
    const char* url;
    bool local;
    bool outside;
  };
  const Case cases[] = {
      {"https://browser.quillmark.example/v4/cpu/1", false, true},
      {"http://example.org/", false, true},
      {"mailto:someone@example.org", false, true},
      {"about:blank", true, false},
      {"data:text/html,hi", true, false},
      {"file:///etc/passwd", true, false},
      {"javascript:alert(1)", false, false},
      {"smb://server/share", false, false},
      {"ftp://example.org/", false, false},
      {"x-quillmark:open", false, false},
      {"https://", false, false},
      {"mailto:", false, false},
  };
  for (const Case& c : cases) {
    const QUrl url(QString::fromLatin1(c.url));
    EXPECT_EQ(qmURLIsLocal(url), c.local) << c.url;
    EXPECT_EQ(qmURLMayBeOpenedOutside(url), c.outside) << c.url;
  }
}

// Scripts and plugins are off, and a local page may not reach file or remote URLs. The context
// menu and drops are off as well. The hostile-page tests below rest on these settings.
TEST(QMHTMLContentViewTest, ViewIsLockedDown) {
  QMHTMLContentViewController view;
  EXPECT_EQ(view.webView()->contextMenuPolicy(), Qt::NoContextMenu);
  EXPECT_FALSE(view.webView()->acceptDrops());
  QWebEngineSettings* settings = view.page()->settings();
  EXPECT_FALSE(settings->testAttribute(QWebEngineSettings::JavascriptEnabled));
  EXPECT_FALSE(settings->testAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls));
  EXPECT_FALSE(settings->testAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls));
  EXPECT_FALSE(settings->testAttribute(QWebEngineSettings::PluginsEnabled));
}

// waitUntil returns once the first URL arrives. The 300 ms pause then gives a second delivery time
// to show up before the count is checked to be exactly one. The unchanged URL and title show the
// page did not navigate.
TEST(QMHTMLContentViewTest, ALinkClickGoesToTheOpenerOnceAndThePageStays) {
  ShownView shown(linkPage("https://browser.quillmark.example/v4/cpu/42"));
  ASSERT_TRUE(waitForLoad(*shown.loads));
  const QUrl page = shown.view->page()->url();
  shown.click();
  ASSERT_TRUE(waitUntil([&] { return !shown.recorder.opened->isEmpty(); }));
  QTest::qWait(300);
  EXPECT_EQ(shown.recorder.opened->size(), 1);
  EXPECT_EQ(shown.recorder.opened->first(), QUrl("https://browser.quillmark.example/v4/cpu/42"));
  EXPECT_EQ(shown.view->page()->url(), page);
  EXPECT_EQ(shown.view->page()->title(), "start");
}

// Counting top-level widgets before and after the click shows that a target="_blank" link opened
// no new window in the application, while its URL still reached the opener once.
TEST(QMHTMLContentViewTest, ALinkForANewWindowOpensOutsideAndNoWindow) {
  ShownView shown(linkPage("https://example.org/elsewhere", "_blank"));
  ASSERT_TRUE(waitForLoad(*shown.loads));
  const int before = QApplication::topLevelWidgets().size();
  shown.click();
  ASSERT_TRUE(waitUntil([&] { return !shown.recorder.opened->isEmpty(); }));
  QTest::qWait(300);
  EXPECT_EQ(shown.recorder.opened->first(), QUrl("https://example.org/elsewhere"));
  EXPECT_EQ(shown.recorder.opened->size(), 1);
  EXPECT_EQ(QApplication::topLevelWidgets().size(), before);
  EXPECT_EQ(shown.view->page()->title(), "start");
}

// None of these links may leave, so there is no opener call to wait for. A fixed 800 ms pause
// gives the click time to act before checking that nothing happened.
TEST(QMHTMLContentViewTest, LinksToOtherSchemesGoNowhere) {
  for (const char* href :
       {"javascript:document.title='ran'", "smb://server/share", "file:///etc/passwd"}) {
    ShownView shown(linkPage(QString::fromLatin1(href)));
    ASSERT_TRUE(waitForLoad(*shown.loads)) << href;
    shown.click();
    QTest::qWait(800);
    EXPECT_TRUE(shown.recorder.opened->isEmpty()) << href;
    // Nothing ran and nothing was loaded in place.
    EXPECT_EQ(shown.view->page()->title(), "start") << href;
    EXPECT_NE(shown.view->page()->url().scheme(), "file") << href;
  }
}

// The loopback server answers every request, so any fetch of the stylesheet, refresh target,
// image, frame, object or form would show in its request count. The 1.5 s pause gives such a fetch
// time to arrive, and the title shows that neither the script nor the onload handler ran.
TEST(QMHTMLContentViewTest, AHostilePageFetchesAndRunsNothing) {
  LoopbackServer server([](const HttpRequest&) {
    HttpReply reply;
    reply.body = "x";
    return reply;
  });
  const QString remote = QStringLiteral("http://%1").arg(QString::fromStdString(server.host()));
  const QString page =
      QStringLiteral(
          "<html><head><title>start</title>"
          "<link rel=\"stylesheet\" href=\"%1/style.css\">"
          "<meta http-equiv=\"refresh\" content=\"0; url=%1/refresh\"></head><body>"
          "<script>document.title = 'script ran';</script>"
          "<img src=\"%1/image.png\"><iframe src=\"%1/frame\"></iframe>"
          "<img src=\"file:///etc/hostname\"><object data=\"%1/object\"></object>"
          "<form action=\"%1/form\"></form>"
          "<body onload=\"document.title = 'handler ran'\"></body></html>")
          .arg(remote);
  ShownView shown(page);
  ASSERT_TRUE(waitForLoad(*shown.loads));
  QTest::qWait(1500);
  EXPECT_EQ(server.request_count(), 0u);
  EXPECT_EQ(shown.view->page()->title(), "start");
  EXPECT_TRUE(shown.recorder.opened->isEmpty());
}

// Hiding, swapping the provider and showing again gives a second pageLoaded, hence the count of 2.
// The new title shows the page came from the new provider.
TEST(QMHTMLContentViewTest, ShowingAgainReloadsFromTheProvider) {
  ShownView shown(QStringLiteral("<html><head><title>first</title></head></html>"));
  ASSERT_TRUE(waitForLoad(*shown.loads));
  EXPECT_EQ(shown.view->page()->title(), "first");
  shown.view->hide();
  shown.view->setHTMLProvider(
      std::make_unique<QMHTMLStringHolder>("<html><head><title>second</title></head></html>"));
  shown.view->show();
  ASSERT_TRUE(waitForLoad(*shown.loads, 2));
  EXPECT_EQ(shown.view->page()->title(), "second");
}

// The body alone is one character past kMaxPageBytes, and 'a' takes one byte in UTF-8 and two in
// UTF-16. The page is therefore over the limit however its size is counted, before the surrounding
// tags are even added.
TEST(QMHTMLContentViewTest, ATooLargePageIsReplacedByANotice) {
  const QString huge = QStringLiteral("<html><body>") +
                       QString(QMHTMLContentViewController::kMaxPageBytes + 1, QLatin1Char('a')) +
                       QStringLiteral("</body></html>");
  ShownView shown(huge);
  ASSERT_TRUE(waitForLoad(*shown.loads));
  QString text;
  // toPlainText answers later through its callback, so the test waits until some text has arrived
  // before checking it.
  shown.view->page()->toPlainText([&text](const QString& t) { text = t; });
  ASSERT_TRUE(waitUntil([&] { return !text.isEmpty(); }));
  EXPECT_TRUE(text.contains("too large")) << text.left(100).toStdString();
  // In the pages' own style, not bare text.
  EXPECT_EQ(shown.view->page()->title(), "Quillmark: page too large");
}

// Long unbroken texts in a result (a model name, the system, a workload name,
// a figure) wrap inside the page instead of widening it and pushing the
// scores out of view.
TEST(QMHTMLContentViewTest, LongUnbrokenTextsInAResultWrapInsideThePage) {
  using namespace quillmark::test_support;
  // 400 'W' characters give no place to break a line. They are added to three system metrics, to a
  // workload name and to that workload's rate, each a text that could otherwise widen the page.
  const std::string longText(400, 'W');
  RefPtr<quillmark::CPUBenchmarkDocument> document =
      adopt_ref(new quillmark::CPUBenchmarkDocument());
  add_metric(document.get(), gadget::kSystemMetricModel, "Model" + longText);
  add_metric(document.get(), gadget::kSystemMetricOS, "System" + longText);
  add_metric(document.get(), gadget::kSystemMetricMemory, "Memory" + longText);
  const std::string workload = "Workload" + longText;
  const std::string rate = longText + " MB/sec";
  document->add_section(make_section(
      1, "Single-Core",
      {{workload.c_str(), 101, 1000, rate.c_str(), 1}, {"AES", 102, 900, "2 GB/sec", 1}}, 1));
  document->calculate_scores();
  document->recalculate_graphs();
  const QString page = QString::fromStdString(document->html(quillmark::kHTMLTypeDesktop));
  ShownView shown(page);
  // The view is made 800 by 600, larger than ShownView's 400 by 300 default, before the load is
  // awaited.
  shown.view->resize(800, 600);
  ASSERT_TRUE(waitForLoad(*shown.loads));
  // Scripts are off for pages; the test's own runs in a world of its own.
  QVariant overflow;
  // scrollWidth minus clientWidth is how far the content reaches past the visible width. 0 or less
  // means nothing overflows sideways, so no score is pushed out of view.
  shown.view->page()->runJavaScript(
      QStringLiteral("document.documentElement.scrollWidth - document.documentElement.clientWidth"),
      QWebEngineScript::ApplicationWorld, [&overflow](const QVariant& v) { overflow = v; });
  ASSERT_TRUE(waitUntil([&] { return overflow.isValid(); }));
  EXPECT_LE(overflow.toInt(), 0) << "the page is wider than its view by " << overflow.toInt();
}

}  // namespace
