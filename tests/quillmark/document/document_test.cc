// The document base: creation by type, reading damaged and hostile JSON, the
// checksum text and digest, tamper detection, the update protocol, files
// (atomic save, load), XML, lookups, the suggested file name and the default
// score answers. Documents are read through the test classes of
// test_documents.h, registered for types 0 and 4.
#include "quillmark/document/document.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>

#include "base/crypto/sha1.h"
#include "base/string_table.h"
#include "quillmark/document/checksum_constants.h"
#include "quillmark/document/test_documents.h"
#include "quillmark/version.h"

namespace quillmark {
namespace {

using test_support::count_error_lines;
using test_support::ScopedDocumentClass;
using test_support::TestBenchmarkDocument;
using test_support::TestSectionDocument;

// A whole genuine document of the test benchmark family (salt kTestBenchmarkSalt).
const char kGenuineJson[] = R"({
  "document_type": 0,
  "document_version": 4,
  "branch": "main",
  "browser": {
    "url": "https://browser.example/v4/cpu/42"
  },
  "build": 401033,
  "checksum": "61ed761360783c811aef5dd8ef38a628fc254390",
  "commit": "0123456789",
  "options": {
    "iterations": 1,
    "cpu_workers": 8,
    "memory_workers": 4,
    "workload_gap": -1
  },
  "platform": {
    "os": "Linux",
    "architecture": "x86_64",
    "bits": 64
  },
  "processor_frequency": {
    "minimum": 2900,
    "maximum": 3100,
    "median": 3000,
    "mean": 3001,
    "stddev": 12.5,
    "frequencies": [
      2900.5,
      3100.25
    ]
  },
  "runtime": 93.25,
  "system_uuid": "5f0e4c2f76c58916ec258f246851bea091d14d42",
  "timestamp": "2024-05-01 10:00:00",
  "uuid": "9b2a4c6e8f10325476a8c9e0b1d3f5a7",
  "version": "Quillmark 4.2.2",
  "metrics": [
    {
      "id": 5,
      "name": "Model",
      "value": "Test Box",
      "ivalue": 0,
      "fvalue": 0.0
    },
    {
      "id": 29,
      "name": "Memory",
      "value": "16 GB",
      "ivalue": 17179869184,
      "fvalue": 2.5
    }
  ],
  "score": 1234,
  "workloads": [
    {
      "name": "AES",
      "score": 1500,
      "runtime": 1.5,
      "ids": [
        101,
        -1
      ]
    },
    {
      "name": "Lua",
      "score": 900,
      "runtime": 2.75,
      "ids": [
        205
      ]
    }
  ],
  "processor_status": {
    "online": 8,
    "offline": 0,
    "maximum_frequency": 3500,
    "frequencies": [
      3400
    ]
  }
}
)";

// Its checksum text, and the digest under the test salt.
const char kGoldenChecksumText[] =
    "04mainhttps://browser.example/v4/cpu/424010330123456789184-1Linuxx86_6464"
    "29003100300030015f0e4c2f76c58916ec258f246851bea091d14d422024-05-01 10:00:00"
    "9b2a4c6e8f10325476a8c9e0b1d3f5a7Quillmark 4.2.25ModelTest Box029Memory16 GB17179869184"
    "1234AES1500101-1Lua9002058035003400";
const char kGoldenDigest[] = "61ed761360783c811aef5dd8ef38a628fc254390";

// Only the first occurrence is replaced, so cases pick text whose first appearance is the intended
// one; "\"runtime\": 1.5" hits the AES workload, not the top-level 93.25. A missing `from` records
// a test failure and returns the text unchanged, which the retyped-values loop also checks.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Removes the member whose key line starts with `key` up to the next member.
std::string without_member(const std::string& text, const std::string& key,
                           const std::string& next_key) {
  // The search text starts with two spaces, so it also matches deeper-indented lines and the first
  // hit wins; callers pass keys whose first appearance is the top-level member, with next_key
  // following it in the file.
  const size_t from = text.find("  \"" + key + "\":");
  const size_t to = text.find("  \"" + next_key + "\":");
  EXPECT_NE(from, std::string::npos);
  EXPECT_NE(to, std::string::npos);
  std::string out = text;
  // Erasing up to the next key's indentation removes the member together with its trailing comma
  // and newline, so the rest stays valid JSON.
  out.erase(from, to - from);
  return out;
}

// Read in binary and whole, so comparisons with the expected text are byte for byte; a missing
// file gives an empty string.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

class DocumentTest : public ::testing::Test {
 protected:
  // Installs the test classes for types 0 and 4 before each test body, so create() and
  // create_by_type() build TestBenchmarkDocument or TestSectionDocument.
  DocumentTest()
      : benchmark_(kDocumentTypeCPUBenchmark, &Document::make<TestBenchmarkDocument>),
        section_(kDocumentTypeSection, &Document::make<TestSectionDocument>) {}

