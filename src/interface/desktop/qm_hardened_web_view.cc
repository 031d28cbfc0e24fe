// The hardened web view of the application's own pages.
#include "interface/desktop/qm_hardened_web_view.h"

#include <QDesktopServices>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>

QMLinkCatcherPage::QMLinkCatcherPage(QMHardenedWebPage::LinkOpener opener, QObject* parent)
    : QWebEnginePage(parent), opener_(std::move(opener)) {}

bool QMLinkCatcherPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
  // The first navigation this page sees is the new window's address. It goes to the opener when
  // valid, then the page deletes itself and nothing loads.
  if (opener_ && url.isValid()) opener_(url);
  deleteLater();
  return false;
}

bool QMLocalOnlyRequestInterceptor::isLocal(const QUrl& url) {
  // The scheme is compared case-insensitively: "FILE:" passes and "https:" is blocked.
  const QString scheme = url.scheme().toLower();
  return scheme == "file" || scheme == "data" || scheme == "qrc" || scheme == "about";
}

void QMLocalOnlyRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
  if (!isLocal(info.requestUrl())) info.block(true);
}

QMHardenedWebPage::QMHardenedWebPage(QObject* parent)
    : QWebEnginePage(parent),
      opener_([](const QUrl& url) { QDesktopServices::openUrl(url); }),
      interceptor_(new QMLocalOnlyRequestInterceptor(this)) {
  QWebEngineSettings* s = settings();
  s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
  s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  s->setAttribute(QWebEngineSettings::PrintElementBackgrounds, true);
  setUrlRequestInterceptor(interceptor_);
}

bool QMHardenedWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type,
                                                bool isMainFrame) {
  if (type == NavigationTypeLinkClicked) {
    if (opener_ && url.isValid()) opener_(url);
    return false;
  }
  if (type == NavigationTypeFormSubmitted) return false;
  // Other navigations, such as the application's own setHtml loads, take the default path; the
  // interceptor still blocks requests that are not local.
  return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

QWebEnginePage* QMHardenedWebPage::createWindow(WebWindowType) {
  // A fresh catcher for each new-window request, parented to this page and holding a copy of the
  // current opener.
  return new QMLinkCatcherPage(opener_, this);
}

QMHardenedWebView::QMHardenedWebView(QWidget* parent)
    : QWebEngineView(parent), page_(new QMHardenedWebPage(this)) {
  setPage(page_);
}

void QMHardenedWebView::setLinkOpener(QMHardenedWebPage::LinkOpener opener) {
  // Catcher pages already made keep the opener they copied.
  page_->setLinkOpener(std::move(opener));
}
