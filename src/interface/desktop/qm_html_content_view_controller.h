// QMHTMLContentViewController: a web-page view that shows its provider's page
// and loads it anew each time it is shown. Pages are ours, but the data in them
// comes from result files anybody can write, so the view is locked down:
//
// - no JavaScript, no plug-ins, no window.open, no context menu, no drops;
// - every load but the page itself (data: and about:) is refused by a request
//   interceptor, so a page can fetch nothing, remote or local;
// - a click on a link never navigates the view: an http, https or mailto
//   address goes to the URL opener (the system browser unless replaced), any
//   other address is dropped; a link that asks for a new window is treated the
//   same way, and no window is ever opened inside the application.
//
// The profile that carries the interceptor and the settings is shared by every
// view of the process and keeps nothing on disk.
#ifndef INTERFACE_DESKTOP_QM_HTML_CONTENT_VIEW_CONTROLLER_H_
#define INTERFACE_DESKTOP_QM_HTML_CONTENT_VIEW_CONTROLLER_H_

#include <QUrl>
#include <QWebEnginePage>
#include <QWidget>
#include <functional>
#include <memory>

#include "interface/desktop/qm_html_provider.h"

class QWebEngineProfile;
class QWebEngineView;

// Opens an address outside the application; true when it was handed over.
using QMURLOpener = std::function<bool(const QUrl&)>;
// QDesktopServices::openUrl.
QMURLOpener qmDefaultURLOpener();

// The profile of every content view: off the record, the interceptor installed.
QWebEngineProfile* qmContentWebProfile();

// Whether a page may show this address in place: "about", "data" and "file"
// (compared exactly, as the address's scheme is always in lower case).
bool qmURLIsLocal(const QUrl& url);
// Whether a clicked link may leave for the system's programs: http, https and
// mailto addresses.
bool qmURLMayBeOpenedOutside(const QUrl& url);

// The page of a content view: decides every navigation as described above.
class QMContentWebPage : public QWebEnginePage {
  Q_OBJECT

 public:
  QMContentWebPage(QWebEngineProfile* profile, QObject* parent = nullptr);

  void setURLOpener(QMURLOpener opener) { opener_ = std::move(opener); }

  // Hands a clicked outside link to the opener; false when it went nowhere.
  bool openOutside(const QUrl& url);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  QWebEnginePage* createWindow(WebWindowType type) override;

 private:
  QMURLOpener opener_;
};

class QMHTMLContentViewController : public QWidget {
  Q_OBJECT

 public:
  explicit QMHTMLContentViewController(QWidget* parent = nullptr);
  ~QMHTMLContentViewController() override;

  QWebEngineView* webView() const { return webView_; }
  QMContentWebPage* page() const { return page_; }

  // The source of the page (owned); needed before the view is first shown.
  void setHTMLProvider(std::unique_ptr<QMHTMLProvider> provider);
  QMHTMLProvider* HTMLProvider() const { return provider_.get(); }

  // Where clicked links go (default: qmDefaultURLOpener()).
  void setURLOpener(QMURLOpener opener);

  // Loads the provider's page now; showing the view does the same.
  void reload();

  // Pages whose UTF-8 text is larger than this cannot be shown in place (the
  // engine loads a page given as text through one base64 data: address of at
  // most 2 MB); they are replaced by a short notice.
  static constexpr int kMaxPageBytes = 1500 * 1000;

 signals:
  // A page finished loading (ok false when it failed).
  void pageLoaded(bool ok);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWebEngineView* webView_;
  QMContentWebPage* page_;
  std::unique_ptr<QMHTMLProvider> provider_;
};

#endif  // INTERFACE_DESKTOP_QM_HTML_CONTENT_VIEW_CONTROLLER_H_
