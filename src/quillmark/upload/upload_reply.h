// The result browser server's answer to an upload: a JSON object whose "id" and
// "key" are integers, from which the result page's and the claim page's addresses
// are formed. The reply comes from the network, so every way it can be wrong ends
// in an error text, never in an exception or a wrong number.
#ifndef QUILLMARK_UPLOAD_UPLOAD_REPLY_H_
#define QUILLMARK_UPLOAD_UPLOAD_REPLY_H_

#include <string>

namespace quillmark {

// The prefix of every error text of parse_upload_reply.
extern const char kUploadReplyErrorPrefix[];  // "Unable to parse server response: "

struct UploadReply {
  int id = 0;   // the stored result's number
  int key = 0;  // the secret that lets the uploader claim it
};

// Reads body as the server's answer. True with *reply filled when the body is a
// JSON object whose "id" and "key" members are JSON integers within the range of
// a 32-bit signed integer. Otherwise false, *reply unchanged and *error set to
// kUploadReplyErrorPrefix followed by what was wrong (the JSON parser's or the
// lookup's text). Never throws.
bool parse_upload_reply(const std::string& body, UploadReply* reply, std::string* error);

}  // namespace quillmark

#endif  // QUILLMARK_UPLOAD_UPLOAD_REPLY_H_
