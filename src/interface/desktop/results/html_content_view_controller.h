// QMHTMLContentViewController: a web-page view that shows its provider's page
// and loads it anew each time it is shown. The page is shown in a
// QMHardenedWebView, which holds every rule of what a page may do.
#ifndef INTERFACE_DESKTOP_RESULTS_HTML_CONTENT_VIEW_CONTROLLER_H_
#define INTERFACE_DESKTOP_RESULTS_HTML_CONTENT_VIEW_CONTROLLER_H_

#include <QWidget>
#include <memory>

#include "interface/desktop/results/hardened_web_view.h"
#include "interface/desktop/results/html_provider.h"

class QMHTMLContentViewController : public QWidget {
  Q_OBJECT

 public:
  explicit QMHTMLContentViewController(QWidget* parent = nullptr);
  ~QMHTMLContentViewController() override;

  QMHardenedWebView* webView() const { return webView_; }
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
  QMHardenedWebView* webView_;
  QMContentWebPage* page_;
  std::unique_ptr<QMHTMLProvider> provider_;
};

#endif  // INTERFACE_DESKTOP_RESULTS_HTML_CONTENT_VIEW_CONTROLLER_H_