  void SetUp() override {
    // mkdtemp rewrites the XXXXXX in place, so after the call the array holds the path of the new
    // directory.
    char pattern[] = "/tmp/document_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  // Each entry is first tried as an empty directory and otherwise unlinked as a file; this covers
  // the "folder" made by the failed-save test as well as saved files.
  void TearDown() override {
    if (DIR* d = opendir(dir_.c_str())) {
      while (dirent* entry = readdir(d)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = dir_ + "/" + name;
        if (rmdir(path.c_str()) != 0) unlink(path.c_str());
      }
      closedir(d);
    }
    rmdir(dir_.c_str());
  }

  // Names in the temporary directory.
  std::vector<std::string> entries() const {
    // Order is whatever readdir yields, so callers only compare one-entry lists or counts.
    std::vector<std::string> names;
    if (DIR* d = opendir(dir_.c_str())) {
      while (dirent* entry = readdir(d)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
      }
      closedir(d);
    }
    return names;
  }

  // Registration of the type-0 test class.
  ScopedDocumentClass benchmark_;
  // Registration of the type-4 test class.
  ScopedDocumentClass section_;
  // Per-test temporary directory, created in SetUp and emptied and removed in TearDown.
  std::string dir_;
};

TEST_F(DocumentTest, NewDocumentCarriesTheProgramsIdentity) {
  // adopt_ref takes over the reference the factory returns, so the count is 1 rather than 2.
  RefPtr<Document> document = adopt_ref<Document>(Document::create_by_type(kDocumentTypeSection));
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->ref_count(), 1);
  EXPECT_TRUE(document->genuine());
  EXPECT_EQ(document->document_type(), 4);
  EXPECT_EQ(document->document_version(), 4);
  EXPECT_EQ(document->version(), "Quillmark " + quillmark::version().text);
  EXPECT_EQ(document->build(), quillmark::version().build);
  EXPECT_EQ(document->branch(), quillmark::version().branch);
  EXPECT_EQ(document->commit(), quillmark::version().commit);
  // A fresh document has no stored digest until json() signs it, as a later test shows.
  EXPECT_TRUE(document->stored_checksum().empty());
  // The uuid is 32 lowercase hex characters; a second fresh document must get a different one.
  ASSERT_EQ(document->uuid().size(), 32u);
  for (char c : document->uuid()) EXPECT_TRUE(isxdigit(c) && !isupper(c)) << document->uuid();
  RefPtr<Document> other = adopt_ref<Document>(Document::create_by_type(kDocumentTypeSection));
  EXPECT_NE(other->uuid(), document->uuid());
  // The node name is also the root element of the XML output.
  EXPECT_EQ(document->node_name(), "quillmark");
}

TEST_F(DocumentTest, GoldenChecksumTextAndDigestOfAWholeDocument) {
  // kGenuineJson's stored checksum equals kGoldenDigest, so reading it should find a match.
  RefPtr<Document> document = adopt_ref<Document>(Document::create(kGenuineJson));
  ASSERT_NE(document, nullptr);
  // The checksum text is the signed values written back to back with no separators. It starts with
  // "04" (document_type 0, document_version 4) then "main", and ends with "8035003400":
  // processor_status online 8, offline 0, maximum_frequency 3500 and the reading 3400.
  EXPECT_EQ(document->checksum_data(), kGoldenChecksumText);
  // The digest is computed over that text under the type-0 family's salt.
  EXPECT_EQ(document->checksum(), kGoldenDigest);
  EXPECT_TRUE(document->genuine());
  // Writing it again reproduces the file byte for byte.
  EXPECT_EQ(document->json(), kGenuineJson);
}

TEST_F(DocumentTest, EditsOfSignedFieldsBreakTheDigestAndEditsOfRealsDoNot) {
  // Each case names its edit, the edited JSON, and whether the read document must still be
  // genuine.
  const struct {
    const char* what;
    std::string json;
    bool genuine;
  } cases[] = {
      {"unchanged", kGenuineJson, true},
      {"score", replaced(kGenuineJson, "\"score\": 1234", "\"score\": 1235"), false},
      {"workload name", replaced(kGenuineJson, "\"AES\"", "\"AEZ\""), false},
      {"workload score", replaced(kGenuineJson, "\"score\": 900", "\"score\": 901"), false},
      {"metric value", replaced(kGenuineJson, "\"16 GB\"", "\"32 GB\""), false},
      {"metric name", replaced(kGenuineJson, "\"Memory\"", "\"RAM\""), false},
      {"metric ivalue", replaced(kGenuineJson, "17179869184", "34359738368"), false},
      {"browser url", replaced(kGenuineJson, "cpu/42", "cpu/43"), false},
      {"platform", replaced(kGenuineJson, "\"Linux\"", "\"Mac OS X\""), false},
      {"int64 readings", replaced(kGenuineJson, "3400\n", "3401\n"), false},
      {"checksum in upper case",
       replaced(kGenuineJson, kGoldenDigest, "61ED761360783C811AEF5DD8EF38A628FC254390"), false},
      {"empty checksum", replaced(kGenuineJson, kGoldenDigest, ""), false},
      {"browser removed", without_member(kGenuineJson, "browser", "build"), false},
      {"runtime", replaced(kGenuineJson, "\"runtime\": 93.25", "\"runtime\": 1000.5"), true},
      {"fvalue", replaced(kGenuineJson, "\"fvalue\": 2.5", "\"fvalue\": 7.0"), true},
      {"workload runtime", replaced(kGenuineJson, "\"runtime\": 1.5", "\"runtime\": 0.5"), true},
      {"frequency samples", replaced(kGenuineJson, "2900.5", "1.0"), true},
      {"layout only", replaced(kGenuineJson, "{\n  \"document_type\": 0,", "{\"document_type\":0,"),
       true},
  };
  // Each case is read fresh; genuine() holds only when the digest of the values as read equals the
  // stored checksum text.
  for (const auto& c : cases) {
    RefPtr<Document> document = adopt_ref<Document>(Document::create(c.json));
    ASSERT_NE(document, nullptr) << c.what;
    // Reals (runtimes, fvalue, frequency samples) are absent from the checksum text, so editing
    // them keeps the document genuine. A whitespace-only change keeps it genuine too, because the
    // digest covers values, not layout. An upper-case copy of the digest fails, so the stored text
    // must match exactly.
    EXPECT_EQ(document->genuine(), c.genuine) << c.what;
  }
}

