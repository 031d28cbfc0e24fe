// The Dropbox link, its token store and its HTTP calls.
#include "interface/desktop/sharing/dropbox_service.h"

#include <qt6keychain/keychain.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QUrlQuery>
#include <map>
#include <utility>

#include "base/logging.h"
#include "quillmark/upload/http_post.h"
#include "quillmark/upload/sharing_reply.h"

// Returned as UploadResult.error when an upload is cancelled, so a caller can compare against it
// to tell a cancel from a failure that has words for the user.
const char QMDropboxService::kCancelledError[] = "cancelled";

namespace {

// Upper bounds in milliseconds: 30 s to connect, 60 s for each token request, 10 min for an
// upload.
constexpr long kConnectTimeoutMs = 30000;
constexpr long kTokenTimeoutMs = 60000;
constexpr long kUploadTimeoutMs = 600000;
// The service's limit for one upload request.
constexpr qint64 kMaxUploadBytes = 150LL * 1024 * 1024;
// A token this close to its expiry is refreshed before it is used.
constexpr qint64 kExpiryMarginMs = 60000;
// The keychain entry the token blob is kept under; load, save and remove all use this same service
// and key pair.
const char kKeychainService[] = "Quillmark";
const char kKeychainKey[] = "dropbox-token";

// Trailing slashes are removed so that appending a path such as "/oauth2/token" gives exactly one
// slash; surrounding spaces are trimmed too.
QString trimmedHost(const QString& host) {
  QString h = host.trimmed();
  while (h.endsWith('/')) h.chop(1);
  return h;
}

// localhost, 127.0.0.0/8 or ::1 (as QUrl gives a host).
bool isLoopback(const QString& host) {
  // QUrl gives an IPv6 host without brackets, so "::1" is compared bare.
  if (host.compare("localhost", Qt::CaseInsensitive) == 0 || host == "::1") return true;
  const QStringList parts = host.split('.');
  // Only dotted forms with four parts and a first part of "127" get this far; "127.1" fails on the
  // count, and any part that is not a number from 0 to 255 fails in the loop.
  if (parts.size() != 4 || parts[0] != "127") return false;
  for (const QString& part : parts) {
    bool ok = false;
    const int value = part.toInt(&ok);
    if (!ok || value < 0 || value > 255) return false;
  }
  return true;
}

// The settings file as a user would type it: the home folder as "~"
// (~/.config/Quillmark/Quillmark.conf unless XDG_CONFIG_HOME moves it).
QString settingsFileShown() {
  const QString file = QSettings().fileName();
  const QString home = QDir::homePath();
  // The size check keeps a home folder of "/" from being replaced, since every absolute path would
  // start with it.
  if (home.size() > 1 && file.startsWith(home + '/')) return "~" + file.mid(home.size());
  return file;
}

// ---- HTTP -------------------------------------------------------------------

struct HttpResult {
  // Set only for an answered request, so any transport failure, cancel or oversized reply leaves
  // it at 0 and never reads as 200 or 401.
  long status = 0;  // 0 when no HTTP answer arrived
  std::string body;
  std::string error;  // transport failure
  // Kept so that describeUploadFailure can choose its words by how the request ended.
  quillmark::HttpPostResult::Outcome outcome = quillmark::HttpPostResult::Outcome::kFailed;
  bool cancelled = false;
};

// One POST through the shared helper; TLS verified, no redirects, time
// limits, replies capped. The texts are the service's own.
HttpResult httpPost(const QString& url, const std::vector<std::string>& headers,
                    const std::string& body, long timeoutMs, const std::atomic<bool>* cancel) {
  quillmark::HttpPostRequest request;
  request.url = url.toStdString();
  // Plain http is allowed here; QMDropboxSettings::validate only lets http through for loopback
  // hosts.
  request.protocols = "https,http";
  request.headers = headers;
  request.body = body;
  request.connect_timeout_ms = kConnectTimeoutMs;
  request.timeout_ms = timeoutMs;
  request.max_reply_size = quillmark::kMaxSharingReplySize;
  request.cancel = cancel;
  quillmark::HttpPostResult answer = quillmark::http_post(request);
  HttpResult result;
  result.outcome = answer.outcome;
  // Answered replies carry status and body; a cancel sets only the flag; every other outcome
  // leaves status at 0 and fills error, with a generic text when the helper gave none.
  switch (answer.outcome) {
    case quillmark::HttpPostResult::Outcome::kAnswered:
      result.status = answer.status;
      result.body = std::move(answer.body);
      break;
    case quillmark::HttpPostResult::Outcome::kCancelled:
      result.cancelled = true;
      break;
    case quillmark::HttpPostResult::Outcome::kTooLarge:
      result.error = "the reply is too long";
      break;
    case quillmark::HttpPostResult::Outcome::kFailed:
    case quillmark::HttpPostResult::Outcome::kClosed:
    case quillmark::HttpPostResult::Outcome::kTimedOut:
      result.error = answer.error.empty() ? "could not start a request" : answer.error;
      break;
  }
  return result;
}

std::string formBody(const std::map<QString, QString>& fields) {
  QUrlQuery query;
  for (const auto& field : fields) query.addQueryItem(field.first, field.second);
  // QUrlQuery leaves "+" unencoded, and a form-encoded body reads "+" as a space, so it is encoded
  // by hand to keep codes and tokens containing "+" intact.
  return query.query(QUrl::FullyEncoded).replace("+", "%2B").toStdString();
}

// A transport error wins; otherwise the message is taken from the service's error body, and when
// none can be parsed the status alone is reported, e.g. "The server answered with status 503."
QString replyError(const HttpResult& reply) {
  if (!reply.error.empty()) return QString::fromStdString(reply.error);
  const quillmark::SharingError error = quillmark::parse_sharing_error_reply(reply.body);
  QString text = QString::fromStdString(error.message);
  if (text.isEmpty()) text = QObject::tr("The server answered with status %1.").arg(reply.status);
  return text;
}

// What the user is told about an upload the network or Dropbox ended
// (reply.status is not 200): plain words, with what was said as the detail.
void describeUploadFailure(const HttpResult& reply, QString* error, QString* detail) {
  *detail = replyError(reply);
  // An empty transport error means an HTTP answer with a status other than 200 arrived, so the
  // service refused the file.
  if (reply.error.empty()) {
    *error = QObject::tr("Dropbox did not accept the file. Please try again later.");
    return;
  }
  // Chooses the user's words by outcome; kFailed and any other remaining outcome fall to the
  // default, which is about reaching the service.
  switch (reply.outcome) {
    case quillmark::HttpPostResult::Outcome::kClosed:
      *error =
          QObject::tr("Dropbox closed the connection without an answer. Please try again later.");
      break;
    case quillmark::HttpPostResult::Outcome::kTimedOut:
      *error = QObject::tr("Dropbox did not answer in time. Please try again later.");
      break;
    case quillmark::HttpPostResult::Outcome::kTooLarge:
      *error = QObject::tr("Dropbox sent an answer that Quillmark does not understand.");
      break;
    default:
      *error = QObject::tr(
          "Quillmark could not reach Dropbox. Please check your connection to the internet "
          "and try again.");
      break;
  }
}

// ---- token stores -------------------------------------------------------------

class FileTokenStore : public QMDropboxTokenStore {
 public:
  // Keeps the token blob in one file at path_; QSaveFile writes a temporary file and replaces the
  // target only on commit, so a failed save leaves the old contents in place.
  explicit FileTokenStore(QString path) : path_(std::move(path)) {}

