// Where the desktop application's result uploads go, and which addresses it
// will open for a result. The server comes from the settings "ResultBrowser/Host"
// (default: the engine's result browser host) and "ResultBrowser/Secure"
// (default true: https); a plain-http server is only ever a deliberate setting
// or a test's.
//
// A result file carries the address of its upload record, and anybody can
// write a result file: only an address on the configured server, with the
// server's scheme and nothing else in front of its path, is ever opened.
#ifndef INTERFACE_DESKTOP_SHARING_RESULT_BROWSER_SETTINGS_H_
#define INTERFACE_DESKTOP_SHARING_RESULT_BROWSER_SETTINGS_H_

#include <QUrl>

#include "interface/desktop/app/settings_keys.h"
#include "quillmark/upload/browser.h"

// The settings' keys.
inline constexpr const char* kQMResultBrowserHostKey = qm_settings::kResultBrowserHost;
inline constexpr const char* kQMResultBrowserSecureKey = qm_settings::kResultBrowserSecure;

// The result browser the settings name.
quillmark::Browser qmResultBrowserFromSettings();

// Whether url is a page of browser's server: its scheme (https, or http for a
// server set up without TLS), host and port, no user name or password.
bool qmIsResultBrowserAddress(const QUrl& url, const quillmark::Browser& browser);

#endif  // INTERFACE_DESKTOP_SHARING_RESULT_BROWSER_SETTINGS_H_
