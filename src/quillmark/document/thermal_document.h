// ThermalDocument: the result of a thermal run, a series of samples of the
// processor's clock and of the run time of the work done at each moment. It
// exports the samples as CSV (one line per sample, one column per clock
// reading) and renders a one-page report. No command line of this system runs
// a thermal test; the document is read, checked, exported and shown.
#ifndef QUILLMARK_DOCUMENT_THERMAL_DOCUMENT_H_
#define QUILLMARK_DOCUMENT_THERMAL_DOCUMENT_H_

#include <string>
#include <vector>

#include "quillmark/document/document.h"
#include "quillmark/document/thermal_result_node.h"

namespace quillmark {

class ThermalDocument : public Document {
 public:
  // No samples.
  ThermalDocument();
  ~ThermalDocument() override;

  const std::vector<NodeElement>& elements() const override;
  // Exactly the document page map: "results" holds each sample's scalar rows
  // (not its readings). The caller owns it.
  mustache::HashMap* mustache_hash_map() override;
  std::string checksum_salt() const override;
  // A header line of localised captions, with one reading column per reading
  // of the first sample, then one line per sample with all of its own
  // readings. Numbers in the stream's default notation (six significant digits).
  std::string csv() override;
  // "html/thermal-phone.html.mustache" with "html_style" "flat"; the type is
  // ignored. A missing template throws as AssetManager::find_file does.
  std::string html(HTMLType type) override;

  // Appends a sample and takes the caller's reference.
  void add_result(ThermalResultNode* node);
  size_t result_count() const { return results_.size(); }
  ThermalResultNode* result(size_t index);

 private:
  std::vector<Node*> results_;  // ThermalResultNode, owned, time order
};

}  // namespace quillmark

#endif  // QUILLMARK_DOCUMENT_THERMAL_DOCUMENT_H_
