// Results for the result window tests: genuine CPU and compute results built
// as the backend leaves them, a result with an upload record, and helpers that
// wait for web pages and record what would have been opened.
#ifndef TESTS_INTERFACE_DESKTOP_RESULTS_RESULTS_DOCUMENTS_H_
#define TESTS_INTERFACE_DESKTOP_RESULTS_RESULTS_DOCUMENTS_H_

#include <QList>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <memory>
#include <string>

#include "base/refcount.h"
#include "interface/desktop/results/benchmark_document.h"
#include "interface/desktop/results/html_content_view_controller.h"
#include "quillmark/document/benchmark_document.h"
#include "quillmark/document/page_documents.h"

namespace results_testing {

// A finished CPU result, signed: genuine.
inline RefPtr<quillmark::Document> genuineCPUDocument() {
  RefPtr<quillmark::Document> document =
      adopt_ref<quillmark::Document>(quillmark::test_support::make_realistic_cpu_document());
  document->generate_checksum();
  return document;
}

// A finished compute result with one section, signed.
inline RefPtr<quillmark::Document> genuineComputeDocument() {
  using namespace quillmark::test_support;
  auto* document = new quillmark::ComputeBenchmarkDocument();
  add_machine(document);
  document->add_section(make_section(1, "OpenCL",
                                     {{"Sobel", 501, 2200, "1.20 Gpixels/sec", 1},
                                      {"Histogram Equalization", 502, 1800, "640 Mpixels/sec", 1}},
                                     1));
  document->calculate_scores();
  document->recalculate_graphs();
  document->generate_checksum();
  return adopt_ref<quillmark::Document>(document);
}

// Attaches an upload record as the upload does (the result stays genuine).
inline void attachBrowserRecord(quillmark::Document* document, const std::string& url,
                                const std::string& claimUrl) {
  document->begin_update();
  auto* node = new quillmark::BrowserNode();
  node->set_url(url);
  node->set_claim_url(claimUrl);
  document->set_browser(node);
  document->end_update();
}

// Records every address handed to it.
struct OpenerRecorder {
  std::shared_ptr<QList<QUrl>> opened = std::make_shared<QList<QUrl>>();
  QMURLOpener opener() const {
    std::shared_ptr<QList<QUrl>> list = opened;
    return [list](const QUrl& url) {
      list->append(url);
      return true;
    };
  }
};

// Runs the event loop until done() holds; false after timeoutMs.
template <typename Predicate>
bool waitUntil(Predicate done, int timeoutMs = 15000) {
  for (int waited = 0; !done(); waited += 20) {
    if (waited >= timeoutMs) return false;
    QTest::qWait(20);
  }
  return true;
}

// Waits until the view has loaded count pages; false after the time limit.
inline bool waitForLoad(QSignalSpy& spy, int count = 1) {
  return waitUntil([&spy, count] { return spy.count() >= count; });
}

}  // namespace results_testing

#endif  // TESTS_INTERFACE_DESKTOP_RESULTS_RESULTS_DOCUMENTS_H_
