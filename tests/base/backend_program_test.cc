// Backend program names: which architecture names may form a program file name
// (the launcher and the backend driver both rely on this one rule) and the
// file name they form.
#include "base/backend_program.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BackendProgramTest, OnlyPlainWordsAreArchitectureNames) {
  for (const std::string good : {"x86_64", "x86_32", "fake", "A_9", "_"}) {
    EXPECT_TRUE(base::is_valid_architecture_name(good)) << "[" << good << "]";
  }
  for (const std::string bad : {"", "..", "x86-64", "x86_64 ", " x86_64", "a/b", "../x86_64", "a.b",
                                "--cpu", "x86\n64", "caf\xc3\xa9"}) {
    EXPECT_FALSE(base::is_valid_architecture_name(bad)) << "[" << bad << "]";
  }
  EXPECT_FALSE(base::is_valid_architecture_name(std::string("x86\0_64", 7)));
}

TEST(BackendProgramTest, ProgramNameIsThePrefixAndTheName) {
  EXPECT_EQ("quillmark_x86_64", base::backend_program_name("x86_64"));
  EXPECT_EQ("quillmark_fake", base::backend_program_name("fake"));
}

}  // namespace