// The digest covers the values as read, so a value retyped into one that
// reads the same (text, null or a real where an integer was) still matches
// it: such a file is not genuine either. Reals are outside the digest; a real
// retyped (and so read as 0) makes the file not genuine too. Null stays a
// real's way of saying "no figure".
TEST_F(DocumentTest, RetypedValuesThatKeepTheDigestAreNotGenuine) {
  // Each case keeps the digest's input unchanged but changes a value's JSON kind.
  const struct {
    const char* what;
    std::string json;
    bool genuine;
  } cases[] = {
      {"document_type as text",
       replaced(kGenuineJson, "\"document_type\": 0", "\"document_type\": \"cpu\""), false},
      {"document_type as real",
       replaced(kGenuineJson, "\"document_type\": 0", "\"document_type\": 0.0"), false},
      {"integer as null", replaced(kGenuineJson, "\"offline\": 0", "\"offline\": null"), false},
      {"integer as text", replaced(kGenuineJson, "\"ivalue\": 0,", "\"ivalue\": \"0\","), false},
      {"integer as boolean", replaced(kGenuineJson, "\"offline\": 0", "\"offline\": false"), false},
      {"real as text", replaced(kGenuineJson, "\"runtime\": 93.25", "\"runtime\": \"93.25\""),
       false},
      {"real in an array as text", replaced(kGenuineJson, "2900.5", "\"2900.5\""), false},
      {"record as an array",
       replaced(replaced(kGenuineJson, "\"options\": {", "\"options\": [{"),
                "\"workload_gap\": -1\n  }", "\"workload_gap\": -1\n  }]"),
       false},
      {"real as integer", replaced(kGenuineJson, "\"runtime\": 93.25", "\"runtime\": 93"), false},
      {"real as null", replaced(kGenuineJson, "\"stddev\": 12.5", "\"stddev\": null"), true},
  };
  for (const auto& c : cases) {
    // Guards against a replace that silently missed, which would make the case test the unchanged
    // file.
    ASSERT_NE(c.json, kGenuineJson) << c.what;  // the edit applied
    RefPtr<Document> document = adopt_ref<Document>(Document::create(c.json));
    ASSERT_NE(document, nullptr) << c.what;
    EXPECT_EQ(document->genuine(), c.genuine) << c.what;
    // An update (an upload's record) does not make a retyped document genuine.
    document->begin_update();
    document->end_update();
    EXPECT_EQ(document->genuine(), c.genuine) << c.what;
  }
}

TEST_F(DocumentTest, FamiliesWithTheSameTextGetDifferentDigests) {
  // Same class as type 4 but with the benchmark family's salt, so only the salt differs between a
  // and b.
  class OtherSaltDocument : public TestSectionDocument {
   public:
    std::string checksum_salt() const override { return kBenchmarkChecksumSalt; }
  };
  RefPtr<Document> a = adopt_ref<Document>(Document::create_by_type(kDocumentTypeSection));
  RefPtr<Document> b = adopt_ref<Document>(new OtherSaltDocument());
  // Same type, same identity fields: only the uuid differs, so align it.
  ASSERT_TRUE(b->parse_document(a->json()));
  EXPECT_EQ(a->checksum_data(), b->checksum_data());
  // Same text under different salts gives different digests.
  EXPECT_NE(a->checksum(), b->checksum());
  // b's stored checksum came from a's salt, so b's own digest does not match it.
  EXPECT_FALSE(b->genuine());
}

