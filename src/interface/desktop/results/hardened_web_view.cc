// The locked-down web view, its page and its profile.
#include "interface/desktop/results/hardened_web_view.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>

#include "base/logging.h"
#include "interface/desktop/look/utilities.h"

namespace {

// Lets through the page itself and nothing else.
class QMContentRequestInterceptor : public QWebEngineUrlRequestInterceptor {
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

  // Called for every request a page makes, the page's own loads and its images, styles and scripts
  // alike. Anything qmRequestMayLoad refuses is blocked, so a file: or http: resource in a result
  // page fetches nothing, even though a file: address counts as local for navigation.
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    if (!qmRequestMayLoad(info.requestUrl())) info.block(true);
  }
};

// The window a link with a target asks for: it takes the first navigation,
// hands it to the page that asked and goes away without loading anything.
class QMNewWindowCatcher : public QWebEnginePage {
 public:
  QMNewWindowCatcher(QMContentWebPage* opener)
      : QWebEnginePage(opener->profile(), opener), opener_(opener) {}

 protected:
  // Only the first navigation of the new window arrives here. Whatever it is, the catcher
  // schedules its own deletion and refuses it, so the window never loads anything. Only a clicked
  // non-local link is handed to the opener; every other request is simply dropped.
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool) override {
    if (opener_ && type == NavigationTypeLinkClicked && !qmURLIsLocal(url)) {
      opener_->openOutside(url);
    }
    deleteLater();
    return false;
  }

 private:
  // A QPointer, so a catcher that outlives its opener reads null and hands nothing on instead of
  // touching a deleted page.
  QPointer<QMContentWebPage> opener_;
};

}  // namespace

QMURLOpener qmDefaultURLOpener() {
  return [](const QUrl& url) {
    if (QDesktopServices::openUrl(url)) return true;
    qWarning("Quillmark: no program could open %s", qPrintable(url.toDisplayString()));
    qmShowUnopenedAddress(url);
    return false;
  };
}

void qmShowUnopenedAddress(const QUrl& url) {
  QWidget* parent = QApplication::activeWindow();
  // Only the scheme picks the wording: a mailto address speaks of a mail program, every other
  // address of a web browser.
  const bool mail = url.scheme() == QLatin1String("mailto");
  auto* box = new QMessageBox(
      QMessageBox::Information, QStringLiteral("Quillmark"),
      mail ? QObject::tr("Quillmark could not open a mail program for this address.")
           : QObject::tr("Quillmark could not open a web browser for this address."),
      QMessageBox::Ok, parent);
  box->setInformativeText((mail ? QObject::tr("Copy it into your mail program:")
                                : QObject::tr("Copy it into your web browser:")) +
                          QStringLiteral("\n\n") + url.toDisplayString());
  qmShowPlainText(box);
  // This runs after setInformativeText, so the label carrying the address is among those found.
  // Selectable by mouse and keyboard, the address can be copied out of the box.
  for (QLabel* label : box->findChildren<QLabel*>()) {
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  }
  // open() returns at once without a nested event loop, and WA_DeleteOnClose frees the box when
  // the user closes it. The box is window-modal over the active window, or application-modal when
  // no window is active.
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
  box->open();
}

QWebEngineProfile* qmContentWebProfile() {
  // A child of the application object, so it goes after every window and page.
  static QPointer<QWebEngineProfile> profile;
  // The static QPointer turns null if the application object deletes the profile, so a later call
  // builds a fresh profile rather than returning a dangling pointer.
  if (!profile) {
    QM_CHECK(QCoreApplication::instance() != nullptr);
    auto* made = new QWebEngineProfile(QCoreApplication::instance());
    made->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    made->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    // The interceptor is a child of the profile, so it lives exactly as long as the profile that
    // calls it.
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
    // With error pages off, a blocked or failed load shows no engine error page in place of the
    // content.
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    settings->setAttribute(QWebEngineSettings::WebGLEnabled, false);
    settings->setAttribute(QWebEngineSettings::Accelerated2dCanvasEnabled, false);
    settings->setAttribute(QWebEngineSettings::PrintElementBackgrounds, true);
    profile = made;
  }
  return profile;
}

bool qmRequestMayLoad(const QUrl& url) {
  const QString scheme = url.scheme();
  // This is an exact, case-sensitive comparison. "data:text/html,..." passes; an empty or
  // schemeless URL has an empty scheme and is refused.
  return scheme == QLatin1String("data") || scheme == QLatin1String("about");
}

bool qmURLIsLocal(const QUrl& url) {
  const QString scheme = url.scheme();
  return scheme == QLatin1String("about") || scheme == QLatin1String("data") ||
         scheme == QLatin1String("file");
}

bool qmURLMayBeOpenedOutside(const QUrl& url) {
  // An invalid address is refused before its scheme is even looked at.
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
  // The scheme check comes before the opener, so even a replaced opener only ever sees http, https
  // and mailto addresses that pass qmURLMayBeOpenedOutside.
  if (!qmURLMayBeOpenedOutside(url)) {
    qWarning("Quillmark: a link to %s was not opened", qPrintable(url.toDisplayString()));
    return false;
  }
  // An empty opener gives false here, because calling an empty std::function would throw.
  return opener_ && opener_(url);
}

bool QMContentWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type,
                                               bool isMainFrame) {
  Q_UNUSED(isMainFrame);
  // Loads that are not link clicks, such as setHtml and reloads, are left to the engine, and so
  // are clicks on local addresses. The interceptor still decides what actually loads. Only clicks
  // on other addresses are sent outside and refused, so the view never leaves its page.
  if (type != NavigationTypeLinkClicked || qmURLIsLocal(url)) return true;
  openOutside(url);
  return false;
}

QWebEnginePage* QMContentWebPage::createWindow(WebWindowType type) {
  Q_UNUSED(type);
  // Every kind of new window gets a fresh catcher, parented to this page. The catcher receives the
  // link's navigation and hands it back through openOutside.
  return new QMNewWindowCatcher(this);
}

// --- QMHardenedWebView --------------------------------------------------------------

QMHardenedWebView::QMHardenedWebView(QWidget* parent)
    : QWebEngineView(parent), page_(new QMContentWebPage(qmContentWebProfile(), this)) {
  // page_ is parented to the view, so it is deleted with the view and stays valid as long as the
  // view does.
  setPage(page_);
  setContextMenuPolicy(Qt::NoContextMenu);
  setAcceptDrops(false);
}

void QMHardenedWebView::setURLOpener(QMURLOpener opener) { page_->setURLOpener(std::move(opener)); }
