// Tests of the architecture name table: both directions, and that only an exact
// match of the right kind of name is translated.
#include "quillmark/architecture_names.h"

#include <gtest/gtest.h>

#include <string>

namespace quillmark {
namespace {

TEST(ArchitectureNamesTest, TranslatesBothWays) {
  // The display names name the instruction set, never a processor maker.
  const struct {
    const char* internal;
    const char* display;
  } cases[] = {{"x86_64", "x86 (64-bit)"}, {"x86_32", "x86 (32-bit)"}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.internal, get_internal_architecture(c.display));
    EXPECT_EQ(c.display, get_external_architecture(c.internal));
  }
  // The maker's name of old is no display name any more.
  EXPECT_EQ("", get_internal_architecture("Intel (64-bit)"));
  EXPECT_EQ("", get_internal_architecture("Intel (32-bit)"));
  // A round trip gives back what went in.
  for (const std::string internal : {"x86_32", "x86_64"}) {
    EXPECT_EQ(internal, get_internal_architecture(get_external_architecture(internal)));
  }
}

TEST(ArchitectureNamesTest, NearMissesMapToNothing) {
  const std::string display_misses[] = {"X86 (64-bit)", "x86 (64-BIT)", "x86 (64-bit) ",
                                        " x86 (64-bit)", "x86 (64-bit)\n", "x86 (64-bit", "",
                                        std::string("x86 (64-bit)\0", 13),
                                        // An internal name is not a display name.
                                        "x86_64", "x86_32"};
  for (const std::string& name : display_misses) {
    EXPECT_EQ("", get_internal_architecture(name)) << "[" << name << "]";
  }
  const std::string internal_misses[] = {"X86_64", "x86_64 ", "x86-64", "x86", "",
                                         std::string("x86_64\0", 7),
                                         // A display name is not an internal name.
                                         "x86 (64-bit)", "x86 (32-bit)"};
  for (const std::string& name : internal_misses) {
    EXPECT_EQ("", get_external_architecture(name)) << "[" << name << "]";
  }
}

}  // namespace
}  // namespace quillmark
