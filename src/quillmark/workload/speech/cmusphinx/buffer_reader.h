// Readers of speech-model files held in memory: a cursor that walks a buffer
// and never passes its end, the binary parameter-file header ("s3" name-value
// lines or the old comment form, then the byte-order magic), element reads with
// byte swapping and the running checksum of the binary parameter files, and a
// line iterator over text buffers. The model buffer checks and the tests use
// them; every short or malformed buffer is a SpeechModelError, never a read
// beyond the buffer.
#ifndef QUILLMARK_WORKLOAD_SPEECH_CMUSPHINX_BUFFER_READER_H_
#define QUILLMARK_WORKLOAD_SPEECH_CMUSPHINX_BUFFER_READER_H_

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace quillmark {
namespace sphinx {

// A speech-model buffer that cannot be used: short, malformed or inconsistent.
class SpeechModelError : public std::runtime_error {
 public:
  explicit SpeechModelError(const std::string& what) : std::runtime_error(what) {}
};

// The next unread byte of a buffer and the end of the buffer.
struct BufferCursor {
  const unsigned char* next;
  const unsigned char* end;

  BufferCursor(const void* data, size_t length)
      : next(static_cast<const unsigned char*>(data)), end(next + length) {}
  size_t remaining() const { return static_cast<size_t>(end - next); }
};

// Copies size x count bytes from the cursor into destination and advances the
// cursor by as much; returns count. Fewer bytes left than asked for throws
// SpeechModelError (nothing is copied, the cursor stays).
size_t read_from_buf(void* destination, size_t size, size_t count, BufferCursor* cursor);

// read_from_buf, then the parameter files' element byte swapping when swap is
// set (2- and 4-byte elements; 1-byte ones are left alone) and, when checksum
// is given, the running checksum over the (swapped) elements. Other element
// sizes throw SpeechModelError ("Unsupported elemsize for byteswapping: %d",
// "Unsupported elemsize for checksum: %d").
size_t bio_read_from_buf(void* destination, size_t size, size_t count, BufferCursor* cursor,
                         bool swap, uint32_t* checksum);

// Reads the stored 32-bit checksum (least significant byte first, swapped when
// swap is set) and compares it with computed; a difference throws
// SpeechModelError ("Checksum error; file-checksum %08x, computed %08x").
void bio_verify_chksum_from_buf(BufferCursor* cursor, bool swap, uint32_t computed);

// Copies bytes into line up to and including the first byte that ends a line
// (NUL, or white space other than space and tab: newline, carriage return,
// vertical tab, form feed), until the buffer ends, or until size - 1 bytes are
// copied, then a terminating NUL; returns the number of bytes copied. size must
// be at least 1.
size_t buf_gets_with_room(char* line, size_t size, BufferCursor* cursor);

// The header of a binary parameter file: its name-value pairs and whether the
// data that follows is in the other byte order.
struct BinaryHeader {
  std::vector<std::pair<std::string, std::string>> arguments;
  bool swap = false;

  // The value of name, or null.
  const std::string* find(const std::string& name) const;
};

// Reads a binary parameter file's header and byte-order magic from the cursor:
// a first line "s3" starts the name-value form (at most 32 pairs up to
// "endhdr", "#" lines skipped); any other first line is the old form, whose
// first word is the version, followed by comment lines up to "*end_comment*".
// A missing end line, too many pairs or a bad magic throw SpeechModelError.
BinaryHeader bio_readhdr_from_buf(BufferCursor* cursor);

// Iterates over the lines of a text buffer of a given length: the first line
// loses a UTF-8 byte-order mark; a line ends as for buf_gets_with_room, however
// long it is; a last line without its end is returned whole; reading stops at
// the length, also when the bytes go on.
class BufferLineIterator {
 public:
  BufferLineIterator(const void* data, size_t length);
  // Moves to the next line; false once the buffer is used up.
  bool next();
  // The current line, with its end byte.
  const std::string& line() const { return line_; }

 private:
  BufferCursor cursor_;
  std::string line_;
  bool first_ = true;
};

}  // namespace sphinx
}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_SPEECH_CMUSPHINX_BUFFER_READER_H_
