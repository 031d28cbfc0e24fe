// Tests of reading the file-sharing service's replies: what a token, file or
// error reply must hold, what is refused, and the names and upload arguments
// the client sends.
#include "quillmark/upload/sharing_reply.h"

#include <gtest/gtest.h>

#include <string>

namespace quillmark {
namespace {

// Starting with a non-empty error shows that a successful parse clears it.
TEST(SharingReplyTest, TokenReplyGivesEveryField) {
  SharingToken token;
  std::string error = "stale";
  ASSERT_TRUE(parse_sharing_token_reply(
      R"({"access_token":"sl.AbC-12_x","token_type":"Bearer","expires_in":14400,)"
      R"("refresh_token":"r.99","account_id":"dbid:AAA","uid":"12"})",
      &token, &error));
  EXPECT_EQ(token.access_token, "sl.AbC-12_x");
  EXPECT_EQ(token.refresh_token, "r.99");
  EXPECT_EQ(token.account_id, "dbid:AAA");
  EXPECT_EQ(token.expires_in, 14400);
  EXPECT_TRUE(error.empty());

  // A refresh answer carries no refresh token and no lifetime need be given.
  ASSERT_TRUE(parse_sharing_token_reply(R"({"access_token":"t2"})", &token, &error));
  EXPECT_EQ(token.access_token, "t2");
  EXPECT_EQ(token.refresh_token, "");
  EXPECT_EQ(token.expires_in, 0);
}

TEST(SharingReplyTest, MalformedTokenRepliesAreRefusedAndChangeNothing) {
  // Each body is refused for one reason. The reasons are: not JSON, or not an object; access_token
  // missing, empty or not a string; a token with a space, CR/LF or a non-ASCII character; an
  // unknown token_type; a lifetime that is text, negative or too large; a bad refresh token; or a
  // repeated key.
  const char* const kBodies[] = {
      "",
      "not json",
      "[1,2]",
      R"({"token_type":"bearer"})",
      R"({"access_token":""})",
      R"({"access_token":42})",
      R"({"access_token":"has space"})",
      R"({"access_token":"line\r\nX-Injected: 1"})",
      R"({"access_token":"caf\u00e9"})",
      R"({"access_token":"ok","token_type":"mac"})",
      R"({"access_token":"ok","expires_in":"soon"})",
      R"({"access_token":"ok","expires_in":-1})",
      R"({"access_token":"ok","expires_in":99999999999})",
      R"({"access_token":"ok","refresh_token":"bad token"})",
      R"({"access_token":"ok","refresh_token":7})",
      R"({"access_token":"ok","access_token":"again"})",
  };
  for (const char* body : kBodies) {
    SharingToken token;
    token.access_token = "before";
    std::string error;
    EXPECT_FALSE(parse_sharing_token_reply(body, &token, &error)) << body;
    EXPECT_EQ(token.access_token, "before") << body;
    // rfind with position 0 can only match at index 0, so this checks that the error begins with
    // the prefix.
    EXPECT_EQ(error.rfind(kSharingReplyErrorPrefix, 0), 0u) << body;
  }
  SharingToken token;
  std::string error;
  // The padding alone is kMaxSharingReplySize bytes, so the body is over the limit even though it
  // is valid JSON with a good token.
  const std::string huge =
      R"({"access_token":"x","pad":")" + std::string(kMaxSharingReplySize, 'a') + "\"}";
  EXPECT_FALSE(parse_sharing_token_reply(huge, &token, &error));
  EXPECT_NE(error.find("too long"), std::string::npos);
}

TEST(SharingReplyTest, UploadReplyGivesTheFileRecord) {
  SharingFileMetadata metadata;
  std::string error;
  ASSERT_TRUE(parse_sharing_upload_reply(
      R"({"name":"Result.qk4","path_display":"/Result (1).qk4","size":1234,"id":"id:x"})",
      &metadata, &error));
  EXPECT_EQ(metadata.name, "Result.qk4");
  EXPECT_EQ(metadata.path_display, "/Result (1).qk4");
  EXPECT_EQ(metadata.size, 1234);

  // Control characters are dropped from the name. A missing path_display becomes "/" plus the
  // cleaned name, and a missing size becomes -1.
  ASSERT_TRUE(parse_sharing_upload_reply(R"({"name":"a\u0007b.qk4"})", &metadata, &error));
  EXPECT_EQ(metadata.name, "ab.qk4");
  EXPECT_EQ(metadata.path_display, "/ab.qk4");
  EXPECT_EQ(metadata.size, -1);

  // Refused: no name, an empty name or one of only control characters, a non-string name, a
  // negative size, a non-string path_display, and a body that is not an object.
  for (const char* body :
       {"{}", R"({"name":""})", R"({"name":"\u0001"})", R"({"name":3})",
        R"({"name":"a","size":-4})", R"({"name":"a","path_display":[]})", "null"}) {
    SharingFileMetadata untouched;
    untouched.name = "keep";
    EXPECT_FALSE(parse_sharing_upload_reply(body, &untouched, &error)) << body;
    EXPECT_EQ(untouched.name, "keep") << body;
  }
}

TEST(SharingReplyTest, ErrorRepliesOfBothShapesAndPlainText) {
  struct Case {
    std::string body;
    std::string tag;
    std::string message;
  };
  // A JSON error_summary becomes the message, and the nested ".tag" becomes the tag. A string
  // error is the tag, and its error_description, if present, is the message. Plain text has no tag
  // and loses its trailing CRLF. A 600-byte text and an empty object give nothing.
  const Case kCases[] = {
      {R"({"error_summary":"expired_access_token/..","error":{".tag":"expired_access_token"}})",
       "expired_access_token", "expired_access_token/.."},
      {R"({"error":"invalid_grant","error_description":"code doesn't exist"})", "invalid_grant",
       "code doesn't exist"},
      {R"({"error":"invalid_grant"})", "invalid_grant", "invalid_grant"},
      {"Service Unavailable\r\n", "", "Service Unavailable"},
      {std::string(600, 'x'), "", ""},
      {"{}", "", ""},
  };
  for (const Case& c : kCases) {
    const SharingError error = parse_sharing_error_reply(c.body);
    EXPECT_EQ(error.tag, c.tag) << c.body.substr(0, 80);
    EXPECT_EQ(error.message, c.message) << c.body.substr(0, 80);
  }
  const SharingError long_summary =
      parse_sharing_error_reply(R"({"error_summary":")" + std::string(900, 'e') + "\"}");
  // The message is cut to 500 bytes.
  EXPECT_EQ(long_summary.message.size(), 500u);
}

