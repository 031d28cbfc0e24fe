// Texts with placeholders, loading localisation files (null members, bad values,
// a language that falls back to English) and the shipped English table against
// the list of every key the system looks up (tests/data/l10n_keys.txt).
#include "base/string_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/asset_archive.h"
#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "qmar/archive_writer.h"

namespace {

// Covers the expansion rules: "$$" gives one "$", a lone trailing "$" is dropped, "$5" and "$x"
// stay as written, and an unknown key gives an empty text.
TEST(StringTableTest, CompletesPlaceholders) {
  StringTable table({{"found", "Found $1 of $2"},
                     {"percent", "100$$"},
                     {"swap", "$2 $1"},
                     {"trailing", "cost: 5$"},
                     {"all", "$1$2$3$4"},
                     {"escaped", "$$1"},
                     {"plain", "no placeholders"},
                     {"other", "$5 and $x"},
                     {"empty", ""}});
  struct Case {
    const char* key;
    std::vector<std::string> args;
    const char* expected;
  };
  // Each case passes exactly four arguments. For "swap" with a and b, $2 becomes b and $1 becomes
  // a, giving "b a"; for "escaped", "$$" is consumed first, so "1" stays literal and the result is
  // "$1".
  const std::vector<Case> cases = {
      {"found", {"3", "7", "", ""}, "Found 3 of 7"},
      {"percent", {"", "", "", ""}, "100$"},
      {"swap", {"a", "b", "", ""}, "b a"},
      {"trailing", {"x", "", "", ""}, "cost: 5"},
      {"all", {"a", "b", "c", "d"}, "abcd"},
      {"all", {"", "", "", ""}, ""},
      {"escaped", {"X", "", "", ""}, "$1"},
      // An argument is inserted as it is, never scanned for placeholders.
      {"found", {"$2", "$$", "", ""}, "Found $2 of $$"},
      {"plain", {"a", "b", "c", "d"}, "no placeholders"},
      {"other", {"a", "", "", ""}, "$5 and $x"},
      {"empty", {"a", "", "", ""}, ""},
      {"missing", {"a", "b", "c", "d"}, ""},
      {"missing", {"", "", "", ""}, ""},
  };
  for (const Case& c : cases) {
    // The key and first argument label a failure, since keys such as "all" and "missing" repeat.
    EXPECT_EQ(table.get_string(c.key, c.args[0], c.args[1], c.args[2], c.args[3]), c.expected)
        << c.key << " " << c.args[0];
  }
  // Looking a key up never adds it.
  EXPECT_FALSE(table.has_key("missing"));
}

TEST(StringTableTest, WideTextsTakeEachByteAsASignedChar) {
  // The two UTF-8 bytes of the first character are widened one by one through signed char, not
  // decoded to one code point, so eight source bytes give seven wide characters.
  StringTable table(std::map<std::string, std::string>{{"k", "\xc3\xa9 $1 $$"}});
  std::wstring expected = {static_cast<wchar_t>(static_cast<signed char>('\xc3')),
                           static_cast<wchar_t>(static_cast<signed char>('\xa9')),
                           L' ',
                           L'w',
                           L'!',
                           L' ',
                           L'$'};
  EXPECT_EQ(table.get_wstring("k", L"w!", L"", L"", L""), expected);
  // An unknown key gives an empty wide text, as the narrow lookup does.
  EXPECT_EQ(table.get_wstring("none", L"a", L"", L"", L""), L"");
}

TEST(StringTableTest, MergesJson) {
  StringTable table({{"kept", "old"}, {"replaced", "old"}});
  // Merging replaces "replaced", keeps "kept" and adds "added". A null member still creates its
  // key, whose text is empty.
  table.merge_json(R"({"replaced": "new", "nothing": null, "added": "a $1"})");
  EXPECT_EQ(table.get_string("kept", "", "", "", ""), "old");
  EXPECT_EQ(table.get_string("replaced", "", "", "", ""), "new");
  EXPECT_TRUE(table.has_key("nothing"));
  EXPECT_EQ(table.get_string("nothing", "x", "", "", ""), "");
  EXPECT_EQ(table.get_string("added", "x", "", "", ""), "a x");

  // A value that is not a string must raise runtime_error with this exact message.
  try {
    table.merge_json("{\"a\": \"ok\", \"b\": 3}");
    FAIL() << "a number was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "JSON value is not a string");
  }
  try {
    table.merge_json("not json");
    FAIL() << "bad JSON was accepted";
  } catch (const std::runtime_error& e) {
    // rfind from position 0 returning 0 checks that the message starts with the prefix.
    EXPECT_EQ(std::string(e.what()).rfind("json_loads() error: ", 0), 0u) << e.what();
  }
}

TEST(StringTableTest, LoadsLanguageFilesFromARegistry) {
  AssetManager registry;
  // The archive is built in memory and registered only in this local registry.
  ASSERT_TRUE(AssetArchive::load_memory(
      "l10n.qmar",
      qmar::write_archive({{"l10n/en.json", R"({"hello": "Hello, $1."})"},
                           {"l10n/de.json", R"({"hello": "Hallo, $1."})"}}),
      &registry));
  StringTable table(std::map<std::string, std::string>{});
  // A path absent from the archive reports failure and leaves the table empty.
  EXPECT_FALSE(table.load_language("l10n/fr.json", &registry));
  EXPECT_EQ(table.size(), 0u);
  // The upper-case path still loads, so the registry is expected to match paths regardless of
  // letter case.
  EXPECT_TRUE(table.load_language("L10N/EN.json", &registry));
  EXPECT_EQ(table.get_string("hello", "Ada", "", "", ""), "Hello, Ada.");
  // A later language replaces the text of a key the earlier one set.
  EXPECT_TRUE(table.load_language("l10n/de.json", &registry));
  EXPECT_EQ(table.get_string("hello", "Ada", "", "", ""), "Hallo, Ada.");
}

// The process table, from the archive the build packs.
TEST(StringTableTest, ProcessTableComesFromTheBuiltArchive) {
  StringTable* table = StringTable::instance();
  // instance() returns the same table on every call.
  EXPECT_EQ(table, StringTable::instance());
  EXPECT_FALSE(table->get_string("error_asset_load", "", "", "", "").empty());
  EXPECT_EQ(
      table->get_string("http_status_message", "404", "", "", "").find("404") != std::string::npos,
      true);
  // A missing language falls back to English.
  EXPECT_TRUE(table->set_language("xx"));
  EXPECT_FALSE(table->get_string("sysinfo_platform", "", "", "", "").empty());
}

// Every key the system asks for has a text in the shipped English table, and
// every text that takes arguments uses them.
TEST(StringTableTest, EnglishTableHoldsEveryKey) {
  // The asset comes from the process-wide registry, and the test assumes it is there.
  FileAsset* asset = AssetManager::find_file("l10n/en.json");
  StringTable english(std::map<std::string, std::string>{});
  english.merge_json(asset->string());

  std::ifstream list(std::string(QM_TEST_DATA_DIR) + "/l10n_keys.txt");
  ASSERT_TRUE(list.good());
  // Keys named in the foundation library's own code.
  std::vector<std::vector<std::string>> wanted = {{"error_asset_load"}};
  std::string line;
  while (std::getline(list, line)) {
    // Blank lines and lines starting with '#' are skipped; each other line holds a key followed by
    // the placeholders its text must use.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::vector<std::string> entry;
    for (std::string word; words >> word;) entry.push_back(word);
    wanted.push_back(entry);
  }
  EXPECT_GT(wanted.size(), 300u);

  // The marker cannot pass for ordinary text, so finding it in the output shows an argument was
  // inserted.
  const std::string marker = "\x01";
  for (const std::vector<std::string>& entry : wanted) {
    const std::string& key = entry[0];
    SCOPED_TRACE(key);
    ASSERT_TRUE(english.has_key(key));
    const std::string bare = english.get_string(key, "", "", "", "");
    EXPECT_FALSE(english.get_string(key, marker, marker, marker, marker).empty());
    for (size_t i = 1; i < entry.size(); ++i) {
      const std::string placeholder = entry[i];
      std::string args[4] = {"", "", "", ""};
      // A placeholder such as "$3" puts the marker in slot 3 - 1 = 2, so only that argument is
      // filled.
      args[placeholder[1] - '1'] = marker;
      EXPECT_NE(english.get_string(key, args[0], args[1], args[2], args[3]).find(marker),
                std::string::npos)
          << placeholder << " unused";
    }
    // A key listed without placeholders must give text even with every argument empty.
    if (entry.size() == 1) {
      EXPECT_FALSE(bare.empty());  // a caption must say something by itself
    }
  }
}

}  // namespace
