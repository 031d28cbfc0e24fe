// The loopback Dropbox stand-in of the desktop tests.
#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QUrlQuery>

#include "interface/desktop/fake_dropbox.h"

namespace test_support {

using quillmark::testing::HttpReply;
using quillmark::testing::HttpRequest;

namespace {

HttpReply json(int status, const QJsonObject& object) {
  HttpReply reply;
  reply.status = status;
  reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
  return reply;
}

HttpReply oauthError(const char* error, const char* description) {
  return json(400, {{"error", error}, {"error_description", description}});
}

// Takes the token after the seven characters of "Bearer ", so "Bearer access-3" gives "access-3".
// The header key is looked up in lower case. A missing header or another scheme gives the empty
// string, which is never in validTokens_, so it counts as unknown.
std::string bearer(const HttpRequest& request) {
  const auto found = request.headers.find("authorization");
  if (found == request.headers.end() || found->second.rfind("Bearer ", 0) != 0) return "";
  return found->second.substr(7);
}

}  // namespace

// Every request reaches handle through this lambda. Both handle and the accessors take mutex_, so
// tests can read state while requests are being answered.
FakeDropbox::FakeDropbox()
    : server_(std::make_unique<quillmark::testing::LoopbackServer>(
          [this](const HttpRequest& request) { return handle(request); })) {}

// All three hosts are the same loopback port, so handle tells authorisation, API and content
// requests apart only by their target path.
QMDropboxSettings FakeDropbox::settings() const {
  QMDropboxSettings settings;
  const QString base = QString("http://127.0.0.1:%1").arg(server_->port());
  settings.authorizationHost = base;
  settings.apiHost = base;
  settings.contentHost = base;
  settings.appKey = kAppKey;
  return settings;
}

// Keeps the challenge that this code belongs to; the exchange in handle later needs a verifier
// whose hash matches it. Codes are named from how many are stored, so the first is code-1.
QString FakeDropbox::authorize(const QString& codeChallenge) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string code = "code-" + std::to_string(codes_.size() + 1);
  codes_[code] = codeChallenge.toStdString();
  return QString::fromStdString(code);
}

// Each accessor returns a copy taken under the lock, not a reference into live state.
std::map<std::string, std::string> FakeDropbox::files() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return files_;
}

std::vector<std::string> FakeDropbox::uploadArguments() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return arguments_;
}

int FakeDropbox::refreshCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return refreshes_;
}

int FakeDropbox::uploadRequestCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return uploads_;
}

std::set<std::string> FakeDropbox::revokedTokens() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return revoked_;
}

// Marks only the tokens issued so far. They stay in validTokens_, so uploads with them answer
// expired rather than invalid, and revoke still accepts them.
void FakeDropbox::expireAccessTokens() {
  std::lock_guard<std::mutex> lock(mutex_);
  expiredTokens_.insert(validTokens_.begin(), validTokens_.end());
}

void FakeDropbox::setExpireEveryToken(bool expire) {
  std::lock_guard<std::mutex> lock(mutex_);
  expireEvery_ = expire;
}

// A status of 0 turns failures off, because handle checks failStatus_ for being non-zero.
void FakeDropbox::failUploads(int status, const std::string& body) {
  std::lock_guard<std::mutex> lock(mutex_);
  failStatus_ = status;
  failBody_ = body;
}

void FakeDropbox::closeUploadsUnanswered() {
  std::lock_guard<std::mutex> lock(mutex_);
  failStatus_ = kCloseUnanswered;
  failBody_.clear();
}

// Only handle calls this, with mutex_ already held, so it takes no lock. Serials only grow
// (access-1, access-2, …) and are never reused, even after a revoke.
std::string FakeDropbox::issueToken() {
  const std::string token = "access-" + std::to_string(++tokenSerial_);
  validTokens_.insert(token);
  if (expireEvery_) expiredTokens_.insert(token);
  return token;
}

