// The section and workload documents: element tables, digest constants and
// their plain-text reports.
#include "quillmark/document/section_document.h"

#include <iomanip>
#include <limits>
#include <sstream>

#include "base/string_table.h"
#include "quillmark/document/checksum_constants.h"
#include "quillmark/metadata.h"

namespace quillmark {

namespace {

// Captions are padded, left-aligned, to 28 columns and scores right-aligned in 6, so the summary
// lines form two columns.
constexpr int kCaptionWidth = 28;
constexpr int kScoreWidth = 6;

// The report is written inside a pre block so that the padded columns keep their spacing in a
// browser; the report text itself is not escaped.
const char* const kHTMLOpening[] = {"<html>", "<head>", "</head>", "<body>", "<code><pre>"};
const char* const kHTMLClosing[] = {"</pre></code>", "</body>", "</html>"};

// Looks up `key` in the shared string table with one argument, the other three left empty.
std::string localised(const char* key, const std::string& argument = "") {
  return StringTable::instance()->get_string(key, argument, "", "", "");
}

// Taking the array by reference lets N be deduced, so each wrapper line is written with its own
// line feed.
template <size_t N>
void write_lines(std::ostringstream& out, const char* const (&lines)[N]) {
  for (const char* line : lines) out << line << "\n";
}

// The machine description block of the reports. text_metrics() carries the
// group titles itself, "System Information" first.
void write_machine_block(std::ostringstream& out, Document* document) {
  out << document->text_metrics() << "\n";
}

}  // namespace

// Section document.

SectionDocument::SectionDocument() : Document(kDocumentTypeSection) {}

// The pointer is checked before retain(); retaining before storing balances the release in the
// destructor.
SectionDocument::SectionDocument(SectionNode* section) : Document(kDocumentTypeSection) {
  QM_CHECK(section != nullptr);
  section->retain();
  section_ = section;
}

SectionDocument::~SectionDocument() {
  // Releases the constructor's reference, or the one the reader stored.
  if (section_ != nullptr) section_->release();
  section_ = nullptr;
}

const std::vector<NodeElement>& SectionDocument::elements() const {
  // The lambda runs once: the rows shared by every document come first and the "section" child row
  // is appended last.
  static const std::vector<NodeElement> table = [] {
    std::vector<NodeElement> rows = document_elements();
    rows.push_back(node_child_element<SectionNode>("section", &SectionDocument::section_));
    return rows;
  }();
  return table;
}

std::string SectionDocument::checksum_salt() const { return kSectionChecksumSalt; }

// The cast relies on section_ holding only a SectionNode, as its table row declares.
SectionNode* SectionDocument::section() { return static_cast<SectionNode*>(section_); }

// For example scores 800 and 1200 give 1200; no section, no workloads or no positive score leaves
// 0, which becomes 1, so text() never passes 0 as the maximum.
int SectionDocument::find_maximum_score() {
  int maximum = 0;
  if (section_ != nullptr) {
    for (Node* node : section()->workloads()) {
      const int score = static_cast<WorkloadNode*>(node)->score();
      if (score > maximum) maximum = score;
    }
  }
  return maximum == 0 ? 1 : maximum;
}

// Order: HTML opening, notice, summary when first, machine block, section title, workload lines, a
// blank line, summary when last, HTML closing.
std::string SectionDocument::text(bool html, bool summary_first) {
  const float maximum = static_cast<float>(find_maximum_score());
  std::ostringstream out;
  if (html) write_lines(out, kHTMLOpening);
  out << not_genuine_notice();
  if (summary_first) out << localised("document_title_summary") << "\n" << text_summary() << "\n";
  write_machine_block(out, this);
  SectionNode* node = section();
  // With no section the title is formatted with an empty name and no workload lines follow.
  out << localised("document_title_performance", node != nullptr ? node->name() : "") << "\n";
  if (node != nullptr) {
    for (Node* workload : node->workloads())
      out << static_cast<WorkloadNode*>(workload)->text(maximum);
  }
  out << "\n";
  if (!summary_first) out << localised("document_title_summary") << "\n" << text_summary();
  if (html) write_lines(out, kHTMLClosing);
  return out.str();
}

std::string SectionDocument::text_summary() {
  SectionNode* node = section();
  if (node == nullptr) return std::string();
  std::ostringstream out;
  // For example the caption is padded to 28 columns and a score of 2345 is right-aligned in the
  // next 6.
  out << "  " << std::left << std::setw(kCaptionWidth)
      << localised("document_section_score",
                   Metadata::section_name(static_cast<SectionType>(node->id())))
      << std::right << std::setw(kScoreWidth) << node->score() << "\n";
  // A section that is not a CPU section yields an empty map and so only its score line; the
  // subsection means are truncated to int for display.
  for (const auto& entry : node->calculate_subsection_scores()) {
    out << "    " << std::left << std::setw(kCaptionWidth)
        << localised("document_subsection_score", Metadata::subsection_name(entry.first))
        << std::right << std::setw(kScoreWidth) << static_cast<int>(entry.second) << "\n";
  }
  return out.str();
}

// Workload document.

WorkloadDocument::WorkloadDocument() : Document(kDocumentTypeWorkload) {}

WorkloadDocument::WorkloadDocument(WorkloadNode* workload) : Document(kDocumentTypeWorkload) {
  // As in SectionDocument, the pointer is checked, then retained for the destructor's release.
  QM_CHECK(workload != nullptr);
  workload->retain();
  workload_ = workload;
}

WorkloadDocument::~WorkloadDocument() {
  if (workload_ != nullptr) workload_->release();
  workload_ = nullptr;
}

const std::vector<NodeElement>& WorkloadDocument::elements() const {
  static const std::vector<NodeElement> table = [] {
    std::vector<NodeElement> rows = document_elements();
    rows.push_back(node_child_element<WorkloadNode>("workload", &WorkloadDocument::workload_));
    return rows;
  }();
  return table;
}

std::string WorkloadDocument::checksum_salt() const { return kWorkloadChecksumSalt; }

WorkloadNode* WorkloadDocument::workload() { return static_cast<WorkloadNode*>(workload_); }

// The summary_first flag is unnamed and never read.
std::string WorkloadDocument::text(bool html, bool) {
  std::ostringstream out;
  if (html) write_lines(out, kHTMLOpening);
  out << not_genuine_notice();
  write_machine_block(out, this);
  out << localised("document_header_score") << "\n";
  // A lone workload has no section maximum to be measured against, so the largest float is passed
  // in its place.
  if (workload_ != nullptr) out << workload()->text(std::numeric_limits<float>::max());
  if (html) write_lines(out, kHTMLClosing);
  return out.str();
}

}  // namespace quillmark