TEST(SharingReplyTest, FileNamesStayOneComponentAndArgumentsStayAscii) {
  EXPECT_EQ(sharing_file_name("Result.qk4"), "Result.qk4");
  // Slashes become '_' first and leading dots and spaces are then dropped: "../../etc/passwd" →
  // ".._.._etc_passwd" → "_.._etc_passwd". " .hidden" becomes "hidden", and "..." ends up empty.
  EXPECT_EQ(sharing_file_name("../../etc/passwd"), "_.._etc_passwd");
  EXPECT_EQ(sharing_file_name("a\\b\nc.qk4"), "a_b_c.qk4");
  EXPECT_EQ(sharing_file_name(" .hidden"), "hidden");
  EXPECT_EQ(sharing_file_name("..."), "");
  EXPECT_EQ(sharing_file_name(""), "");

  EXPECT_EQ(sharing_upload_argument("Result.qk4"),
            R"({"path":"/Result.qk4","mode":"add","autorename":true,"mute":false})");
  // "Zürich \"x\".qk4": escaped for the header, never raw bytes.
  EXPECT_EQ(sharing_upload_argument("Z\xc3\xbcrich \"x\".qk4"),
            R"({"path":"/Z\u00FCrich \"x\".qk4","mode":"add","autorename":true,"mute":false})");
  // Bytes that are not UTF-8 cannot be named in JSON: they become '_'.
  EXPECT_EQ(sharing_upload_argument("a\xff.qk4"),
            R"({"path":"/a_.qk4","mode":"add","autorename":true,"mute":false})");
}

}  // namespace
}  // namespace quillmark
