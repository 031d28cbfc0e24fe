// The result browser's settings and the check of addresses opened from results.
#include "interface/desktop/sharing/result_browser_settings.h"

#include <QSettings>
#include <QString>

#include "interface/desktop/app/string_bridge.h"

// Each setting falls back to its default when unset: the engine's default host, and secure (https)
// true.
quillmark::Browser qmResultBrowserFromSettings() {
  QSettings settings;
  const QString host =
      settings.value(kQMResultBrowserHostKey, QString::fromUtf8(quillmark::kDefaultBrowserHost))
          .toString();
  const bool secure = settings.value(kQMResultBrowserSecureKey, true).toBool();
  return quillmark::Browser(qmToStdString(host), secure);
}

bool qmIsResultBrowserAddress(const QUrl& url, const quillmark::Browser& browser) {
  if (!url.isValid() || !quillmark::is_valid_browser_host(browser.host)) return false;
  const QString scheme = browser.secure ? QStringLiteral("https") : QStringLiteral("http");
  // The host is parsed through a strict QUrl, so a port written with it is split off. A host that
  // QUrl refuses makes no address match.
  const QUrl server(
      scheme + QStringLiteral("://") + qmFromStdString(browser.host) + QStringLiteral("/"),
      QUrl::StrictMode);
  if (!server.isValid()) return false;
  return url.scheme() == scheme && url.userInfo().isEmpty() &&
         url.host().compare(server.host(), Qt::CaseInsensitive) == 0 &&
         url.port(browser.secure ? 443 : 80) == server.port(browser.secure ? 443 : 80);
}
