// FilePath: the text operations against their documented results, and exists()
// against a real directory, file and dangling link.
#include "base/file_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct Case {
  const char* input;
  const char* expected;
};

// Exactly two leading separators are kept as they are, while three or more collapse to one;
// trailing ones are dropped otherwise.
TEST(FilePathTest, StripTrailingSeparators) {
  const Case cases[] = {
      {"/", "/"},       {"//", "//"}, {"///", "/"}, {"a//", "a"},  {"/a/", "/a"},
      {"//a//", "//a"}, {"", ""},     {"a", "a"},   {"////", "/"}, {"a/b/", "a/b"},
  };
  // The returning form and the in-place form are checked against the same table.
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, FilePath(c.input).strip_trailing_separators().value())
        << "input '" << c.input << "'";
    FilePath in_place(c.input);
    in_place.strip_trailing_separators_internal();
    EXPECT_EQ(c.expected, in_place.value()) << "input '" << c.input << "'";
  }
}

// A path with no separator, or an empty one, gives "."; roots are returned as they are.
TEST(FilePathTest, DirectoryName) {
  const Case cases[] = {
      {"/a/b", "/a"}, {"/a", "/"},  {"a", "."},     {"a/b/", "a"},    {"//a", "//"}, {"/", "/"},
      {"", "."},      {"//", "//"}, {"///a", "//"}, {"a/b/c", "a/b"}, {"a//b", "a"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, FilePath(c.input).directory_name().value())
        << "input '" << c.input << "'";
  }
}

// Trailing separators are dropped before the last component is taken, and a root is its own base
// name.
TEST(FilePathTest, BaseName) {
  const Case cases[] = {
      {"/a/b", "b"}, {"a/b/", "b"}, {"a", "a"}, {"/", "/"}, {"//", "//"}, {"", ""}, {"/a//", "a"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, FilePath(c.input).base_name().value()) << "input '" << c.input << "'";
  }
}

TEST(FilePathTest, AppendJoinsWithOneSeparator) {
  struct AppendCase {
    const char* path;
    const char* component;
    const char* expected;
  };
  const AppendCase cases[] = {
      {"a", "b", "a/b"},   {"a/", "b", "a/b"}, {"/", "b", "/b"},        {"", "b", "b"},
      {"a", "", "a"},      {"//", "b", "//b"}, {"a//", "b/c", "a/b/c"}, {"a", "../b", "a/../b"},
      {"a", "/b", "a//b"},  // the component is added unchanged
  };
  // All three append forms must give the same text for each case.
  for (const AppendCase& c : cases) {
    const FilePath base(c.path);
    EXPECT_EQ(c.expected, base.append_native(c.component).value())
        << "'" << c.path << "' + '" << c.component << "'";
    EXPECT_EQ(c.expected, base.append(std::string(c.component)).value());
    EXPECT_EQ(c.expected, base.append(FilePath(c.component)).value());
    // append returns a new FilePath, so the base must keep its text.
    EXPECT_EQ(c.path, base.value()) << "append must not change the original";
  }
}

TEST(FilePathTest, IsAbsoluteAndSeparator) {
  EXPECT_FALSE(FilePath("").is_absolute());
  EXPECT_FALSE(FilePath("a/b").is_absolute());
  EXPECT_FALSE(FilePath("./a").is_absolute());
  EXPECT_TRUE(FilePath("/").is_absolute());
  EXPECT_TRUE(FilePath("/a").is_absolute());
  EXPECT_TRUE(FilePath::is_separator('/'));
  EXPECT_FALSE(FilePath::is_separator('\\'));
  EXPECT_STREQ("/", FilePath::kSeparators);
  EXPECT_STREQ(".", FilePath::kCurrentDirectory);
  EXPECT_STREQ("..", FilePath::kParentDirectory);
}

// Neither "." nor ".." nor repeated separators are rewritten.
TEST(FilePathTest, TextIsKeptUnnormalised) {
  EXPECT_EQ("a/./b/../c//", FilePath("a/./b/../c//").value());
}

TEST(FilePathTest, ExistsFollowsTheFileSystem) {
  namespace fs = std::filesystem;
  // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable array.
  char pattern[] = "/tmp/qm_file_path_XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(pattern));
  const fs::path dir(pattern);
  const FilePath directory(dir.string());
  EXPECT_TRUE(directory.exists());

  const FilePath file = directory.append("file");
  EXPECT_FALSE(file.exists());
  FILE* f = std::fopen(file.value().c_str(), "w");
  ASSERT_NE(nullptr, f);
  std::fclose(f);
  EXPECT_TRUE(file.exists());

  const FilePath dangling = directory.append("dangling");
  // The link points to a name that does not exist, so exists() reports false: the check follows
  // the link to its missing target.
  ASSERT_EQ(0, symlink("missing-target", dangling.value().c_str()));
  EXPECT_FALSE(dangling.exists());
  EXPECT_FALSE(FilePath("").exists());

  // Removes everything created here; the final check then sees the directory gone.
  fs::remove_all(dir);
  EXPECT_FALSE(directory.exists());
}

}  // namespace

TEST(CreateDirectoriesTest, MakesMissingParentsAndRefusesAFileInTheWay) {
  // Writable template, since mkdtemp overwrites its last six characters.
  char dir_template[] = "/tmp/qm_mkdirXXXXXX";
  ASSERT_NE(mkdtemp(dir_template), nullptr);
  const std::string root = dir_template;
  EXPECT_TRUE(create_directories(FilePath(root + "/a/b/c"), 0700));
  struct stat info;
  ASSERT_EQ(stat((root + "/a/b/c").c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  // A directory that is already there, given with a trailing separator, still counts as success.
  EXPECT_TRUE(create_directories(FilePath(root + "/a/b/c/"), 0700));  // already there

  FILE* f = fopen((root + "/file").c_str(), "w");
  ASSERT_NE(f, nullptr);
  fclose(f);
  // A regular file in the path makes creation fail, both beneath it and at the file itself.
  EXPECT_FALSE(create_directories(FilePath(root + "/file/sub"), 0700));
  EXPECT_FALSE(create_directories(FilePath(root + "/file"), 0700));
  std::filesystem::remove_all(root);
}
