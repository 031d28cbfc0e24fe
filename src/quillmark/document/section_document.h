// SectionDocument and WorkloadDocument: one section of a run (with its
// workloads), or one workload, as a result document of its own. The backend's
// console form makes them for runs of a single section or workload. Each family
// has its own digest constant, so the same content never carries the same digest
// as another kind. Neither has pages, a CSV form or scores beyond its node's; the
// text export is a plain report.
#ifndef QUILLMARK_DOCUMENT_SECTION_DOCUMENT_H_
#define QUILLMARK_DOCUMENT_SECTION_DOCUMENT_H_

#include <string>
#include <vector>

#include "quillmark/document/document.h"
#include "quillmark/document/section_node.h"
#include "quillmark/document/workload_node.h"

namespace quillmark {

class SectionDocument : public Document {
 public:
  // No section (the reader fills it).
  SectionDocument();
  // Holds `section` with a reference of its own: the caller keeps, and still
  // releases, its reference.
  explicit SectionDocument(SectionNode* section);
  ~SectionDocument() override;

  const std::vector<NodeElement>& elements() const override;
  std::string checksum_salt() const override;

  // The report: the summary block first or last (by summary_first), the machine
  // description, then every workload's lines with bars against
  // find_maximum_score(). With html, wrapped in a minimal unescaped page.
  std::string text(bool html, bool summary_first) override;
  // The section score line, then one line per CPU subsection mean.
  std::string text_summary() override;
  // The largest workload score; 1 when that is 0 or there are no workloads.
  int find_maximum_score() override;

  SectionNode* section();

 private:
  Node* section_ = nullptr;  // SectionNode, owned
};

class WorkloadDocument : public Document {
 public:
  // No workload (the reader fills it).
  WorkloadDocument();
  // Holds `workload` with a reference of its own, like SectionDocument.
  explicit WorkloadDocument(WorkloadNode* workload);
  ~WorkloadDocument() override;

  const std::vector<NodeElement>& elements() const override;
  std::string checksum_salt() const override;

  // The machine description, then the workload's lines; summary_first has no
  // effect.
  std::string text(bool html, bool summary_first) override;

  WorkloadNode* workload();

 private:
  Node* workload_ = nullptr;  // WorkloadNode, owned
};

}  // namespace quillmark

#endif  // QUILLMARK_DOCUMENT_SECTION_DOCUMENT_H_
