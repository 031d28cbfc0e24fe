// QMBenchmarkDocument: what each export type writes, open → save → open, what
// opening damaged or hostile files gives, the page accessors without a
// result, and the upload address.
#include "interface/desktop/results/benchmark_document.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "base/string_table.h"
#include "interface/desktop/results/results_documents.h"
#include "quillmark/document/stress_document.h"

namespace {

using results_testing::attachBrowserRecord;
using results_testing::genuineComputeDocument;
using results_testing::genuineCPUDocument;

// Checks how QMBenchmarkDocument wraps an engine result: the bytes each export type name produces,
// reading results back from data or files, what failed reads and saves leave behind, and what each
// page gives with or without a result. Most tests either take a result built by the
// results_testing helpers or read one back from its native JSON, then compare against what the
// engine itself writes. A document that has no result answers every page with errorDocument().
// Whether a result is genuine is decided when it is read, and that decision carries through each
// export and through any later save and reopen. The three helpers here convert between std::string
// and QByteArray and read or write whole files.
QByteArray bytes(const std::string& text) {
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

bool writeFile(const QString& path, const QByteArray& data) {
  QFile file(path);
  // A short write counts as a failure, because the number of bytes written must equal the data
  // size.
  return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QByteArray readFile(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as empty bytes instead of reporting an error.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(QMBenchmarkDocumentTest, EachTypeNameWritesItsForm) {
  RefPtr<quillmark::Document> engine = genuineCPUDocument();
  QMBenchmarkDocumentPtr document = QMBenchmarkDocument::create(engine);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct Case {
    const char* type;
    std::string expected;
  };
  const Case cases[] = {
      {"HTML File", engine->html(quillmark::kHTMLTypeDesktop)},
      {"Text File", engine->text(false, true)},
      {"XML File", engine->xml()},
      {"Quillmark Result", engine->json()},
      // Type names are compared exactly: anything else is the native form.
      {"html file", engine->json()},
      {"", engine->json()},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Guarding against an empty expectation keeps an empty output from passing the equality check
    // below.
    ASSERT_FALSE(c.expected.empty()) << c.type;
    EXPECT_EQ(document->dataOfType(QString::fromLatin1(c.type)), bytes(c.expected)) << c.type;
    const QString path = dir.filePath(QStringLiteral("export-%1").arg(n++));
    QString error;
    ASSERT_TRUE(document->writeToFile(path, QString::fromLatin1(c.type), &error)) << c.type;
    // Writing a file produces exactly the same bytes as dataOfType for the same type name.
    EXPECT_EQ(readFile(path), bytes(c.expected)) << c.type;
  }
  // The text report is plain text with its summary; the native form ends in one line feed.
  EXPECT_EQ(document->dataOfType("Text File").indexOf("<html"), -1);
  EXPECT_TRUE(document->dataOfType("Quillmark Result").endsWith("}\n"));
  // The native form ends with exactly one line feed after the closing brace.
  EXPECT_FALSE(document->dataOfType("Quillmark Result").endsWith("\n\n"));
}

TEST(QMBenchmarkDocumentTest, OpenSaveOpenGivesTheSameResult) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (RefPtr<quillmark::Document> engine : {genuineCPUDocument(), genuineComputeDocument()}) {
    const QString first = dir.filePath("first.qk4");
    const QString second = dir.filePath("second.qk4");
    ASSERT_TRUE(writeFile(first, bytes(engine->json())));

    QMBenchmarkDocumentPtr opened = QMBenchmarkDocument::create();
    QString error;
    ASSERT_TRUE(opened->readFromFile(first, &error)) << error.toStdString();
    EXPECT_TRUE(opened->isGenuine());
    EXPECT_EQ(opened->filePath(), first);
    EXPECT_EQ(opened->displayName(), "first.qk4");
    // The spy is created before the save so that it counts the path change the save causes.
    QSignalSpy renamed(opened.get(), &QMBenchmarkDocument::fileURLChanged);
    ASSERT_TRUE(opened->writeToFile(second, "Quillmark Result", &error));
    EXPECT_EQ(opened->filePath(), second);
    EXPECT_EQ(renamed.count(), 1);
    // An export leaves the document's file alone.
    ASSERT_TRUE(opened->writeToFile(dir.filePath("page.html"), "HTML File", &error));
    EXPECT_EQ(opened->filePath(), second);

    QMBenchmarkDocumentPtr reopened = QMBenchmarkDocument::create();
    ASSERT_TRUE(reopened->readFromFile(second, &error));
    EXPECT_TRUE(reopened->isGenuine());
    // Saving under the native type reproduces the read file byte for byte.
    EXPECT_EQ(readFile(second), readFile(first));
    EXPECT_EQ(reopened->dataOfType("XML File"), opened->dataOfType("XML File"));
    // Going by these checks, document_type 0 reads back as a CPU document and 1 as a compute
    // document.
    EXPECT_EQ(reopened->isCPUDocument(), engine->document_type() == 0);
    EXPECT_EQ(reopened->isComputeDocument(), engine->document_type() == 1);
  }
}

TEST(QMBenchmarkDocumentTest, ReadsExactlyTheBytesGiven) {
  const std::string json = genuineCPUDocument()->json();
  // The bytes are followed by more text, not by a NUL: only the first
  // json.size() bytes are the file.
  const std::string buffer = json + "garbage that is not JSON";
  QMBenchmarkDocumentPtr document = QMBenchmarkDocument::create();
  // fromRawData does not copy, and the bytes after json.size() are still text, so the reader must
  // stop at the given size instead of at a NUL.
  EXPECT_TRUE(document->readFromData(
      QByteArray::fromRawData(buffer.data(), static_cast<qsizetype>(json.size())), "any type"));
  EXPECT_TRUE(document->isGenuine());
  // The same bytes read with their trailing text fail to parse.
  EXPECT_FALSE(document->readFromData(
      QByteArray::fromRawData(buffer.data(), static_cast<qsizetype>(buffer.size())), "any type"));
  // A failed read leaves no result behind.
  EXPECT_EQ(document->benchmarkDocument(), nullptr);
}

TEST(QMBenchmarkDocumentTest, DamagedAndHostileFilesOpenAsAClearError) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string json = genuineCPUDocument()->json();
  struct Case {
    const char* name;
    QByteArray data;
  };
  const Case cases[] = {
      {"empty", QByteArray()},
      {"truncated", bytes(json.substr(0, json.size() / 2))},
      {"not json", QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11)},
      {"unknown kind", QByteArray("{\"document_type\": 99}")},
      {"negative kind", QByteArray("{\"document_type\": -1}")},
      {"array", QByteArray("[1, 2, 3]")},
      {"deep nesting", QByteArray(100000, '[')},
  };
  for (const Case& c : cases) {
    const QString path = dir.filePath(QString::fromLatin1(c.name) + ".qk4");
    ASSERT_TRUE(writeFile(path, c.data));
    QMBenchmarkDocumentPtr document = QMBenchmarkDocument::create();
    QString error;
    EXPECT_FALSE(document->readFromFile(path, &error)) << c.name;
    EXPECT_TRUE(error.contains("not a Quillmark result")) << c.name << ": " << error.toStdString();
    EXPECT_EQ(document->benchmarkDocument(), nullptr) << c.name;
    EXPECT_TRUE(document->filePath().isEmpty()) << c.name;
  }
  QMBenchmarkDocumentPtr missing = QMBenchmarkDocument::create();
  QString error;
  EXPECT_FALSE(missing->readFromFile(dir.filePath("absent.qk4"), &error));
  EXPECT_TRUE(error.contains("could not be opened")) << error.toStdString();
  // A folder given as the file path also fails to open.
  EXPECT_FALSE(missing->readFromFile(dir.path(), &error));
}

TEST(QMBenchmarkDocumentTest, TamperedResultOpensAndIsNotGenuine) {
  std::string json = genuineCPUDocument()->json();
  const size_t at = json.find("ThinkStation");
  ASSERT_NE(at, std::string::npos);
  // Changing one letter of the 12-character match leaves valid JSON that still opens, but no
  // longer as genuine.
  json.replace(at, 12, "ThinkStatiom");
  QMBenchmarkDocumentPtr document = QMBenchmarkDocument::create();
  ASSERT_TRUE(document->readFromData(bytes(json), "Quillmark Result"));
  EXPECT_FALSE(document->isGenuine());
  EXPECT_TRUE(document->isCPUDocument());
  // Saving it again does not sign it.
  QMBenchmarkDocumentPtr again = QMBenchmarkDocument::create();
  // Reading the re-saved bytes again gives a result that is still not genuine.
  ASSERT_TRUE(again->readFromData(document->dataOfType("Quillmark Result"), "Quillmark Result"));
  EXPECT_FALSE(again->isGenuine());
}

// A result that is not genuine says so in its page, so the HTML export (and a
// print of the page) carries the mark, and in every other export: the text
// report in its first lines, the XML form in an element of its own, the saved
// result by reading back not genuine. Retyped values make it not genuine.
TEST(QMBenchmarkDocumentTest, ANonGenuineResultIsMarkedInItsPageAndEveryExport) {
  const std::string json = genuineCPUDocument()->json();
  const std::string notice =
      StringTable::instance()->get_string("page_result_not_genuine", "", "", "", "");
  ASSERT_FALSE(notice.empty());
  std::string forged = json;
  const size_t at = forged.find("ThinkStation");
  ASSERT_NE(at, std::string::npos);
  forged.replace(at, 12, "ThinkStatiom");
  std::string retyped = json;
  const size_t type = retyped.find("\"document_type\": 0");
  ASSERT_NE(type, std::string::npos);
  // The 18 characters replaced are exactly "document_type": 0 (15 for the quoted key, 2 for ": "
  // and 1 for the digit), so the value becomes the string "cpu".
  retyped.replace(type, 18, "\"document_type\": \"cpu\"");
  const struct {
    const char* name;
    std::string json;
    bool genuine;
  } cases[] = {{"genuine", json, true}, {"forged", forged, false}, {"retyped", retyped, false}};
  for (const auto& c : cases) {
    QMBenchmarkDocumentPtr document = QMBenchmarkDocument::create();
    ASSERT_TRUE(document->readFromData(bytes(c.json), "Quillmark Result")) << c.name;
    EXPECT_EQ(document->isGenuine(), c.genuine) << c.name;
    const QByteArray exported = document->dataOfType("HTML File");
    EXPECT_EQ(exported.contains(notice.c_str()), !c.genuine) << c.name;
    EXPECT_EQ(document->HTMLRepresentation().toUtf8().contains(notice.c_str()), !c.genuine)
        << c.name;
    EXPECT_EQ(document->compareSingleCoreHTML().toUtf8().contains(notice.c_str()), !c.genuine)
        << c.name;
    const QByteArray report = document->dataOfType("Text File");
    // In the text report, the notice is the first line and is followed by a blank line.
    EXPECT_EQ(report.startsWith(QByteArray(notice.c_str()) + "\n\n"), !c.genuine) << c.name;
    EXPECT_EQ(report.contains(notice.c_str()), !c.genuine) << c.name;
    const QByteArray xml = document->dataOfType("XML File");
    // A result that is not genuine opens its XML with <genuine>0</genuine> straight after the root
    // element; a genuine one has no <genuine> element at all.
    EXPECT_EQ(xml.startsWith("<?xml version=\"1.0\"?>\n<quillmark>\n<genuine>0</genuine>\n"),
              !c.genuine)
        << c.name;
    EXPECT_EQ(xml.contains("<genuine>"), !c.genuine) << c.name;
    EXPECT_TRUE(xml.contains("<valid>1</valid>")) << c.name;  // the sections' validity, as read
    QMBenchmarkDocumentPtr saved = QMBenchmarkDocument::create();
    ASSERT_TRUE(saved->readFromData(document->dataOfType("Quillmark Result"), "Quillmark Result"))
        << c.name;
    // Genuineness survives a save and a reopen in both directions.
    EXPECT_EQ(saved->isGenuine(), c.genuine) << c.name;
  }
}

TEST(QMBenchmarkDocumentTest, OtherKindsAreNeitherCPUNorCompute) {
  struct Case {
    quillmark::DocumentType type;
    bool throughFile;  // an empty result of the kind reads back from its JSON
    bool hasCharts;    // a benchmark document class, which draws comparison charts
  };
  const Case cases[] = {
      {quillmark::kDocumentTypeStress, true, false},
      {quillmark::kDocumentTypeThermal, true, false},
      {quillmark::kDocumentTypeSection, false, false},
      {quillmark::kDocumentTypeBattery, false, true},
  };
  for (const Case& c : cases) {
    // adopt_ref takes ownership of the document that create_by_type returns.
    RefPtr<quillmark::Document> engine = adopt_ref(quillmark::Document::create_by_type(c.type));
    ASSERT_NE(engine, nullptr) << c.type;
    QMBenchmarkDocumentPtr document = QMBenchmarkDocument::create(engine);
    // Only the stress and thermal kinds are read back from their JSON; the section and battery
    // kinds are checked as they were built.
    if (c.throughFile) {
      ASSERT_TRUE(document->readFromData(bytes(engine->json()), "Quillmark Result")) << c.type;
    }
    EXPECT_FALSE(document->isCPUDocument()) << c.type;
    EXPECT_FALSE(document->isComputeDocument()) << c.type;
    // A kind without comparison charts gives the error page for them.
    if (!c.hasCharts) {
      EXPECT_EQ(document->compareSingleCoreHTML(), QMBenchmarkDocument::errorDocument()) << c.type;
    }
  }
}

TEST(QMBenchmarkDocumentTest, WithoutAResultEveryPageIsTheErrorPage) {
  QMBenchmarkDocumentPtr document = QMBenchmarkDocument::create();
  const QString error = QMBenchmarkDocument::errorDocument();
  // An empty error page would make the comparisons below pass trivially.
  ASSERT_FALSE(error.isEmpty());
  EXPECT_EQ(document->HTMLRepresentation(), error);
  EXPECT_EQ(document->compareComputeHTML(), error);
  EXPECT_EQ(document->compareSingleCoreHTML(), error);
  EXPECT_EQ(document->compareMultiCoreHTML(), error);
  EXPECT_FALSE(document->uploadURL().isValid());
  EXPECT_FALSE(document->isGenuine());
  EXPECT_TRUE(document->fileData().isEmpty());
  QTemporaryDir dir;
  QString message;
  // Saving without a result fails and does not create the file.
  EXPECT_FALSE(document->writeToFile(dir.filePath("x.qk4"), "Quillmark Result", &message));
  EXPECT_FALSE(QFile::exists(dir.filePath("x.qk4")));
}

TEST(QMBenchmarkDocumentTest, PagesAndDataComeFromTheResult) {
  RefPtr<quillmark::Document> engine = genuineCPUDocument();
  QMBenchmarkDocumentPtr document = QMBenchmarkDocument::create(engine);
  // The cast is needed because genuineCPUDocument builds a CPU benchmark document, and html_chart
  // is reached through that type.
  auto* cpu = static_cast<quillmark::BenchmarkDocument*>(engine.get());
  EXPECT_EQ(document->HTMLRepresentation().toStdString(),
            engine->html(quillmark::kHTMLTypeDesktop));
  EXPECT_EQ(document->compareSingleCoreHTML().toStdString(),
            cpu->html_chart(quillmark::kHTMLChartSingleCore));
  EXPECT_EQ(document->compareMultiCoreHTML().toStdString(),
            cpu->html_chart(quillmark::kHTMLChartMultiCore));
  EXPECT_EQ(document->fileData(), bytes(engine->json()));
  EXPECT_TRUE(document->suggestedFileName().endsWith(".qk4"));
  EXPECT_TRUE(document->suggestedFileName().contains("ThinkStation"));
  // A document that has not been read from or saved to a file is named "Untitled".
  EXPECT_EQ(document->displayName(), "Untitled");
}

TEST(QMBenchmarkDocumentTest, UploadAddressIsTheClaimPageWhileKnown) {
  RefPtr<quillmark::Document> engine = genuineCPUDocument();
  QMBenchmarkDocumentPtr document = QMBenchmarkDocument::create(engine);
  EXPECT_FALSE(document->uploadURL().isValid());
  // The record holds two addresses: the result page and the claim page.
  attachBrowserRecord(engine.get(), "https://browser.quillmark.example/v4/cpu/7",
                      "https://browser.quillmark.example/v4/cpu/7/claim?key=9");
  EXPECT_TRUE(document->isGenuine());
  EXPECT_EQ(document->uploadURL(), QUrl("https://browser.quillmark.example/v4/cpu/7/claim?key=9"));
  // The claim address is not saved: a reopened result opens its result page.
  QMBenchmarkDocumentPtr reopened = QMBenchmarkDocument::create();
  // An empty type name is accepted, just like "any type" earlier.
  ASSERT_TRUE(reopened->readFromData(document->dataOfType("Quillmark Result"), ""));
  EXPECT_TRUE(reopened->isGenuine());
  // Since the claim address is not written to the file, the reopened upload address falls back to
  // the result page.
  EXPECT_EQ(reopened->uploadURL(), QUrl("https://browser.quillmark.example/v4/cpu/7"));
}

TEST(QMBenchmarkDocumentTest, AFailedSaveKeepsTheOldFileAndSaysWhy) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QMBenchmarkDocumentPtr document = QMBenchmarkDocument::create(genuineCPUDocument());
  QString error;
  EXPECT_FALSE(
      document->writeToFile(dir.filePath("missing/dir/x.qk4"), "Quillmark Result", &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(document->filePath().isEmpty());
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
  // A folder as the target fails to save, and the folder is still there afterwards.
  EXPECT_FALSE(document->writeToFile(dir.filePath("folder"), "Quillmark Result", &error));
  EXPECT_TRUE(QDir(dir.filePath("folder")).exists());
}

}  // namespace

namespace {

TEST(QMBenchmarkDocumentTest, HostileTextInAResultRendersEscaped) {
  const std::string hostile =
      "<script>document.title='ran'</script><img src=\"http://evil.example/x.png\">";
  auto* cpu = quillmark::test_support::make_realistic_cpu_document();
  // adopt_ref takes ownership of the raw pointer returned by the helper.
  RefPtr<quillmark::Document> engine = adopt_ref<quillmark::Document>(cpu);
  quillmark::SystemNode* model = engine->find_metric_node(gadget::kSystemMetricModel);
  ASSERT_NE(model, nullptr);
  model->set_value(hostile);
  cpu->section(0)->workload(0)->set_name(hostile);
  engine->generate_checksum();

  // Through the file, as a user would get it.
  QMBenchmarkDocumentPtr document = QMBenchmarkDocument::create();
  // Reading the result back from JSON makes the pages come from the parsed result instead of from
  // the edited objects.
  ASSERT_TRUE(document->readFromData(bytes(engine->json()), "Quillmark Result"));
  const QString pages[] = {document->HTMLRepresentation(), document->compareSingleCoreHTML(),
                           document->compareMultiCoreHTML(),
                           QString::fromUtf8(document->dataOfType("HTML File"))};
  for (const QString& page : pages) {
    EXPECT_FALSE(page.contains("<script")) << page.left(200).toStdString();
    EXPECT_FALSE(page.contains("<img src=\"http")) << page.left(200).toStdString();
  }
  // The main page shows the hostile text in its escaped form, so the text is still present and has
  // not simply been dropped.
  EXPECT_TRUE(pages[0].contains("&lt;script&gt;"));
}

}  // namespace
