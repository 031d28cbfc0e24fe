// The archive reader against archives made by the packer's writer: a round trip
// over a table of entries, damaged archives (directory, truncation, bzip2 sizes),
// lazy expansion, the search order of the archive file, and the first use of the
// process registry (concurrent callers, a failed load that must not deadlock).
#include "base/asset_archive.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/archive_file.h"
#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/image.h"
#include "base/path_service.h"
#include "base/string_table.h"
#include "fresh_process.h"
#include "qmar/archive_writer.h"

namespace {

namespace fs = std::filesystem;

// Offsets inside an archive written by qmar::write_archive.
constexpr size_t kDirectorySizeField = 8;
constexpr size_t kFirstEntry = 12;
constexpr size_t kEntrySizeField = 8;
constexpr size_t kEntryStoredSizeField = 12;

std::string random_bytes(size_t n, unsigned seed) {
  std::mt19937 generator(seed);
  std::string out(n, '\0');
  for (char& c : out) c = static_cast<char>(generator() & 0xff);
  return out;
}

std::string repeated_text(size_t n) {
  std::string out;
  while (out.size() < n) out += "the quick brown fox jumps over the lazy dog. ";
  out.resize(n);
  return out;
}

uint32_t get_u32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
  return v;
}

void set_u32(std::string* bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) (*bytes)[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

// Loads bytes into a fresh registry, capturing what the loader logs.
struct Loaded {
  std::unique_ptr<AssetManager> registry = std::make_unique<AssetManager>();
  bool ok = false;
  std::string log;
};

Loaded load(const std::string& bytes, const std::string& label = "test.qmar") {
  Loaded loaded;
  testing::internal::CaptureStderr();
  loaded.ok = AssetArchive::load_memory(label, bytes, loaded.registry.get());
  loaded.log = testing::internal::GetCapturedStderr();
  return loaded;
}

std::string thrown_by(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "qm_asset_XXXXXX").string();
    path_ = mkdtemp(&pattern[0]);
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }
  void write(const std::string& relative, const std::string& bytes) const {
    fs::path file = path_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }

 private:
  fs::path path_;
};

TEST(AssetArchiveTest, RoundTripTableOfEntries) {
  struct Case {
    const char* name;
    std::string data;
    bool compressed;  // expected storage
  };
  const std::vector<Case> cases = {
      {"empty.txt", "", false},
      {"l10n/en.json", repeated_text(5000), true},
      {"workload/noise.bin", random_bytes(4096, 7), false},
      {"one", "x", false},
      {"zeros.bin", std::string(100000, '\0'), true},
      {"HTML/Index.mustache", "<html>{{x}}</html>", false},
  };
  std::vector<qmar::Entry> entries;
  for (const Case& c : cases) entries.push_back({c.name, c.data});
  Loaded loaded = load(qmar::write_archive(entries));
  ASSERT_TRUE(loaded.ok) << loaded.log;
  EXPECT_TRUE(loaded.registry->has_asset_archive("test.qmar"));

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(loaded.registry->has_file(c.name));
    FileAsset* asset = loaded.registry->get_file(c.name);
    EXPECT_EQ(asset->name(), c.name);
    EXPECT_EQ(asset->size(), c.data.size());
    EXPECT_EQ(asset->stored_size() != asset->size(), c.compressed);
    EXPECT_FALSE(asset->is_compressed());  // expanded by the lookup
    EXPECT_EQ(asset->string(), c.data);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(asset->digest()), 20), qmar::sha1(c.data));
  }
  // Any ASCII case finds the same asset.
  EXPECT_EQ(loaded.registry->get_file("html/index.MUSTACHE"),
            loaded.registry->get_file("HTML/Index.mustache"));
  EXPECT_EQ(loaded.registry->file_names().size(), cases.size());
}

TEST(AssetArchiveTest, NamesDifferingOnlyInCaseFirstWins) {
  Loaded loaded = load(qmar::write_archive({{"Readme.TXT", "first"}, {"readme.txt", "second"}}));
  ASSERT_TRUE(loaded.ok) << loaded.log;
  EXPECT_EQ(loaded.registry->get_file("README.txt")->string(), "first");
  EXPECT_EQ(loaded.registry->get_file("readme.txt")->name(), "Readme.TXT");
  EXPECT_EQ(loaded.registry->file_names().size(), 1u);
}