TEST_F(DocumentTest, ChecksumConstantsHaveTheirForm) {
  // Each family salt must be 40 lowercase hex characters, and the six must be distinct.
  const char* salts[] = {kBenchmarkChecksumSalt, kBatteryChecksumSalt, kSectionChecksumSalt,
                         kWorkloadChecksumSalt,  kStressChecksumSalt,  kThermalChecksumSalt};
  std::set<std::string> distinct;
  for (const char* salt : salts) {
    const std::string text = salt;
    EXPECT_EQ(text.size(), 40u);
    for (char c : text) EXPECT_TRUE(isdigit(c) || (c >= 'a' && c <= 'f'));
    distinct.insert(text);
  }
  // Six distinct entries show that no two families share a salt.
  EXPECT_EQ(distinct.size(), 6u);
  // The upload constant is checked only for length and characters.
  const std::string upload = kUploadHashConstant;
  EXPECT_EQ(upload.size(), 8u);
  for (char c : upload) EXPECT_TRUE(isalnum(c));
}

TEST_F(DocumentTest, UpdateBracketKeepsAGenuineDocumentGenuine) {
  RefPtr<Document> fresh = adopt_ref<Document>(Document::create_by_type(kDocumentTypeSection));
  // Re-reading the fresh document's JSON gives a document that carries a stored digest, which the
  // first json() call produced.
  RefPtr<Document> document = adopt_ref<Document>(Document::create(fresh->json()));
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(document->genuine());
  const std::string before = document->stored_checksum();

  // Attaching the browser between begin_update() and end_update() re-signs the document; the
  // digest changes because the url enters the checksum text.
  document->begin_update();
  auto* browser = new BrowserNode();
  browser->set_url("https://browser.example/v4/cpu/77");
  document->set_browser(browser);
  document->end_update();
  EXPECT_TRUE(document->genuine());
  EXPECT_NE(document->stored_checksum(), before);
  // The new digest covers the url: it survives a write and a read, and breaks
  // when the url is edited.
  const std::string text = document->json();
  // The new digest survives a write and a read.
  RefPtr<Document> reread = adopt_ref<Document>(Document::create(text));
  ASSERT_NE(reread, nullptr);
  EXPECT_TRUE(reread->genuine());
  RefPtr<Document> edited =
      adopt_ref<Document>(Document::create(replaced(text, "cpu/77", "cpu/78")));
  EXPECT_FALSE(edited->genuine());
}

TEST_F(DocumentTest, AttachingWithoutTheBracketFailsTheNextCheck) {
  RefPtr<Document> document = adopt_ref<Document>(Document::create(kGenuineJson));
  auto* browser = new BrowserNode();
  browser->set_url("https://browser.example/v4/cpu/99");
  // Attaching outside the bracket leaves the stored digest as read, so the recomputed digest no
  // longer matches once validate_checksum() runs.
  document->set_browser(browser);
  document->validate_checksum();
  EXPECT_FALSE(document->genuine());
}

TEST_F(DocumentTest, UpdatingATamperedDocumentNeverMakesItGenuine) {
  // Changing the top-level score breaks the match with the stored golden digest.
  RefPtr<Document> document = adopt_ref<Document>(
      Document::create(replaced(kGenuineJson, "\"score\": 1234", "\"score\": 9999")));
  ASSERT_FALSE(document->genuine());
  document->begin_update();
  // The update adds a metric, but end_update() does not re-sign a document that was not genuine.
  document->add_metric(new SystemNode(8, "Refreshed"));
  document->end_update();
  EXPECT_FALSE(document->genuine());
  // The stored checksum is still the one read from the file, not a new digest.
  EXPECT_EQ(document->stored_checksum(), kGoldenDigest);
  // A second, empty bracket also leaves it not genuine.
  document->begin_update();
  document->end_update();
  EXPECT_FALSE(document->genuine());
}

TEST_F(DocumentTest, JsonSignsAFreshDocumentButXmlDoesNot) {
  RefPtr<Document> document = adopt_ref<Document>(Document::create_by_type(kDocumentTypeSection));
  // xml() writes an empty checksum element and stores nothing, so XML output never signs a fresh
  // document.
  const std::string xml = document->xml();
  EXPECT_EQ(
      xml.rfind("<?xml version=\"1.0\"?>\n<quillmark>\n<document_type>4</document_type>\n", 0), 0u);
  EXPECT_NE(xml.find("<checksum></checksum>\n"), std::string::npos);
  EXPECT_TRUE(document->stored_checksum().empty());

  // json() on a fresh document computes and stores a 40-character digest and writes it into the
  // output, so the re-read copy is genuine.
  const std::string json = document->json();
  EXPECT_EQ(document->stored_checksum().size(), 40u);
  EXPECT_NE(json.find("\"checksum\": \"" + document->stored_checksum() + "\""), std::string::npos);
  RefPtr<Document> reread = adopt_ref<Document>(Document::create(json));
  ASSERT_NE(reread, nullptr);
  EXPECT_TRUE(reread->genuine());
}

TEST_F(DocumentTest, ADocumentReadWithoutADigestIsNeverSignedOnWrite) {
  // The file's checksum is emptied, so the read document is not genuine.
  RefPtr<Document> document =
      adopt_ref<Document>(Document::create(replaced(kGenuineJson, kGoldenDigest, "")));
  ASSERT_FALSE(document->genuine());
  // Writing it keeps the empty checksum instead of signing the document.
  EXPECT_NE(document->json().find("\"checksum\": \"\""), std::string::npos);
  EXPECT_TRUE(document->stored_checksum().empty());
}

