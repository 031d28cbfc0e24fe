// The PDF Rendering workload over poppler's C++ interface, and the count of the
// library's holders.
#include "quillmark/workload/text/pdf_rendering_workload.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <climits>
#include <cstring>
#include <iostream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/logging.h"

namespace quillmark {
namespace {

// The count of PDFLibraryUse holders: process-wide, like the library settings
// it guards. Both are constant-initialised, so any thread may take a holder
// at any time, static initialisation included.
std::mutex holders_mutex;
// Raised by each PDFLibraryUse and lowered by its destructor; the message function changes only
// when the count passes between 0 and 1.
int holders_count = 0;  // guarded by holders_mutex

void log_library_message(const std::string& message, void* /*closure*/) {
  QM_LOG(kWarning) << "PDF library: " << message;
}

// What the library does with its messages when nobody has set anything.
void print_library_message(const std::string& message, void* /*closure*/) {
  std::cerr << "poppler/" << message << std::endl;
}

}  // namespace

const char kPDFWorkloadAsset[] = "workload/pdf-workload.pdf";

PDFLibraryUse::PDFLibraryUse() {
  std::lock_guard<std::mutex> lock(holders_mutex);
  // Only the first of overlapping holders installs the logger; later ones, such as other workers
  // rendering at the same time, only add to the count.
  if (holders_count++ == 0) poppler::set_debug_error_function(&log_library_message, nullptr);
}

PDFLibraryUse::~PDFLibraryUse() {
  std::lock_guard<std::mutex> lock(holders_mutex);
  // The last holder to go puts back printing to standard error.
  if (--holders_count == 0) poppler::set_debug_error_function(&print_library_message, nullptr);
}

int PDFLibraryUse::holders() {
  std::lock_guard<std::mutex> lock(holders_mutex);
  return holders_count;
}

std::unique_ptr<Workload> PDFRenderingWorkload::factory(SectionType section,
                                                        const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new PDFRenderingWorkload(section, options));
}

PDFRenderingWorkload::PDFRenderingWorkload(SectionType section, const WorkloadOptions* options,
                                           const std::string& asset)
    : CPUWorkload(section, options, &CPUWorkload::processor_thread_governor) {
  const FileAsset* file = AssetManager::find_file(asset);
  // poppler's raw-data loader takes an int length, so a larger file is refused before the cast
  // below.
  if (file->size() > static_cast<uint32_t>(INT_MAX)) {
    throw std::runtime_error("The PDF document \"" + asset + "\" is too large");
  }
  document_size_ = static_cast<int>(file->size());
  // The bytes are copied into a 32-byte-aligned block owned by the workload; an empty file still
  // gets one byte, so a null pointer below can only mean the allocation failed.
  document_.reset(base::alloc<uint8_t>(file->size() == 0 ? 1 : file->size(), 32));
  if (!document_) throw std::runtime_error("No memory for the PDF document \"" + asset + "\"");
  if (document_size_ > 0) std::memcpy(document_.get(), file->data(), file->size());
}

void PDFRenderingWorkload::reset(int tid) {
  // Only worker 0 clears the shared counter at the start of each iteration; the other workers'
  // resets leave it alone.
  if (tid == 0) work_.store(0);
}

void PDFRenderingWorkload::worker(int /*tid*/) {
  const int pages =
      render_document(reinterpret_cast<const char*>(document_.get()), document_size_, nullptr);
  // Atomic, so workers adding at the same time lose nothing; a 3-page document adds 3 x
  // kPixelsPerPage.
  work_.fetch_add(static_cast<uint64_t>(pages) * kPixelsPerPage);
}

int PDFRenderingWorkload::render_document(const char* data, int size,
                                          std::vector<std::string>* bitmaps) {
  // Held for the whole render so the library's messages go to the log in the meantime.
  PDFLibraryUse use;
  std::unique_ptr<poppler::document> doc(poppler::document::load_from_raw_data(data, size));
  if (!doc) throw std::runtime_error("The PDF document does not open");
  if (doc->is_locked()) throw std::runtime_error("The PDF document is locked by a password");
  // No pages would be measured as no work at all.
  if (doc->pages() < 1) throw std::runtime_error("The PDF document has no pages");
  poppler::page_renderer renderer;
  // ARGB32 means 4 bytes per pixel, which the row copy below relies on.
  renderer.set_image_format(poppler::image::format_argb32);
  renderer.set_paper_color(0xffffffff);  // opaque white
  renderer.set_render_hint(poppler::page_renderer::antialiasing);
  renderer.set_render_hint(poppler::page_renderer::text_antialiasing);
  int index = 0;
  for (; index < doc->pages(); ++index) {
    std::unique_ptr<poppler::page> page(doc->create_page(index));
    if (!page) throw std::runtime_error("Problem loading page " + std::to_string(index));
    // The page as it is shown (its own rotation applied), stretched to the
    // bitmap separately in x and y.
    poppler::rectf box = page->page_rect();
    double page_width = box.width();
    double page_height = box.height();
    const poppler::page::orientation_enum orientation = page->orientation();
    if (orientation == poppler::page::landscape || orientation == poppler::page::seascape) {
      std::swap(page_width, page_height);
    }
    // The negated comparisons also catch NaN; a zero side would divide by zero in the resolutions
    // below.
    if (!(page_width > 0) || !(page_height > 0)) {
      throw std::runtime_error("Page " + std::to_string(index) + " has no area");
    }
    // Resolution in dots per inch at 72 points per inch: a page 600 points wide drawn 1200 pixels
    // wide would get 144 dpi.
    const double xres = 72.0 * kWidth / page_width;
    const double yres = 72.0 * kHeight / page_height;
    const poppler::image image =
        renderer.render_page(page.get(), xres, yres, 0, 0, kWidth, kHeight);
    // Any other size would make the row copy below read too few or the wrong bytes.
    if (!image.is_valid() || image.width() != kWidth || image.height() != kHeight) {
      throw std::runtime_error("Problem rendering page " + std::to_string(index));
    }
    if (bitmaps != nullptr) {
      std::string pixels;
      pixels.reserve(static_cast<size_t>(kWidth) * kHeight * 4);
      // Rows are copied one at a time because bytes_per_row may include padding; keeping only
      // kWidth x 4 bytes of each gives a tightly packed kWidth x kHeight x 4 bitmap.
      for (int y = 0; y < kHeight; ++y) {
        pixels.append(image.const_data() + static_cast<size_t>(y) * image.bytes_per_row(),
                      static_cast<size_t>(kWidth) * 4);
      }
      bitmaps->push_back(std::move(pixels));
    }
  }
  // Every failure throws, so reaching this line means all pages rendered and index equals
  // doc->pages().
  return index;
}

}  // namespace quillmark