TEST(AssetArchiveTest, EmptyDirectoryLoadsAndEveryLookupFails) {
  Loaded loaded = load(qmar::write_archive({}));
  ASSERT_TRUE(loaded.ok) << loaded.log;
  testing::internal::CaptureStderr();
  EXPECT_EQ(thrown_by([&] { loaded.registry->get_file("Missing.txt"); }),
            "Unable to find asset \"file:missing.txt\".");
  EXPECT_NE(
      testing::internal::GetCapturedStderr().find("Unable to find asset \"file:missing.txt\"."),
      std::string::npos);
  EXPECT_EQ(thrown_by([&] { loaded.registry->get_image("Missing.png"); }),
            "Unable to find asset \"image:missing.png\".");
}

TEST(AssetArchiveTest, DamagedDirectoryFailsTheLoadAndNamesTheArchive) {
  const std::string good = qmar::write_archive({{"a.txt", "alpha"}, {"b.txt", "bravo"}});
  const uint32_t directory_size = get_u32(good, kDirectorySizeField);
  const size_t second_entry = kFirstEntry + 36 + 5;

  struct Case {
    const char* what;
    std::string bytes;
    bool first_entry_kept;
    const char* message;
  };
  std::vector<Case> cases;
  {
    std::string b = good;
    set_u32(&b, kDirectorySizeField, 0xfffffff0u);  // would be a 4 GiB directory
    cases.push_back({"directory beyond the file", b, false, "lies beyond the end of the file"});
  }
  {
    std::string b = good;
    set_u32(&b, 4, static_cast<uint32_t>(good.size() - 4));  // directory offset near the end
    cases.push_back({"directory offset near the end", b, false, "lies beyond the end of the file"});
  }
  {
    std::string b = good;
    set_u32(&b, second_entry, 0x7fffffffu);  // the second name runs out of the directory
    cases.push_back({"name length too large", b, true, "runs past the end of the directory"});
  }
  {
    std::string b = good;
    set_u32(&b, kDirectorySizeField, directory_size - 3);  // last entry shorter than 36 + N
    cases.push_back({"directory cut inside a name", b, true, "runs past the end of the directory"});
  }
  {
    std::string b = good;
    set_u32(&b, kDirectorySizeField, static_cast<uint32_t>(second_entry - kFirstEntry + 20));
    cases.push_back({"directory cut inside the fixed fields", b, true, "is cut short (20 of 36"});
  }
  cases.push_back({"header cut short", good.substr(0, 10), false, "too short for its header"});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Loaded loaded = load(c.bytes, "damaged.qmar");
    EXPECT_FALSE(loaded.ok);
    EXPECT_NE(loaded.log.find("damaged.qmar"), std::string::npos) << loaded.log;
    EXPECT_NE(loaded.log.find(c.message), std::string::npos) << loaded.log;
    EXPECT_EQ(loaded.registry->has_file("a.txt"), c.first_entry_kept);
    EXPECT_FALSE(loaded.registry->has_file("b.txt"));
    EXPECT_FALSE(loaded.registry->has_asset_archive("damaged.qmar"));
  }
}