// Counts how many type-0 documents the counting factory below builds.
int g_made_type0 = 0;
Document* counting_type0_factory() {
  ++g_made_type0;
  return new TestBenchmarkDocument();
}

TEST_F(DocumentTest, ChoosesTheClassByDocumentType) {
  // A minimal type-4 document: it reads, and is built as the section class, but its empty checksum
  // keeps it not genuine.
  RefPtr<Document> section =
      adopt_ref<Document>(Document::create(R"({"document_type": 4, "document_version": 4,
      "branch": "b", "build": 1, "checksum": "", "commit": "c", "runtime": 0.0,
      "system_uuid": "", "timestamp": "", "uuid": "u", "version": "v", "metrics": []})"));
  ASSERT_NE(section, nullptr);
  EXPECT_NE(dynamic_cast<TestSectionDocument*>(section.get()), nullptr);
  EXPECT_FALSE(section->genuine());

  // Without "document_type" a type-0 document is made; since the key is itself
  // a required row, reading it then fails.
  ScopedDocumentClass counting(kDocumentTypeCPUBenchmark, &counting_type0_factory);
  g_made_type0 = 0;
  ::testing::internal::CaptureStderr();
  // With "document_type" removed, one type-0 document is built and then rejected, since reading
  // that key is required; the error log names the JSON-object parser.
  RefPtr<Document> untyped = adopt_ref<Document>(
      Document::create(without_member(kGenuineJson, "document_type", "document_version")));
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(untyped, nullptr);
  EXPECT_EQ(g_made_type0, 1);
  EXPECT_NE(log.find("Document::parse_document_from_json_object()"), std::string::npos) << log;

  // A type of the wrong JSON kind reads as 0.
  RefPtr<Document> text_type = adopt_ref<Document>(
      Document::create(replaced(kGenuineJson, "\"document_type\": 0", "\"document_type\": \"4\"")));
  ASSERT_NE(text_type, nullptr);
  EXPECT_EQ(text_type->document_type(), 0);
  EXPECT_EQ(g_made_type0, 2);
}

TEST_F(DocumentTest, UnknownTypesGiveNullWithOneErrorLine) {
  // None of these types has a class registered in this fixture. Each gives null and exactly one
  // error line.
  for (const char* type : {"7", "-1", "5", "4294967302"}) {
    const std::string json =
        replaced(kGenuineJson, "\"document_type\": 0", std::string("\"document_type\": ") + type);
    ::testing::internal::CaptureStderr();
    RefPtr<Document> document = adopt_ref<Document>(Document::create(json));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(document, nullptr) << type;
    EXPECT_EQ(count_error_lines(log), 1) << log;
  }
  ::testing::internal::CaptureStderr();
  RefPtr<Document> seven = adopt_ref<Document>(
      Document::create(replaced(kGenuineJson, "\"document_type\": 0", "\"document_type\": 7")));
  // The message quotes the type as read, "7" here and "-1" below.
  EXPECT_NE(::testing::internal::GetCapturedStderr().find(
                "Document::create_by_type() failed with type '7'"),
            std::string::npos);
  ::testing::internal::CaptureStderr();
  RefPtr<Document> negative = adopt_ref<Document>(
      Document::create(replaced(kGenuineJson, "\"document_type\": 0", "\"document_type\": -1")));
  EXPECT_NE(::testing::internal::GetCapturedStderr().find(
                "Document::create_by_type() failed with type '-1'"),
            std::string::npos);
}

TEST_F(DocumentTest, MissingMetricsIsRejectedAndMissingOptionalRecordsAreNot) {
  ::testing::internal::CaptureStderr();
  // "metrics" is required: removing it gives null with one error line from the JSON-object parser.
  RefPtr<Document> no_metrics =
      adopt_ref<Document>(Document::create(without_member(kGenuineJson, "metrics", "score")));
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(no_metrics, nullptr);
  EXPECT_EQ(count_error_lines(log), 1) << log;
  EXPECT_NE(log.find("Document::parse_document_from_json_object()"), std::string::npos);

  const struct {
    const char* key;
    const char* next;
  } optional[] = {{"browser", "build"},
                  {"options", "platform"},
                  {"platform", "processor_frequency"},
                  {"processor_frequency", "runtime"}};
  // Each optional record may be absent and the document still reads. Its values are part of the
  // checksum text, so the digest no longer matches.
  for (const auto& o : optional) {
    RefPtr<Document> document =
        adopt_ref<Document>(Document::create(without_member(kGenuineJson, o.key, o.next)));
    ASSERT_NE(document, nullptr) << o.key;
    EXPECT_FALSE(document->genuine()) << o.key;  // each of them is signed
  }
  // An absent browser stays null and is left out of the output rather than written empty.
  RefPtr<Document> no_browser =
      adopt_ref<Document>(Document::create(without_member(kGenuineJson, "browser", "build")));
  EXPECT_EQ(no_browser->browser(), nullptr);
  EXPECT_EQ(no_browser->json().find("\"browser\""), std::string::npos);
}

