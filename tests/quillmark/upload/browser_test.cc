// The result browser client against a loopback server: the exact multipart body
// and its hash, the upload paths and the addresses formed from the reply, the
// browser record that keeps a document genuine, every way a reply can fail, and
// the documents and settings that are refused before anything is sent.
#include "quillmark/upload/browser.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "base/crypto/md5.h"
#include "base/string_table.h"
#include "quillmark/document/checksum_constants.h"
#include "quillmark/upload/browser_request.h"
#include "quillmark/upload/http_post.h"
#include "quillmark/upload/loopback_server.h"

namespace quillmark {
namespace {

using testing::HttpReply;
using testing::HttpRequest;
using testing::LoopbackServer;

// Deleter for unique_ptr that hands a document back through release() instead of delete, since
// documents are Node objects with their own way of being freed.
struct NodeReleaser {
  void operator()(Node* node) const { node->release(); }
};
using DocumentPtr = std::unique_ptr<Document, NodeReleaser>;

// A document of any type, for the types whose class this build lacks.
class PlainDocument : public Document {
 public:
  // Lets a test build a document of any type through the base class alone.
  explicit PlainDocument(DocumentType type) : Document(type) {}
  // A fixed salt, so that documents of types without their own class can still be signed and
  // checked like the others.
  std::string checksum_salt() const override { return "0123456789abcdef0123456789abcdef01234567"; }
};

// create_by_type returns null for types this build has no class for, and those fall back to
// PlainDocument. The fixed timestamp keeps the JSON the same from run to run, and the tampering
// test later edits that timestamp in the text.
DocumentPtr make_document(DocumentType type) {
  Document* document = Document::create_by_type(type);
  if (document == nullptr) document = new PlainDocument(type);
  document->set_timestamp("2024-05-01 10:00:00");
  return DocumentPtr(document);
}

// Fetches a message with one argument passed to the string table, as the browser does for texts
// such as the HTTP status one, so that error strings can be compared exactly.
std::string text(const char* key, const std::string& argument = "") {
  return StringTable::instance()->get_string(key, argument, "", "", "");
}

// An MD5 hex encoding written independently of the code under test: for each of the 16 digest
// bytes, the high nibble comes first, so the byte 0xa3 becomes "a3", for 32 characters in total.
std::string md5_hex(const std::string& input) {
  unsigned char digest[crypto::kMD5DigestLength];
  crypto::md5(reinterpret_cast<const unsigned char*>(input.data()),
              static_cast<unsigned int>(input.size()), digest);
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char byte : digest) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

// The part of a form body with the given name, written as the upload writes it.
std::string part(const std::string& name, const std::string& value) {
  // Each part is the boundary line, a Content-Disposition line and a blank line, then the value
  // and a CRLF, and it must match the upload's framing byte for byte.
  return "--0xKhTmLbOuNdArY\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" +
         value + "\r\n";
}
// The closing line comes after the last part; it is the boundary with two dashes on each side and
// a trailing CRLF.
const char kClosing[] = "--0xKhTmLbOuNdArY--\r\n";

// false selects plain HTTP, because the loopback server speaks plain HTTP; the 20 s timeout is
// long enough that only the failure tests that set their own timeout time out.
Browser loopback_browser(const LoopbackServer& server) {
  Browser browser(server.host(), false);
  browser.timeout_ms = 20000;
  return browser;
}

HttpReply json_reply(int status, const std::string& body) {
  HttpReply reply;
  reply.status = status;
  reply.body = body;
  return reply;
}

// std::map orders fields by name, which puts document before hash and password before username.
// The NUL case shows that names and values are cut at their first NUL byte.
TEST(HttpPostBodyTest, WritesFieldsInNameOrderWithTheBoundary) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> fields;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"empty", {}, kClosing},
      {"document and hash",
       {{"hash", "0f"}, {"document", "{\"a\": 1}"}},
       part("document", "{\"a\": 1}") + part("hash", "0f") + kClosing},
      {"with user",
       {{"username", "ann"}, {"password", "pw"}, {"hash", "h"}, {"document", "d"}},
       part("document", "d") + part("hash", "h") + part("password", "pw") +
           part("username", "ann") + kClosing},
      {"text ends at NUL",
       {{std::string("na\0me", 5), std::string("va\0lue", 6)}},
       part("na", "va") + kClosing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(construct_http_post_body(c.fields), c.expected);
  }
  EXPECT_STREQ(kHttpPostBoundary, "0xKhTmLbOuNdArY");
}