// A damaged entry fails the load with a line naming it; the entries before it
// stay registered, and a later entry of a name already taken is still read.
TEST(AssetArchiveTest, DamagedEntryFailsTheLoadAndNamesTheEntry) {
  const std::string last = random_bytes(3000, 3);
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  };
  std::vector<Case> cases;
  {
    const std::string good = qmar::write_archive({{"a.txt", "alpha"}, {"z.bin", last}});
    cases.push_back({"truncated file", good.substr(0, good.size() - 100),
                     "Entry \"z.bin\" of damaged.qmar lies beyond the end of the file"});
  }
  {
    std::string bytes = qmar::write_archive({{"a.txt", "alpha"}, {"z.bin", "bravo"}});
    set_u32(&bytes, kFirstEntry + 36 + 5 + kEntrySizeField, 2);  // z.bin: 5 stored, size 2
    cases.push_back({"stored size above size", bytes, "Refusing entry \"z.bin\" of archive"});
  }
  {
    // The second "A.TXT" would be ignored, but it is read first and is damaged.
    std::string bytes = qmar::write_archive({{"a.txt", "alpha"}, {"A.TXT", "again"}});
    set_u32(&bytes, kFirstEntry + 36 + 5 + 4, 0x7ffffff0u);  // its offset
    cases.push_back({"damaged duplicate", bytes, "Entry \"A.TXT\" of damaged.qmar"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Loaded loaded = load(c.bytes, "damaged.qmar");
    EXPECT_FALSE(loaded.ok);
    EXPECT_NE(loaded.log.find(c.message), std::string::npos) << loaded.log;
    EXPECT_EQ(loaded.registry->get_file("a.txt")->string(), "alpha");
    EXPECT_FALSE(loaded.registry->has_file("z.bin"));
    EXPECT_FALSE(loaded.registry->has_asset_archive("damaged.qmar"));
  }
}

TEST(AssetArchiveTest, AnArchiveWithoutItsSignatureIsRefused) {
  std::string bytes = qmar::write_archive({{"a.txt", "alpha"}});
  bytes[0] = 'X';
  Loaded loaded = load(bytes, "foreign.qmar");
  EXPECT_FALSE(loaded.ok);
  EXPECT_FALSE(loaded.registry->has_file("a.txt"));
  EXPECT_NE(loaded.log.find("Archive foreign.qmar is not a Quillmark archive"), std::string::npos)
      << loaded.log;
}

// What stands in the archive's place but is not a regular file is refused at
// once, saying what it is: a named pipe nobody writes would otherwise block the
// load for ever, and a folder would fail as a "damaged" archive.
TEST(AssetArchiveTest, AnArchiveThatIsNotARegularFileIsRefusedAtOnce) {
  TempDir dir;
  ASSERT_EQ(0, mkfifo((dir.path() / "pipe.qmar").c_str(), 0600));
  fs::create_directory(dir.path() / "folder.qmar");
  const struct {
    const char* name;
    const char* said;
  } cases[] = {{"pipe.qmar", "a named pipe"}, {"folder.qmar", "a folder"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (dir.path() / c.name).string();
    // In a child under an alarm, so that a load that blocks ends there.
    EXPECT_EXIT(
        {
          alarm(60);
          AssetManager registry;
          std::exit(AssetArchive::load_path(path, &registry) ? 1 : 0);
        },
        testing::ExitedWithCode(0), "The archive " + path + " is " + c.said + ", not a regular");
  }
}

// A changed byte in an entry's content is found on its first lookup, plain or
// compressed, and every lookup of it fails with a message naming it.
TEST(AssetArchiveTest, ContentThatDoesNotMatchItsDigestIsRefused) {
  const std::string text = repeated_text(20000);
  const std::string good =
      qmar::write_archive({{"plain.bin", random_bytes(4096, 9)}, {"text.txt", text}});
  const uint32_t plain_offset = get_u32(good, kFirstEntry + 4);
  ASSERT_NE(get_u32(good, kFirstEntry + 36 + 9 + kEntrySizeField),
            get_u32(good, kFirstEntry + 36 + 9 + kEntryStoredSizeField));

  std::string bytes = good;
  bytes[plain_offset + 100] = static_cast<char>(bytes[plain_offset + 100] ^ 1);
  // The compressed entry's digest byte itself: its content no longer matches.
  const size_t text_digest = kFirstEntry + 36 + 9 + 16;
  bytes[text_digest] = static_cast<char>(bytes[text_digest] ^ 1);
  Loaded loaded = load(bytes, "tampered.qmar");
  ASSERT_TRUE(loaded.ok) << loaded.log;
  for (const char* name : {"plain.bin", "text.txt"}) {
    SCOPED_TRACE(name);
    for (int attempt = 0; attempt < 2; ++attempt) {
      testing::internal::CaptureStderr();
      const std::string thrown = thrown_by([&] { loaded.registry->get_file(name); });
      testing::internal::GetCapturedStderr();
      EXPECT_EQ("Entry \"" + std::string(name) +
                    "\" of archive tampered.qmar is damaged: its content does not match the "
                    "SHA-1 digest recorded for it.",
                thrown);
    }
  }
  // The untouched archive passes the same check.
  Loaded intact = load(good, "intact.qmar");
  EXPECT_EQ(intact.registry->get_file("text.txt")->string(), text);
  EXPECT_TRUE(intact.registry->get_file("plain.bin")->verified());
}

// The position of the index-th record of an archive's directory.
size_t entry_record(const std::string& bytes, int index) {
  size_t at = kFirstEntry;
  for (int i = 0; i < index; ++i) at += 36 + get_u32(bytes, at);
  return at;
}

// The whole-archive check finds every kind of damaged entry without a lookup,
// names the first in name order (never a later one that happened to be checked
// first, whatever the thread count), and leaves lookups of sound entries working.
TEST(AssetArchiveTest, CheckingEveryEntryNamesTheFirstDamagedOne) {
  const std::string text = repeated_text(20000);
  // Large and late: the check starts it first and finishes it last.
  std::string large;
  std::mt19937 words(5);
  while (large.size() < (1u << 19)) large += std::to_string(words() % 100000) + " ";
  const std::string good = qmar::write_archive({{"a/plain.bin", random_bytes(4096, 9)},
                                                {"b/text.txt", text},
                                                {"c/last.txt", "last"},
                                                {"d/large.txt", large}});
  const uint32_t plain_offset = get_u32(good, kFirstEntry + 4);
  const size_t text_record = entry_record(good, 1);
  const uint32_t text_offset = get_u32(good, text_record + 4);
  const size_t large_record = entry_record(good, 3);
  const uint32_t large_offset = get_u32(good, large_record + 4);
  const uint32_t large_size = get_u32(good, large_record + kEntrySizeField);
  for (size_t record : {text_record, large_record}) {
    ASSERT_NE(get_u32(good, record + kEntrySizeField),
              get_u32(good, record + kEntryStoredSizeField));
  }
  auto flip = [](std::string* b, size_t at) { (*b)[at] = static_cast<char>((*b)[at] ^ 1); };
  const std::string mismatch = "its content does not match the SHA-1 digest recorded for it.";

  const struct {
    const char* what;
    std::function<void(std::string*)> change;
    std::string said;  // empty: the check passes
  } cases[] = {
      {"intact", [](std::string*) {}, ""},
      {"plain byte flipped", [&](std::string* b) { flip(b, plain_offset + 100); },
       "Entry \"a/plain.bin\" of archive t.qmar is damaged: " + mismatch},
      {"compressed byte flipped", [&](std::string* b) { flip(b, text_offset + 40); },
       "Entry \"b/text.txt\" of archive t.qmar is damaged: "},
      {"compressed entry is not bzip2 data", [&](std::string* b) { flip(b, text_offset); },
       "Entry \"b/text.txt\" of archive t.qmar is damaged: it is not bzip2 data."},
      {"compressed entry's digest changed", [&](std::string* b) { flip(b, text_record + 16); },
       "Entry \"b/text.txt\" of archive t.qmar is damaged: " + mismatch},
      {"late large entry's data damaged", [&](std::string* b) { flip(b, large_offset + 5000); },
       "Entry \"d/large.txt\" of archive t.qmar is damaged: "},
      {"late large entry's digest changed", [&](std::string* b) { flip(b, large_record + 16); },
       "Entry \"d/large.txt\" of archive t.qmar is damaged: " + mismatch},
      {"late large entry's size one short",
       [&](std::string* b) { set_u32(b, large_record + kEntrySizeField, large_size - 1); },
       "Entry \"d/large.txt\" of archive t.qmar is damaged: bzip2 stream expands to more than " +
           std::to_string(large_size - 1) + " bytes."},
      {"late large entry's size one long",
       [&](std::string* b) { set_u32(b, large_record + kEntrySizeField, large_size + 1); },
       "Entry \"d/large.txt\" of archive t.qmar is damaged: bzip2 stream expands to " +
           std::to_string(large_size) + " bytes, expected " + std::to_string(large_size + 1) + "."},
      {"plain and late large entries damaged",
       [&](std::string* b) {
         flip(b, large_offset + 5000);
         flip(b, plain_offset + 100);
       },
       "Entry \"a/plain.bin\" of archive t.qmar is damaged: " + mismatch},
      {"unexpandable entry before a late mismatch",
       [&](std::string* b) {
         flip(b, large_record + 16);
         flip(b, text_offset);
       },
       "Entry \"b/text.txt\" of archive t.qmar is damaged: it is not bzip2 data."},
      {"mismatch before a late unexpandable entry",
       [&](std::string* b) {
         flip(b, large_offset);
         flip(b, text_record + 16);
       },
       "Entry \"b/text.txt\" of archive t.qmar is damaged: " + mismatch},
  };
  for (const auto& c : cases) {
    std::string bytes = good;
    c.change(&bytes);
    Loaded loaded = load(bytes, "t.qmar");
    ASSERT_TRUE(loaded.ok) << loaded.log;
    std::string serial;
    for (unsigned threads : {1u, 2u, 8u, 0u}) {
      SCOPED_TRACE(std::string(c.what) + ", threads " + std::to_string(threads));
      std::string problem;
      const bool sound = loaded.registry->verify_entries(&problem, threads);
      EXPECT_EQ(sound, c.said.empty());
      EXPECT_EQ(0u, problem.rfind(c.said, 0)) << problem;
      // The very same text however the entries were spread.
      if (threads == 1) serial = problem;
      EXPECT_EQ(problem, serial);
    }
    // A lookup of the named entry fails for the same reason.
    if (!serial.empty()) {
      SCOPED_TRACE(c.what);
      const std::string name = serial.substr(7, serial.find('"', 7) - 7);
      const std::string why = serial.substr(serial.find(" is damaged: ") + 13);
      testing::internal::CaptureStderr();
      const std::string thrown = thrown_by([&] { loaded.registry->get_file(name); });
      const std::string log = testing::internal::GetCapturedStderr();
      EXPECT_TRUE(thrown == serial ||
                  log.find("Entry \"" + name + "\" of archive t.qmar: " + why) != std::string::npos)
          << serial << "\n"
          << thrown << "\n"
          << log;
    }
    // Nothing was expanded in the registry by the check.
    testing::internal::CaptureStderr();
    EXPECT_EQ(loaded.registry->get_file("c/last.txt")->string(), "last");
    testing::internal::GetCapturedStderr();
  }
}

// Registries with nothing to expand pass, or name their damaged entry, on any
// thread count.
TEST(AssetArchiveTest, CheckingEveryEntryWithNothingCompressed) {
  qmar::WriteOptions stored;
  stored.compression = qmar::Compression::kNever;
  const std::string plain = qmar::write_archive(
      {{"a.txt", repeated_text(3000)}, {"b.bin", random_bytes(5000, 2)}, {"c", ""}}, stored);
  std::string damaged = plain;
  const uint32_t b_offset = get_u32(plain, entry_record(plain, 1) + 4);
  damaged[b_offset] = static_cast<char>(damaged[b_offset] ^ 1);
  const struct {
    const char* what;
    std::string bytes;  // empty: an empty registry, no archive at all
    std::string said;
  } cases[] = {
      {"empty registry", "", ""},
      {"empty archive", qmar::write_archive({}), ""},
      {"only uncompressed entries", plain, ""},
      {"an uncompressed entry damaged", damaged,
       "Entry \"b.bin\" of archive p.qmar is damaged: its content does not match the SHA-1 digest "
       "recorded for it."},
  };
  for (const auto& c : cases) {
    Loaded loaded;
    if (!c.bytes.empty()) {
      loaded = load(c.bytes, "p.qmar");
      ASSERT_TRUE(loaded.ok) << loaded.log;
    }
    for (unsigned threads : {1u, 0u}) {
      SCOPED_TRACE(std::string(c.what) + ", threads " + std::to_string(threads));
      std::string problem;
      EXPECT_EQ(loaded.registry->verify_entries(&problem, threads), c.said.empty());
      EXPECT_EQ(problem, c.said);
    }
  }
}

// Lookups that expand entries while the check runs on several threads: both
// see every entry whole, and each entry is expanded once.
TEST(AssetArchiveTest, CheckingEveryEntryWhileOtherThreadsLookThemUp) {
  std::vector<qmar::Entry> entries;
  for (int i = 0; i < 24; ++i) {
    entries.push_back({"e" + std::to_string(i) + ".txt", repeated_text(40000 + 1000 * i)});
  }
  Loaded loaded = load(qmar::write_archive(entries));
  ASSERT_TRUE(loaded.ok) << loaded.log;
  std::vector<std::thread> lookups;
  std::vector<std::vector<FileAsset*>> seen(4, std::vector<FileAsset*>(entries.size()));
  for (size_t t = 0; t < seen.size(); ++t) {
    lookups.emplace_back([&, t] {
      for (size_t i = 0; i < entries.size(); ++i) {
        const size_t at = (i * 7 + t * 5) % entries.size();
        seen[t][at] = loaded.registry->get_file(entries[at].name);
      }
    });
  }
  std::string problem;
  const bool sound = loaded.registry->verify_entries(&problem, 4);
  for (std::thread& t : lookups) t.join();
  EXPECT_TRUE(sound) << problem;
  for (size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(entries[i].name);
    for (const auto& thread_seen : seen) EXPECT_EQ(thread_seen[i], seen[0][i]);
    EXPECT_EQ(seen[0][i]->string(), entries[i].data);
  }
}

TEST(AssetArchiveTest, WrongBzip2SizeFailsEveryLookupWithoutExpandingOnExists) {
  const std::string text = repeated_text(20000);
  const std::string good = qmar::write_archive({{"text.txt", text}});
  ASSERT_NE(get_u32(good, kFirstEntry + kEntrySizeField),
            get_u32(good, kFirstEntry + kEntryStoredSizeField));

  for (uint32_t size : {uint32_t(text.size() - 1), uint32_t(text.size() + 1), 64u << 20}) {
    SCOPED_TRACE(size);
    std::string bytes = good;
    set_u32(&bytes, kFirstEntry + kEntrySizeField, size);
    Loaded loaded = load(bytes, "bz.qmar");
    ASSERT_TRUE(loaded.ok) << loaded.log;

    // Existence is answered from the directory alone: nothing is expanded, so
    // nothing fails or is logged yet.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(loaded.registry->has_file("TEXT.txt"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    for (int attempt = 0; attempt < 2; ++attempt) {
      testing::internal::CaptureStderr();
      EXPECT_EQ(thrown_by([&] { loaded.registry->get_file("TEXT.txt"); }),
                "Unable to decompress asset \"TEXT.txt\".");
      std::string log = testing::internal::GetCapturedStderr();
      EXPECT_NE(log.find("Entry \"text.txt\" of archive bz.qmar: bzip2 stream expands to"),
                std::string::npos)
          << log;
    }
  }
}

// A few bytes of bzip2 may declare gigabytes: such an entry is left out at load
// time instead of being expanded on lookup.
TEST(AssetArchiveTest, EntryDeclaringAHugeSizeIsLeftOut) {
  const std::string good =
      qmar::write_archive({{"text.txt", repeated_text(20000)}, {"b.txt", "bravo"}});
  std::string bytes = good;
  set_u32(&bytes, kFirstEntry + kEntrySizeField, 0xfffffff0u);
  Loaded loaded = load(bytes, "bomb.qmar");
  ASSERT_TRUE(loaded.ok) << loaded.log;
  EXPECT_FALSE(loaded.registry->has_file("text.txt"));
  EXPECT_EQ(loaded.registry->get_file("b.txt")->string(), "bravo");
  EXPECT_NE(loaded.log.find("Entry \"text.txt\" of bomb.qmar declares 4294967280 bytes"),
            std::string::npos)
      << loaded.log;
}

TEST(AssetArchiveTest, CorruptBzip2StreamFailsCleanly) {
  std::string bytes = qmar::write_archive({{"text.txt", repeated_text(20000)}});
  const uint32_t offset = get_u32(bytes, kFirstEntry + 4);
  bytes[offset + 40] = static_cast<char>(bytes[offset + 40] ^ 0x5a);
  Loaded loaded = load(bytes);
  ASSERT_TRUE(loaded.ok);
  testing::internal::CaptureStderr();
  EXPECT_EQ(thrown_by([&] { loaded.registry->get_file("text.txt"); }),
            "Unable to decompress asset \"text.txt\".");
  testing::internal::GetCapturedStderr();
}

// Running out of memory while expanding says so, not "data error", on a lookup
// and in the whole-archive check.
#if !defined(__SANITIZE_ADDRESS__)
TEST(AssetArchiveTest, ExpansionWithoutMemoryIsReportedAsSuch) {
  const std::string text = repeated_text(2u << 20);  // a few KiB of bzip2
  const std::string bytes = qmar::write_archive({{"big.txt", text}});
  EXPECT_IN_FRESH_PROCESS({
    Loaded loaded = load(bytes, "big.qmar");
    CHILD_CHECK(loaded.ok);
    // Room for what is mapped now and a little more, not for 2 MiB.
    struct rlimit limit;
    CHILD_CHECK(getrlimit(RLIMIT_AS, &limit) == 0);
    std::ifstream status("/proc/self/status");
    std::string line;
    uint64_t vm_kib = 0;
    while (std::getline(status, line)) {
      if (line.rfind("VmSize:", 0) == 0) vm_kib = std::stoull(line.substr(7));
    }
    CHILD_CHECK(vm_kib > 0);
    limit.rlim_cur = (vm_kib << 10) + (512u << 10);
    CHILD_CHECK(setrlimit(RLIMIT_AS, &limit) == 0);
    testing::internal::CaptureStderr();
    const std::string thrown = thrown_by([&] { loaded.registry->get_file("big.txt"); });
    const std::string log = testing::internal::GetCapturedStderr();
    CHILD_CHECK(thrown == "Unable to decompress asset \"big.txt\".");
    CHILD_CHECK(log.find("not enough memory to expand it") != std::string::npos);
    // The whole-archive check says it is a shortage, not damage, also when
    // asked to spread (it tries the entry alone before it believes that).
    std::string problem;
    bool shortage = false;
    try {
      loaded.registry->verify_entries(&problem, 4);
    } catch (const std::bad_alloc&) {
      shortage = true;
    }
    CHILD_CHECK(shortage && problem.empty());
  });
}
#endif

TEST(AssetArchiveTest, ConcurrentLookupsExpandOnce) {
  const std::string text = repeated_text(200000);
  Loaded loaded = load(qmar::write_archive({{"big.txt", text}}));
  ASSERT_TRUE(loaded.ok);
  std::vector<FileAsset*> seen(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i) {
    threads.emplace_back([&, i] { seen[i] = loaded.registry->get_file("big.txt"); });
  }
  for (std::thread& t : threads) t.join();
  for (FileAsset* asset : seen) EXPECT_EQ(asset, seen[0]);
  EXPECT_EQ(seen[0]->string(), text);
}

TEST(AssetArchiveTest, LoadingTheSameArchiveTwiceIsANoOp) {
  AssetManager registry;
  const std::string bytes = qmar::write_archive({{"a.txt", "alpha"}});
  EXPECT_TRUE(AssetArchive::load_memory("x.qmar", bytes, &registry));
  EXPECT_TRUE(AssetArchive::load_memory("x.qmar", "garbage", &registry));
  EXPECT_EQ(registry.get_file("a.txt")->string(), "alpha");
}

TEST(AssetArchiveTest, AddKeepsTheFirstAssetAndDestroysTheRejectedOne) {
  // An asset that counts its destruction.
  struct CountedAsset : FileAsset {
    CountedAsset(const std::string& name, int* destroyed)
        : FileAsset(name, 0, 0, 0), destroyed_(destroyed) {}
    ~CountedAsset() override { ++*destroyed_; }
    int* destroyed_;
  };
  int destroyed = 0;
  {
    AssetManager registry;
    EXPECT_TRUE(registry.add_asset("X", std::make_unique<CountedAsset>("X", &destroyed)));
    EXPECT_FALSE(registry.add_asset("x", std::make_unique<CountedAsset>("x", &destroyed)));
    EXPECT_EQ(destroyed, 1);  // the refused one, at once
    EXPECT_EQ(registry.get_file("x")->name(), "X");
  }
  EXPECT_EQ(destroyed, 2);  // the registered one, with the registry
}

TEST(AssetArchiveTest, ProcessRegistryTakesImagesByName) {
  auto image = std::make_unique<Image<unsigned char>>(4, 3, 1, 16);
  const Image<unsigned char>* raw = image.get();
  ASSERT_TRUE(AssetManager::add("test/registry-image", std::move(image)));
  EXPECT_TRUE(AssetManager::image_exists("Test/Registry-Image"));
  EXPECT_EQ(AssetManager::find_image("test/registry-image"), raw);
  // A second image of the name is refused and freed; the first stays.
  EXPECT_FALSE(AssetManager::add("test/registry-image",
                                 std::make_unique<Image<unsigned char>>(2, 2, 1, 16)));
  EXPECT_EQ(AssetManager::find_image("test/registry-image"), raw);
}

// Whether archives are found in the program directory first, then in the
// resource directory, with one warning per miss.
bool archive_search_order_holds() {
  TempDir program, resources;
  program.write("one.qmar", "program");
  resources.write("one.qmar", "resources");
  resources.write("two.qmar", "resources");
  PathService::override(kPathProgramDirectory, FilePath(program.path().string()));
  PathService::override(kPathResourceDirectory, FilePath(resources.path().string()));

  struct Case {
    const char* name;
    bool found;
    std::string path;
    size_t warnings;
  };
  const std::vector<Case> cases = {
      {"one.qmar", true, (program.path() / "one.qmar").string(), 0},
      {"two.qmar", true, (resources.path() / "two.qmar").string(), 1},
      {"three.qmar", false, "", 2},
  };
  bool ok = true;
  for (const Case& c : cases) {
    StreamArchiveFile file;
    testing::internal::CaptureStderr();
    bool found = file.open(c.name);
    std::string log = testing::internal::GetCapturedStderr();
    size_t warnings = 0;
    for (size_t at = 0; (at = log.find("Could not find archive at ", at)) != std::string::npos;
         ++at) {
      ++warnings;
    }
    bool good = found == c.found && warnings == c.warnings &&
                (!c.found || (file.path() == c.path && file.good() &&
                              log.find("Found archive at " + c.path) != std::string::npos));
    if (!good) std::fprintf(stderr, "case %s failed:\n%s", c.name, log.c_str());
    ok = ok && good;
  }
  return ok;
}

// Runs in a fresh process (a threadsafe death-test child): the path overrides
// cannot be undone and must not reach other tests.
TEST(AssetArchiveTest, ArchiveIsTakenFromTheProgramDirectoryFirst) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(archive_search_order_holds() ? 0 : 1), testing::ExitedWithCode(0), "");
}

