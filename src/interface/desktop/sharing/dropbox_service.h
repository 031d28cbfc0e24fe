// QMDropboxService: the application's link to the user's Dropbox account and
// the one place that talks to the service's HTTP API (libcurl).
//
// Linking uses the OAuth 2 authorisation-code flow with PKCE: the program holds
// no client secret. startLinking() makes a fresh code verifier, opens the
// service's authorisation page in the system browser, and the code the page
// shows is handed to finishLinking() (the preferences pane asks the user to
// paste it). The code is exchanged for an access token and a refresh token on a
// worker thread. unlink() forgets the tokens at once and revokes them at the
// service in the background.
//
// Hosts and the app key come from QSettings (QMDropboxSettings); with no app key
// configured, linking refuses with a message saying one must be configured.
// Plain http is accepted only for loopback hosts (the tests' fake service):
// tokens never cross a network unencrypted.
//
// Tokens live in a QMDropboxTokenStore: the user's keyring through qtkeychain
// when one answers, else a file of mode 0600 in the application's data folder.
// Tokens are never logged or shown.
//
// uploadFile() may be called from any thread (the upload queue calls it); an
// expired access token is refreshed once and the upload retried; a refused
// token after that unlinks the account and says so. Everything else runs on the
// main thread; linkStateChanged() is emitted there whenever isLinked() or
// isBusy() changes.
#ifndef INTERFACE_DESKTOP_SHARING_DROPBOX_SERVICE_H_
#define INTERFACE_DESKTOP_SHARING_DROPBOX_SERVICE_H_

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "interface/desktop/app/settings_keys.h"

struct QMDropboxSettings {
  static constexpr const char* kAuthorizationHostKey = qm_settings::kDropboxAuthorizationHost;
  static constexpr const char* kApiHostKey = qm_settings::kDropboxAPIHost;
  static constexpr const char* kContentHostKey = qm_settings::kDropboxContentHost;
  static constexpr const char* kAppKeyKey = qm_settings::kDropboxAppKey;

  // Base addresses ("https://host[:port]"), without a trailing slash.
  QString authorizationHost = "https://www.dropbox.com";
  QString apiHost = "https://api.dropboxapi.com";
  QString contentHost = "https://content.dropboxapi.com";
  QString appKey;  // none by default: a build or the user configures its own

  // The values in QSettings, the defaults above for those not set.
  static QMDropboxSettings fromSettings();
  // "" when every host is an https address, or an http address of a loopback
  // host; else the reason it is refused.
  QString validate() const;
};

// Where the tokens are kept: one opaque blob, read and written whole.
class QMDropboxTokenStore {
 public:
  virtual ~QMDropboxTokenStore() = default;
  // The stored blob; empty when there is none.
  virtual QByteArray load() = 0;
  // False (with a reason) when it could not be stored.
  virtual bool save(const QByteArray& blob, QString* error) = 0;
  virtual void remove() = 0;

  // A file store: the blob in path, mode 0600, written atomically.
  static std::unique_ptr<QMDropboxTokenStore> file(const QString& path);
  // The user's keyring, falling back to the file dropbox-token in the
  // application's data folder when no keyring answers. When the environment
  // variable QUILLMARK_TOKEN_FILE_DIR is set (the tests set it), only a file
  // store in that folder is used.
  static std::unique_ptr<QMDropboxTokenStore> makeDefault();
};

class QMDropboxService : public QObject {
  Q_OBJECT

 public:
  // The completion text of an upload that was cancelled (compare with ==).
  static const char kCancelledError[];  // "cancelled"

  // Opens an address in the user's browser; false when no program took it.
  using UrlOpener = std::function<bool(const QUrl&)>;

  // With no store, makeDefault()'s.
  explicit QMDropboxService(std::unique_ptr<QMDropboxTokenStore> store = nullptr,
                            QObject* parent = nullptr);
  // Waits for linking and revoking requests still under way (each has a time
  // limit).
  ~QMDropboxService() override;

  // Reads the settings and the stored tokens. The application calls it once at
  // launch; the registry calls it when it makes the service.
  void warmup();
  QMDropboxSettings settings() const;
  void setSettings(const QMDropboxSettings& settings);
  // How the authorisation page is opened (default: the system browser,
  // QDesktopServices, which says nothing itself when it fails).
  void setUrlOpener(UrlOpener opener);

  bool isLinked() const;
  // True while a linking flow is under way (page opened, code not yet exchanged).
  bool isBusy() const;

  // Starts linking: opens the authorisation page and becomes busy. False, with
  // the reason for the user, when no app key is configured or a host is refused.
  // *pageOpened (may be null) tells whether a browser took the page; when none
  // did, the flow is under way all the same and the user opens
  // authorizationUrl() by hand.
  bool startLinking(QString* error, bool* pageOpened = nullptr);
  // The page of the flow under way (empty when none).
  QUrl authorizationUrl() const;
  // Exchanges the code the page showed for tokens, on a worker thread; then
  // linkingFinished() and, when linked, linkStateChanged().
  void finishLinking(const QString& code);
  // Ends a flow under way without linking.
  void cancelLinking();
  // Forgets the tokens (linkStateChanged()) and revokes them at the service in
  // the background.
  void unlink();

  struct UploadResult {
    QString path;   // the file's path in the folder on success
    QString error;  // "" on success; kCancelledError when cancelled; else for the user
    // What Dropbox or the network said, when error puts it in plain words
    // ("" when error says it all).
    QString detail;
  };
  // Sends the file at localPath into the root of the application's folder under
  // name. Blocks; any thread. *cancel (may be null) stops it within about a
  // second.
  UploadResult uploadFile(const QString& localPath, const QString& name,
                          const std::atomic<bool>* cancel);

  // PKCE (RFC 7636): a verifier of 43 characters from 32 random bytes, and its
  // S256 challenge (base64url of its SHA-256, no padding).
  static QByteArray makeCodeVerifier();
  static QByteArray codeChallenge(const QByteArray& verifier);

 signals:
  void linkStateChanged();
  void linkingFinished(bool linked, const QString& error);

 private:
  struct Tokens {
    std::string access;
    std::string refresh;
    qint64 expiresAtMs = 0;  // 0: no known expiry
  };

  void setTokens(const Tokens& tokens);
  void clearTokens(bool revoke);
  bool refreshAccessToken(const Tokens& old, Tokens* fresh, QString* error);
  void emitLinkStateChanged();
  void runInBackground(std::function<void()> work);
  static QByteArray serialize(const Tokens& tokens);
  static bool deserialize(const QByteArray& blob, Tokens* tokens);

  std::unique_ptr<QMDropboxTokenStore> store_;
  UrlOpener opener_;
  mutable std::mutex mutex_;  // guards everything below and the store
  QMDropboxSettings settings_;
  Tokens tokens_;
  bool linked_ = false;
  bool busy_ = false;
  QByteArray verifier_;
  QUrl authorizationUrl_;
  std::vector<std::thread> workers_;
};

#endif  // INTERFACE_DESKTOP_SHARING_DROPBOX_SERVICE_H_