  QByteArray load() override {
    QFile file(path_);
    // A missing or unreadable file reads as an empty blob, which deserialize treats as not linked;
    // at most 64 KiB is read.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.read(64 * 1024);
  }

  bool save(const QByteArray& blob, QString* error) override {
    // Creates the parent folder first, because QSaveFile cannot open a file in a folder that does
    // not exist.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) {
      if (error) *error = file.errorString();
      return false;
    }
    // Owner only, before a byte of the token is written.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(blob);
    if (!file.commit()) {
      if (error) *error = file.errorString();
      return false;
    }
    // Applied again to the final path after the commit has put the new file in place.
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
  }

  void remove() override { QFile::remove(path_); }

 private:
  QString path_;
};

// Runs a keychain job to its end on the calling thread.
void runJob(QKeychain::Job* job) {
  // The jobs live on the caller's stack, so automatic deletion after finished is turned off.
  job->setAutoDelete(false);
  QEventLoop loop;
  QObject::connect(job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  job->start();
  // Blocks in a nested event loop until the job's finished signal quits it.
  loop.exec();
}

// Prefers the system keychain and uses the file store only when the keychain job reports an error.
class KeychainTokenStore : public QMDropboxTokenStore {
 public:
  explicit KeychainTokenStore(std::unique_ptr<QMDropboxTokenStore> fallback)
      : fallback_(std::move(fallback)) {}

  QByteArray load() override {
    QKeychain::ReadPasswordJob job(kKeychainService);
    job.setKey(kKeychainKey);
    runJob(&job);
    // Any keychain error, including an entry that is not there, falls through to the file, so a
    // link saved to the file earlier is still found.
    if (job.error() == QKeychain::NoError) return job.binaryData();
    return fallback_->load();
  }

  bool save(const QByteArray& blob, QString* error) override {
    QKeychain::WritePasswordJob job(kKeychainService);
    job.setKey(kKeychainKey);
    job.setBinaryData(blob);
    runJob(&job);
    if (job.error() == QKeychain::NoError) {
      // After a successful keychain write the file copy is deleted, so a stale token is not left
      // behind on disk.
      fallback_->remove();
      return true;
    }
    QM_LOG(kWarning) << "no keyring answered; the Dropbox link is kept in a private file";
    return fallback_->save(blob, error);
  }

  // Deletes from both places whichever one held the token.
  void remove() override {
    QKeychain::DeletePasswordJob job(kKeychainService);
    job.setKey(kKeychainKey);
    runJob(&job);
    fallback_->remove();
  }

 private:
  std::unique_ptr<QMDropboxTokenStore> fallback_;
};

}  // namespace

