// Cursor, header, checksum and line readers over speech-model buffers.
#include "quillmark/workload/speech/cmusphinx/buffer_reader.h"

#include <cstdio>
#include <cstring>
#include <sstream>

namespace quillmark {
namespace sphinx {

namespace {

// The magic as stored in a file written in this machine's byte order; read back as 0x44332211 it
// means the file came from the other order, and every later element must be swapped.
constexpr uint32_t kByteOrderMagic = 0x11223344;
// The 32nd pair is still accepted, and the check before each append throws on the 33rd.
constexpr size_t kMaxHeaderPairs = 32;
// A header line longer than 16383 bytes is cut there, and the rest comes back from the next
// header_line call as a line of its own.
constexpr size_t kHeaderLineSize = 16384;

std::string format(const char* pattern, unsigned a, unsigned b = 0) {
  char text[128];
  std::snprintf(text, sizeof text, pattern, a, b);
  return text;
}

// Reverses the four bytes, e.g. 0x11223344 becomes 0x44332211.
uint32_t swap32(uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
}

// Space and tab are not in this set, so they stay inside a line and only the word splitting in the
// header loop separates them.
bool ends_line(unsigned char c) {
  return c == '\0' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// One line of the header, without its line end; throws at the buffer's end.
std::string header_line(BufferCursor* cursor) {
  // At the buffer's end buf_gets_with_room keeps returning an empty line. The "s3" loop would skip
  // such lines forever, and the old-form loop would never see its end marker, so this throw is
  // what ends both loops.
  if (cursor->remaining() == 0) throw SpeechModelError("incomplete header: the buffer ends");
  std::string line(kHeaderLineSize, '\0');
  const size_t n = buf_gets_with_room(&line[0], line.size(), cursor);
  line.resize(n);
  while (!line.empty() && ends_line(static_cast<unsigned char>(line.back()))) line.pop_back();
  return line;
}

}  // namespace

size_t read_from_buf(void* destination, size_t size, size_t count, BufferCursor* cursor) {
  // Compares count with remaining / size instead of the product, so a huge count cannot wrap size
  // * count into a small number; the throw happens before any copy, leaving the cursor where it
  // was.
  if (size != 0 && count > cursor->remaining() / size) {
    std::ostringstream message;
    message << "the buffer ends: " << size * count << " bytes wanted, " << cursor->remaining()
            << " left";
    throw SpeechModelError(message.str());
  }
  const size_t bytes = size * count;
  if (bytes != 0) std::memcpy(destination, cursor->next, bytes);
  cursor->next += bytes;
  return count;
}

size_t bio_read_from_buf(void* destination, size_t size, size_t count, BufferCursor* cursor,
                         bool swap, uint32_t* checksum) {
  // Both size checks run before the read, so an unsupported element size leaves the cursor
  // unmoved.
  if (swap && size != 1 && size != 2 && size != 4)
    throw SpeechModelError(format("Unsupported elemsize for byteswapping: %d", unsigned(size)));
  if (checksum && size != 1 && size != 2 && size != 4)
    throw SpeechModelError(format("Unsupported elemsize for checksum: %d", unsigned(size)));
  read_from_buf(destination, size, count, cursor);
  unsigned char* bytes = static_cast<unsigned char*>(destination);
  // Each element is swapped before it is summed, so the checksum runs over values in this
  // machine's order; e.g. a sum of 1 and the byte 2 give (1 << 5) + 2 = 34.
  for (size_t i = 0; i < count; ++i) {
    unsigned char* e = bytes + i * size;
    if (swap && size == 2) std::swap(e[0], e[1]);
    if (swap && size == 4) {
      std::swap(e[0], e[3]);
      std::swap(e[1], e[2]);
    }
    if (checksum == nullptr) continue;
    uint32_t sum = *checksum;
    if (size == 1) {
      sum = ((sum << 5) | (sum >> 27)) + e[0];
    } else if (size == 2) {
      uint16_t v;
      // memcpy, because an element inside the destination need not be aligned for a direct 16- or
      // 32-bit load.
      std::memcpy(&v, e, 2);
      sum = ((sum << 10) | (sum >> 22)) + v;
    } else {
      uint32_t v;
      std::memcpy(&v, e, 4);
      sum = ((sum << 20) | (sum >> 12)) + v;
    }
    *checksum = sum;
  }
  return count;
}

void bio_verify_chksum_from_buf(BufferCursor* cursor, bool swap, uint32_t computed) {
  unsigned char b[4];
  read_from_buf(b, 1, 4, cursor);
  // The stored value is assembled least significant byte first, whatever this machine's order is,
  // and is then swapped only when the header asks for it.
  uint32_t stored =
      uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  if (swap) stored = swap32(stored);
  if (stored != computed)
    throw SpeechModelError(
        format("Checksum error; file-checksum %08x, computed %08x", stored, computed));
}

size_t buf_gets_with_room(char* line, size_t size, BufferCursor* cursor) {
  size_t n = 0;
  // One byte of line is kept back for the NUL, so size 1 copies nothing and returns 0; the end
  // byte itself is copied and counted.
  while (n + 1 < size && cursor->next < cursor->end) {
    const unsigned char c = *cursor->next++;
    line[n++] = static_cast<char>(c);
    if (ends_line(c)) break;
  }
  line[n] = '\0';
  return n;
}

const std::string* BinaryHeader::find(const std::string& name) const {
  // A linear search in which the first pair with the name wins when a name repeats.
  for (const auto& [key, value] : arguments)
    if (key == name) return &value;
  return nullptr;
}

BinaryHeader bio_readhdr_from_buf(BufferCursor* cursor) {
  BinaryHeader header;
  const std::string first = header_line(cursor);
  if (first == "s3") {
    for (;;) {
      const std::string line = header_line(cursor);
      if (!line.empty() && line[0] == '#') continue;
      std::istringstream words(line);
      std::string name, value;
      // Only the first two words are kept: extra words are ignored and a missing value stays
      // empty; a blank line gives an empty name and is skipped below.
      words >> name >> value;
      if (name == "endhdr") break;
      if (name.empty()) continue;
      if (header.arguments.size() >= kMaxHeaderPairs)
        throw SpeechModelError("header has more than 32 arguments");
      header.arguments.emplace_back(name, value);
    }
  } else {
    // The old form: the version, then comment lines up to the end marker.
    std::istringstream words(first);
    std::string version;
    words >> version;
    // The old form records only "version", so find returns null for any other name, including
    // "chksum0".
    header.arguments.emplace_back("version", version);
    while (header_line(cursor) != "*end_comment*") {
    }
  }
  unsigned char b[4];
  // The magic follows the last header line directly, as four raw bytes.
  read_from_buf(b, 1, 4, cursor);
  uint32_t magic;
  std::memcpy(&magic, b, 4);
  if (magic == kByteOrderMagic) {
    header.swap = false;
  } else if (swap32(magic) == kByteOrderMagic) {
    header.swap = true;
  } else {
    throw SpeechModelError(
        format("Bad BYTEORDER MAGIC NO: %08x, expecting %08x", magic, kByteOrderMagic));
  }
  return header;
}

BufferLineIterator::BufferLineIterator(const void* data, size_t length) : cursor_(data, length) {}

bool BufferLineIterator::next() {
  line_.clear();
  if (cursor_.remaining() == 0) return false;
  // Reads in 256-byte chunks until one ends with an end byte or the buffer runs out, so a line of
  // any length comes back whole.
  char chunk[256];
  for (;;) {
    const size_t n = buf_gets_with_room(chunk, sizeof chunk, &cursor_);
    line_.append(chunk, n);
    if (n == 0 || ends_line(static_cast<unsigned char>(line_.back())) || cursor_.remaining() == 0)
      break;
  }
  if (first_) {
    first_ = false;
    // Only the first line loses the three-byte mark; a mark at the start of any later line stays.
    if (line_.compare(0, 3, "\xEF\xBB\xBF") == 0) line_.erase(0, 3);
  }
  return true;
}

}  // namespace sphinx
}  // namespace quillmark
