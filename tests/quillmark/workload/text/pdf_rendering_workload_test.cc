// Tests of the PDF Rendering workload: the factory rows over the archive's
// document, the work of a run (pages x 880,000 on every worker), renders from
// several threads at once against one thread's, a landscape page stretched over
// the whole portrait bitmap, and damaged documents that must fail the run with
// a clear error instead of crashing.
#include "quillmark/workload/text/pdf_rendering_workload.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/archive_file.h"
#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "quillmark/factory_table.h"
#include "quillmark/workload/test_assets.h"

// Under LeakSanitizer (the sanitizer build): fontconfig, which the PDF library
// asks for the standard faces, keeps a few hundred bytes of a font lookup for
// the life of the process. Nothing of ours is suppressed.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace quillmark {
namespace {

using testing_assets::register_bytes;

// The page count the archive's document must have; the work and bitmap counts below are built on
// it.
constexpr int kArchivePages = 5;

// A one-page document of the given media box size with an uncompressed content
// stream and a correct cross-reference table.
std::string one_page_pdf(int width, int height, const std::string& content) {
  // Objects are numbered from 1 in this order: the catalog points at the page tree (2), which
  // lists the page (3), whose contents are the stream (4). /Length must equal content.size()
  // exactly, or a reader has to recover the stream length.
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Count 1 /Kids [3 0 R] >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(width) + " " +
          std::to_string(height) + "] /Contents 4 0 R >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream"};
  std::string out = "%PDF-1.4\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    // The offset is taken before "N 0 obj" is appended, so each cross-reference entry points at
    // the start of its object.
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  // Kept for startxref, which must give the byte offset of the "xref" keyword.
  const size_t xref = out.size();
  // Five entries: the free object 0 plus the four objects, matching /Size 5 in the trailer.
  out += "xref\n0 5\n0000000000 65535 f \n";
  for (size_t offset : offsets) {
    char line[24];
    // Each entry is exactly 20 bytes (10-digit offset, space, 5-digit generation, space, 'n',
    // space, newline), and the 24-byte buffer holds that plus the terminator.
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    out += line;
  }
  return out + "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) +
         "\n%%EOF\n";
}

