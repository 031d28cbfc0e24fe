// Every key the application reads or writes in its settings (QSettings,
// ~/.config/Quillmark/Quillmark.conf), in one place. The spellings are the
// ones users' settings files and the README already carry, so they stay as
// they are, the older lower-case "links/" group included: renaming a key
// would silently drop what a user has set.
#ifndef INTERFACE_DESKTOP_APP_SETTINGS_KEYS_H_
#define INTERFACE_DESKTOP_APP_SETTINGS_KEYS_H_

namespace qm_settings {

// The user accepted the end-user agreement (bool).
inline constexpr char kAgreedToEULA[] = "AgreedToEULA";

// The preferences window's frame and the pane it last showed.
inline constexpr char kPreferencesGeometry[] = "Preferences/Geometry";
inline constexpr char kPreferencesLastPane[] = "Preferences/LastPane";

// The result browser uploads go to: its host[:port] and whether it speaks https.
inline constexpr char kResultBrowserHost[] = "ResultBrowser/Host";
inline constexpr char kResultBrowserSecure[] = "ResultBrowser/Secure";

// The file-sharing service: the app registration's key and the service's hosts.
inline constexpr char kDropboxAppKey[] = "Dropbox/AppKey";
inline constexpr char kDropboxAuthorizationHost[] = "Dropbox/AuthorizationHost";
inline constexpr char kDropboxAPIHost[] = "Dropbox/APIHost";
inline constexpr char kDropboxContentHost[] = "Dropbox/ContentHost";

// Where the Help menu's pages and feedback mail go.
inline constexpr char kLinksProductHost[] = "links/productHost";
inline constexpr char kLinksMakerHost[] = "links/makerHost";
inline constexpr char kLinksFeedbackAddress[] = "links/feedbackAddress";

}  // namespace qm_settings

#endif  // INTERFACE_DESKTOP_APP_SETTINGS_KEYS_H_