TEST_F(DocumentTest, DamagedOrHostileTextGivesAnErrorOrANonGenuineDocument) {
  // 100000 open brackets followed by 100000 closing ones: valid JSON, but it must be refused with
  // one error line rather than read.
  std::string deep(100000, '[');
  deep += std::string(100000, ']');
  // Prepends 20000 metric objects that carry only an id; the document must still read and write
  // back.
  std::string huge = replaced(
      kGenuineJson, "\"metrics\": [", "\"metrics\": [" + [] {
        std::string items;
        for (int i = 0; i < 20000; ++i) items += "{\"id\": 1},";
        return items;
      }());
  // Unreadable cases must give null with exactly one error line; readable ones give a non-genuine
  // document whose JSON reads back.
  const struct {
    const char* what;
    std::string json;
    bool readable;
  } cases[] = {
      {"empty", "", false},
      {"not JSON", "this is not JSON", false},
      {"truncated", std::string(kGenuineJson).substr(0, 300), false},
      {"trailing text", std::string(kGenuineJson) + "garbage", false},
      {"top-level array", "[1, 2, 3]", false},
      {"top-level string", "\"document\"", false},
      {"deep nesting", deep, false},
      {"metrics not an array", replaced(kGenuineJson, "\"metrics\": [", "\"metrics\": 5, \"x\": ["),
       true},
      {"score is text", replaced(kGenuineJson, "\"score\": 1234", "\"score\": \"high\""), true},
      {"workloads an object",
       replaced(replaced(kGenuineJson, "\"workloads\": [", "\"workloads\": {\"a\": ["),
                "\n  ],\n  \"processor_status\"", "\n  ]},\n  \"processor_status\""),
       true},
      {"browser a number", replaced(kGenuineJson, "\"browser\": {", "\"browser\": 3, \"x\": {"),
       true},
      {"metric items not objects",
       replaced(kGenuineJson, "\"metrics\": [", "\"metrics\": [1, null, \"s\","), true},
      {"huge metrics array", huge, true},
  };
  for (const auto& c : cases) {
    ::testing::internal::CaptureStderr();
    RefPtr<Document> document = adopt_ref<Document>(Document::create(c.json));
    const std::string log = ::testing::internal::GetCapturedStderr();
    if (!c.readable) {
      EXPECT_EQ(document, nullptr) << c.what;
      EXPECT_EQ(count_error_lines(log), 1) << c.what << ": " << log;
      continue;
    }
    ASSERT_NE(document, nullptr) << c.what << ": " << log;
    EXPECT_FALSE(document->genuine()) << c.what;
    // Whatever was read can be written and read again.
    RefPtr<Document> again = adopt_ref<Document>(Document::create(document->json()));
    EXPECT_NE(again, nullptr) << c.what;
  }
}

TEST_F(DocumentTest, ParseDocumentReadsIntoThisDocumentWhateverItsType) {
  // The raw pointer stays usable because hold keeps the document alive.
  TestSectionDocument* section = new TestSectionDocument();
  RefPtr<Document> hold = adopt_ref<Document>(section);
  // The type-0 text is read into the section object as-is; "document_type" is just another field
  // there, and the section salt does not match the stored digest.
  EXPECT_TRUE(section->parse_document(kGenuineJson));
  EXPECT_EQ(section->document_type(), 0);  // read like any other key
  EXPECT_FALSE(section->genuine());        // another family's salt
  ::testing::internal::CaptureStderr();
  // Malformed text fails with a json_loads() error and false.
  EXPECT_FALSE(section->parse_document("{"));
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("json_loads(): "), std::string::npos);
}

TEST_F(DocumentTest, SavedFileEndsInTwoNewlinesAndLoadsBackEqual) {
  RefPtr<Document> document = adopt_ref<Document>(Document::create(kGenuineJson));
  const FilePath path(dir_ + "/result.qk4");
  // The saved file is json() plus one more newline. Since json() already ends in "}\n", the file
  // ends in "}\n\n".
  ASSERT_TRUE(document->save_document(path));
  const std::string content = read_file(path.value());
  EXPECT_EQ(content, std::string(kGenuineJson) + "\n");
  EXPECT_EQ(content.substr(content.size() - 3), "}\n\n");
  // Only the target remains in the directory, so no temporary file is left after the save.
  EXPECT_EQ(entries(), std::vector<std::string>{"result.qk4"});

  // load() picks the class from the file and checks the digest; load_document() reads into an
  // existing object.
  RefPtr<Document> loaded = adopt_ref<Document>(Document::load(path));
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->genuine());
  EXPECT_EQ(loaded->json(), document->json());

  RefPtr<Document> into = adopt_ref<Document>(new TestBenchmarkDocument());
  EXPECT_TRUE(into->load_document(path));
  EXPECT_TRUE(into->genuine());
}

