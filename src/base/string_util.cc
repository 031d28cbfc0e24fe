// The string utilities. Everything works on bytes with ASCII rules; nothing here
// consults the locale, so results do not depend on the process's environment.
#include "base/string_util.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <random>

namespace {

const char kHexDigits[] = "0123456789abcdef";

bool is_trim_space(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool is_wrap_space(char c) { return c == ' ' || c == '\t'; }

bool in_range(unsigned char c, unsigned char low, unsigned char high) {
  return c >= low && c <= high;
}

void append_hex(unsigned char byte, std::string* out) {
  out->push_back(kHexDigits[byte >> 4]);
  out->push_back(kHexDigits[byte & 0x0F]);
}

// Wraps one line (no line feed inside) into out. g is the start of the pending
// output line; a break either keeps the blanks in front of the word that no
// longer fits, or, once a word alone overflows the line, ends the line right
// behind that word.
void wrap_line(const std::string& line, size_t width, std::string* out) {
  const size_t n = line.size();
  size_t g = 0;
  size_t h = 0;
  // Each pass takes one word: s is its start, p the first blank after it and m the start of the
  // next word. With "aa bb cc" and width 5, "bb" ends at 5, which fits, but its trailing blank
  // reaches 6, so "aa bb" becomes a line, g moves to "cc", and the blank between them is dropped.
  while (h < n) {
    const size_t s = h;
    size_t p = h;
    while (p < n && !is_wrap_space(line[p])) ++p;
    size_t m = p;
    while (m < n && is_wrap_space(line[m])) ++m;
    // The word would end past the width measured from g, so the pending text up to the word's
    // start, its leading blanks included, becomes a line: "aaa bbbb" with width 5 gives "aaa " and
    // "bbbb".
    if (p - g > width) {
      out->append(line, g, s - g);
      out->push_back('\n');
      g = s;
    }
    // Even starting a line, the word plus its trailing blanks overflow, so the word ends its own
    // line and setting g to m skips the blanks after it.
    if (m - g > width) {
      out->append(line, g, p - g);
      out->push_back('\n');
      g = m;
    }
    h = m;
  }
  // Whatever remains after the last break, trailing blanks included, is the last line; wrap_string
  // adds any line feed.
  out->append(line, g, n - g);
}

// Fills buffer with bytes from the kernel's random source.
void random_bytes(unsigned char* buffer, size_t size) {
  // getrandom may return fewer bytes than asked, so it is called until the buffer is full; an
  // interrupted call (EINTR) is retried, and any other error leaves the loop.
  size_t filled = 0;
  while (filled < size) {
    const ssize_t got = getrandom(buffer + filled, size - filled, 0);
    if (got > 0) {
      filled += static_cast<size_t>(got);
    } else if (got < 0 && errno != EINTR) {
      break;
    }
  }
  // The fallback continues from filled, so bytes already obtained are kept.
  if (filled == size) return;
  // Kernels without getrandom(): the standard library's device reads
  // /dev/urandom.
  std::random_device device;
  for (; filled < size; ++filled) buffer[filled] = static_cast<unsigned char>(device());
}

}  // namespace

bool is_ascii_string(const std::string& text) {
  for (unsigned char c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}

bool is_printable_ascii_string(const std::string& text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

bool is_utf8_string(const std::string& text) {
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // The allowed range of the second byte and the number of continuation
    // bytes, per lead byte (RFC 3629's table).
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    size_t follow;
    // The narrowed second-byte ranges reject what the header excludes: E0 needs A0 or more
    // (overlong three-byte forms), ED at most 9F (surrogates), F0 at least 90 (overlong four-byte
    // forms), F4 at most 8F (above U+10FFFF). Bare continuation bytes, C0, C1 and F5 to FF fall to
    // the last branch.
    if (in_range(lead, 0xC2, 0xDF)) {
      follow = 1;
    } else if (lead == 0xE0) {
      low = 0xA0;
      follow = 2;
    } else if (in_range(lead, 0xE1, 0xEC) || in_range(lead, 0xEE, 0xEF)) {
      follow = 2;
    } else if (lead == 0xED) {
      high = 0x9F;
      follow = 2;
    } else if (lead == 0xF0) {
      low = 0x90;
      follow = 3;
    } else if (in_range(lead, 0xF1, 0xF3)) {
      follow = 3;
    } else if (lead == 0xF4) {
      high = 0x8F;
      follow = 3;
    } else {
      return false;
    }
    // The bytes left after the lead must cover every continuation byte; for "\xE2\x82" at the end,
    // n - i - 1 is 1, below follow 2, so the cut sequence fails. Since i < n, the subtraction
    // cannot wrap.
    if (n - i - 1 < follow) return false;
    // Only the second byte has a narrowed range; later ones just need 80 to BF.
    if (!in_range(static_cast<unsigned char>(text[i + 1]), low, high)) return false;
    for (size_t k = 2; k <= follow; ++k) {
      if (!in_range(static_cast<unsigned char>(text[i + k]), 0x80, 0xBF)) return false;
    }
    i += follow + 1;
  }
  return true;
}

std::string trim(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && is_trim_space(text[begin])) ++begin;
  while (end > begin && is_trim_space(text[end - 1])) --end;
  // The second loop stops at begin, so an all-blank text gives "".
  return text.substr(begin, end - begin);
}

std::string replace(const std::string& text, const std::string& from, const std::string& to) {
  std::string result(text);
  // An empty from would be found at every position, and with an empty to the loop would never
  // advance.
  if (from.empty()) return result;
  size_t position = 0;
  while ((position = result.find(from, position)) != std::string::npos) {
    result.replace(position, from.size(), to);
    // Resuming behind the inserted text keeps it from being searched again: "aa" with "a" -> "aa"
    // gives "aaaa" and stops.
    position += to.size();
  }
  return result;
}

std::vector<std::string> split(const std::string& text, char delimiter) {
  std::vector<std::string> pieces;
  size_t position = 0;
  // Once position equals the size the loop ends, so a delimiter at the very end adds no empty
  // piece.
  while (position < text.size()) {
    const size_t found = text.find(delimiter, position);
    if (found == std::string::npos) {
      pieces.push_back(text.substr(position));
      break;
    }
    pieces.push_back(text.substr(position, found - position));
    position = found + 1;
  }
  return pieces;
}

std::string upcase(const std::string& text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

std::string downcase(const std::string& text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

std::string hex_string(const unsigned char* data, int len) {
  std::string result;
  // len is converted to size_t only after it is known to be positive.
  if (data == nullptr || len <= 0) return result;
  result.reserve(static_cast<size_t>(len) * 2);
  for (int i = 0; i < len; ++i) append_hex(data[i], &result);
  return result;
}

std::string hex_string(const std::string& bytes) {
  std::string result;
  result.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) append_hex(c, &result);
  return result;
}

std::string hex_string(unsigned char byte) {
  std::string result;
  append_hex(byte, &result);
  return result;
}

std::string hex_string(signed char byte) { return hex_string(static_cast<unsigned char>(byte)); }

std::string wrap_string(const std::string& text, size_t width) {
  std::string result;
  size_t start = 0;
  while (start < text.size()) {
    const size_t line_feed = text.find('\n', start);
    const size_t end = line_feed == std::string::npos ? text.size() : line_feed;
    // Each piece goes to wrap_line without its line feed, which is pushed back afterwards, so
    // "ab\n" gives "ab\n" with no empty wrapped line after it.
    wrap_line(text.substr(start, end - start), width, &result);
    if (line_feed == std::string::npos) break;
    result.push_back('\n');
    start = line_feed + 1;
  }
  return result;
}

std::string wide_to_utf8(const std::wstring& text) {
  std::string result;
  result.reserve(text.size());
  for (wchar_t c : text) {
    // Zero and every value from 128 up (or negative, where wchar_t is signed) are skipped, so the
    // result can be shorter than text.
    if (c >= 1 && c <= 127) result.push_back(static_cast<char>(c));
  }
  return result;
}

std::wstring utf8_to_wide(const std::string& text) {
  std::wstring result;
  result.reserve(text.size());
  // Iterating as unsigned char gives 0xE9 the value 233 rather than a negative one.
  for (unsigned char c : text) result.push_back(static_cast<wchar_t>(c));
  return result;
}

std::string generate_random_uuid() {
  unsigned char bytes[16];
  random_bytes(bytes, sizeof(bytes));
  // RFC 4122 version 4 (random) and variant 10xx, as the platform generators
  // make them.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
  // Byte 6 with its high nibble set to 4 makes the thirteenth hex digit "4" (0xD3 becomes 0x43);
  // byte 8 with its top two bits at 10 makes the seventeenth digit one of 8, 9, a or b.
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
  return hex_string(bytes, static_cast<int>(sizeof(bytes)));
}

std::string string_format(const char* format, ...) {
  char local[1024];
  va_list args;
  va_start(args, format);
  va_list retry;
  // The first vsnprintf uses up args, so a copy is kept for the second pass.
  va_copy(retry, args);
  // The result is the full length the output needs, without the terminating zero, even when local
  // is too small; negative means a formatting error.
  const int length = vsnprintf(local, sizeof(local), format, args);
  va_end(args);

  std::string result;
  // A 1500-character result returns 1500 here, so a 1501-byte buffer holds it with its terminator;
  // exactly 1024 also comes here, as local then has no room for the terminator.
  if (length >= static_cast<int>(sizeof(local))) {
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    const int again = vsnprintf(buffer.data(), buffer.size(), format, retry);
    // Only a second length within the first fits the buffer; otherwise the result stays "".
    if (again >= 0 && again <= length) result.assign(buffer.data(), static_cast<size_t>(again));
  } else if (length >= 0) {
    result.assign(local, static_cast<size_t>(length));
  }
  va_end(retry);
  return result;
}
