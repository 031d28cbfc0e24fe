// The PDF Rendering workload (211, pixels per second): every worker call opens
// the archive's PDF document from memory with poppler and renders each of its
// pages, stretched to fill it, into an opaque white 800 x 1100 bitmap of 32 bits
// per pixel. Each call has its own document and bitmaps; workers share only the
// read-only copy of the file. Every rendered page counts 880,000 pixels.
#ifndef QUILLMARK_WORKLOAD_TEXT_PDF_RENDERING_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_TEXT_PDF_RENDERING_WORKLOAD_H_

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/alloc.h"
#include "quillmark/workload/cpu_workload.h"

namespace quillmark {

// The archive entry of the document: "workload/pdf-workload.pdf".
extern const char kPDFWorkloadAsset[];

// The process-wide settings of the PDF library, held while any caller renders.
// The first holder routes the library's messages about damaged documents to
// the log; the last one to let go restores the library's own reporting. Holders
// on different threads never interleave these two steps.
class PDFLibraryUse {
 public:
  PDFLibraryUse();
  ~PDFLibraryUse();
  PDFLibraryUse(const PDFLibraryUse&) = delete;
  PDFLibraryUse& operator=(const PDFLibraryUse&) = delete;

  // How many holders there are now.
  static int holders();
};

class PDFRenderingWorkload : public CPUWorkload {
 public:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 1100;
  static constexpr uint32_t kPixelsPerPage = kWidth * kHeight;

  // The workload over kPDFWorkloadAsset.
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);

  // Copies the asset's bytes. The registry's exception leaves when the asset is
  // missing, std::runtime_error when it is larger than 2 GiB or memory runs out.
  PDFRenderingWorkload(SectionType section, const WorkloadOptions* options,
                       const std::string& asset = kPDFWorkloadAsset);

  int workload_id() const override { return kWorkloadPDFRendering; }
  // 10.7 MiB measured per extra worker at full size; stated with a margin.
  uint64_t memory_per_worker() const override { return uint64_t{14} << 20; }
  WorkloadUnit units() const override { return kUnitPixelsSec; }
  void reset(int tid) override;
  // Renders every page once. A document that does not open or a page that does
  // not load or render throws std::runtime_error, which ends the run.
  void worker(int tid) override;
  // Pixels rendered in the current iteration.
  uint64_t compute_work() const override { return work_.load(); }

  // Opens size bytes at data as a PDF document (the bytes are not copied) and
  // renders every page into a kWidth x kHeight bitmap on opaque white, each
  // page scaled separately in x and y to fill it. Appends each bitmap (rows of
  // kWidth pixels, 4 bytes each: blue, green, red, alpha) to bitmaps unless it
  // is null. Returns the page count; throws std::runtime_error saying what
  // failed for a document that does not open (damaged, not a PDF, or locked by
  // a password), has no pages, or has a page that does not load or render.
  static int render_document(const char* data, int size, std::vector<std::string>* bitmaps);

  const uint8_t* document() const { return document_.get(); }
  int document_size() const { return document_size_; }

 private:
  base::AlignedArray<uint8_t> document_;  // the asset's bytes, read by every worker
  int document_size_ = 0;
  std::atomic<uint64_t> work_{0};
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_TEXT_PDF_RENDERING_WORKLOAD_H_