// A host must be a bare name, an IPv4 address or a bracketed IPv6 address, with an optional port
// from 1 to 65535. Paths, user parts, spaces, fragments, schemes, control characters and empty or
// malformed ports are refused.
TEST(BrowserHostTest, AcceptsOnlyPlainHostsWithOptionalPort) {
  for (const char* host : {"browser.quillmark.example", "localhost", "127.0.0.1:8080",
                           "results-2.example.org:443", "[::1]", "[::1]:65535"}) {
    EXPECT_TRUE(is_valid_browser_host(host)) << host;
  }
  for (const char* host :
       {"", "evil.example/x?", "user@evil.example", "a b", "host#frag", "host\n", "host:", "host:0",
        "host:65536", "host:12a", "[::1", "[::1]x", "[]", "https://host", "[::1]:"}) {
    EXPECT_FALSE(is_valid_browser_host(host)) << host;
  }
}

// The hash is the MD5 of kUploadHashConstant followed by the JSON. Flipping the lowest bit of each
// byte in turn, and appending one space, must each change it.
TEST(BrowserHashTest, ChangesWithEveryByteOfTheDocument) {
  const std::string json = "{\"document_type\": 0, \"score\": 1234}";
  const std::string hash = browser_upload_hash(json);
  EXPECT_TRUE(std::regex_match(hash, std::regex("[0-9a-f]{32}"))) << hash;
  EXPECT_EQ(hash, md5_hex(kUploadHashConstant + json));
  for (size_t i = 0; i < json.size(); ++i) {
    std::string changed = json;
    changed[i] = static_cast<char>(changed[i] ^ 1);
    EXPECT_NE(browser_upload_hash(changed), hash) << "byte " << i;
  }
  EXPECT_NE(browser_upload_hash(json + " "), hash);
}

// Only the CPU benchmark of these two types counts as needing an upload; a battery document does
// not.
TEST(BrowserTest, DefaultsToTheConfiguredServerOverHttps) {
  const Browser browser;
  EXPECT_EQ(browser.host, kDefaultBrowserHost);
  EXPECT_TRUE(browser.secure);
  EXPECT_TRUE(browser.username.empty() && browser.password.empty());
  EXPECT_TRUE(Browser("results.example").secure);
  EXPECT_TRUE(is_valid_browser_host(kDefaultBrowserHost));

  auto battery = make_document(kDocumentTypeBattery);
  auto cpu = make_document(kDocumentTypeCPUBenchmark);
  EXPECT_FALSE(browser.is_upload_required(*battery));
  EXPECT_TRUE(browser.is_upload_required(*cpu));
}