// ---- settings -------------------------------------------------------------------

QMDropboxSettings QMDropboxSettings::fromSettings() {
  // A default-constructed QMDropboxSettings supplies each fallback, so a key missing from
  // QSettings keeps its built-in value.
  QMDropboxSettings result;
  QSettings settings;
  result.authorizationHost =
      trimmedHost(settings.value(kAuthorizationHostKey, result.authorizationHost).toString());
  result.apiHost = trimmedHost(settings.value(kApiHostKey, result.apiHost).toString());
  result.contentHost = trimmedHost(settings.value(kContentHostKey, result.contentHost).toString());
  result.appKey = settings.value(kAppKeyKey, result.appKey).toString().trimmed();
  return result;
}

QString QMDropboxSettings::validate() const {
  for (const QString& host : {authorizationHost, apiHost, contentHost}) {
    const QUrl url(host, QUrl::StrictMode);
    // Each of the three hosts must parse in strict mode, name a host and carry no user name or
    // password.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) {
      return QObject::tr("The Dropbox address \"%1\" is not valid.").arg(host);
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == "https") continue;
    // https always passes; http passes only for a loopback host as isLoopback defines it; any
    // other scheme is rejected.
    if (scheme == "http" && isLoopback(url.host())) continue;
    return QObject::tr("The Dropbox address \"%1\" must use https.").arg(host);
  }
  // An empty string means all hosts are acceptable; callers test it with isEmpty.
  return QString();
}

std::unique_ptr<QMDropboxTokenStore> QMDropboxTokenStore::file(const QString& path) {
  return std::make_unique<FileTokenStore>(path);
}

std::unique_ptr<QMDropboxTokenStore> QMDropboxTokenStore::makeDefault() {
  // When this environment variable is set, a plain file in that folder is used and the keychain is
  // never touched.
  const QString testDir = qEnvironmentVariable("QUILLMARK_TOKEN_FILE_DIR");
  if (!testDir.isEmpty()) return file(QDir(testDir).filePath("dropbox-token"));
  const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  return std::make_unique<KeychainTokenStore>(file(QDir(dataDir).filePath("dropbox-token")));
}

// ---- the service ------------------------------------------------------------------

