// HTML escaping of document texts (and its exact inverse) and CSV fields.
#include "quillmark/document/page_text.h"

#include <gtest/gtest.h>

namespace quillmark {
namespace {

// Each case also checks that html_unescape restores the original. "&amp;" becomes "&amp;amp;", so
// an ampersand is escaped even when it already begins a reference.
TEST(PageTextTest, EscapesTheFiveSpecialCharactersOnce) {
  struct Case {
    const char* text;
    const char* escaped;
  };
  const Case cases[] = {
      {"", ""},
      {"Core i7-12700T @ 1.40 GHz", "Core i7-12700T @ 1.40 GHz"},
      {"<script>alert('x')</script>", "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"},
      {"R&D \"lab\"", "R&amp;D &quot;lab&quot;"},
      {"&amp;", "&amp;amp;"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(html_escape(c.text), c.escaped) << c.text;
    EXPECT_EQ(html_unescape(c.escaped), c.text) << c.escaped;
  }
}

// Only the escaped forms with their semicolon are decoded: "&nbsp;", "&lt" without a semicolon and
// a lone "&" stay as they are, and "&amp;lt;" is decoded once to "&lt;".
TEST(PageTextTest, UnescapeLeavesOtherReferencesAlone) {
  EXPECT_EQ(html_unescape("&nbsp;&lt&amp;lt;&"), "&nbsp;&lt&lt;&");
}

// A field is quoted only for a comma, a double quote, LF or CR, and inner quotes are doubled.
// Empty text, spaces and parentheses stay unquoted.
TEST(PageTextTest, CSVFieldsAreQuotedOnlyWhenTheyMustBe) {
  struct Case {
    const char* text;
    const char* field;
  };
  const Case cases[] = {
      {"AES", "AES"},
      {"", ""},
      {"Runtime (s)", "Runtime (s)"},
      {"Sort, Merge", "\"Sort, Merge\""},
      {"The \"best\"", "\"The \"\"best\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\rhere", "\"cr\rhere\""},
  };
  for (const Case& c : cases) EXPECT_EQ(csv_field(c.text), c.field) << c.text;
}

}  // namespace
}  // namespace quillmark
