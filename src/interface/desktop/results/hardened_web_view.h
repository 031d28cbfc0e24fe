// QMHardenedWebView: the one web view every page of the application is shown
// in (the result window's sections, the help page, the older result window).
// Pages are ours, but the data in them comes from result files anybody can
// write, so the view is locked down in this one place:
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
// view of the process and keeps nothing on disk. Printing keeps the pages'
// backgrounds.
#ifndef INTERFACE_DESKTOP_RESULTS_HARDENED_WEB_VIEW_H_
#define INTERFACE_DESKTOP_RESULTS_HARDENED_WEB_VIEW_H_

#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>
#include <utility>

class QWebEngineProfile;

// Opens an address outside the application; true when it was handed over.
using QMURLOpener = std::function<bool(const QUrl&)>;
// QDesktopServices::openUrl; when that fails (no browser or mail program could
// be started), qmShowUnopenedAddress() tells the user, and it returns false.
QMURLOpener qmDefaultURLOpener();
// Says that url could not be opened and shows it, selectable, so the user can
// copy it into a browser: a message box that does not block, over the active
// window.
void qmShowUnopenedAddress(const QUrl& url);

// The profile of every hardened view: off the record, the interceptor installed.
// Made on first use on the UI thread (a QApplication must exist) and kept until
// the application object goes.
QWebEngineProfile* qmContentWebProfile();

// Whether the interceptor lets a request for this address through: "data" and
// "about" only.
bool qmRequestMayLoad(const QUrl& url);
// Whether a page may show this address in place: "about", "data" and "file"
// (compared exactly, as the address's scheme is always in lower case). A file
// address is still refused by the interceptor.
bool qmURLIsLocal(const QUrl& url);
// Whether a clicked link may leave for the system's programs: http, https and
// mailto addresses.
bool qmURLMayBeOpenedOutside(const QUrl& url);

// The page of a hardened view: decides every navigation as described above.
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

class QMHardenedWebView : public QWebEngineView {
  Q_OBJECT

 public:
  explicit QMHardenedWebView(QWidget* parent = nullptr);

  QMContentWebPage* contentPage() const { return page_; }
  // Where clicked links go (default: qmDefaultURLOpener()).
  void setURLOpener(QMURLOpener opener);

 private:
  QMContentWebPage* page_;
};

#endif  // INTERFACE_DESKTOP_RESULTS_HARDENED_WEB_VIEW_H_