QMDropboxService::QMDropboxService(std::unique_ptr<QMDropboxTokenStore> store, QObject* parent)
    : QObject(parent),
      store_(store ? std::move(store) : QMDropboxTokenStore::makeDefault()),
      opener_([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {}

// The list is swapped out under the lock and the threads are joined afterwards, so mutex_ is not
// held while waiting for them.
QMDropboxService::~QMDropboxService() {
  std::vector<std::thread> workers;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    workers.swap(workers_);
  }
  for (std::thread& worker : workers) worker.join();
}

void QMDropboxService::warmup() {
  const QMDropboxSettings settings = QMDropboxSettings::fromSettings();
  bool changed;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    settings_ = settings;
    Tokens tokens;
    // The store is read on every call, so this picks up a link saved or removed since the last
    // load.
    const bool linked = deserialize(store_->load(), &tokens);
    // The signal goes out only when the linked state flips; reloading an unchanged link stays
    // quiet.
    changed = linked != linked_;
    linked_ = linked;
    // Without a valid blob the in-memory tokens are reset instead of keeping whatever was there
    // before.
    tokens_ = linked ? tokens : Tokens();
  }
  if (changed) emit linkStateChanged();
}

QMDropboxSettings QMDropboxService::settings() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return settings_;
}

void QMDropboxService::setSettings(const QMDropboxSettings& settings) {
  std::lock_guard<std::mutex> lock(mutex_);
  settings_ = settings;
}

void QMDropboxService::setUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

bool QMDropboxService::isLinked() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return linked_;
}

bool QMDropboxService::isBusy() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return busy_;
}

QUrl QMDropboxService::authorizationUrl() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return authorizationUrl_;
}

// 32 random bytes from the system generator; base64url without padding makes a 43-character
// verifier.
QByteArray QMDropboxService::makeCodeVerifier() {
  QByteArray bytes(32, Qt::Uninitialized);
  QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
  return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// SHA-256 of the verifier gives 32 bytes, which encode to 43 base64url characters sent as the S256
// code_challenge.
QByteArray QMDropboxService::codeChallenge(const QByteArray& verifier) {
  return QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
      .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

bool QMDropboxService::startLinking(QString* error, bool* pageOpened) {
  if (pageOpened) *pageOpened = false;
  QUrl url;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Both checks run before any state changes, so a refused start leaves busy_ false and emits
    // nothing.
    if (settings_.appKey.isEmpty()) {
      if (error) {
        *error = tr("No Dropbox app key is configured. Add the line \"AppKey=\" followed by the "
                    "app key of your Dropbox app registration under \"[Dropbox]\" in %1 (the "
                    "setting %2), then link again.")
                     .arg(settingsFileShown(), QMDropboxSettings::kAppKeyKey);
      }
      return false;
    }
    const QString invalid = settings_.validate();
    if (!invalid.isEmpty()) {
      if (error) *error = invalid;
      return false;
    }
    // A new verifier for each start replaces any earlier one, so only a code from the latest
    // authorisation page can be exchanged.
    verifier_ = makeCodeVerifier();
    url = QUrl(settings_.authorizationHost + "/oauth2/authorize");
    QUrlQuery query;
    query.addQueryItem("client_id", settings_.appKey);
    query.addQueryItem("response_type", "code");
    query.addQueryItem("code_challenge", QString::fromLatin1(codeChallenge(verifier_)));
    query.addQueryItem("code_challenge_method", "S256");
    query.addQueryItem("token_access_type", "offline");
    url.setQuery(query);
    authorizationUrl_ = url;
    // busy_ stays true until cancelLinking or the reply to finishLinking clears it.
    busy_ = true;
  }
  emitLinkStateChanged();
  // A missing opener or one that returns false still counts as a started link; the caller learns
  // through pageOpened that the page must be shown another way.
  const bool opened = opener_ && opener_(url);
  if (pageOpened) *pageOpened = opened;
  return true;
}

void QMDropboxService::cancelLinking() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Calling this when no link is being made does nothing and emits no signal.
    if (!busy_) return;
    busy_ = false;
    verifier_.clear();
    authorizationUrl_.clear();
  }
  emitLinkStateChanged();
}