// The packer itself: the same sources always give the same bytes, databases are
// built from "<x>.db.sql", excluded and hidden files stay out, and names that
// differ only in case are refused.
TEST(AssetArchiveTest, PackerIsDeterministicAndBuildsDatabases) {
  TempDir sources, out;
  sources.write("l10n/en.json", "{\"k\": \"v\"}");
  sources.write("base/test.db.sql", "CREATE TABLE t(x); INSERT INTO t VALUES (42);");
  sources.write("workload/camera.sql", "CREATE TABLE kept_as_text(x);");
  sources.write("CMakeLists.txt", "excluded");
  sources.write(".hidden", "skipped");

  const std::string qmar = std::string(QM_BIN_DIR) + "/qmar";
  auto pack = [&](const fs::path& target) {
    std::string command = qmar + " --output " + target.string() + " --exclude CMakeLists.txt " +
                          sources.path().string() + " 2>&1";
    return std::system(command.c_str());
  };
  ASSERT_EQ(pack(out.path() / "a.qmar"), 0);
  ASSERT_EQ(pack(out.path() / "b.qmar"), 0);
  auto read = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string a = read(out.path() / "a.qmar");
  EXPECT_EQ(a, read(out.path() / "b.qmar"));
  EXPECT_FALSE(fs::exists(out.path() / "a.qmar.tmp"));

  AssetManager registry;
  ASSERT_TRUE(AssetArchive::load_path((out.path() / "a.qmar").string(), &registry));
  EXPECT_EQ(registry.file_names(),
            (std::vector<std::string>{"base/test.db", "l10n/en.json", "workload/camera.sql"}));
  EXPECT_EQ(registry.get_file("workload/camera.sql")->string(), "CREATE TABLE kept_as_text(x);");
  EXPECT_EQ(registry.get_file("base/test.db")->string().substr(0, 16),
            std::string("SQLite format 3\0", 16));

  sources.write("L10N/EN.JSON", "{}");
  EXPECT_NE(pack(out.path() / "c.qmar"), 0);
  EXPECT_FALSE(fs::exists(out.path() / "c.qmar"));
}