// The exact request of an anonymous upload of a document that has no digest yet.
TEST(BrowserUploadTest, PostsTheSignedDocumentAndItsHashAsAMultipartForm) {
  LoopbackServer server(
      [](const HttpRequest&) { return json_reply(200, "{\"id\": 1, \"key\": 2}"); });
  auto document = make_document(kDocumentTypeCPUBenchmark);
  // The document starts unsigned, so the upload has to compute its digest before sending.
  ASSERT_TRUE(document->stored_checksum().empty());

  Browser browser = loopback_browser(server);
  Browser::UploadResult result;
  std::string error;
  ASSERT_TRUE(browser.upload(*document, result, error)) << error;

  const std::vector<HttpRequest> requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  const HttpRequest& request = requests[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.target, "/v4/cpu/upload.json");
  EXPECT_EQ(request.headers.at("content-type"), "multipart/form-data; boundary=0xKhTmLbOuNdArY");
  EXPECT_EQ(request.headers.at("content-length"), std::to_string(request.body.size()));

  // document, then hash, and nothing else: the body is rebuilt from the two
  // values found in it and must match byte for byte.
  const std::string head = part("document", "");
  // The hash header preceded by the CRLF that ends the document value. Dropping the last two
  // characters of part("hash", "") removes the CRLF that followed its empty value.
  const std::string hash_head = "\r\n" + part("hash", "").substr(0, part("hash", "").size() - 2);
  // head.size() - 2 is the document header without the CRLF of its empty value, so the JSON starts
  // right at that offset.
  ASSERT_EQ(request.body.compare(0, head.size() - 2, head, 0, head.size() - 2), 0) << request.body;
  // rfind takes the last hash header, so the same text inside the JSON cannot be mistaken for it.
  const size_t hash_at = request.body.rfind(hash_head);
  ASSERT_NE(hash_at, std::string::npos) << request.body;
  // The sent JSON is whatever lies between the end of the document header and the CRLF before the
  // hash header.
  const std::string sent_json = request.body.substr(head.size() - 2, hash_at - (head.size() - 2));
  const size_t hash_start = hash_at + hash_head.size();
  const std::string hash =
      request.body.substr(hash_start, request.body.find('\r', hash_start) - hash_start);
  // Rebuilding the body from the two values shows that no other field, reordering or extra byte
  // was sent.
  EXPECT_EQ(request.body, part("document", sent_json) + part("hash", hash) + kClosing);
  EXPECT_TRUE(std::regex_match(hash, std::regex("[0-9a-f]{32}"))) << hash;
  // The hash covers the JSON exactly as sent, signature included.
  EXPECT_EQ(hash, md5_hex(kUploadHashConstant + sent_json));

  // The sent JSON was signed before it left, and carries no upload record yet.
  DocumentPtr sent(Document::create(sent_json));
  // Parsing the sent text proves that it carries a valid digest. It has no browser record, because
  // the record can only exist once a reply with an id and a key has arrived.
  ASSERT_NE(sent, nullptr);
  EXPECT_TRUE(std::regex_search(sent_json, std::regex("\"checksum\": \"[0-9a-f]{40}\"")));
  EXPECT_TRUE(sent->genuine());
  EXPECT_EQ(sent->browser(), nullptr);
  EXPECT_EQ(sent->uuid(), document->uuid());
}

