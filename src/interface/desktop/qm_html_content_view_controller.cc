// The locked-down web-page view.
#include "interface/desktop/qm_html_content_view_controller.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <utility>

#include "base/logging.h"

namespace {

// Lets through the page itself and nothing else.
class QMContentRequestInterceptor : public QWebEngineUrlRequestInterceptor {
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

  // The engine calls this for every request that a page of the shared profile makes. Only data:
  // and about: addresses go through, and the page set through setHtml arrives as one of them.
  // Images, styles, frames, and http, https or file loads are all refused before they start.
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    const QString scheme = info.requestUrl().scheme();
    if (scheme == QLatin1String("data") || scheme == QLatin1String("about")) return;
    info.block(true);
  }
};

// The window a link with a target asks for: it takes the first navigation,
// hands it to the page that asked and goes away without loading anything.
class QMNewWindowCatcher : public QWebEnginePage {
 public:
  // The catcher is a child of the opener page and uses the same profile, so it has the same
  // interceptor and settings. It lives only until its first navigation request.
  QMNewWindowCatcher(QMContentWebPage* opener)
      : QWebEnginePage(opener->profile(), opener), opener_(opener) {}

 protected:
  // The engine asks the new window to navigate to the link's target. A clicked link that is not
  // local goes to the opener's openOutside, which still checks the scheme, and any other request
  // is dropped. Returning false means nothing loads here, and deleteLater removes the catcher once
  // the engine has finished this call.
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool) override {
    if (opener_ && type == NavigationTypeLinkClicked && !qmURLIsLocal(url)) {
      opener_->openOutside(url);
    }
    deleteLater();
    return false;
  }

 private:
  // Guarded: it turns null if the opener page is destroyed before the navigation arrives, and the
  // link is then dropped.
  QPointer<QMContentWebPage> opener_;
};

// Shown in place of a page over kMaxPageBytes; it is far under that limit itself.
QString oversizedPageNotice() {
  return QStringLiteral(
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
      "<p>This page is too large to be shown.</p></body></html>");
}

}  // namespace

QMURLOpener qmDefaultURLOpener() {
  return [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

QWebEngineProfile* qmContentWebProfile() {
  // Made on first use on the UI thread and kept until the application object
  // goes (it is its child), after every window and page.
  static QPointer<QWebEngineProfile> profile;
  // A QPointer, so if the application object has gone (and the profile with it), the next call
  // does not return a dangling pointer.
  if (!profile) {
    QM_CHECK(QCoreApplication::instance() != nullptr);
    auto* made = new QWebEngineProfile(QCoreApplication::instance());
    made->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    made->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    // The interceptor is a child of the profile, so it is deleted with it.
    made->setUrlRequestInterceptor(new QMContentRequestInterceptor(made));
    QWebEngineSettings* settings = made->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
    settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    // With error pages off, a refused or failed load shows nothing instead of the engine's own
    // error page.
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    settings->setAttribute(QWebEngineSettings::WebGLEnabled, false);
    settings->setAttribute(QWebEngineSettings::Accelerated2dCanvasEnabled, false);
    // Stored only after every setting is applied, so no view is ever handed a profile that is half
    // set up.
    profile = made;
  }
  return profile;
}

// file: counts as local here, so a click on it is not sent outside. Its load is still refused by
// the interceptor.
bool qmURLIsLocal(const QUrl& url) {
  const QString scheme = url.scheme();
  return scheme == QLatin1String("about") || scheme == QLatin1String("data") ||
         scheme == QLatin1String("file");
}

bool qmURLMayBeOpenedOutside(const QUrl& url) {
  if (!url.isValid()) return false;
  const QString scheme = url.scheme();
  if (scheme == QLatin1String("mailto")) return !url.path().isEmpty();
  return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !url.host().isEmpty();
}

// --- QMContentWebPage -------------------------------------------------------------

QMContentWebPage::QMContentWebPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent), opener_(qmDefaultURLOpener()) {}

bool QMContentWebPage::openOutside(const QUrl& url) {
  if (!qmURLMayBeOpenedOutside(url)) {
    qWarning("Quillmark: a link to %s was not opened", qPrintable(url.toDisplayString()));
    return false;
  }
  // The opener may be an empty std::function; that counts as "not opened" rather than being
  // called.
  return opener_ && opener_(url);
}

bool QMContentWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type,
                                               bool isMainFrame) {
  Q_UNUSED(isMainFrame);
  // Typed, reloaded and form navigations are let through, and so are clicks on local schemes, in
  // any frame. The interceptor still decides what actually loads.
  if (type != NavigationTypeLinkClicked || qmURLIsLocal(url)) return true;
  // The result is only logged inside openOutside; either way the view stays on its page.
  openOutside(url);
  return false;
}

QWebEnginePage* QMContentWebPage::createWindow(WebWindowType type) {
  Q_UNUSED(type);
  // Every window type gets a catcher, so a target link never opens a real window; its first
  // navigation is forwarded instead.
  return new QMNewWindowCatcher(this);
}

// --- QMHTMLContentViewController ------------------------------------------------

QMHTMLContentViewController::QMHTMLContentViewController(QWidget* parent)
    : QWidget(parent), webView_(new QWebEngineView(this)), page_(nullptr) {
  // The page is a child of the web view, so it goes with it. Every content view shares the one
  // profile.
  page_ = new QMContentWebPage(qmContentWebProfile(), webView_);
  webView_->setPage(page_);
  webView_->setContextMenuPolicy(Qt::NoContextMenu);
  // With drops off on both the view and this widget, a dragged file or link cannot navigate the
  // page.
  webView_->setAcceptDrops(false);
  setAcceptDrops(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(webView_);
  connect(page_, &QWebEnginePage::loadFinished, this, &QMHTMLContentViewController::pageLoaded);
}

QMHTMLContentViewController::~QMHTMLContentViewController() = default;

void QMHTMLContentViewController::setHTMLProvider(std::unique_ptr<QMHTMLProvider> provider) {
  // The old provider is destroyed here. The new one is used from the next reload on.
  provider_ = std::move(provider);
}

void QMHTMLContentViewController::setURLOpener(QMURLOpener opener) {
  // Forwarded to the page, which uses it from the next click on.
  page_->setURLOpener(std::move(opener));
}

void QMHTMLContentViewController::reload() {
  QM_CHECK_TEXT(provider_ != nullptr,
                "HTMLProvider can't be nil to run QMHelpContentViewController");
  // The provider is asked each time, so a provider whose string has changed shows the new page.
  QString html = provider_->HTMLString();
  // Measured in UTF-8 bytes, not characters. A million "é" characters are 2,000,000 bytes, which
  // is over the 1,500,000 limit, so that page is replaced by the notice.
  if (html.toUtf8().size() > kMaxPageBytes) html = oversizedPageNotice();
  page_->setHtml(html, QUrl());
}

void QMHTMLContentViewController::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A spontaneous show comes from the window system, for example un-minimising, and does not
  // reload. A show the application causes, such as show() or becoming the current tab, does.
  if (!event->spontaneous()) reload();
}
