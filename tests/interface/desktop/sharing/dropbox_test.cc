// Tests of the Dropbox link and upload against the loopback fake service: the
// PKCE pair, linking, keeping and unlinking the tokens, uploads of saved and
// unsaved results, cancelling, refreshing an expired token, and a link the
// service no longer accepts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <atomic>
#include <cctype>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "interface/desktop/fake_dropbox.h"
#include "interface/desktop/sharing/dropbox_service.h"
#include "interface/desktop/sharing/result_dropbox_upload_operation.h"
#include "quillmark/upload/upload_service.h"

namespace {

using test_support::FakeDropbox;

// A service with its own token file, pointed at the fake.
struct Linkable {
  // The token file lives in a temporary directory owned by this struct, so each Linkable starts
  // unlinked and leaves nothing behind. The fake is stored first, and the directory is ready
  // before the body builds the service on its file.
  explicit Linkable(FakeDropbox* fake) : fake(fake) {
    tokenPath = dir.filePath("token");
    service = std::make_unique<QMDropboxService>(QMDropboxTokenStore::file(tokenPath));
    service->setSettings(fake->settings());
    // The opener records each URL instead of opening a browser and reports success, so
    // startLinking goes on as if a browser had opened; link() and the tests read the authorize
    // page from this list.
    service->setUrlOpener([this](const QUrl& url) {
      opened.push_back(url);
      return true;
    });
  }

  // Runs the whole link flow as a user would; true when linked.
  bool link() {
    QString error;
    // The challenge is read back from the last URL the service asked to open. The fake turns it
    // into a code bound to that challenge, and finishLinking exchanges the code, which the fake
    // accepts only with the matching verifier.
    if (!service->startLinking(&error)) return false;
    const QString challenge =
        QUrlQuery(opened.back()).queryItemValue("code_challenge", QUrl::FullyDecoded);
    // The spy records only from its creation, so it has to exist before finishLinking can emit.
    QSignalSpy finished(service.get(), &QMDropboxService::linkingFinished);
    service->finishLinking(fake->authorize(challenge));
    // If the wait runs out after ten seconds, the short-circuit keeps at(0) from being read on an
    // empty spy. The first argument of linkingFinished is the success flag.
    return finished.wait(10000) && finished.at(0).at(0).toBool();
  }

