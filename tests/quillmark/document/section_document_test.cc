// Section and workload documents: their text reports (summary first or last,
// the score lines, the HTML wrapping), the scale of the text bars, the reference
// a document takes on the node it wraps, reading them back by type, and their
// separate digest families.
#include "quillmark/document/section_document.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/crypto/sha1.h"
#include "base/string_table.h"
#include "quillmark/document/scoring_helpers.h"
#include "quillmark/metadata.h"

namespace quillmark {
namespace {

using scoring::section;
using scoring::workload;

// Each report line is built from string-table entries, so expectations are built the same way and
// don't depend on the translation; only one argument is filled and the other three are passed
// empty.
std::string localised(const char* key, const std::string& argument = "") {
  return StringTable::instance()->get_string(key, argument, "", "", "");
}

bool starts_with(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// The size check comes first because the offset text.size() - suffix.size() is unsigned and would
// wrap for a suffix longer than the text.
bool ends_with(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A scored single-core section of crypto 1000 and two integer workloads.
SectionNode* scored_cpu_section() {
  // The integer subsection comes out at 600 from 400 and 900, and crypto at 1000 from AES alone,
  // as the summary test below asserts.
  SectionNode* s = section(kSectionSingleCore,
                           {{kWorkloadAES, 1000}, {kWorkloadLZMA, 400}, {kWorkloadJPEG, 900}});
  // Scoring must happen before the node is wrapped and read; an unscored section still counts as
  // invalid and reports no score.
  s->calculate_scores();
  return s;
}

TEST(SectionDocumentTest, SummaryLines) {
  RefPtr<SectionNode> s = adopt_ref<SectionNode>(scored_cpu_section());
  RefPtr<SectionDocument> doc = adopt_ref<SectionDocument>(new SectionDocument(s.get()));
  const std::string section_caption =
      localised("document_section_score", Metadata::section_name(kSectionSingleCore));
  const std::string crypto_caption =
      localised("document_subsection_score", Metadata::subsection_name(kSubsectionCrypto));
  const std::string integer_caption =
      localised("document_subsection_score", Metadata::subsection_name(kSubsectionInteger));
  // The pad lambda subtracts the caption length from 28 and the number length from 6 in size_t, so
  // a longer caption or a number over six digits would wrap to a huge count; this test keeps both
  // in range.
  ASSERT_LE(section_caption.size(), 28u);
  // Captions are left-justified in 28 columns and numbers right-justified in 6, so "320" gets
  // three leading spaces and "1000" two.
  auto pad = [](const std::string& caption, const std::string& number) {
    return caption + std::string(28 - caption.size(), ' ') + std::string(6 - number.size(), ' ') +
           number + "\n";
  };
  // 0.05 * 1000 + 0.45 * 600 = 320.
  EXPECT_EQ(320, s->score());
  // The section line is indented two spaces and each subsection four, with crypto listed before
  // integer.
  EXPECT_EQ("  " + pad(section_caption, "320") + "    " + pad(crypto_caption, "1000") + "    " +
                pad(integer_caption, "600"),
            doc->text_summary());
}

TEST(SectionDocumentTest, ALongCaptionPushesTheScoreRight) {
  RefPtr<SectionNode> s = adopt_ref<SectionNode>(section(kSectionSingleCore, {}));
  // The score is set directly, not calculated, to get seven digits, one more than the six-column
  // number field holds.
  s->set_score(1234567);
  RefPtr<SectionDocument> doc = adopt_ref<SectionDocument>(new SectionDocument(s.get()));
  const std::string summary = doc->text_summary();
  const std::string caption =
      localised("document_section_score", Metadata::section_name(kSectionSingleCore));
  // The caption whole, padded to 28 at least, then the 7-digit number whole.
  EXPECT_NE(std::string::npos, summary.find(caption));
  EXPECT_TRUE(ends_with(summary, "1234567\n"));
  // Nothing is dropped when the number overflows: 2 for the indent, the caption padded to at least
  // 28, 7 digits, then the newline. A 20-character caption gives 2 + 28 + 7 + 1 = 38.
  EXPECT_EQ(2 + std::max<size_t>(28, caption.size()) + 7 + 1, summary.size());
}

TEST(SectionDocumentTest, SummaryFirstOrLast) {
  RefPtr<SectionNode> s = adopt_ref<SectionNode>(scored_cpu_section());
  RefPtr<SectionDocument> doc = adopt_ref<SectionDocument>(new SectionDocument(s.get()));
  // The summary block is the localised title line followed by the three score lines.
  const std::string summary_block =
      localised("document_title_summary") + "\n" + doc->text_summary();
  // The second argument to text() chooses whether the summary comes first (true) or last (false);
  // the first argument chooses HTML.
  const std::string last = doc->text(false, false);
  const std::string first = doc->text(false, true);
  EXPECT_TRUE(ends_with(last, summary_block));
  // Placed last, the summary ends the text with no blank line after it. Placed first, it is
  // followed by a blank line.
  EXPECT_FALSE(ends_with(last, summary_block + "\n"));
  EXPECT_TRUE(starts_with(first, summary_block + "\n"));
  EXPECT_FALSE(starts_with(last, summary_block));
  // Both hold the same performance block with one two-line entry per workload.
  const std::string performance = localised("document_title_performance", s->name()) + "\n" +
                                  s->workload(0)->text(1000.0f) + s->workload(1)->text(1000.0f) +
                                  s->workload(2)->text(1000.0f) + "\n";
  // The bars are scaled against 1000.0f, the largest workload score here (AES), which matches
  // find_maximum_score on this section.
  EXPECT_NE(std::string::npos, first.find(performance));
  EXPECT_NE(std::string::npos, last.find(performance));
  const std::string machine = doc->text_metrics() + "\n";
  // With the summary first, the order is summary block, blank line, metrics, blank line,
  // performance.
  EXPECT_NE(std::string::npos, first.find(summary_block + "\n" + machine + performance));
  // With the summary last, the metrics and performance blocks come first, and the performance
  // block's trailing blank line separates it from the summary.
  EXPECT_TRUE(starts_with(last, machine + performance + summary_block));
}

TEST(SectionDocumentTest, HTMLWrapping) {
  RefPtr<SectionNode> s = adopt_ref<SectionNode>(scored_cpu_section());
  RefPtr<SectionDocument> doc = adopt_ref<SectionDocument>(new SectionDocument(s.get()));
  const std::string page = doc->text(true, false);
  EXPECT_TRUE(starts_with(page, "<html>\n<head>\n</head>\n<body>\n<code><pre>\n"));
  EXPECT_TRUE(ends_with(page, doc->text_summary() + "</pre></code>\n</body>\n</html>\n"));
  // 41 is the length of the opening "<html>…<pre>\n" prefix (7+7+8+7+12) and 30 of the closing
  // "</pre>…</html>\n" suffix (14+8+8). The plain text is exactly what sits between them.
  EXPECT_EQ(doc->text(false, false), page.substr(41, page.size() - 41 - 30));
}

TEST(SectionDocumentTest, ScaleMaximum) {
  RefPtr<SectionNode> zeros = adopt_ref<SectionNode>(section(kSectionOpenCL, {{501, 0}, {502, 0}}));
  RefPtr<SectionDocument> doc = adopt_ref<SectionDocument>(new SectionDocument(zeros.get()));
  // All-zero scores still give a maximum of 1, not 0, so the scale stays positive. The same holds
  // for a document with no section at all.
  EXPECT_EQ(1, doc->find_maximum_score());
  RefPtr<SectionNode> scores =
      adopt_ref<SectionNode>(section(kSectionOpenCL, {{501, 400}, {502, 900}}));
  RefPtr<SectionDocument> other = adopt_ref<SectionDocument>(new SectionDocument(scores.get()));
  EXPECT_EQ(900, other->find_maximum_score());
  // A default-constructed document wraps no section; it still yields the floor of 1 and an empty
  // summary.
  RefPtr<SectionDocument> empty = adopt_ref<SectionDocument>(new SectionDocument());
  EXPECT_EQ(1, empty->find_maximum_score());
  EXPECT_EQ("", empty->text_summary());
}

TEST(SectionDocumentTest, TheDocumentHoldsItsOwnReference) {
  // section() hands back one reference, the caller's.
  SectionNode* s = scored_cpu_section();
  // The count is now two.
  s->retain();  // a probe reference, so the node can be inspected afterwards
  {
    // The document takes its own reference in its constructor, making three.
    RefPtr<SectionDocument> doc = adopt_ref<SectionDocument>(new SectionDocument(s));
    // After this release, only the probe and the document's references remain, so the node stays
    // alive only through the document.
    s->release();  // the caller's own reference
    EXPECT_EQ(3u, doc->section()->workload_count());
  }
  // The probe reference is the last one.
  EXPECT_EQ(3u, s->workload_count());
  // The document's reference was dropped when it went out of scope, so this release drops the last
  // reference.
  s->release();
}

TEST(SectionDocumentTest, ReadBackAndRequiredNode) {
  RefPtr<SectionNode> s = adopt_ref<SectionNode>(scored_cpu_section());
  RefPtr<SectionDocument> doc = adopt_ref<SectionDocument>(new SectionDocument(s.get()));
  const std::string json = doc->json();
  // Document::create chooses the concrete class from the JSON; the dynamic_cast checks that a
  // SectionDocument came back.
  RefPtr<Document> copy = adopt_ref<Document>(Document::create(json));
  ASSERT_NE(nullptr, copy);
  auto* read = dynamic_cast<SectionDocument*>(copy.get());
  ASSERT_NE(nullptr, read);
  EXPECT_TRUE(read->genuine());
  EXPECT_EQ(doc->text(false, true), read->text(false, true));
  // The wrapped node is the last element the document declares.
  EXPECT_EQ("section", read->elements().back().name);

  json_t* root = json_loads(json.c_str(), 0, nullptr);
  // Without its "section" object, create returns null rather than an empty document, so the node
  // is required.
  json_object_del(root, "section");
  char* text = json_dumps(root, 0);
  json_decref(root);
  RefPtr<Document> missing = adopt_ref<Document>(Document::create(text));
  free(text);
  EXPECT_EQ(nullptr, missing);
}

TEST(WorkloadDocumentTest, TextAndReadBack) {
  RefPtr<WorkloadNode> w = adopt_ref<WorkloadNode>(workload(kWorkloadAES, 1234, 1, "AES"));
  RefPtr<WorkloadDocument> doc = adopt_ref<WorkloadDocument>(new WorkloadDocument(w.get()));
  const std::string text = doc->text(false, false);
  // A workload document has no summary to move, so both placements give the same text.
  EXPECT_EQ(text, doc->text(false, true));
  // Against the largest float, no score draws a bar.
  EXPECT_TRUE(ends_with(text, localised("document_header_score") + "\n" + std::string(19, ' ') +
                                  "AES\n" + std::string(14, ' ') + "1234 \n"));
  const std::string page = doc->text(true, true);
  EXPECT_TRUE(starts_with(page, "<html>\n"));
  // The HTML form ends with the same closing tags as a section page, right after the score line's
  // trailing space.
  EXPECT_TRUE(ends_with(page, "1234 \n</pre></code>\n</body>\n</html>\n"));

  RefPtr<Document> copy = adopt_ref<Document>(Document::create(doc->json()));
  ASSERT_NE(nullptr, copy);
  auto* read = dynamic_cast<WorkloadDocument*>(copy.get());
  ASSERT_NE(nullptr, read);
  EXPECT_TRUE(read->genuine());
  EXPECT_EQ("AES", read->workload()->name());
}

TEST(WorkloadDocumentTest, FamiliesHaveTheirOwnDigests) {
  RefPtr<SectionDocument> section_doc = adopt_ref<SectionDocument>(new SectionDocument());
  RefPtr<WorkloadDocument> workload_doc = adopt_ref<WorkloadDocument>(new WorkloadDocument());
  // Each document class has its own salt. A checksum made with one family's salt cannot be
  // reproduced with another's.
  EXPECT_NE(section_doc->checksum_salt(), workload_doc->checksum_salt());
  EXPECT_EQ(40u, section_doc->checksum_salt().size());
  const std::string text = section_doc->checksum_data();
  // The checksum is the SHA-1 hex digest of the salt followed by the checksum text.
  EXPECT_EQ(crypto::sha1_hex_digest(section_doc->checksum_salt() + text), section_doc->checksum());
  // The same text under the workload salt digests differently.
  EXPECT_NE(crypto::sha1_hex_digest(workload_doc->checksum_salt() + text), section_doc->checksum());
}

}  // namespace
}  // namespace quillmark
