// The sources of the pages a web-page view shows. QMHTMLProvider is what a view
// asks each time it is shown; QMHTMLStringHolder hands back a page it was given
// (the result windows' pages), QMMustacheHTMLRenderer renders a template of the
// asset archive with an empty map, once, and keeps the page.
#ifndef INTERFACE_DESKTOP_RESULTS_HTML_PROVIDER_H_
#define INTERFACE_DESKTOP_RESULTS_HTML_PROVIDER_H_

#include <QString>

class QMHTMLProvider {
 public:
  virtual ~QMHTMLProvider() = default;
  // The page's HTML.
  virtual QString HTMLString() = 0;
};

class QMHTMLStringHolder : public QMHTMLProvider {
 public:
  // A null string is a programming error and stops the program; an empty one
  // is a blank page.
  explicit QMHTMLStringHolder(const QString& HTMLString);

  QString HTMLString() override { return HTMLString_; }

 private:
  QString HTMLString_;
};

class QMMustacheHTMLRenderer : public QMHTMLProvider {
 public:
  // path names a template asset ("html/help.html.mustache"); an empty path is
  // a programming error and stops the program.
  explicit QMMustacheHTMLRenderer(const QString& path);

  const QString& path() const { return path_; }
  // The rendered page, rendered on the first call that gives one and kept from
  // then on. A template missing from the archive raises the archive's
  // exception and is tried again on the next call.
  QString HTMLString() override;
  // Renders the template now, without the cache.
  QString render() const;
  // The page kept so far (null before the first successful render).
  const QString& cachedHTMLString() const { return cachedHTMLString_; }

 private:
  QString path_;
  QString cachedHTMLString_;
};

#endif  // INTERFACE_DESKTOP_RESULTS_HTML_PROVIDER_H_