// The pixel at (x, y) of a bitmap as 0xRRGGBB.
uint32_t rgb(const std::string& bitmap, int x, int y) {
  // Rows are packed with no padding at 4 bytes a pixel, so (x, y) starts at byte (y * kWidth + x)
  // * 4. With the 800-pixel rows checked below, (2, 2) starts at byte 6408.
  const auto* p = reinterpret_cast<const unsigned char*>(bitmap.data()) +
                  (static_cast<size_t>(y) * PDFRenderingWorkload::kWidth + x) * 4;
  // Byte 0 is blue and byte 2 is red. The fourth byte is ignored, so white reads 0xffffff whatever
  // it holds.
  return (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
}

// Only std::runtime_error is caught, so any other exception still fails the test. A run that
// returns gives "(no error)", so the comparison shows a readable mismatch.
std::string expect_run_failure(Workload* workload) {
  try {
    workload->run();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(PDFRenderingWorkloadTest, FactoryRowsCopyTheArchiveDocument) {
  WorkloadOptions options;
  options.workers = 3;
  for (SectionType section : {kSectionSingleCore, kSectionMultiCore}) {
    ASSERT_TRUE(FactoryTable::instance().is_built(section, kWorkloadPDFRendering));
    std::unique_ptr<Workload> workload(
        FactoryTable::instance().factory(section, kWorkloadPDFRendering)(section, &options));
    EXPECT_EQ(workload->workload_id(), 211);
    EXPECT_EQ(workload->units(), kUnitPixelsSec);
    EXPECT_EQ(workload->workers(), section == kSectionSingleCore ? 1 : 3);
    const auto* pdf = dynamic_cast<PDFRenderingWorkload*>(workload.get());
    ASSERT_NE(pdf, nullptr);
    const FileAsset* asset = AssetManager::find_file(kPDFWorkloadAsset);
    // The workload holds its own copy of the whole asset, 32-byte aligned, as the next lines
    // check.
    ASSERT_EQ(pdf->document_size(), static_cast<int>(asset->size()));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(pdf->document()), 5), "%PDF-");
    EXPECT_EQ(reinterpret_cast<uintptr_t>(pdf->document()) % 32, 0u);
  }
}

TEST(PDFRenderingWorkloadTest, EveryWorkerRendersEveryPage) {
  WorkloadOptions options;
  options.iterations = 2;
  options.workers = 2;
  PDFRenderingWorkload multi(kSectionMultiCore, &options);
  multi.run();
  EXPECT_TRUE(multi.result().valid);
  // 2 x 5 x 880,000 = 8,800,000.
  EXPECT_EQ(multi.result().work, 2u * kArchivePages * 880000u);

  options.iterations = 1;
  PDFRenderingWorkload single(kSectionSingleCore, &options);
  single.run();
  EXPECT_EQ(single.result().work, kArchivePages * 880000u);
  // reset(0) clears the counted work, and holders() must be back to 0 once no workload is using
  // the library.
  single.reset(0);
  EXPECT_EQ(single.compute_work(), 0u);
  EXPECT_EQ(PDFLibraryUse::holders(), 0);
}

TEST(PDFRenderingWorkloadTest, ThreadsRenderTheSameBitmapsAsOneThread) {
  const FileAsset* asset = AssetManager::find_file(kPDFWorkloadAsset);
  const char* data = reinterpret_cast<const char*>(asset->data());
  const int size = static_cast<int>(asset->size());
  std::vector<std::string> expected;
  // render_document returns the page count and appends one bitmap per page.
  ASSERT_EQ(PDFRenderingWorkload::render_document(data, size, &expected), kArchivePages);
  ASSERT_EQ(expected.size(), static_cast<size_t>(kArchivePages));
  for (int page = 0; page < kArchivePages; ++page) {
    const std::string& bitmap = expected[page];
    ASSERT_EQ(bitmap.size(), 800u * 1100u * 4u);
    // Every page has drawing on its white paper.
    size_t inked = 0;
    // Every fourth pixel in both directions is sampled, 200 x 275 = 55,000 samples, and more than
    // 500 of them must be non-white.
    for (int y = 0; y < 1100; y += 4) {
      for (int x = 0; x < 800; x += 4) inked += rgb(bitmap, x, y) != 0xffffff;
    }
    EXPECT_GT(inked, 500u) << "page " << page;
    // The corner pixel lies in the page margin and must stay white.
    EXPECT_EQ(rgb(bitmap, 2, 2), 0xffffffu) << "page " << page;
  }

  constexpr int kThreads = 3;
  std::vector<std::vector<std::string>> rendered(kThreads);
  std::vector<std::string> errors(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // Each thread writes only its own slot of rendered and errors, so no lock is needed.
    // Exceptions are caught inside the thread because one escaping a std::thread calls
    // std::terminate.
    threads.emplace_back([&, t] {
      try {
        PDFRenderingWorkload::render_document(data, size, &rendered[t]);
      } catch (const std::exception& e) {
        errors[t] = e.what();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(errors[t], "") << t;
    ASSERT_EQ(rendered[t].size(), expected.size()) << t;
    for (size_t page = 0; page < expected.size(); ++page) {
      // EXPECT_TRUE on == is used so that a mismatch does not print two 3,520,000-byte strings.
      EXPECT_TRUE(rendered[t][page] == expected[page]) << "thread " << t << " page " << page;
    }
  }
  // After every thread has joined, no library use may remain open.
  EXPECT_EQ(PDFLibraryUse::holders(), 0);
}

// The 400 x 200 page maps to 800 x 1100, so x scales by 2 and y by 5.5. The black half ends at x =
// 400, and the probes at 396 and 404 straddle that edge. The rows near the top, middle and bottom
// show the page fills the whole height with no bands.
TEST(PDFRenderingWorkloadTest, LandscapePageIsStretchedOverTheBitmap) {
  // The left half of a 400 x 200 page is black.
  const std::string pdf = one_page_pdf(400, 200, "0 0 0 rg 0 0 200 200 re f");
  std::vector<std::string> bitmaps;
  ASSERT_EQ(
      PDFRenderingWorkload::render_document(pdf.data(), static_cast<int>(pdf.size()), &bitmaps), 1);
  const std::string& bitmap = bitmaps.at(0);
  for (int y : {3, 550, 1096}) {
    EXPECT_EQ(rgb(bitmap, 3, y), 0u) << y;
    EXPECT_EQ(rgb(bitmap, 396, y), 0u) << y;
    EXPECT_EQ(rgb(bitmap, 404, y), 0xffffffu) << y;
    EXPECT_EQ(rgb(bitmap, 796, y), 0xffffffu) << y;
  }
}

TEST(PDFRenderingWorkloadTest, DamagedDocumentsFailCleanly) {
  // A valid 300 x 300 page with a red square; it is cut short below to make truncated documents.
  const std::string good = one_page_pdf(300, 300, "1 0 0 rg 10 10 100 100 re f");
  const struct {
    const char* name;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"empty", "", "The PDF document does not open"},
      {"not-a-pdf", "GIF89a this is not a document at all", "The PDF document does not open"},
      {"header-only", "%PDF-1.4\n", "The PDF document does not open"},
      {"no-pages",
       "%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n",
       "The PDF document has no pages"},
  };
  WorkloadOptions options;
  options.iterations = 1;
  for (const auto& c : cases) {
    const std::string name = std::string("test/pdf/") + c.name + ".pdf";
    // Each case gets its own name, because the workload loads its document by name from the
    // registered bytes.
    register_bytes(name, c.bytes);
    PDFRenderingWorkload workload(kSectionSingleCore, &options, name);
    // stderr is captured and thrown away, so messages from the failing document do not clutter the
    // test output.
    testing::internal::CaptureStderr();
    const std::string error = expect_run_failure(&workload);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(error, c.error) << c.name;
    EXPECT_FALSE(workload.result().valid) << c.name;
  }
  // Cut documents are repaired or refused, never a crash.
  for (size_t cut : {good.size() / 3, good.size() / 2, good.size() - 30}) {
    std::string damaged = good.substr(0, cut);
    std::vector<std::string> bitmaps;
    testing::internal::CaptureStderr();
    try {
      const int pages = PDFRenderingWorkload::render_document(
          damaged.data(), static_cast<int>(damaged.size()), &bitmaps);
      EXPECT_LE(pages, 1) << cut;
    } catch (const std::runtime_error& e) {
      EXPECT_FALSE(std::string(e.what()).empty()) << cut;
    }
    testing::internal::GetCapturedStderr();
  }
  EXPECT_EQ(PDFLibraryUse::holders(), 0);

  testing::internal::CaptureStderr();
  // An unknown asset name makes the constructor throw, before any run.
  EXPECT_THROW(PDFRenderingWorkload(kSectionSingleCore, &options, "test/pdf/absent.pdf"),
               std::runtime_error);
  testing::internal::GetCapturedStderr();
}

}  // namespace
}  // namespace quillmark
