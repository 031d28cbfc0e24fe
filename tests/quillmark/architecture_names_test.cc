// Tests of the architecture name table: both directions, and that only an exact
// match of the right kind of name is translated.
#include "quillmark/architecture_names.h"

#include <gtest/gtest.h>

#include <string>

namespace quillmark {
namespace {

TEST(ArchitectureNamesTest, TranslatesBothWays) {
  EXPECT_EQ("x86_64", get_internal_architecture("Intel (64-bit)"));
  EXPECT_EQ("Intel (64-bit)", get_external_architecture("x86_64"));
  EXPECT_EQ("x86_32", get_internal_architecture("Intel (32-bit)"));
  EXPECT_EQ("Intel (32-bit)", get_external_architecture("x86_32"));
  // A round trip gives back what went in.
  for (const std::string internal : {"x86_32", "x86_64"}) {
    EXPECT_EQ(internal, get_internal_architecture(get_external_architecture(internal)));
  }
}

TEST(ArchitectureNamesTest, NearMissesMapToNothing) {
  const std::string display_misses[] = {"intel (64-bit)", "INTEL (64-BIT)", "Intel (64-bit) ",
                                        " Intel (64-bit)", "Intel (64-bit)\n", "Intel (64-bit", "",
                                        std::string("Intel (64-bit)\0", 15),
                                        // An internal name is not a display name.
                                        "x86_64", "x86_32"};
  for (const std::string& name : display_misses) {
    EXPECT_EQ("", get_internal_architecture(name)) << "[" << name << "]";
  }
  const std::string internal_misses[] = {"X86_64", "x86_64 ", "x86-64", "x86", "",
                                         std::string("x86_64\0", 7),
                                         // A display name is not an internal name.
                                         "Intel (64-bit)", "Intel (32-bit)"};
  for (const std::string& name : internal_misses) {
    EXPECT_EQ("", get_external_architecture(name)) << "[" << name << "]";
  }
}

}  // namespace
}  // namespace quillmark