void QMDropboxService::finishLinking(const QString& code) {
  QMDropboxSettings settings;
  QByteArray verifier;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    settings = settings_;
    verifier = verifier_;
  }
  const QString trimmed = code.trimmed();
  // An empty verifier means no link was started or it was cancelled; an empty code after trimming
  // cancels the flow, and both end with linkingFinished(false, ...).
  if (verifier.isEmpty() || trimmed.isEmpty()) {
    cancelLinking();
    emit linkingFinished(false, verifier.isEmpty() ? tr("No Dropbox link was started.")
                                                   : tr("No authorisation code was given."));
    return;
  }
  // The token request runs on a worker thread with copies of the settings, verifier and code, so
  // later changes to the service's state do not affect it.
  runInBackground([this, settings, verifier, trimmed] {
    const std::string body = formBody({{"grant_type", "authorization_code"},
                                       {"code", trimmed},
                                       {"client_id", settings.appKey},
                                       {"code_verifier", QString::fromLatin1(verifier)}});
    const HttpResult reply = httpPost(settings.apiHost + "/oauth2/token",
                                      {"Content-Type: application/x-www-form-urlencoded"}, body,
                                      kTokenTimeoutMs, nullptr);
    quillmark::SharingToken token;
    std::string parseError;
    QString error;
    // A 200 whose body does not parse as a token is still a failure, with the parser's message as
    // the error.
    if (reply.status == 200) {
      if (!quillmark::parse_sharing_token_reply(reply.body, &token, &parseError)) {
        error = QString::fromStdString(parseError);
      }
    } else {
      error = replyError(reply);
    }
    // The service outlives its workers (the destructor joins them), so this
    // call is queued to a live object.
    QMetaObject::invokeMethod(
        this,
        [this, token, error] {
          {
            std::lock_guard<std::mutex> lock(mutex_);
            // The flow is over whether the exchange worked or not, so busy_, the verifier and the
            // address are cleared first.
            busy_ = false;
            verifier_.clear();
            authorizationUrl_.clear();
          }
          if (!error.isEmpty()) {
            // On failure setTokens is not called, so the state change has to be announced here.
            emitLinkStateChanged();
            emit linkingFinished(false, error);
            return;
          }
          Tokens tokens;
          tokens.access = token.access_token;
          tokens.refresh = token.refresh_token;
          // expires_in is in seconds: 14400 gives now plus 14,400,000 ms; no positive value leaves
          // expiresAtMs at 0, meaning no known expiry.
          if (token.expires_in > 0) {
            tokens.expiresAtMs = QDateTime::currentMSecsSinceEpoch() + token.expires_in * 1000;
          }
          setTokens(tokens);
          emit linkingFinished(true, QString());
        },
        Qt::QueuedConnection);
  });
}

void QMDropboxService::unlink() { clearTokens(true); }

void QMDropboxService::setTokens(const Tokens& tokens) {
  QString error;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    tokens_ = tokens;
    linked_ = true;
    // A failed save is only logged; the link still holds in memory for this session but will be
    // gone at the next warmup.
    if (!store_->save(serialize(tokens), &error)) {
      QM_LOG(kWarning) << "could not keep the Dropbox link: " << error.toStdString();
    }
  }
  emitLinkStateChanged();
}

void QMDropboxService::clearTokens(bool revoke) {
  Tokens old;
  QMDropboxSettings settings;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns without a signal or a revoke request when nothing is linked.
    if (!linked_) return;
    old = tokens_;
    settings = settings_;
    tokens_ = Tokens();
    linked_ = false;
    // Removed from the store under the same lock that clears the tokens, so isLinked and the store
    // agree.
    store_->remove();
  }
  emitLinkStateChanged();
  // The local link is already gone at this point; the revoke request is only sent when asked for
  // and an access token is known.
  if (!revoke || old.access.empty()) return;
  runInBackground([settings, old] {
    // The service revokes the whole grant, refresh token included. A failure
    // only means the token stays valid at the service until it expires.
    const HttpResult reply =
        httpPost(settings.apiHost + "/2/auth/token/revoke", {"Authorization: Bearer " + old.access},
                 std::string(), kTokenTimeoutMs, nullptr);
    if (reply.status != 200) QM_LOG(kInfo) << "the Dropbox token was not revoked";
  });
}