TEST_F(DocumentTest, SavingReplacesAFileAndKeepsItsPermissions) {
  const std::string path = dir_ + "/result.qk4";
  { std::ofstream(path) << "previous"; }
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  RefPtr<Document> document = adopt_ref<Document>(Document::create(kGenuineJson));
  ASSERT_TRUE(document->save_document(FilePath(path)));
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(read_file(path), std::string(kGenuineJson) + "\n");
}

TEST_F(DocumentTest, AFailedSaveLeavesThePreviousFileIntact) {
  const std::string path = dir_ + "/result.qk4";
  { std::ofstream(path) << "previous"; }
  RefPtr<Document> document = adopt_ref<Document>(Document::create(kGenuineJson));

  // A file-size limit below the document's size makes the write itself fail.
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit small = saved;
  small.rlim_cur = 100;
  // SIGXFSZ is ignored so that exceeding the limit makes the write return an error instead of
  // ending the process.
  void (*old_handler)(int) = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  ::testing::internal::CaptureStderr();
  const bool saved_ok = document->save_document(FilePath(path));
  const std::string log = ::testing::internal::GetCapturedStderr();
  // Restored before any assertion so later output and tests run without the limit.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, old_handler);

  EXPECT_FALSE(saved_ok);
  EXPECT_EQ(count_error_lines(log), 1) << log;
  // After the failed save, the previous content is intact and no temporary file remains.
  EXPECT_EQ(read_file(path), "previous");
  EXPECT_EQ(entries(), std::vector<std::string>{"result.qk4"});  // no temporary left behind

  // Targets that cannot take a file: a directory, a missing directory.
  const std::string directory = dir_ + "/folder";
  ASSERT_EQ(mkdir(directory.c_str(), 0755), 0);
  ::testing::internal::CaptureStderr();
  // A directory, and a path in a directory that does not exist, both fail the save.
  EXPECT_FALSE(document->save_document(FilePath(directory)));
  EXPECT_FALSE(document->save_document(FilePath(dir_ + "/missing/result.qk4")));
  ::testing::internal::GetCapturedStderr();
  struct stat info;
  ASSERT_EQ(stat(directory.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  // Just the original file and "folder"; the failed saves left nothing behind.
  EXPECT_EQ(entries().size(), 2u);
}

TEST_F(DocumentTest, UnreadableFilesGiveNull) {
  ::testing::internal::CaptureStderr();
  // A missing file and a directory both give null from load() and false from load_document().
  EXPECT_EQ(adopt_ref<Document>(Document::load(FilePath(dir_ + "/absent.qk4"))), nullptr);
  RefPtr<Document> into = adopt_ref<Document>(new TestBenchmarkDocument());
  EXPECT_FALSE(into->load_document(FilePath(dir_ + "/absent.qk4")));
  EXPECT_EQ(adopt_ref<Document>(Document::load(FilePath(dir_))), nullptr);  // a directory

  // A sparse file above the size limit is refused before it is parsed.
  const std::string big = dir_ + "/big.qk4";
  { std::ofstream(big) << "{"; }
  // truncate extends the file as sparse, so this takes almost no disk space. It is refused as
  // "larger than" the limit before parsing.
  ASSERT_EQ(truncate(big.c_str(), static_cast<off_t>(kMaxDocumentFileSize) + 1), 0);
  EXPECT_EQ(adopt_ref<Document>(Document::load(FilePath(big))), nullptr);
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("larger than"), std::string::npos) << log;
}

TEST_F(DocumentTest, ChildSettersEndTheRecordTheyReplace) {
  RefPtr<Document> document = adopt_ref<Document>(Document::create_by_type(kDocumentTypeSection));
  // set_platform() takes over the caller's reference.
  PlatformNode* first = PlatformNode::current();
  document->set_platform(first);
  // The extra retain raises the count to 2; replacing the platform drops it to 1, which proves the
  // document released its reference.
  first->retain();  // keep it alive to watch its count
  document->set_platform(PlatformNode::current());
  EXPECT_EQ(first->ref_count(), 1);
  first->release();

  auto* options = new OptionsNode();
  options->retain();
  document->set_options(options);
  // Setting null releases the old options the same way and leaves the field empty.
  document->set_options(nullptr);
  EXPECT_EQ(options->ref_count(), 1);
  options->release();
  EXPECT_EQ(document->options(), nullptr);
  // The replacement came from current(), which describes the running host; this expects Linux.
  EXPECT_EQ(document->platform()->os(), "Linux");
}

TEST_F(DocumentTest, MetricLookupsTakeTheFirstMatch) {
  RefPtr<Document> document = adopt_ref<Document>(Document::create(kGenuineJson));
  // Appends a second metric with id 29 after the one read from the file.
  document->add_metric(new SystemNode(29, "32 GB"));
  // Lookups scan in order and return the first match: "Memory" at index 1, not the appended one.
  EXPECT_EQ(document->find_metric(29), "16 GB");
  EXPECT_EQ(document->find_metric_integer(29), 17179869184LL);
  EXPECT_EQ(document->find_metric_node(29), document->metric(1));
  // An absent id gives an empty string, 0 and null.
  EXPECT_EQ(document->find_metric(4), "");
  EXPECT_EQ(document->find_metric_integer(4), 0);
  EXPECT_EQ(document->find_metric_node(4), nullptr);
}

TEST_F(DocumentTest, SuggestedFileName) {
  // The type-4 description text the suggested name embeds.
  const std::string description =
      StringTable::instance()->get_string("document_description_section", "", "", "", "");
  RefPtr<Document> document = adopt_ref<Document>(Document::create_by_type(kDocumentTypeSection));
  // Without a model or processor text the product names the file.
  std::string name = document->suggest_filename();
  // With no model or processor metric, the name is "Quillmark", the description, " - ", a
  // timestamp, then ".qk4".
  EXPECT_EQ(name.rfind("Quillmark " + description + " - ", 0), 0u) << name;
  EXPECT_EQ(name.substr(name.size() - 4), ".qk4");
  // "YYYY-MM-DD HH:MM:SS" before the extension.
  const std::string when = name.substr(name.size() - 4 - 19, 19);
  EXPECT_EQ(when[4], '-');
  EXPECT_EQ(when[10], ' ');
  EXPECT_EQ(when[13], ':');

  // A model text from a file never adds a directory to the name.
  auto* model = new SystemNode();
  model->set_id(5);
  // Slashes and a newline in a model value read from a file.
  model->set_value("../../etc/Evil\nBox");
  document->add_metric(model);
  name = document->suggest_filename();
  EXPECT_EQ(name.find('/'), std::string::npos) << name;
  EXPECT_EQ(name.find('\n'), std::string::npos) << name;
  // Each '/' becomes '-' and the newline becomes a space, so the name stays a single path
  // component, followed by the description.
  EXPECT_EQ(name.rfind("..-..-etc-Evil Box " + description, 0), 0u) << name;
}

TEST_F(DocumentTest, SuggestedFileNameFallsBackToTheProcessor) {
  RefPtr<Document> document = adopt_ref<Document>(Document::create_by_type(kDocumentTypeSection));
  auto* processor = new SystemNode();
  // With no id 5 model metric, the id 9 processor value leads the name.
  processor->set_id(9);
  processor->set_value("AMD EPYC");
  document->add_metric(processor);
  EXPECT_EQ(document->suggest_filename().rfind("AMD EPYC ", 0), 0u) << document->suggest_filename();
}

TEST_F(DocumentTest, KindsWithoutScoresLogAndAnswerMinusOne) {
  // Type 4 has no score data, so every score query takes the default path.
  RefPtr<Document> document = adopt_ref<Document>(Document::create_by_type(kDocumentTypeSection));
  const struct {
    const char* text;
    std::function<double()> call;
    double answer;
  } cases[] = {
      {"score() is unavailable from document type 4", [&] { return document->score(); }, -1},
      {"find_section_score() is unavailable from document type 4",
       [&] { return document->find_section_score(kSectionSingleCore); }, -1},
      {"find_maximum_score() is unavailable from document type 4",
       [&] { return document->find_maximum_score(); }, -1},
      {"multicore_score() is unavailable from document type 4",
       [&] { return document->multicore_score(); }, -1},
      {"multicore_rate() is unavailable from document type 4",
       [&] { return document->multicore_rate(); }, 0.0},
  };
  for (const auto& c : cases) {
    ::testing::internal::CaptureStderr();
    // Each default logs exactly one error line naming the call and the type. Scores answer -1;
    // multicore_rate answers 0.0.
    EXPECT_EQ(c.call(), c.answer) << c.text;
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(count_error_lines(log), 1) << log;
    EXPECT_NE(log.find(c.text), std::string::npos) << log;
  }
  // Defaults without logging: confidence level 3 and empty csv, html and text output.
  EXPECT_EQ(document->score_confidence_level(), 3);
  EXPECT_EQ(document->csv(), "");
  EXPECT_EQ(document->html(kHTMLTypeDesktop), "");
  EXPECT_EQ(document->text(false, true), "");
}

TEST(DocumentRegistryTest, RegistrationReplacesAndRestores) {
  // Registering returns the factory it replaces, so the test can put the original type back
  // afterwards.
  const Document::Factory builtin =
      Document::register_document_class(kDocumentTypeThermal, &Document::make<TestSectionDocument>);
  RefPtr<Document> made = adopt_ref<Document>(Document::create_by_type(kDocumentTypeThermal));
  EXPECT_NE(dynamic_cast<TestSectionDocument*>(made.get()), nullptr);
  // Restoring the original returns the test factory, proving it had been in place.
  EXPECT_EQ(Document::register_document_class(kDocumentTypeThermal, builtin),
            &Document::make<TestSectionDocument>);
  // Types 7 and -1 have no class registered, so create_by_type() returns null.
  EXPECT_EQ(Document::create_by_type(static_cast<DocumentType>(7)), nullptr);
  EXPECT_EQ(Document::create_by_type(static_cast<DocumentType>(-1)), nullptr);
}

}  // namespace
}  // namespace quillmark
