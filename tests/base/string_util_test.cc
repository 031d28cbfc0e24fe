// String utilities: the byte-class tests (with the UTF-8 boundary cases), trim,
// replace, split, case mapping, hexadecimal rendering, word wrapping, wide
// conversion, random UUIDs and string_format around its 1024-byte buffer.
#include "base/string_util.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

TEST(StringUtilTest, AsciiAndPrintableAscii) {
  EXPECT_TRUE(is_ascii_string(""));
  EXPECT_TRUE(is_ascii_string(std::string("a\0\x7f\t", 4)));
  EXPECT_FALSE(is_ascii_string("caf\xc3\xa9"));
  EXPECT_FALSE(is_ascii_string("\x80"));

  EXPECT_TRUE(is_printable_ascii_string(""));
  EXPECT_TRUE(is_printable_ascii_string(" azAZ09~!"));
  for (const std::string bad : {"a\tb", "a\nb", "\x7f", "\x80", "\xff", "\x1f"}) {
    EXPECT_FALSE(is_printable_ascii_string(bad)) << hex_string(bad);
  }
  EXPECT_FALSE(is_printable_ascii_string(std::string("a\0", 2)));
}

TEST(StringUtilTest, Utf8WellFormedness) {
  struct Case {
    std::string bytes;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {std::string("\0", 1), true},
      {"plain ascii", true},
      {"\xc2\x80", true},           // U+0080, smallest two-byte
      {"\xdf\xbf", true},           // U+07FF
      {"\xe2\x82\xac", true},       // euro sign
      {"\xe0\xa0\x80", true},       // U+0800, smallest three-byte
      {"\xed\x9f\xbf", true},       // U+D7FF, just below the surrogates
      {"\xee\x80\x80", true},       // U+E000, just above them
      {"\xef\xbf\xbf", true},       // U+FFFF
      {"\xf0\x9f\x98\x80", true},   // U+1F600
      {"\xf0\x90\x80\x80", true},   // U+10000, smallest four-byte
      {"\xf4\x8f\xbf\xbf", true},   // U+10FFFF, the largest
      {"\xc0\x80", false},          // overlong NUL
      {"\xc1\xbf", false},          // overlong
      {"\xe0\x9f\xbf", false},      // overlong three-byte
      {"\xf0\x8f\xbf\xbf", false},  // overlong four-byte
      {"\xed\xa0\x80", false},      // surrogate U+D800
      {"\xed\xbf\xbf", false},      // surrogate U+DFFF
      {"\xf4\x90\x80\x80", false},  // above U+10FFFF
      {"\xf5\x80\x80\x80", false},  // lead byte out of range
      {"\xff", false},
      {"\x80", false},                           // lone continuation byte
      {"\xe2\x82", false},                       // cut short
      {"\xf0\x9f\x98", false},                   // cut short
      {"\xc3", false},                           // cut short
      {"\xc3\x28", false},                       // continuation missing
      {"\xe2\x28\xac", false},                   // bad second byte
      {"\xe2\x82\x28", false},                   // bad third byte
      {"\xf0\x9f\x98\x28", false},               // bad fourth byte
      {"ok \xe2\x82\xac then \xc0\x80", false},  // the first bad sequence decides
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.valid, is_utf8_string(c.bytes)) << "bytes " << hex_string(c.bytes);
  }
}

TEST(StringUtilTest, Trim) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},           {" \t\n \n\t", ""}, {"  a b  ", "a b"},
      {"\ta\n", "a"},     {"a\r", "a\r"},  // carriage return is not whitespace
      {"\va\f", "\va\f"},                  // nor vertical tab or form feed
      {" \r ", "\r"},     {"x", "x"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.second, trim(c.first)) << "'" << c.first << "'";
}

TEST(StringUtilTest, ReplaceNeverRescansInsertedText) {
  EXPECT_EQ("a&amp;b&amp;", replace("a&b&", "&", "&amp;"));
  EXPECT_EQ("&amp;&amp;", replace("&&", "&", "&amp;"));
  EXPECT_EQ("no tags here", replace("no tags here", "<", "&lt;"));
  EXPECT_EQ("", replace("", "a", "b"));
  EXPECT_EQ("xbxb", replace("aabaab", "aa", "x"));
  EXPECT_EQ("aaa", replace("aaa", "aa", "aa"));
  EXPECT_EQ("b", replace("aab", "a", ""));
  EXPECT_EQ("abc", replace("abc", "", "x"));  // an empty pattern must end
}

TEST(StringUtilTest, SplitReadsDelimitedLines) {
  const std::pair<std::string, Strings> cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a,", {"a"}},
      {",", {""}},
      {",a", {"", "a"}},
      {"a,,b", {"a", "", "b"}},
      {"a,b,", {"a", "b"}},
      {",,", {"", ""}},
      {"a,b,c", {"a", "b", "c"}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.second, split(c.first, ',')) << "'" << c.first << "'";
}

TEST(StringUtilTest, CaseMappingIsAsciiOnly) {
  const std::string mixed = "Hello, World! 09 @[`{ \xc3\xa9\xc3\x89";
  EXPECT_EQ("HELLO, WORLD! 09 @[`{ \xc3\xa9\xc3\x89", upcase(mixed));
  EXPECT_EQ("hello, world! 09 @[`{ \xc3\xa9\xc3\x89", downcase(mixed));
  EXPECT_EQ("", upcase(""));
}

