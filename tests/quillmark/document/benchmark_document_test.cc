// The CPU and compute benchmark documents: document scores and validity, graph
// widths relative to the best workload, chart columns and archive files, the
// element tables as read back by Document::create, and the whole building order
// (results to nodes, scores, widths, digest) keeping a document genuine through
// rendering-time recalculation and a metric refresh.
#include "quillmark/document/benchmark_document.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "quillmark/baseline.h"
#include "quillmark/document/scoring_helpers.h"
#include "quillmark/metadata.h"
#include "quillmark/workload/workload.h"

namespace quillmark {
namespace {

using scoring::section;
using scoring::workload;

TEST(BenchmarkDocumentTest, NewDocuments) {
  // adopt_ref takes over the raw pointer from new, so the document is released when the RefPtr
  // goes out of scope; the same pattern is used throughout these tests.
  RefPtr<CPUBenchmarkDocument> cpu = adopt_ref<CPUBenchmarkDocument>(new CPUBenchmarkDocument());
  EXPECT_EQ(kDocumentTypeCPUBenchmark, cpu->document_type());
  EXPECT_EQ(0, cpu->score());
  EXPECT_EQ(0, cpu->multicore_score());
  EXPECT_EQ(0, cpu->valid());
  EXPECT_EQ(0.0, cpu->multicore_rate());
  // A fresh CPU document has zero scores, is not yet valid, and has no processor status until one
  // is set.
  EXPECT_EQ(nullptr, cpu->processor_status());
  RefPtr<ComputeBenchmarkDocument> compute =
      adopt_ref<ComputeBenchmarkDocument>(new ComputeBenchmarkDocument());
  EXPECT_EQ(kDocumentTypeComputeBenchmark, compute->document_type());
  // Compute documents start with -1 for the API, platform and device, which is the same value that
  // gives no chart key and no comparison file in the tests below.
  EXPECT_EQ(-1, compute->compute_api());
  EXPECT_EQ(-1, compute->compute_platform_id());
  EXPECT_EQ(-1, compute->compute_device_id());
  // Both document types share one 40-character checksum salt, so their signatures are built from
  // the same salt text.
  EXPECT_EQ(cpu->checksum_salt(), compute->checksum_salt());
  EXPECT_EQ(40u, cpu->checksum_salt().size());
}

TEST(BenchmarkDocumentTest, CPUScoresComeFromTheirSections) {
  RefPtr<CPUBenchmarkDocument> doc = adopt_ref<CPUBenchmarkDocument>(new CPUBenchmarkDocument());
  // The section helper returns a raw SectionNode pointer that add_section takes over; the
  // single-core section feeds score and the multi-core section feeds multicore_score.
  doc->add_section(section(kSectionSingleCore, {{kWorkloadAES, 1000}, {kWorkloadLZMA, 1000}}));
  doc->add_section(section(kSectionMultiCore, {{kWorkloadAES, 8000}, {kWorkloadLZMA, 8000}}));
  doc->calculate_scores();
  EXPECT_EQ(1, doc->valid());
  EXPECT_EQ(500, doc->score());  // 0.05 * 1000 + 0.45 * 1000
  // The multi-core score uses the same weighting as single core: 0.05 * 8000 + 0.45 * 8000 = 4000.
  EXPECT_EQ(4000, doc->multicore_score());
  EXPECT_EQ(500, doc->find_section_score(kSectionSingleCore));
  // Looking up a section the document does not contain gives 0 rather than failing.
  EXPECT_EQ(0, doc->find_section_score(kSectionOpenCL));
}

TEST(BenchmarkDocumentTest, AnInvalidMultiCoreSectionZeroesBothScores) {
  RefPtr<CPUBenchmarkDocument> doc = adopt_ref<CPUBenchmarkDocument>(new CPUBenchmarkDocument());
  doc->add_section(section(kSectionSingleCore, {{kWorkloadAES, 1000}}));
  SectionNode* multi = section(kSectionMultiCore, {{kWorkloadAES, 8000}});
  // Adding a second LZMA workload marked invalid makes the whole multi-core section invalid.
  multi->add_workload(workload(kWorkloadLZMA, 8000, /*valid=*/0));
  doc->add_section(multi);
  doc->calculate_scores();
  EXPECT_EQ(1, doc->section(0)->valid());
  // The single-core section keeps its own result: AES alone at 1000 gives 0.05 * 1000 = 50.
  EXPECT_EQ(50, doc->section(0)->score());
  // An invalid section makes the document invalid, and both document scores are cleared, including
  // the single-core score from the section that was still valid.
  EXPECT_EQ(0, doc->valid());
  EXPECT_EQ(0, doc->score());
  EXPECT_EQ(0, doc->multicore_score());
}

TEST(BenchmarkDocumentTest, CPUDocumentWithoutSections) {
  RefPtr<CPUBenchmarkDocument> doc = adopt_ref<CPUBenchmarkDocument>(new CPUBenchmarkDocument());
  // The preset 77 does not survive calculate_scores: with no sections the score is reset to 0,
  // while the document still counts as valid.
  doc->set_score(77);
  doc->calculate_scores();
  EXPECT_EQ(1, doc->valid());
  EXPECT_EQ(0, doc->score());
  EXPECT_EQ(0, doc->multicore_score());
  // With no workloads the maximum is 1, not 0, so later width divisions always have a nonzero
  // divisor.
  EXPECT_EQ(1, doc->find_maximum_score());
}

TEST(BenchmarkDocumentTest, ComputeScoreIsTheFirstSections) {
  RefPtr<ComputeBenchmarkDocument> doc =
      adopt_ref<ComputeBenchmarkDocument>(new ComputeBenchmarkDocument());
  // calculate_scores leaves the multicore score of a compute document as it was; all three cases
  // below keep 31.
  doc->set_multicore_score(31);
  SectionNode* s = section(kSectionOpenCL, {});
  // The section score is set directly; the document score is copied from this first section rather
  // than worked out from the workloads.
  s->set_score(12345);
  doc->add_section(s);
  doc->calculate_scores();
  EXPECT_EQ(1, doc->valid());
  EXPECT_EQ(12345, doc->score());
  EXPECT_EQ(31, doc->multicore_score());

  RefPtr<ComputeBenchmarkDocument> invalid =
      adopt_ref<ComputeBenchmarkDocument>(new ComputeBenchmarkDocument());
  SectionNode* bad = section(kSectionOpenCL, {{501, 400}});
  // One invalid workload in the first section leaves the document invalid with score 0, while the
  // preset multicore score is kept.
  bad->add_workload(workload(502, 900, 0));
  invalid->add_section(bad);
  invalid->set_multicore_score(31);
  invalid->calculate_scores();
  EXPECT_EQ(0, invalid->valid());
  EXPECT_EQ(0, invalid->score());
  EXPECT_EQ(31, invalid->multicore_score());

  RefPtr<ComputeBenchmarkDocument> empty =
      adopt_ref<ComputeBenchmarkDocument>(new ComputeBenchmarkDocument());
  // As for CPU documents, having no sections resets the score to 0 and leaves the document valid.
  empty->set_score(5);
  empty->calculate_scores();
  EXPECT_EQ(1, empty->valid());
  EXPECT_EQ(0, empty->score());
}

TEST(BenchmarkDocumentTest, GraphWidthsAreRelativeToTheBestWorkload) {
  RefPtr<ComputeBenchmarkDocument> doc =
      adopt_ref<ComputeBenchmarkDocument>(new ComputeBenchmarkDocument());
  SectionNode* s = section(kSectionOpenCL, {{501, 500}, {502, 1000}});
  s->set_score(800);
  doc->add_section(s);
  // The maximum is the highest workload score; the section score of 800 does not count toward it.
  EXPECT_EQ(1000, doc->find_maximum_score());
  doc->recalculate_graphs();
  // Widths are score * 100 / maximum: 500 * 100 / 1000 = 50 for the first workload, 1000 gives
  // 100, and the section's 800 gives 80.
  EXPECT_EQ(50, s->workload(0)->graph_width());
  EXPECT_EQ(100, s->workload(1)->graph_width());
  EXPECT_EQ(80, s->graph_width());
  const std::string text = doc->checksum_data();
  doc->recalculate_graphs();
  // Recalculating again does not change the checksum data, so widths can be recomputed at any time
  // without breaking a signature.
  EXPECT_EQ(text, doc->checksum_data());
  // No upper limit: a section above the best workload goes past 100.
  s->set_score(2000);
  doc->recalculate_graphs();
  EXPECT_EQ(200, s->graph_width());
}

TEST(BenchmarkDocumentTest, GraphWidthsWhenEveryWorkloadScoredZero) {
  RefPtr<CPUBenchmarkDocument> doc = adopt_ref<CPUBenchmarkDocument>(new CPUBenchmarkDocument());
  SectionNode* s = section(kSectionSingleCore, {{kWorkloadAES, 0}, {kWorkloadLZMA, 0}});
  s->set_score(7);
  doc->add_section(s);
  // When every workload scored 0 the maximum falls back to 1.
  EXPECT_EQ(1, doc->find_maximum_score());
  doc->recalculate_graphs();
  EXPECT_EQ(0, s->workload(0)->graph_width());
  // Widths are still score * 100 / 1: the zero workloads get 0, and the section score of 7 gives
  // 700.
  EXPECT_EQ(700, s->graph_width());
}

TEST(BenchmarkDocumentTest, GraphWidthsOfHugeScoresDoNotOverflow) {
  RefPtr<CPUBenchmarkDocument> doc = adopt_ref<CPUBenchmarkDocument>(new CPUBenchmarkDocument());
  SectionNode* s = section(kSectionSingleCore, {{kWorkloadAES, 2000000000}});
  s->set_score(2000000000);
  doc->add_section(s);
  doc->recalculate_graphs();
  // 2000000000 * 100 exceeds a 32-bit int, yet both widths come out as exactly 100, so the product
  // is formed in a wider type.
  EXPECT_EQ(100, s->graph_width());
  EXPECT_EQ(100, s->workload(0)->graph_width());
}

TEST(BenchmarkDocumentTest, ChartScoreKeys) {
  RefPtr<CPUBenchmarkDocument> cpu = adopt_ref<CPUBenchmarkDocument>(new CPUBenchmarkDocument());
  // For CPU documents, chart type 1 maps to the single-core key and type 2 to the multi-core key;
  // types 0 and 3 have no key.
  const int cpu_keys[] = {0, kScoreSingleCore, kScoreMultiCore, 0};
  for (int chart = 0; chart < 4; ++chart) {
    EXPECT_EQ(cpu_keys[chart], cpu->chart_score_key(static_cast<HTMLChartType>(chart))) << chart;
  }
  RefPtr<ComputeBenchmarkDocument> compute =
      adopt_ref<ComputeBenchmarkDocument>(new ComputeBenchmarkDocument());
  const std::pair<int, int> api_keys[] = {
      {1, kScoreCUDA}, {2, kScoreMetal}, {3, kScoreOpenCL}, {4, 0}, {5, kScoreRenderScript},
      {6, 0},          {-1, 0}};
  for (const auto& k : api_keys) {
    compute->set_compute_api(k.first);
    // The compute chart key depends only on the API: 1, 2, 3 and 5 map to CUDA, Metal, OpenCL and
    // RenderScript, and 4, 6 and -1 map to 0.
    EXPECT_EQ(k.second, compute->chart_score_key(kHTMLChartCompute)) << k.first;
    for (int chart = 1; chart < 4; ++chart) {
      // For every API, compute documents give no key for chart types 1 to 3.
      EXPECT_EQ(0, compute->chart_score_key(static_cast<HTMLChartType>(chart)));
    }
  }
}

TEST(BenchmarkDocumentTest, ComparisonFiles) {
  RefPtr<CPUBenchmarkDocument> cpu = adopt_ref<CPUBenchmarkDocument>(new CPUBenchmarkDocument());
  // The CPU document always has one comparison file, whatever its settings.
  EXPECT_EQ(AssetManager::find_file("compare/processor.json"), cpu->chart_json_file());
  RefPtr<ComputeBenchmarkDocument> compute =
      adopt_ref<ComputeBenchmarkDocument>(new ComputeBenchmarkDocument());
  const std::pair<int, const char*> files[] = {{1, "compare/cuda.json"},
                                               {2, "compare/metal.json"},
                                               {3, "compare/opencl.json"},
                                               {5, "compare/renderscript.json"}};
  for (const auto& f : files) {
    compute->set_compute_api(f.first);
    EXPECT_EQ(AssetManager::find_file(f.second), compute->chart_json_file()) << f.second;
  }
  // APIs without a chart key also have no comparison file, and the accessor returns null.
  for (int api : {4, 6, -1}) {
    compute->set_compute_api(api);
    EXPECT_EQ(nullptr, compute->chart_json_file()) << api;
  }
}

TEST(BenchmarkDocumentTest, TemplatesComeFromTheArchive) {
  RefPtr<CPUBenchmarkDocument> cpu = adopt_ref<CPUBenchmarkDocument>(new CPUBenchmarkDocument());
  RefPtr<ComputeBenchmarkDocument> compute =
      adopt_ref<ComputeBenchmarkDocument>(new ComputeBenchmarkDocument());
  const std::pair<std::function<FileAsset*()>, const char*> templates[] = {
      {[&] { return cpu->html_template_file(); }, "html/cpu-benchmark.html.mustache"},
      {[&] { return cpu->email_template_file(); }, "html/cpu-benchmark-email.html.mustache"},
      {[&] { return compute->html_template_file(); }, "html/compute-benchmark.html.mustache"},
      {[&] { return compute->email_template_file(); },
       "html/compute-benchmark-email.html.mustache"},
  };
  for (const auto& t : templates) {
    // The templates may be absent from the archive used by the tests; in that case the accessor
    // throws std::runtime_error instead of returning null.
    if (AssetManager::file_exists(t.second)) {
      EXPECT_EQ(AssetManager::find_file(t.second), t.first()) << t.second;
    } else {
      EXPECT_THROW(t.first(), std::runtime_error) << t.second;
    }
  }
}

// A scored compute document as the backend finishes it.
ComputeBenchmarkDocument* finished_compute_document() {
  // The steps run in the order needed for a genuine document: fill in fields and sections, score,
  // compute widths, and sign last, because the signature covers both the scores and the widths.
  ComputeBenchmarkDocument* doc = new ComputeBenchmarkDocument();
  doc->set_compute_api(3);
  doc->set_compute_platform_id(0);
  doc->set_compute_device_id(0);
  doc->set_compute_platform_name("Portable Computing Language");
  doc->set_compute_device_name("cpu-x86-64");
  doc->add_section(section(kSectionOpenCL, {{501, 400}, {502, 900}}));
  doc->calculate_scores();
  doc->recalculate_graphs();
  doc->generate_checksum();
  return doc;
}

TEST(BenchmarkDocumentTest, ReadBackThroughCreate) {
  RefPtr<ComputeBenchmarkDocument> doc =
      adopt_ref<ComputeBenchmarkDocument>(finished_compute_document());
  doc->set_multicore_rate(1.5);
  ProcessorStatusNode* status = new ProcessorStatusNode();
  status->set_online(8);
  doc->set_processor_status(status);
  // The processor status was added after the first signature and it is signed, so the document
  // must be signed again or it would read back as not genuine.
  doc->generate_checksum();
  const std::string json = doc->json();
  RefPtr<Document> copy = adopt_ref<Document>(Document::create(json));
  ASSERT_NE(nullptr, copy);
  auto* compute = dynamic_cast<ComputeBenchmarkDocument*>(copy.get());
  ASSERT_NE(nullptr, compute);
  EXPECT_TRUE(compute->genuine());
  // Reading the text back and writing it out again gives identical text.
  EXPECT_EQ(json, compute->json());
  // The score of 600 read back is the score of the OpenCL section, since a compute document takes
  // its score from its first section.
  EXPECT_EQ(600, compute->score());
  EXPECT_EQ(3, compute->compute_api());
  EXPECT_EQ("cpu-x86-64", compute->compute_device_name());
  ASSERT_NE(nullptr, compute->processor_status());
  EXPECT_EQ(8, compute->processor_status()->online());
  ASSERT_EQ(1u, compute->section_count());
  EXPECT_EQ(2u, compute->section(0)->workload_count());
  // The table order: the base rows, then the benchmark rows, then the compute ones.
  const auto& rows = compute->elements();
  // There are 16 + 6 + 5 = 27 rows: index 15 is the last base row, 16 to 21 are the benchmark rows
  // ending with sections, and 26 is the last compute row.
  ASSERT_EQ(16u + 6u + 5u, rows.size());
  EXPECT_EQ("metrics", rows[15].name);
  EXPECT_EQ("multicore_rate", rows[16].name);
  EXPECT_EQ("sections", rows[21].name);
  EXPECT_EQ("compute_device_name", rows[26].name);
  // Only the processor status may be missing; the multicore rate is not signed.
  json_t* root = json_loads(json.c_str(), 0, nullptr);
  // Removing the processor status still lets the document parse, but it no longer matches its
  // signature.
  json_object_del(root, "processor_status");
  char* without_status = json_dumps(root, JSON_INDENT(2) | JSON_PRESERVE_ORDER);
  RefPtr<Document> unsigned_status = adopt_ref<Document>(Document::create(without_status));
  ASSERT_NE(nullptr, unsigned_status);
  EXPECT_FALSE(unsigned_status->genuine());
  free(without_status);
  json_decref(root);
  // The multicore rate is a double: outside the signed text.
  root = json_loads(json.c_str(), 0, nullptr);
  // Changing the multicore rate leaves the document genuine, and the new value is the one read
  // back.
  json_object_set_new(root, "multicore_rate", json_real(99.0));
  char* other_rate = json_dumps(root, JSON_INDENT(2) | JSON_PRESERVE_ORDER);
  json_decref(root);
  RefPtr<Document> rate_changed = adopt_ref<Document>(Document::create(other_rate));
  free(other_rate);
  ASSERT_NE(nullptr, rate_changed);
  EXPECT_TRUE(rate_changed->genuine());
  EXPECT_EQ(99.0, rate_changed->multicore_rate());
  // Each of these keys is required: without any one of them Document::create returns null instead
  // of a document.
  for (const char* key :
       {"score", "multicore_score", "valid", "sections", "compute_api", "compute_device_name"}) {
    json_t* damaged = json_loads(json.c_str(), 0, nullptr);
    json_object_del(damaged, key);
    // Flags of 0 write compact text, which shows that create does not depend on the indented
    // layout.
    char* text = json_dumps(damaged, 0);
    RefPtr<Document> reader = adopt_ref<Document>(Document::create(text));
    EXPECT_EQ(nullptr, reader) << key;
    free(text);
    json_decref(damaged);
  }
}

TEST(BenchmarkDocumentTest, CPUDocumentFromWorkloadResults) {
  RefPtr<CPUBenchmarkDocument> doc = adopt_ref<CPUBenchmarkDocument>(new CPUBenchmarkDocument());
  for (int section_id : {kSectionSingleCore, kSectionMultiCore}) {
    SectionNode* s = new SectionNode();
    s->set_id(section_id);
    s->set_name(Metadata::section_name(static_cast<SectionType>(section_id)));
    for (int id : {kWorkloadAES, kWorkloadLZMA, kWorkloadSGEMM, kWorkloadMemoryCopy}) {
      WorkloadResult result;
      result.workload_id = id;
      result.units = kUnitBytesSecond;
      result.workers = section_id == kSectionSingleCore ? 1 : 8;
      // Multi-core results run with 8 workers at six times the baseline rate, while single-core
      // results run with 1 worker at the baseline rate.
      result.rate = baseline_rate(id) * (section_id == kSectionSingleCore ? 1.0 : 6.0);
      result.valid = true;
      result.work = 1000;
      s->add_workload(WorkloadNode::from_result(result, 0.01));
    }
    doc->add_section(s);
  }
  doc->calculate_scores();
  doc->recalculate_graphs();
  doc->generate_checksum();
  EXPECT_EQ(1, doc->valid());
  EXPECT_EQ(doc->section(0)->score(), doc->score());
  EXPECT_EQ(doc->section(1)->score(), doc->multicore_score());
  for (size_t i = 0; i < doc->section_count(); ++i) {
    for (size_t j = 0; j < doc->section(i)->workload_count(); ++j) {
      WorkloadNode* w = doc->section(i)->workload(j);
      // from_result stores the score that workload_score gives for the workload's id and rate.
      EXPECT_EQ(workload_score(w->id(), w->workload_rate()), w->score());
      // The width uses integer division against the document-wide maximum, which is taken across
      // both sections.
      EXPECT_EQ(w->score() * 100 / doc->find_maximum_score(), w->graph_width());
    }
  }
  RefPtr<Document> copy = adopt_ref<Document>(Document::create(doc->json()));
  ASSERT_NE(nullptr, copy);
  EXPECT_TRUE(copy->genuine());
  EXPECT_EQ(doc->score(), copy->score());
  // Pages recalculate the widths before rendering: still genuine afterwards.
  static_cast<BenchmarkDocument*>(copy.get())->recalculate_graphs();
  copy->begin_update();
  EXPECT_TRUE(copy->genuine());
  copy->end_update();
  // Rescoring on the reading side is not done; a tampered score is caught.
  static_cast<BenchmarkDocument*>(copy.get())->set_score(999999);
  copy->begin_update();
  EXPECT_FALSE(copy->genuine());
  copy->end_update();
  copy->begin_update();
  // A second update does not restore genuineness, because the tampered score stays in the
  // document.
  EXPECT_FALSE(copy->genuine());
}

}  // namespace
}  // namespace quillmark