bool QMDropboxService::refreshAccessToken(const Tokens& old, Tokens* fresh, QString* error) {
  // Runs on the caller's thread and blocks for the whole token request.
  const QMDropboxSettings settings = this->settings();
  const std::string body = formBody({{"grant_type", "refresh_token"},
                                     {"refresh_token", QString::fromStdString(old.refresh)},
                                     {"client_id", settings.appKey}});
  const HttpResult reply =
      httpPost(settings.apiHost + "/oauth2/token",
               {"Content-Type: application/x-www-form-urlencoded"}, body, kTokenTimeoutMs, nullptr);
  if (reply.status != 200) {
    *error = replyError(reply);
    return false;
  }
  quillmark::SharingToken token;
  std::string parseError;
  if (!quillmark::parse_sharing_token_reply(reply.body, &token, &parseError)) {
    *error = QString::fromStdString(parseError);
    return false;
  }
  fresh->access = token.access_token;
  // A reply without a new refresh token keeps the old one, so later refreshes still work.
  fresh->refresh = token.refresh_token.empty() ? old.refresh : token.refresh_token;
  // expiresAtMs of 0 means no known expiry, and the expired check in uploadFile never fires for
  // it.
  fresh->expiresAtMs =
      token.expires_in > 0 ? QDateTime::currentMSecsSinceEpoch() + token.expires_in * 1000 : 0;
  return true;
}

QMDropboxService::UploadResult QMDropboxService::uploadFile(const QString& localPath,
                                                            const QString& name,
                                                            const std::atomic<bool>* cancel) {
  UploadResult result;
  QMDropboxSettings settings;
  Tokens tokens;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    settings = settings_;
    tokens = tokens_;
    if (!linked_) {
      result.error = tr("No Dropbox account is linked.");
      return result;
    }
  }
  const QString invalid = settings.validate();
  if (!invalid.isEmpty()) {
    result.error = invalid;
    return result;
  }
  const std::string fileName = quillmark::sharing_file_name(name.toStdString());
  if (fileName.empty()) {
    result.error = tr("The file name \"%1\" cannot be used in Dropbox.").arg(name);
    return result;
  }
  QFile file(localPath);
  if (!file.open(QIODevice::ReadOnly)) {
    result.error = tr("Could not read %1: %2").arg(localPath, file.errorString());
    return result;
  }
  // Files over 150 MiB are turned away before anything is read into memory.
  if (file.size() > kMaxUploadBytes) {
    result.error = tr("The file is too large to upload in one piece.");
    return result;
  }
  const QByteArray data = file.readAll();
  const std::string contents(data.constData(), static_cast<size_t>(data.size()));
  const std::string argument = quillmark::sharing_upload_argument(fileName);

  // Set once a refresh succeeds, allowing at most one successful refresh per upload; a failed
  // refresh leaves it false, so a later 401 may try again.
  bool refreshed = false;
  const auto refresh = [&]() -> bool {
    QString error;
    Tokens fresh;
    // Without a refresh token, or when the refresh request fails, the current token is kept and
    // false is returned.
    if (tokens.refresh.empty() || !refreshAccessToken(tokens, &fresh, &error)) return false;
    refreshed = true;
    // Only when the link is still the one this upload started with.
    bool stillLinked;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Compares access tokens to see whether the link was replaced or removed while the refresh
      // request was out.
      stillLinked = linked_ && tokens_.access == tokens.access;
    }
    // The upload always goes on with the fresh token, even when it is not written back to the
    // service.
    tokens = fresh;
    if (stillLinked) {
      QString saveError;
      std::lock_guard<std::mutex> lock(mutex_);
      tokens_ = fresh;
      if (!store_->save(serialize(fresh), &saveError)) {
        QM_LOG(kWarning) << "could not keep the refreshed Dropbox link: "
                         << saveError.toStdString();
      }
    }
    return true;
  };
  // With the 60 s margin, a token expiring 30 s from now already counts as expired: now + 60000 >=
  // now + 30000.
  const auto expired = [&] {
    return tokens.expiresAtMs != 0 &&
           QDateTime::currentMSecsSinceEpoch() + kExpiryMarginMs >= tokens.expiresAtMs;
  };
  // The result is not checked; after a failed refresh the request is sent with the old token, and
  // a 401 leads to the handling below.
  if (expired()) refresh();

  for (;;) {
    // Checked before each attempt, including the one made again after a refresh.
    if (cancel && cancel->load()) {
      result.error = kCancelledError;
      return result;
    }
    const HttpResult reply =
        httpPost(settings.contentHost + "/2/files/upload",
                 {"Authorization: Bearer " + tokens.access,
                  "Content-Type: application/octet-stream", "Dropbox-API-Arg: " + argument},
                 contents, kUploadTimeoutMs, cancel);
    // A cancel during the request ends the upload with the same marker as a cancel before it.
    if (reply.cancelled) {
      result.error = kCancelledError;
      return result;
    }
    if (reply.status == 200) {
      quillmark::SharingFileMetadata metadata;
      std::string parseError;
      if (!quillmark::parse_sharing_upload_reply(reply.body, &metadata, &parseError)) {
        result.error =
            tr("Dropbox sent an answer that Quillmark does not understand, so whether the file "
               "was stored is not known.");
        result.detail = QString::fromStdString(parseError);
      } else {
        result.path = QString::fromStdString(metadata.path_display);
      }
      return result;
    }
    // A 401 with no refresh tried yet gets one more attempt after a successful refresh; otherwise
    // the link is treated as refused.
    if (reply.status == 401) {
      if (!refreshed && refresh()) continue;
      // The service no longer accepts this link: forget it, so the next click
      // offers to link again.
      bool sameLink;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        sameLink = linked_ && tokens_.access == tokens.access;
      }
      // Only the link this upload used is forgotten; one that changed in the meantime is kept.
      if (sameLink) {
        {
          std::lock_guard<std::mutex> lock(mutex_);
          linked_ = false;
          tokens_ = Tokens();
          store_->remove();
        }
        emitLinkStateChanged();
      }
      result.error =
          tr("Dropbox no longer accepts this computer's link. The account has been "
             "unlinked; link it again in Preferences.");
      result.detail = replyError(reply);
      return result;
    }
    // All other statuses and transport failures end the upload without a retry.
    describeUploadFailure(reply, &result.error, &result.detail);
    return result;
  }
}