TEST(StringUtilTest, HexString) {
  const unsigned char bytes[] = {0x00, 0x0f, 0x10, 0xff};
  EXPECT_EQ("000f10ff", hex_string(bytes, 4));
  EXPECT_EQ("", hex_string(bytes, 0));
  EXPECT_EQ("", hex_string(bytes, -3));
  EXPECT_EQ("000f10ff", hex_string(std::string("\x00\x0f\x10\xff", 4)));
  EXPECT_EQ("0a", hex_string(static_cast<unsigned char>(0x0a)));
  EXPECT_EQ("ff", hex_string(static_cast<signed char>(-1)));
  EXPECT_EQ("80", hex_string(static_cast<signed char>(-128)));
  EXPECT_EQ("7f", hex_string(static_cast<signed char>(127)));
}

TEST(StringUtilTest, WrapStringAtWidthTen) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"\n", "\n"},
      {"short", "short"},
      {"aaaa bbbbbbbbb", "aaaa \nbbbbbbbbb"},
      {"aaaaaaaaaa bbb", "aaaaaaaaaa\nbbb"},
      {"aaaaaaaaaaaa bb cc", "\naaaaaaaaaaaa\nbb cc"},
      {"a b c d e f g h i j k l", "a b c d e \nf g h i j \nk l"},
      {"exactly10!", "exactly10!"},
      {"one\n\ntwo\n", "one\n\ntwo\n"},
      {"aaaa bbbbbbbbb\naaaa bbbbbbbbb", "aaaa \nbbbbbbbbb\naaaa \nbbbbbbbbb"},
      // A word that overflows at the end of a line still ends its own line.
      {"a\tbbbbbbbbbbb", "a\t\nbbbbbbbbbbb\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.second, wrap_string(c.first, 10)) << "'" << c.first << "'";
  }
}

TEST(StringUtilTest, WrapStringKeepsLinesWithinWidth) {
  // Every line of a wrapped text of short words fits, and no text is lost.
  const std::string text =
      "The console launcher wraps its help and its report at seventy-eight columns so "
      "that they read well on a standard terminal, breaking only between words.";
  const std::string wrapped = wrap_string(text, 20);
  std::string rejoined;
  for (const std::string& line : split(wrapped, '\n')) {
    EXPECT_LE(line.size(), 20u) << "'" << line << "'";
    rejoined += line;
  }
  std::string expected = replace(text, " ", "");
  EXPECT_EQ(expected, replace(rejoined, " ", ""));
}

TEST(StringUtilTest, WideConversionKeepsAscii) {
  EXPECT_EQ("abc~", wide_to_utf8(L"abc~"));
  EXPECT_EQ("ab", wide_to_utf8(std::wstring(L"a\u00e9\0b\u20ac", 5)));
  EXPECT_EQ("", wide_to_utf8(L""));

  EXPECT_EQ(L"abc", utf8_to_wide("abc"));
  const std::wstring wide = utf8_to_wide("\xc3\xa9");
  ASSERT_EQ(2u, wide.size());
  EXPECT_EQ(0xc3, static_cast<int>(wide[0]));
  EXPECT_EQ(0xa9, static_cast<int>(wide[1]));
  // A zero byte still advances.
  EXPECT_EQ(3u, utf8_to_wide(std::string("a\0b", 3)).size());
}

TEST(StringUtilTest, RandomUuids) {
  std::set<std::string> seen;
  for (int i = 0; i < 64; ++i) {
    const std::string uuid = generate_random_uuid();
    ASSERT_EQ(32u, uuid.size());
    EXPECT_EQ(std::string::npos, uuid.find_first_not_of("0123456789abcdef")) << uuid;
    EXPECT_EQ('4', uuid[12]) << uuid;                                          // version 4
    EXPECT_NE(std::string::npos, std::string("89ab").find(uuid[16])) << uuid;  // RFC 4122
    seen.insert(uuid);
  }
  EXPECT_EQ(64u, seen.size());
}

TEST(StringUtilTest, StringFormatAroundTheLocalBuffer) {
  EXPECT_EQ("x=7 y=2.50 z", string_format("x=%d y=%.2f %s", 7, 2.5, "z"));
  EXPECT_EQ("", string_format("%s", ""));
  for (int length : {1, 1022, 1023, 1024, 1025, 4096, 100000}) {
    const std::string expected(static_cast<size_t>(length), 'q');
    EXPECT_EQ(expected, string_format("%s", expected.c_str())) << "length " << length;
    // Arguments are read again correctly on the second formatting.
    const std::string body(static_cast<size_t>(length), 'b');
    EXPECT_EQ("<" + body + ">42", string_format("<%s>%d", body.c_str(), 42)) << length;
  }
  EXPECT_EQ("100:00:00", string_format("%02d:%02d:%02d", 100, 0, 0));
}

TEST(StringUtilTest, StringFormatErrorGivesEmptyText) {
  // A wide character that the "C" locale cannot convert makes vsnprintf fail.
  EXPECT_EQ("", string_format("abc %ls", L"\u20ac"));
}

}  // namespace
