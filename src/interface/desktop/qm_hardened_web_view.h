// QMHardenedWebView: the web view that shows the application's own pages (a
// result document rendered from the archive's templates). Pages are data, never
// programs: JavaScript is off, nothing is fetched from the network (every
// request for a scheme other than file:, data:, qrc: or about: is blocked
// before it leaves), and a link the user follows is not loaded in the view but
// handed to the link opener, by default the user's browser. Printing keeps
// the pages' backgrounds.
#ifndef INTERFACE_DESKTOP_QM_HARDENED_WEB_VIEW_H_
#define INTERFACE_DESKTOP_QM_HARDENED_WEB_VIEW_H_

#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <functional>

// Blocks every request that would leave the machine.
class QMLocalOnlyRequestInterceptor : public QWebEngineUrlRequestInterceptor {
  Q_OBJECT

 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

  // Whether a request for url may go ahead: file:, data:, qrc: and about: only.
  static bool isLocal(const QUrl& url);
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};

class QMHardenedWebPage : public QWebEnginePage {
  Q_OBJECT

 public:
  using LinkOpener = std::function<void(const QUrl&)>;

  explicit QMHardenedWebPage(QObject* parent = nullptr);

  void setLinkOpener(LinkOpener opener) { opener_ = std::move(opener); }
  const LinkOpener& linkOpener() const { return opener_; }

 protected:
  // A followed link goes to the opener and the view stays; a form is never
  // sent; loads the application asks for (setHtml) go ahead.
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  // A link aimed at a new window goes to the opener as well.
  QWebEnginePage* createWindow(WebWindowType type) override;

 private:
  LinkOpener opener_;
  // A child, so it outlives the page's own teardown.
  QMLocalOnlyRequestInterceptor* interceptor_;
};

// The page a link aimed at a new window gets: it never shows anything, hands
// the address to the opener and goes away.
class QMLinkCatcherPage : public QWebEnginePage {
  Q_OBJECT

 public:
  QMLinkCatcherPage(QMHardenedWebPage::LinkOpener opener, QObject* parent);

  // Public so that the hand-over can be checked directly.
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

 private:
  QMHardenedWebPage::LinkOpener opener_;
};

class QMHardenedWebView : public QWebEngineView {
  Q_OBJECT

 public:
  explicit QMHardenedWebView(QWidget* parent = nullptr);

  QMHardenedWebPage* hardenedPage() const { return page_; }
  // Replaces the link opener (default: QDesktopServices::openUrl).
  void setLinkOpener(QMHardenedWebPage::LinkOpener opener);

 private:
  QMHardenedWebPage* page_;
};

#endif  // INTERFACE_DESKTOP_QM_HARDENED_WEB_VIEW_H_
