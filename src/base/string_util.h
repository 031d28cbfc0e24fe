// Free functions over byte strings shared by the whole system: ASCII and UTF-8
// tests, trimming, replacement, splitting, ASCII case mapping, hexadecimal
// rendering, word wrapping for terminal output, wide/narrow conversion, random
// identifiers and printf-style formatting. They keep no state and are safe to
// call from any thread. Character classes and case mapping are ASCII, as in the
// "C" locale the programs run in.
#ifndef BASE_STRING_UTIL_H_
#define BASE_STRING_UTIL_H_

#include <cstddef>
#include <string>
#include <vector>

// Every byte is below 0x80 (true for the empty string).
bool is_ascii_string(const std::string& text);

// Every byte is printable ASCII, 0x20 to 0x7E (true for the empty string).
bool is_printable_ascii_string(const std::string& text);

// The bytes are well-formed UTF-8 as RFC 3629 defines it: no overlong forms, no
// surrogates, nothing above U+10FFFF, no sequence cut short. A zero byte is valid.
bool is_utf8_string(const std::string& text);

// Text without leading and trailing blanks, tabs and line feeds (carriage return,
// vertical tab and form feed are kept).
std::string trim(const std::string& text);

// Text with every occurrence of from replaced by to, left to right. Inserted text
// is never searched again, so "&" -> "&amp;" ends after one pass. An empty from
// leaves the text unchanged.
std::string replace(const std::string& text, const std::string& from, const std::string& to);

// The pieces between delimiters, read as lines: "" gives none, "a," gives "a",
// ",a" gives "" and "a", "," gives one empty piece.
std::vector<std::string> split(const std::string& text, char delimiter);

// a-z mapped to A-Z; every other byte unchanged.
std::string upcase(const std::string& text);

// A-Z mapped to a-z; every other byte unchanged.
std::string downcase(const std::string& text);

// Two lower-case hexadecimal digits per byte, no separators; len <= 0 gives "".
std::string hex_string(const unsigned char* data, int len);
// The same over a string's bytes.
std::string hex_string(const std::string& bytes);
// Two lower-case digits of one byte's bit pattern (signed char -1 gives "ff").
std::string hex_string(unsigned char byte);
std::string hex_string(signed char byte);

// Word-wraps text at width columns (every byte one column, blank and tab are the
// breaking whitespace). Each line of the text is wrapped on its own and its line
// feed kept; a word longer than width stands alone on its line.
std::string wrap_string(const std::string& text, size_t width);

// The ASCII characters (1 to 127) of a wide string, in order; everything else is
// dropped.
std::string wide_to_utf8(const std::wstring& text);

// One wide character per byte, of the byte's value (the "C" locale mapping).
std::wstring utf8_to_wide(const std::string& text);

// A new random (version 4) UUID as 32 lower-case hexadecimal digits, no dashes.
std::string generate_random_uuid();

// printf-style formatting of any length. A formatting error gives "".
std::string string_format(const char* format, ...) __attribute__((format(printf, 1, 2)));

#endif  // BASE_STRING_UTIL_H_