// The result address is the host, the type's path and the id, and the claim address adds
// "/claim?key=" and the key. Key order in the reply and extra fields do not matter, and a negative
// id or the largest 32-bit key is written as given.
TEST(BrowserUploadTest, FormsTheAddressesFromTheReplyAndKeepsTheDocumentGenuine) {
  struct Case {
    DocumentType type;
    const char* path;
    const char* reply;
    const char* url_end;
    const char* claim_end;
  };
  const Case cases[] = {
      {kDocumentTypeComputeBenchmark, "/v4/compute/", "{\"id\": 7, \"key\": 9}", "/v4/compute/7",
       "/v4/compute/7/claim?key=9"},
      {kDocumentTypeCPUBenchmark, "/v4/cpu/", "{\"key\": 456, \"id\": 123, \"extra\": [1]}",
       "/v4/cpu/123", "/v4/cpu/123/claim?key=456"},
      {kDocumentTypeBattery, "/v4/battery/", "{\"id\": -5, \"key\": 2147483647}", "/v4/battery/-5",
       "/v4/battery/-5/claim?key=2147483647"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string reply_body = c.reply;
    // reply_body is declared before the server, so it outlives the handler that refers to it.
    LoopbackServer server([&](const HttpRequest&) { return json_reply(200, reply_body); });
    auto document = make_document(c.type);
    Browser browser = loopback_browser(server);
    Browser::UploadResult result;
    std::string error;
    ASSERT_TRUE(browser.upload(*document, result, error)) << error;
    ASSERT_EQ(server.request_count(), 1u);
    EXPECT_EQ(server.requests()[0].target, std::string(c.path) + "upload.json");

    // The scheme is http because loopback_browser turns secure off.
    const std::string base = "http://" + server.host();
    EXPECT_EQ(result.url, base + c.url_end);
    EXPECT_EQ(result.claim_url, base + c.claim_end);

    // The record is in the document, covered by its digest.
    ASSERT_NE(document->browser(), nullptr);
    EXPECT_EQ(document->browser()->url(), result.url);
    EXPECT_EQ(document->browser()->claim_url(), result.claim_url);
    EXPECT_TRUE(document->genuine());
    // The stored digest equals a fresh one, so the document was signed again after the record was
    // added.
    EXPECT_EQ(document->checksum(), document->stored_checksum());
    const std::string saved = document->json();
    // Checks the exact layout of the saved JSON: a "browser" object whose first member, indented
    // by four spaces, is the url.
    EXPECT_NE(saved.find("\"browser\": {\n    \"url\": \"" + result.url + "\""), std::string::npos)
        << saved;
    // Battery documents are left out of the reread; the other two types must keep their record and
    // stay genuine after parsing.
    if (c.type != kDocumentTypeBattery) {
      DocumentPtr reread(Document::create(saved));
      ASSERT_NE(reread, nullptr);
      EXPECT_TRUE(reread->genuine());
      ASSERT_NE(reread->browser(), nullptr);
      EXPECT_EQ(reread->browser()->url(), result.url);
    }
  }
}

TEST(BrowserUploadTest, FailedRepliesLeaveTheDocumentAsItWas) {
  // Prefix of every error about a reply body that could not be used.
  const std::string parse = "Unable to parse server response: ";
  HttpReply redirect = json_reply(302, "");
  redirect.headers.push_back({"Location", "http://elsewhere.example/v4/cpu/upload.json"});
  // A redirect whose body looks like a stored result is still no stored result.
  HttpReply redirect_with_result = json_reply(302, "{\"id\": 7, \"key\": 9}");
  // The Location header must not be followed, or the request count below would be two.
  redirect_with_result.headers.push_back({"Location", "http://elsewhere.example/"});
  HttpReply moved_with_result = json_reply(301, "{\"id\": 7, \"key\": 9}");
  HttpReply other_with_result = json_reply(303, "{\"id\": 7, \"key\": 9}");
  HttpReply not_http;
  not_http.raw = "hello, this is not HTTP\r\n\r\n";
  struct Case {
    const char* name;
    HttpReply reply;
    std::string error;  // exact, or a prefix when prefix_only
    bool prefix_only;
  };
  // Any non-200 status fails on the status alone, even with a body shaped like a stored result.
  // 4294967303 is 2^32 + 7, so truncating it would quietly give id 7; it must be refused as out of
  // range. The two json_loads cases compare only a prefix, because the parser's own detail follows
  // it.
  const std::vector<Case> cases = {
      {"404", json_reply(404, "{\"id\": 7, \"key\": 9}"), text("http_status_message", "404"),
       false},
      {"500", json_reply(500, "oops"), text("http_status_message", "500"), false},
      {"empty array", json_reply(200, "[]"), parse + "json_object_get() returned NULL for key 'id'",
       false},
      {"string id", json_reply(200, "{\"id\": \"7\", \"key\": 9}"),
       parse + "JSON value is not an integer", false},
      {"real key", json_reply(200, "{\"id\": 7, \"key\": 9.0}"),
       parse + "JSON value is not an integer", false},
      {"missing key", json_reply(200, "{\"id\": 7}"),
       parse + "json_object_get() returned NULL for key 'key'", false},
      {"id past 32 bits", json_reply(200, "{\"id\": 4294967303, \"key\": 9}"),
       parse + "JSON integer out of range for key 'id'", false},
      {"empty body", json_reply(200, ""), parse + "json_loads() error: ", true},
      {"html", json_reply(200, "<html>Welcome</html>"), parse + "json_loads() error: ", true},
      {"redirect elsewhere", redirect, text("http_status_message", "302"), false},
      {"302 with a result", redirect_with_result, text("http_status_message", "302"), false},
      {"301 with a result", moved_with_result, text("http_status_message", "301"), false},
      {"303 with a result", other_with_result, text("http_status_message", "303"), false},
      {"reply too large", json_reply(200, std::string(kMaxBrowserReplySize + 1, ' ')),
       text("http_reply_too_large"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HttpReply reply = c.reply;
    // The handler captures the local copy by reference, and that copy is declared before the
    // server so it outlives it.
    LoopbackServer server([&](const HttpRequest&) { return reply; });
    auto document = make_document(kDocumentTypeCPUBenchmark);
    const std::string before = document->json();

    Browser browser = loopback_browser(server);
    Browser::UploadResult result;
    std::string error;
    EXPECT_FALSE(browser.upload(*document, result, error));
    if (c.prefix_only) {
      EXPECT_EQ(error.substr(0, c.error.size()), c.error) << error;
    } else {
      EXPECT_EQ(error, c.error);
    }
    EXPECT_EQ(server.request_count(), 1u);  // nothing retried, no redirect followed
    EXPECT_TRUE(result.url.empty() && result.claim_url.empty());
    EXPECT_EQ(document->browser(), nullptr);
    // Comparing the whole JSON shows that neither the digest nor any field was touched by a failed
    // upload.
    EXPECT_EQ(document->json(), before);
  }
  // Guards the comparisons above: the status message is neither empty nor missing its code, so the
  // equal texts are not equal by being blank.
  EXPECT_FALSE(text("http_status_message", "404").empty());
  EXPECT_NE(text("http_status_message", "404").find("404"), std::string::npos);
}

// No HTTP answer at all: a reply that is not HTTP (no status with data), a
// server that never answers, a port nobody listens on, and https to a server
// that speaks plain HTTP.
TEST(BrowserUploadTest, TransportFailuresGiveTheirOwnText) {
  HttpReply not_http;
  not_http.raw = "hello, this is not HTTP\r\n\r\n";
  HttpReply silent;
  silent.hang = true;
  LoopbackServer garbage([&](const HttpRequest&) { return not_http; });
  LoopbackServer mute([&](const HttpRequest&) { return silent; });
  LoopbackServer plain(
      [](const HttpRequest&) { return json_reply(200, "{\"id\": 1, \"key\": 1}"); });

  // Binds a loopback socket to port 0 so the system picks a free port, reads that port back, then
  // closes the socket without listening, which leaves a port nobody accepts on.
  int closed_port = 0;
  {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size), 0);
    closed_port = ntohs(address.sin_port);
    ::close(fd);
  }

  struct Case {
    const char* name;
    Browser browser;
    const char* error_part;  // a piece of libcurl's description, or ""
  };
  // A short timeout makes the hanging server fail within a fraction of a second.
  Browser timed = loopback_browser(mute);
  timed.timeout_ms = 300;
  const std::vector<Case> cases = {
      {"not HTTP", loopback_browser(garbage), ""},
      {"never answers", timed, "timed out"},
      {"nobody listens", Browser("127.0.0.1:" + std::to_string(closed_port), false), ""},
      {"https to plain HTTP", Browser(plain.host(), true), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = make_document(kDocumentTypeComputeBenchmark);
    const std::string before = document->json();
    Browser browser = c.browser;
    Browser::UploadResult result;
    std::string error;
    EXPECT_FALSE(browser.upload(*document, result, error));
    EXPECT_FALSE(error.empty());
    // An empty error_part is always found, so those cases only require some text that is not a
    // parse error.
    EXPECT_NE(error.find(c.error_part), std::string::npos) << error;
    EXPECT_EQ(error.find("Unable to parse"), std::string::npos) << error;
    EXPECT_EQ(document->browser(), nullptr);
    EXPECT_EQ(document->json(), before);
  }
  // The https attempt against the plain server must never be counted as a request by that server.
  EXPECT_EQ(plain.request_count(), 0u);
}

// A port on the loopback address that nobody listens on.
int closed_loopback_port() {
  // Returns 0 when bind or getsockname fails, which the callers assert against before use.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof(address);
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(fd);
  return port;
}

// The user is told what happened by the kind of failure, so each way an upload
// fails must be told apart.
TEST(BrowserUploadTest, SaysWhyAnUploadFailed) {
  HttpReply silent;
  silent.hang = true;
  LoopbackServer stored(
      [](const HttpRequest&) { return json_reply(200, "{\"id\": 1, \"key\": 2}"); });
  LoopbackServer refusing([](const HttpRequest&) { return json_reply(500, "oops"); });
  LoopbackServer redirecting(
      [](const HttpRequest&) { return json_reply(302, "{\"id\": 1, \"key\": 2}"); });
  LoopbackServer garbled([](const HttpRequest&) { return json_reply(200, "<html>Hi</html>"); });
  LoopbackServer huge([](const HttpRequest&) {
    return json_reply(200, std::string(kMaxBrowserReplySize + 1, ' '));
  });
  LoopbackServer mute([&](const HttpRequest&) { return silent; });
  HttpReply unanswered;
  unanswered.close_unanswered = true;
  LoopbackServer closing([&](const HttpRequest&) { return unanswered; });
  Browser timed = loopback_browser(mute);
  timed.timeout_ms = 300;
  const int closed_port = closed_loopback_port();
  ASSERT_NE(closed_port, 0);

  struct Case {
    const char* name;
    Browser browser;
    DocumentType type;
    UploadFailure failure;
  };
  const std::vector<Case> cases = {
      {"stored", loopback_browser(stored), kDocumentTypeCPUBenchmark, UploadFailure::kNone},
      {"500", loopback_browser(refusing), kDocumentTypeCPUBenchmark, UploadFailure::kRefused},
      {"302", loopback_browser(redirecting), kDocumentTypeCPUBenchmark, UploadFailure::kRefused},
      {"html", loopback_browser(garbled), kDocumentTypeCPUBenchmark, UploadFailure::kBadReply},
      {"too large", loopback_browser(huge), kDocumentTypeCPUBenchmark, UploadFailure::kBadReply},
      {"never answers", timed, kDocumentTypeCPUBenchmark, UploadFailure::kTimedOut},
      {"takes the request and closes", loopback_browser(closing), kDocumentTypeCPUBenchmark,
       UploadFailure::kClosed},
      {"nobody listens", Browser("127.0.0.1:" + std::to_string(closed_port), false),
       kDocumentTypeCPUBenchmark, UploadFailure::kUnreachable},
      {"stress result", loopback_browser(stored), kDocumentTypeStress,
       UploadFailure::kNotUploadable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = make_document(c.type);
    Browser browser = c.browser;
    Browser::UploadResult result;
    std::string error;
    // Starts at kCancelled, a value no case expects, so each case shows that the upload wrote the
    // failure, including kNone on success.
    UploadFailure failure = UploadFailure::kCancelled;
    const bool uploaded = browser.upload(*document, result, error, &failure, nullptr);
    EXPECT_EQ(uploaded, c.failure == UploadFailure::kNone);
    EXPECT_EQ(failure, c.failure);
    // An error text is set exactly when the upload fails.
    EXPECT_EQ(error.empty(), uploaded) << error;
  }
}

// A server that reads the request and hangs up has been reached: it is not
// reported as a network that could not reach it.
TEST(BrowserUploadTest, AServerThatClosesUnansweredIsToldApartFromOneNobodyReaches) {
  HttpReply unanswered;
  unanswered.close_unanswered = true;
  LoopbackServer closing([&](const HttpRequest&) { return unanswered; });
  const int closed_port = closed_loopback_port();
  ASSERT_NE(closed_port, 0);

  HttpPostRequest post;
  // Limits the request to plain http.
  post.protocols = "http";
  post.body = "x";
  post.url = "http://" + closing.host() + "/v4/cpu/upload.json";
  HttpPostResult closed = http_post(post);
  // A server that takes the request and hangs up gives kClosed with libcurl's "Empty reply"
  // wording, while a refused connection gives kFailed.
  EXPECT_EQ(closed.outcome, HttpPostResult::Outcome::kClosed);
  EXPECT_NE(closed.error.find("Empty reply"), std::string::npos) << closed.error;
  EXPECT_EQ(closing.request_count(), 1u);
  post.url = "http://127.0.0.1:" + std::to_string(closed_port) + "/v4/cpu/upload.json";
  EXPECT_EQ(http_post(post).outcome, HttpPostResult::Outcome::kFailed);

  BrowserRequest request;
  request.host = closing.host();
  request.url = "http://" + closing.host() + "/v4/cpu/upload.json";
  request.secure = false;
  request.fields["document"] = "{}";
  // The browser request maps the same closing to kClosed with its own table text instead of the
  // libcurl wording.
  const BrowserResponse response = browser_http_request(request);
  EXPECT_FALSE(response.ok);
  EXPECT_EQ(response.failure, UploadFailure::kClosed);
  EXPECT_EQ(response.error,
            StringTable::instance()->get_string("http_closed_without_answer", "", "", "", ""));
  // Also pins the English text, so that an empty table entry cannot pass the line above.
  EXPECT_EQ(response.error, "The server closed the connection without an answer.");
  // Both the raw post and the browser request reached the server.
  EXPECT_EQ(closing.request_count(), 2u);
}

TEST(BrowserUploadTest, ACancelStopsTheRequestAtOnceAndLeavesTheDocument) {
  HttpReply silent;
  silent.hang = true;
  LoopbackServer mute([&](const HttpRequest&) { return silent; });
  Browser browser = loopback_browser(mute);
  // Only the cancellation can end the request before the 15 s bound checked below.
  browser.timeout_ms = 90000;  // far beyond the deadline below
  auto document = make_document(kDocumentTypeCPUBenchmark);
  const std::string before = document->json();

  UploadCancellation cancellation;
  bool uploaded = true;
  std::string error;
  UploadFailure failure = UploadFailure::kNone;
  Browser::UploadResult result;
  std::thread upload(
      [&] { uploaded = browser.upload(*document, result, error, &failure, &cancellation); });
  // Waits until the server holds the request, so the cancel stops a request already in flight
  // rather than one not yet sent.
  EXPECT_TRUE(mute.wait_for_in_flight(1));
  const auto start = std::chrono::steady_clock::now();
  cancellation.cancel();
  upload.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
  EXPECT_FALSE(uploaded);
  EXPECT_EQ(failure, UploadFailure::kCancelled);
  // The cancellation reports that the document was not changed, which the unchanged JSON below
  // confirms.
  EXPECT_FALSE(cancellation.changed_document());
  EXPECT_TRUE(result.url.empty());
  EXPECT_EQ(document->browser(), nullptr);
  EXPECT_EQ(document->json(), before);
}

// Every refusal here happens before any network use, which the zero request count at the end
// proves.
TEST(BrowserUploadTest, RefusesWhatCannotBeUploadedWithoutSending) {
  LoopbackServer server(
      [](const HttpRequest&) { return json_reply(200, "{\"id\": 1, \"key\": 1}"); });
  const Browser browser = loopback_browser(server);

  for (DocumentType type :
       {kDocumentTypeStress, kDocumentTypeWorkload, kDocumentTypeSection, kDocumentTypeThermal}) {
    SCOPED_TRACE(type);
    auto document = make_document(type);
    Browser copy = browser;
    Browser::UploadResult result;
    std::string error;
    EXPECT_FALSE(copy.upload(*document, result, error));
    EXPECT_EQ(error, text("upload_unsupported_document"));
    EXPECT_EQ(document->browser(), nullptr);
  }

  // Changed after it was signed, outside an update.
  auto tampered = make_document(kDocumentTypeCPUBenchmark);
  // json() is called for its effect of signing the document, so the timestamp change below falls
  // outside the digest.
  tampered->json();
  tampered->set_timestamp("2030-01-01 00:00:00");
  // Read from a file whose digest does not match.
  auto signed_document = make_document(kDocumentTypeCPUBenchmark);
  std::string forged = signed_document->json();
  // Changes one character of the timestamp's date in the saved text, so the parsed document no
  // longer matches its stored digest.
  forged.replace(forged.find("2024-05-01"), 10, "2024-05-02");
  DocumentPtr read(Document::create(forged));
  ASSERT_NE(read, nullptr);
  ASSERT_FALSE(read->genuine());
  for (Document* document : {tampered.get(), read.get()}) {
    Browser copy = browser;
    Browser::UploadResult result;
    std::string error;
    EXPECT_FALSE(copy.upload(*document, result, error));
    EXPECT_EQ(error, text("upload_not_genuine"));
    EXPECT_EQ(document->browser(), nullptr);
  }

  Browser bad_host = browser;
  bad_host.host = "evil.example/steal?x=";
  auto document = make_document(kDocumentTypeCPUBenchmark);
  Browser::UploadResult result;
  std::string error;
  EXPECT_FALSE(bad_host.upload(*document, result, error));
  // The refused host appears in the message as its argument.
  EXPECT_EQ(error, text("upload_invalid_host", bad_host.host));

  EXPECT_EQ(server.request_count(), 0u);
}

// With credentials set, password and username are added as form fields and follow hash in name
// order.
TEST(BrowserUploadTest, SendsUserNameAndPasswordWhenSet) {
  LoopbackServer server(
      [](const HttpRequest&) { return json_reply(200, "{\"id\": 3, \"key\": 4}"); });
  Browser browser = loopback_browser(server);
  browser.username = "ann";
  browser.password = "s3cret";
  auto document = make_document(kDocumentTypeCPUBenchmark);
  Browser::UploadResult result;
  std::string error;
  ASSERT_TRUE(browser.upload(*document, result, error)) << error;
  const std::string body = server.requests().at(0).body;
  const size_t hash = body.find("name=\"hash\"");
  const size_t password = body.find(part("password", "s3cret"));
  const size_t username = body.find(part("username", "ann"));
  ASSERT_NE(hash, std::string::npos);
  ASSERT_NE(password, std::string::npos);
  ASSERT_NE(username, std::string::npos);
  EXPECT_LT(hash, password);
  EXPECT_LT(password, username);
  // 21 is the length of kClosing: two dashes, the 15-character boundary, two more dashes and CRLF.
  EXPECT_EQ(body.substr(body.size() - 21), kClosing);
}

}  // namespace
}  // namespace quillmark
