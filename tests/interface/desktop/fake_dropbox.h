// FakeDropbox: a loopback stand-in for the Dropbox HTTP API, enough for the
// link, refresh, upload and revoke calls of QMDropboxService. It checks PKCE
// like the real service (the code is handed out only for a challenge the test
// registered, and exchanged only with the matching verifier), stores uploaded
// files by path, and can expire tokens, refuse refreshes, fail or hold uploads.
// The desktop tests and the result window tests both build it.
#ifndef TESTS_INTERFACE_DESKTOP_FAKE_DROPBOX_H_
#define TESTS_INTERFACE_DESKTOP_FAKE_DROPBOX_H_

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "interface/desktop/sharing/dropbox_service.h"
#include "quillmark/upload/loopback_server.h"

namespace test_support {

class FakeDropbox {
 public:
  static constexpr const char* kAppKey = "fakeappkey1234";

  FakeDropbox();

  // Hosts pointing here and the fake's app key.
  QMDropboxSettings settings() const;

  // The user allowed the app on the authorisation page whose code_challenge
  // is given: the code that page would show.
  QString authorize(const QString& codeChallenge);

  // Files uploaded so far: path ("/name") to bytes.
  std::map<std::string, std::string> files() const;
  // The upload argument headers received, in order.
  std::vector<std::string> uploadArguments() const;
  int refreshCount() const;
  int uploadRequestCount() const;
  // Access tokens revoked so far.
  std::set<std::string> revokedTokens() const;

  // Every access token handed out so far now answers 401 expired.
  void expireAccessTokens();
  // Refreshed tokens are expired too (the service then keeps refusing).
  void setExpireEveryToken(bool expire);
  // Uploads answer with this status and body instead (0: normal answers).
  void failUploads(int status, const std::string& body);
  // Uploads are read, then the connection is closed without an answer.
  void closeUploadsUnanswered();

  quillmark::testing::LoopbackServer& server() { return *server_; }

 private:
  quillmark::testing::HttpReply handle(const quillmark::testing::HttpRequest& request);
  std::string issueToken();

  mutable std::mutex mutex_;
  std::map<std::string, std::string> codes_;  // code -> challenge
  std::set<std::string> validTokens_;
  std::set<std::string> expiredTokens_;
  std::set<std::string> refreshTokens_;
  std::set<std::string> revoked_;
  std::map<std::string, std::string> files_;
  std::vector<std::string> arguments_;
  int refreshes_ = 0;
  int uploads_ = 0;
  int tokenSerial_ = 0;
  bool expireEvery_ = false;
  int failStatus_ = 0;  // kCloseUnanswered: close the connection without answering
  static constexpr int kCloseUnanswered = -1;
  std::string failBody_;
  std::unique_ptr<quillmark::testing::LoopbackServer> server_;
};

// Points service at fake and runs its whole link flow as a user would (the page
// is "opened" by approving its challenge at the fake); true when linked.
bool linkToFake(QMDropboxService* service, FakeDropbox* fake);

}  // namespace test_support

#endif  // TESTS_INTERFACE_DESKTOP_FAKE_DROPBOX_H_