// The archive the build packs from assets/: every entry loads and expands.
TEST(AssetArchiveTest, BuiltArchiveLoadsWhole) {
  AssetManager registry;
  testing::internal::CaptureStderr();
  bool ok = AssetArchive::load_path(std::string(QM_BIN_DIR) + "/quillmark.qmar", &registry);
  std::string log = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(ok) << log;
  EXPECT_EQ(log, "");
  std::vector<std::string> names = registry.file_names();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    FileAsset* asset = registry.get_file(name);
    EXPECT_EQ(asset->string().size(), asset->size());
  }
  EXPECT_TRUE(registry.has_file("l10n/en.json"));
  EXPECT_FALSE(registry.has_file("CMakeLists.txt"));
  EXPECT_FALSE(registry.has_file("README.md"));
}

// First use of the process registry, in fresh processes (death-test children
// re-run this binary) so no earlier test has loaded it already.
class ProcessRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(ProcessRegistryTest, ConcurrentFirstCallersSeeTheWholeRegistry) {
  EXPECT_EXIT(
      {
        std::atomic<bool> go{false};
        std::atomic<int> complete{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < 8; ++i) {
          threads.emplace_back([&] {
            while (!go) std::this_thread::yield();
            if (AssetManager::file_exists("L10N/en.json")) ++complete;
          });
        }
        go = true;
        for (std::thread& t : threads) t.join();
        std::exit(complete == 8 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(ProcessRegistryTest, FailedLoadStartedByTheStringTableReportsAndDoesNotDeadlock) {
  EXPECT_EXIT(
      {
        TempDir empty;
        PathService::override(kPathProgramDirectory, FilePath(empty.path().string()));
        PathService::override(kPathResourceDirectory, FilePath(empty.path().string()));
        std::string first;
        try {
          StringTable::instance();
        } catch (const std::runtime_error& e) {
          first = e.what();
        }
        // The registry stays as loaded (empty) and is not retried; the table now
        // builds, empty.
        bool ok = first ==
                      "The program's data file quillmark.qmar is missing or damaged. Please "
                      "reinstall Quillmark." &&
                  !AssetManager::file_exists("l10n/en.json") &&
                  StringTable::instance()->get_string("error_asset_load", "", "", "", "").empty();
        std::exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "Could not find archive at");
}

TEST_F(ProcessRegistryTest, FailedLoadStartedByTheRegistryUsesTheLocalisedText) {
  EXPECT_EXIT(
      {
        // An archive whose language file comes first and whose directory is then
        // cut: the table can be filled from what did load.
        TempDir dir;
        std::string bytes = qmar::write_archive(
            {{"l10n/en.json", "{\"error_asset_load\": \"Archive broken.\"}"}, {"z", "z"}});
        set_u32(&bytes, kDirectorySizeField, get_u32(bytes, kDirectorySizeField) - 1);
        dir.write("quillmark.qmar", bytes);
        PathService::override(kPathProgramDirectory, FilePath(dir.path().string()));
        std::string first;
        try {
          AssetManager::instance();
        } catch (const std::runtime_error& e) {
          first = e.what();
        }
        bool ok = first == "Archive broken." && AssetManager::instance() != nullptr &&
                  AssetManager::file_exists("l10n/en.json");
        std::exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "Archive broken.");
}

}  // namespace