void QMDropboxService::emitLinkStateChanged() {
  // On the service's own thread the signal is emitted at once; from a worker it is queued to that
  // thread.
  if (thread() == QThread::currentThread()) {
    emit linkStateChanged();
    return;
  }
  // The guard drops the queued emit when the service has been deleted before the call runs.
  QPointer<QMDropboxService> self(this);
  QMetaObject::invokeMethod(
      this,
      [self] {
        if (self) emit self->linkStateChanged();
      },
      Qt::QueuedConnection);
}

// The thread starts as soon as it is constructed; every thread is kept in workers_ so the
// destructor can join it.
void QMDropboxService::runInBackground(std::function<void()> work) {
  std::lock_guard<std::mutex> lock(mutex_);
  workers_.emplace_back(std::move(work));
}

QByteArray QMDropboxService::serialize(const Tokens& tokens) {
  QJsonObject object;
  object["access_token"] = QString::fromStdString(tokens.access);
  // An empty refresh token is left out, and deserialize reads the missing key back as empty.
  if (!tokens.refresh.empty()) object["refresh_token"] = QString::fromStdString(tokens.refresh);
  // The expiry is written as a decimal string and left out when 0.
  if (tokens.expiresAtMs) object["expires_at_ms"] = QString::number(tokens.expiresAtMs);
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

bool QMDropboxService::deserialize(const QByteArray& blob, Tokens* tokens) {
  if (blob.isEmpty()) return false;
  // An unparsable blob gives an empty object, so every field reads as empty and the access-token
  // check decides.
  const QJsonObject object = QJsonDocument::fromJson(blob).object();
  Tokens parsed;
  parsed.access = object.value("access_token").toString().toStdString();
  parsed.refresh = object.value("refresh_token").toString().toStdString();
  // A missing key gives an empty string, which toLongLong turns into 0, meaning no known expiry.
  parsed.expiresAtMs = object.value("expires_at_ms").toString().toLongLong();
  // The access token must pass the check, and a refresh token only when one is present; otherwise
  // the blob counts as not linked and *tokens is left untouched.
  if (!quillmark::is_valid_sharing_token(parsed.access)) return false;
  if (!parsed.refresh.empty() && !quillmark::is_valid_sharing_token(parsed.refresh)) return false;
  *tokens = parsed;
  return true;
}