  // A missing or unreadable token file gives an empty array, so the contains checks fail instead
  // of erroring.
  QByteArray storedBlob() const {
    QFile file(tokenPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  FakeDropbox* fake;
  QTemporaryDir dir;
  QString tokenPath;
  // Built in the constructor on tokenPath and the fake's settings.
  std::unique_ptr<QMDropboxService> service;
  // Every URL the service asked to open, oldest first.
  std::vector<QUrl> opened;
};

// Runs an upload operation on an upload service and records its completions.
struct Completions {
  // calls and details are appended together under this lock, so index i of each vector belongs to
  // the same completion.
  std::mutex mutex;
  std::vector<std::pair<QString, QString>> calls;  // (path, error)
  std::vector<QString> details;                    // the detail of each call

  // The handler captures this, so the Completions must outlive every operation it is given to.
  QMResultDropboxUploadOperation::CompletionHandler handler() {
    return [this](const QString& path, const QString& error, const QString& detail) {
      std::lock_guard<std::mutex> lock(mutex);
      calls.emplace_back(path, error);
      details.push_back(detail);
    };
  }
};

TEST(DropboxServiceTest, CodeChallengeIsTheS256OfTheVerifier) {
  // RFC 7636 appendix B.
  EXPECT_EQ(QMDropboxService::codeChallenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
            QByteArray("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
  // Two fresh verifiers must differ. Each must be 43 characters, the shortest length RFC 7636
  // allows, drawn only from the unpadded base64url alphabet.
  const QByteArray a = QMDropboxService::makeCodeVerifier();
  const QByteArray b = QMDropboxService::makeCodeVerifier();
  EXPECT_EQ(a.size(), 43);
  EXPECT_NE(a, b);
  for (char c : a) {
    EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') << c;
  }
}

TEST(DropboxServiceTest, SettingsRefusePlainHttpExceptOnLoopback) {
  struct Case {
    const char* host;
    bool accepted;
  };
  const Case kCases[] = {
      {"https://api.dropboxapi.com", true},
      {"http://127.0.0.1:8080", true},
      {"http://localhost:99", true},
      {"http://[::1]:5", true},
      {"http://api.dropboxapi.com", false},
      {"http://10.0.0.1", false},
      {"ftp://127.0.0.1", false},
      {"https://user:pw@host.example", false},
      {"not a url", false},
  };
  for (const Case& c : kCases) {
    QMDropboxSettings settings;
    settings.apiHost = c.host;
    // validate() returns an empty message on acceptance, so isEmpty stands for "accepted".
    EXPECT_EQ(settings.validate().isEmpty(), c.accepted) << c.host;
  }
  // The defaults are the public https hosts and no app key.
  const QMDropboxSettings defaults = QMDropboxSettings::fromSettings();
  EXPECT_TRUE(defaults.validate().isEmpty());
  EXPECT_TRUE(defaults.appKey.isEmpty());
}

TEST(DropboxServiceTest, LinkingStoresTheTokenPrivatelyAndUnlinkingRevokesIt) {
  FakeDropbox fake;
  Linkable linkable(&fake);
  QMDropboxService& service = *linkable.service;
  QSignalSpy changed(&service, &QMDropboxService::linkStateChanged);
  EXPECT_FALSE(service.isLinked());

  QString error;
  // startLinking opens the authorize page through the opener and marks the service busy until
  // linkingFinished.
  ASSERT_TRUE(service.startLinking(&error)) << error.toStdString();
  EXPECT_TRUE(service.isBusy());
  ASSERT_EQ(linkable.opened.size(), 1u);
  const QUrl page = linkable.opened[0];
  EXPECT_EQ(page.path(), "/oauth2/authorize");
  const QUrlQuery query(page);
  EXPECT_EQ(query.queryItemValue("client_id"), FakeDropbox::kAppKey);
  EXPECT_EQ(query.queryItemValue("response_type"), "code");
  EXPECT_EQ(query.queryItemValue("code_challenge_method"), "S256");
  // With PKCE the verifier stands in for a secret, so none may appear in the page's URL.
  EXPECT_FALSE(query.hasQueryItem("client_secret"));

  QSignalSpy finished(&service, &QMDropboxService::linkingFinished);
  // The fake hands out access-1 and refresh-1 for the first link, which the blob checks below rely
  // on.
  service.finishLinking(fake.authorize(query.queryItemValue("code_challenge")));
  ASSERT_TRUE(finished.wait(10000));
  // The second argument of linkingFinished carries the error text, which is printed if linking
  // failed.
  EXPECT_TRUE(finished.at(0).at(0).toBool()) << finished.at(0).at(1).toString().toStdString();
  EXPECT_TRUE(service.isLinked());
  EXPECT_FALSE(service.isBusy());
  // At least two changes, because the service may emit linkStateChanged more than once on the way.
  EXPECT_GE(changed.count(), 2);  // busy, then linked

  const QByteArray blob = linkable.storedBlob();
  EXPECT_TRUE(blob.contains("access-1"));
  EXPECT_TRUE(blob.contains("refresh-1"));
  struct stat info;
  ASSERT_EQ(::stat(QFile::encodeName(linkable.tokenPath).constData(), &info), 0);
  // Mode 0600 means only the owner can read or write the stored tokens.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // A later launch finds the link.
  QMDropboxService later(QMDropboxTokenStore::file(linkable.tokenPath));
  // A fresh service reads the same file during warmup, which stands in for the next launch.
  later.warmup();
  EXPECT_TRUE(later.isLinked());

  service.unlink();
  EXPECT_FALSE(service.isLinked());
  EXPECT_FALSE(QFile::exists(linkable.tokenPath));
  // The token file is gone at once, but the revocation reaches the fake asynchronously, so the
  // test polls for it for up to ten seconds.
  ASSERT_TRUE(QTest::qWaitFor([&] { return fake.revokedTokens().count("access-1") == 1; }, 10000));
}

TEST(DropboxServiceTest, LinkingFailuresLeaveTheAccountUnlinked) {
  FakeDropbox fake;
  {
    // A code that was never handed out (or a wrong verifier) is refused.
    Linkable linkable(&fake);
    QString error;
    ASSERT_TRUE(linkable.service->startLinking(&error));
    QSignalSpy finished(linkable.service.get(), &QMDropboxService::linkingFinished);
    // The fake never issued this code, and its refusal text reaches linkingFinished unchanged.
    linkable.service->finishLinking("code-that-was-never-issued");
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_FALSE(finished.at(0).at(0).toBool());
    EXPECT_EQ(finished.at(0).at(1).toString(), "code doesn't exist");
    EXPECT_FALSE(linkable.service->isLinked());
    EXPECT_FALSE(linkable.service->isBusy());
    EXPECT_FALSE(QFile::exists(linkable.tokenPath));
  }
  {
    // The code of another flow's challenge does not match this verifier.
    Linkable linkable(&fake);
    QString error;
    ASSERT_TRUE(linkable.service->startLinking(&error));
    QSignalSpy finished(linkable.service.get(), &QMDropboxService::linkingFinished);
    // This code is bound to a challenge that was not made from this service's verifier, so the
    // exchange fails even though the code exists.
    linkable.service->finishLinking(fake.authorize("some-other-challenge"));
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(finished.at(0).at(1).toString(), "invalid code verifier");
    EXPECT_FALSE(linkable.service->isLinked());
  }
  {
    // Without an app key nothing opens and the user is told what to set.
    Linkable linkable(&fake);
    // Only the app key is cleared. startLinking then fails at once, before the opener is called,
    // and the service is never marked busy.
    QMDropboxSettings settings = fake.settings();
    settings.appKey.clear();
    linkable.service->setSettings(settings);
    QString error;
    EXPECT_FALSE(linkable.service->startLinking(&error));
    EXPECT_TRUE(error.contains("app key")) << error.toStdString();
    EXPECT_TRUE(linkable.opened.empty());
    EXPECT_FALSE(linkable.service->isBusy());
  }
}

TEST(DropboxServiceTest, DamagedTokenFilesReadAsUnlinked) {
  // The cases are text that is not JSON, an object without tokens, an access token containing a
  // blank, and a refresh token containing a blank. Every one must read as no link, not as a link
  // with bad tokens.
  for (const QByteArray& blob :
       {QByteArray("not json"), QByteArray("{}"), QByteArray(R"({"access_token":"bad token"})"),
        QByteArray(R"({"access_token":"ok","refresh_token":"x y"})")}) {
    QTemporaryDir dir;
    QFile file(dir.filePath("token"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(blob);
    file.close();
    QMDropboxService service(QMDropboxTokenStore::file(dir.filePath("token")));
    service.warmup();
    EXPECT_FALSE(service.isLinked()) << blob.toStdString();
  }
}

class DropboxUploadTest : public ::testing::Test {
 protected:
  // Each upload test starts linked with the fake's first token pair. A failed link aborts the test
  // before its body runs.
  void SetUp() override { ASSERT_TRUE(linkable_.link()); }

  // Runs the operation on an upload service and waits for it.
  void run(const std::shared_ptr<QMResultDropboxUploadOperation>& operation) {
    // The service and the handler must be set before the operation is queued. The handler's
    // records are read only after is_finished, within the 30-second limit.
    operation->setDropboxService(linkable_.service.get());
    operation->setUploadCompletionHandler(completions_.handler());
    uploads_.run_upload_operation(operation);
    ASSERT_TRUE(QTest::qWaitFor([&] { return operation->is_finished(); }, 30000));
  }

  // fake_ is declared before linkable_, which takes its address, and members are destroyed in
  // reverse, so the fake outlives the service.
  FakeDropbox fake_;
  Linkable linkable_{&fake_};
  Completions completions_;
  quillmark::UploadService uploads_;
};

TEST_F(DropboxUploadTest, SavedResultGoesUnderItsFileNameWithItsBytes) {
  QTemporaryDir dir;
  // The blanks in the name must survive into the Dropbox path, which is "/" plus the file name.
  const QString path = dir.filePath("My Mac 2026.qk4");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("{\"saved\":true}");
  file.close();

  auto operation = std::make_shared<QMResultDropboxUploadOperation>();
  operation->setSavedFile(path);
  run(operation);
  ASSERT_EQ(completions_.calls.size(), 1u);
  EXPECT_EQ(completions_.calls[0].first, "/My Mac 2026.qk4");
  EXPECT_EQ(completions_.calls[0].second, "");
  EXPECT_EQ(fake_.files().at("/My Mac 2026.qk4"), "{\"saved\":true}");
  EXPECT_TRUE(QFile::exists(path));  // the user's file is left alone

  // A second upload of the same name goes to the same folder again.
  auto again = std::make_shared<QMResultDropboxUploadOperation>();
  again->setSavedFile(path);
  run(again);
  // Both requests carry identical argument text in "add" mode, so the second upload sends exactly
  // what the first did, with nothing marking it as a replacement.
  const std::vector<std::string> arguments = fake_.uploadArguments();
  ASSERT_EQ(arguments.size(), 2u);
  EXPECT_EQ(arguments[0], arguments[1]);
  EXPECT_NE(arguments[1].find("\"mode\":\"add\""), std::string::npos);
}

TEST_F(DropboxUploadTest, UnsavedResultGoesUnderTheSuggestedNameAndLeavesNoTemporaryFile) {
  auto operation = std::make_shared<QMResultDropboxUploadOperation>();
  // Unsaved bytes go through a temporary file. Its path stays readable after the run, so the test
  // can check it lay under QDir::tempPath and was removed.
  operation->setUnsavedDocument("Ryzen 7 - 2026-12-13 21.05.qk4", "{\"unsaved\":1}");
  run(operation);
  ASSERT_EQ(completions_.calls.size(), 1u);
  EXPECT_EQ(completions_.calls[0].second, "");
  EXPECT_EQ(fake_.files().at("/Ryzen 7 - 2026-12-13 21.05.qk4"), "{\"unsaved\":1}");
  const QString temporary = operation->temporaryFilePath();
  EXPECT_TRUE(temporary.startsWith(QDir::tempPath())) << temporary.toStdString();
  EXPECT_FALSE(QFile::exists(temporary));
}

// The five failures run in order, so handler index 0 is the unreadable file and index 4 is the
// closed connection. Each must call the handler exactly once.
TEST_F(DropboxUploadTest, FailuresReachTheHandlerOnceWithTheReason) {
  // A file that cannot be read.
  auto missing = std::make_shared<QMResultDropboxUploadOperation>();
  missing->setSavedFile("/nonexistent/result.qk4");
  run(missing);
  // A name that is nothing but dots cannot name a file in the folder.
  auto unnamed = std::make_shared<QMResultDropboxUploadOperation>();
  unnamed->setUnsavedDocument("..", "{}");
  run(unnamed);
  // What Dropbox said is the detail of a sentence in plain words.
  fake_.failUploads(409, R"({"error_summary":"path/insufficient_space/.."})");
  auto full = std::make_shared<QMResultDropboxUploadOperation>();
  full->setUnsavedDocument("r.qk4", "{}");
  run(full);
  // A 200 answer whose body is not JSON still fails. Only the detail may mention JSON.
  fake_.failUploads(200, "<html>not an answer</html>");
  auto garbled = std::make_shared<QMResultDropboxUploadOperation>();
  garbled->setUnsavedDocument("r.qk4", "{}");
  run(garbled);
  // A service that takes the file and hangs up has been reached.
  fake_.closeUploadsUnanswered();
  auto closed = std::make_shared<QMResultDropboxUploadOperation>();
  closed->setUnsavedDocument("r.qk4", "{}");
  run(closed);
  ASSERT_EQ(completions_.calls.size(), 5u);
  EXPECT_TRUE(completions_.calls[0].second.contains("/nonexistent/result.qk4"));
  EXPECT_TRUE(completions_.calls[1].second.contains("cannot be used"));
  EXPECT_EQ(completions_.details[0], "");
  EXPECT_EQ(completions_.details[1], "");
  EXPECT_EQ(completions_.calls[2].second,
            "Dropbox did not accept the file. Please try again later.");
  EXPECT_EQ(completions_.details[2], "path/insufficient_space/..");
  EXPECT_FALSE(completions_.calls[3].second.contains("JSON"));
  EXPECT_TRUE(completions_.calls[3].second.contains("does not understand"));
  EXPECT_TRUE(completions_.details[3].contains("it is not JSON"))
      << completions_.details[3].toStdString();
  EXPECT_EQ(completions_.calls[4].second,
            "Dropbox closed the connection without an answer. Please try again later.");
  EXPECT_FALSE(completions_.calls[4].second.contains("internet"));
  EXPECT_TRUE(completions_.details[4].contains("Empty reply"))
      << completions_.details[4].toStdString();
  // A failed upload never reports a Dropbox path.
  for (const auto& call : completions_.calls) EXPECT_TRUE(call.first.isEmpty());
  EXPECT_FALSE(QFile::exists(full->temporaryFilePath()));
  // None of these failures touches the link.
  EXPECT_TRUE(linkable_.service->isLinked());
}

TEST_F(DropboxUploadTest, CancelledUploadCompletesOnceAsCancelled) {
  // Held replies keep the upload request open. Waiting for one request in flight makes sure the
  // cancel lands mid-request. The replies are released only after the operation has finished, so a
  // late answer cannot add a second completion.
  fake_.server().hold_replies();
  auto operation = std::make_shared<QMResultDropboxUploadOperation>();
  operation->setUnsavedDocument("held.qk4", "{}");
  operation->setDropboxService(linkable_.service.get());
  operation->setUploadCompletionHandler(completions_.handler());
  uploads_.run_upload_operation(operation);
  // The request has reached the service and no answer will come.
  ASSERT_TRUE(fake_.server().wait_for_in_flight(1));
  operation->cancel();
  ASSERT_TRUE(QTest::qWaitFor([&] { return operation->is_finished(); }, 10000));
  fake_.server().release_all_replies();
  ASSERT_EQ(completions_.calls.size(), 1u);
  EXPECT_EQ(completions_.calls[0].first, "");
  EXPECT_EQ(completions_.calls[0].second, QMDropboxService::kCancelledError);
  EXPECT_FALSE(QFile::exists(operation->temporaryFilePath()));
}

// The first upload is refused for an expired token. The service refreshes exactly once and retries
// once, giving one refresh and two upload requests, and then stores access-2 alongside the
// unchanged refresh-1.
TEST_F(DropboxUploadTest, ExpiredTokenIsRefreshedOnceAndTheUploadRetried) {
  fake_.expireAccessTokens();
  auto operation = std::make_shared<QMResultDropboxUploadOperation>();
  operation->setUnsavedDocument("fresh.qk4", "{}");
  run(operation);
  ASSERT_EQ(completions_.calls.size(), 1u);
  EXPECT_EQ(completions_.calls[0].second, "");
  EXPECT_EQ(fake_.refreshCount(), 1);
  EXPECT_EQ(fake_.uploadRequestCount(), 2);
  EXPECT_EQ(fake_.files().count("/fresh.qk4"), 1u);
  // The new token is kept for later launches; the refresh token stays.
  const QByteArray blob = linkable_.storedBlob();
  EXPECT_TRUE(blob.contains("access-2"));
  EXPECT_TRUE(blob.contains("refresh-1"));
  EXPECT_TRUE(linkable_.service->isLinked());
}

TEST_F(DropboxUploadTest, RefusedAfterRefreshUnlinksAndSaysSo) {
  // Every token is refused, including the refreshed one. After one refresh and one retry the
  // service gives up, unlinks and deletes the token file, and does not try again.
  fake_.expireAccessTokens();
  fake_.setExpireEveryToken(true);
  QSignalSpy changed(linkable_.service.get(), &QMDropboxService::linkStateChanged);
  auto operation = std::make_shared<QMResultDropboxUploadOperation>();
  operation->setUnsavedDocument("never.qk4", "{}");
  run(operation);
  ASSERT_EQ(completions_.calls.size(), 1u);
  EXPECT_TRUE(completions_.calls[0].second.contains("unlinked"))
      << completions_.calls[0].second.toStdString();
  EXPECT_EQ(fake_.refreshCount(), 1);
  EXPECT_EQ(fake_.uploadRequestCount(), 2);
  EXPECT_FALSE(linkable_.service->isLinked());
  EXPECT_FALSE(QFile::exists(linkable_.tokenPath));
  // The pane hears of it on the main thread.
  EXPECT_TRUE(changed.count() > 0 || changed.wait(5000));
}

TEST(DropboxServiceTest, UploadWithoutALinkSaysSo) {
  FakeDropbox fake;
  Linkable linkable(&fake);
  // With no link, uploadFile returns the error directly and the fake sees no request. The cancel
  // flag is simply left unset.
  std::atomic<bool> cancel{false};
  const QMDropboxService::UploadResult result =
      linkable.service->uploadFile("/etc/hostname", "x.qk4", &cancel);
  EXPECT_TRUE(result.path.isEmpty());
  EXPECT_EQ(result.error, "No Dropbox account is linked.");
  EXPECT_EQ(fake.uploadRequestCount(), 0);
}

}  // namespace