// Any method but POST is refused before the path is read. The token endpoint reads its form body;
// the other endpoints authenticate by bearer token.
HttpReply FakeDropbox::handle(const HttpRequest& request) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (request.method != "POST") return json(405, {{"error_summary", "method not allowed"}});
  if (request.target == "/oauth2/token") {
    const QUrlQuery form(QString::fromStdString(request.body));
    if (form.queryItemValue("client_id") != kAppKey) {
      return oauthError("invalid_client", "unknown app key");
    }
    const QString grant = form.queryItemValue("grant_type");
    if (grant == "authorization_code") {
      // The challenge is recomputed as the unpadded base64url of the verifier's SHA-256. It must
      // equal the challenge stored by authorize.
      const std::string code = form.queryItemValue("code", QUrl::FullyDecoded).toStdString();
      const auto found = codes_.find(code);
      if (found == codes_.end()) return oauthError("invalid_grant", "code doesn't exist");
      const QByteArray verifier = form.queryItemValue("code_verifier", QUrl::FullyDecoded).toUtf8();
      const std::string challenge =
          QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
              .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
              .toStdString();
      if (challenge != found->second) return oauthError("invalid_grant", "invalid code verifier");
      // On success the code is erased, so a second exchange gets invalid_grant. A wrong verifier
      // leaves the code usable.
      codes_.erase(found);
      const std::string refresh = "refresh-" + std::to_string(refreshTokens_.size() + 1);
      refreshTokens_.insert(refresh);
      return json(200, {{"access_token", QString::fromStdString(issueToken())},
                        {"token_type", "bearer"},
                        {"expires_in", 14400},
                        {"refresh_token", QString::fromStdString(refresh)},
                        {"account_id", "dbid:fake"}});
    }
    if (grant == "refresh_token") {
      // This counts before the token is checked, so refused refreshes count too. The answer
      // carries no new refresh_token.
      ++refreshes_;
      const std::string refresh = form.queryItemValue("refresh_token").toStdString();
      if (!refreshTokens_.count(refresh))
        return oauthError("invalid_grant", "refresh token is invalid");
      return json(200, {{"access_token", QString::fromStdString(issueToken())},
                        {"token_type", "bearer"},
                        {"expires_in", 14400}});
    }
    return oauthError("unsupported_grant_type", "unsupported grant type");
  }
  const std::string token = bearer(request);
  // An expired token still counts as known here.
  const bool known = validTokens_.count(token) != 0;
  if (request.target == "/2/auth/token/revoke") {
    // After a revoke the token is no longer valid, so later uploads with it answer
    // invalid_access_token. The reply keeps HttpReply's default status.
    if (!known) return json(401, {{"error_summary", "invalid_access_token/"}});
    validTokens_.erase(token);
    revoked_.insert(token);
    HttpReply reply;
    reply.body = "null";
    return reply;
  }
  if (request.target == "/2/files/upload") {
    // This counts before any check. The checks run in order: unknown token, then expired token,
    // then the failure set by failUploads, then the argument. A configured failure therefore
    // reaches only requests with a fresh token.
    ++uploads_;
    if (!known) {
      return json(401, {{"error_summary", "invalid_access_token/"},
                        {"error", QJsonObject{{".tag", "invalid_access_token"}}}});
    }
    if (expiredTokens_.count(token)) {
      return json(401, {{"error_summary", "expired_access_token/"},
                        {"error", QJsonObject{{".tag", "expired_access_token"}}}});
    }
    if (failStatus_) {
      HttpReply reply;
      reply.status = failStatus_;
      reply.body = failBody_;
      reply.close_unanswered = failStatus_ == kCloseUnanswered;
      return reply;
    }
    const auto argument = request.headers.find("dropbox-api-arg");
    if (argument == request.headers.end()) return json(400, {{"error_summary", "no argument"}});
    // Recorded before the path is checked, so rejected paths still appear in uploadArguments.
    arguments_.push_back(argument->second);
    const QJsonObject arg =
        QJsonDocument::fromJson(QByteArray::fromStdString(argument->second)).object();
    const QString path = arg.value("path").toString();
    // A bare "/" or a path without a leading slash is refused. A later upload to the same path
    // replaces the stored bytes.
    if (!path.startsWith('/') || path.size() < 2) return json(400, {{"error_summary", "bad path"}});
    files_[path.toStdString()] = request.body;
    return json(200, {{"name", path.mid(1)},
                      {"path_display", path},
                      {"id", "id:1"},
                      {"size", static_cast<int>(request.body.size())}});
  }
  return json(404, {{"error_summary", "not found"}});
}

bool linkToFake(QMDropboxService* service, FakeDropbox* fake) {
  service->setSettings(fake->settings());
  QString code;
  // Stands in for the browser: it approves the page's code_challenge at the fake and keeps the
  // code the user would copy.
  service->setUrlOpener([&code, fake](const QUrl& page) {
    code = fake->authorize(QUrlQuery(page).queryItemValue("code_challenge", QUrl::FullyDecoded));
    return true;
  });
  QString error;
  const bool started = service->startLinking(&error);
  // Cleared before finishLinking, because the lambda refers to the local code.
  service->setUrlOpener(nullptr);
  if (!started || code.isEmpty()) return false;
  // The spy exists before finishLinking, so a signal emitted during that call is still caught.
  // Success needs the signal within ten seconds, with its first argument true.
  QSignalSpy finished(service, &QMDropboxService::linkingFinished);
  service->finishLinking(code);
  return finished.wait(10000) && finished.at(0).at(0).toBool();
}

}  // namespace test_support
