// The section and workload catalogue, the metadata tables and the factory tables:
// fixed membership, lookups of ids without rows, and the rule that only built
// workloads are offered — checked with the program's tables and with a table of
// fake rows run end to end.
#include "quillmark/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/string_table.h"
#include "quillmark/catalogue_internal.h"
#include "quillmark/factory_table.h"
#include "quillmark/metadata.h"
#include "quillmark/workload/cpu_workload.h"

namespace quillmark {
namespace {

// Asks the string table for a key with empty strings for the other four arguments, so the Metadata
// tests below compare against that table's text rather than a literal.
std::string text(const std::string& key) {
  return StringTable::instance()->get_string(key, "", "", "", "");
}

// The id lists are std::set, so copying into a vector yields ascending order; this pins the exact
// 25 CPU ids in that order: 101, twelve in the 200s (no 203), nine in the 300s and three in the
// 400s.
TEST(CatalogueTest, WorkloadListsIterateInIdOrder) {
  const std::set<int> ids = cpu_workload_ids();
  const std::vector<int> cpu(ids.begin(), ids.end());
  EXPECT_EQ(cpu, (std::vector<int>{101, 201, 202, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213,
                                   301, 302, 303, 304, 305, 306, 307, 308, 309, 401, 402, 403}));
  // 210, 302, 307 and 309 appear in both lists, while 203 and 310 to 312 are GPU-only.
  EXPECT_EQ(gpu_workload_ids(), (std::set<int>{203, 210, 302, 307, 309, 310, 311, 312}));
}

// Both CPU sections share one id list and sections 4 to 9 share the GPU list; any other value,
// including 3 and negatives, throws rather than returning an empty set.
TEST(CatalogueTest, SectionWorkloadIdsByKind) {
  EXPECT_EQ(section_workload_ids(kSectionSingleCore), cpu_workload_ids());
  EXPECT_EQ(section_workload_ids(kSectionMultiCore), cpu_workload_ids());
  for (int section = 4; section <= 9; ++section) {
    EXPECT_EQ(section_workload_ids(static_cast<SectionType>(section)), gpu_workload_ids())
        << section;
  }
  for (int section : {0, 3, 10, -1}) {
    EXPECT_THROW(section_workload_ids(static_cast<SectionType>(section)), std::exception)
        << section;
  }
}

TEST(CatalogueTest, SubsectionsComeFromFixedSetsNotDigits) {
  struct Case {
    int id;
    SubsectionType expected;
  };
  // Membership is by fixed sets, not by the leading digit: 102 and 215 are none though they start
  // with 1 and 2, while 203 and 214 are integer though 203 is GPU-only and 214 is in neither list.
  const Case cases[] = {
      {101, kSubsectionCrypto},        {102, kSubsectionNone},
      {201, kSubsectionInteger},       {203, kSubsectionInteger},
      {214, kSubsectionInteger},       {215, kSubsectionNone},
      {301, kSubsectionFloatingPoint}, {312, kSubsectionFloatingPoint},
      {313, kSubsectionNone},          {401, kSubsectionMemory},
      {403, kSubsectionMemory},        {404, kSubsectionNone},
      {12304, kSubsectionNone},        {0, kSubsectionNone},
      {-101, kSubsectionNone},
  };
  for (const Case& c : cases) EXPECT_EQ(workload_subsection(c.id), c.expected) << c.id;
  // 214 passes the integer check and 400, just below the first memory id 401, fails the memory
  // check.
  EXPECT_TRUE(is_integer_workload(214));
  EXPECT_FALSE(is_memory_workload(400));
}

TEST(CatalogueTest, SectionKinds) {
  // Covers -1 to 10 so both ends and the gap at 3 are checked: only 1 and 2 are CPU sections, only
  // 4 to 9 compute sections, and 3 is neither.
  for (int section = -1; section <= 10; ++section) {
    EXPECT_EQ(is_cpu_section(section), section == 1 || section == 2) << section;
    EXPECT_EQ(is_compute_section(section), section >= 4 && section <= 9) << section;
  }
}

TEST(CatalogueTest, ProbedSectionsAlwaysHoldTheCPUAndNeverTheDeadOnes) {
  const std::set<int> probed = detail::probed_section_ids();
  EXPECT_EQ(probed.count(1), 1u);
  EXPECT_EQ(probed.count(2), 1u);
  // Sections 3, 6, 8 and 9 must never come back from a probe.
  for (int never : {3, 6, 8, 9}) EXPECT_EQ(probed.count(never), 0u) << never;
}

TEST(CatalogueTest, SectionsOfferedOnlyWithARunnableWorkload) {
  const std::set<int> offered = section_ids();
  const std::set<int> probed = detail::probed_section_ids();
  // Each offered section must have been probed, have at least one runnable workload and count as
  // valid and available.
  for (int section : offered) {
    EXPECT_EQ(probed.count(section), 1u) << section;
    EXPECT_FALSE(runnable_workload_ids(section).empty()) << section;
    EXPECT_TRUE(is_section_valid(section));
    EXPECT_TRUE(is_section_available(section));
  }
  // A probed section without runnable workloads must be left out and reported invalid.
  for (int section : probed) {
    if (offered.count(section) == 0) {
      EXPECT_TRUE(runnable_workload_ids(section).empty()) << section;
      EXPECT_FALSE(is_section_valid(section));
    }
  }
  // What a run executes is always something the program can build.
  for (int section : offered) {
    for (int id : runnable_workload_ids(section)) {
      EXPECT_TRUE(is_workload_valid(section, id)) << section << "/" << id;
    }
  }
}

// Returns no workload; the table test below uses its address only as a factory pointer and never
// calls it.
std::unique_ptr<Workload> no_workload(SectionType, const WorkloadOptions*) { return nullptr; }

TEST(CatalogueTest, RunnableSectionsFollowTheBuiltRows) {
  // A table in which only Sobel on OpenCL and Lua on the CPU are built.
  const FactoryTable table(
      {{kWorkloadLua, &no_workload, true},
       {kWorkloadAES, &no_workload, false},
       {kWorkloadGrayscale, &no_workload, true}},  // built, but no CPU section lists it
      {{kSectionOpenCL, kWorkloadSobel, &no_workload, true},
       {kSectionCUDA, kWorkloadSobel, &no_workload, false},
       {kSectionOpenCL, kWorkloadCLFFT, &no_workload, true}});
  // Sections 1 and 2 read the same CPU rows: AES is dropped as unbuilt and Grayscale, though
  // built, does not show up.
  EXPECT_EQ(detail::runnable_workload_ids(1, table), (std::set<int>{kWorkloadLua}));
  EXPECT_EQ(detail::runnable_workload_ids(2, table), (std::set<int>{kWorkloadLua}));
  // Section 4 yields only Sobel (the OpenCL CLFFT row is built but absent from the result),
  // section 5 gets nothing because its Sobel row is unbuilt, and section 3 has no rows.
  EXPECT_EQ(detail::runnable_workload_ids(4, table), (std::set<int>{kWorkloadSobel}));
  EXPECT_TRUE(detail::runnable_workload_ids(5, table).empty());
  EXPECT_TRUE(detail::runnable_workload_ids(3, table).empty());
  // The result is the probed set cut down to sections with a runnable workload: from {1, 2, 4, 5,
  // 7}, 5 and 7 fall out, leaving {1, 2, 4}.
  EXPECT_EQ(detail::runnable_sections({1, 2, 4, 5, 7}, table), (std::set<int>{1, 2, 4}));
  // A probe that left OpenCL out keeps it out whatever is built.
  EXPECT_EQ(detail::runnable_sections({1, 2}, table), (std::set<int>{1, 2}));
  // With an empty table even the CPU sections are dropped.
  EXPECT_TRUE(detail::runnable_sections({1, 2}, FactoryTable({}, {})).empty());
}

TEST(MetadataTest, WorkloadNamesAndPrefixes) {
  EXPECT_EQ(Metadata::workload_name(kWorkloadSpeechRecognition), "Speech Recognition");
  EXPECT_EQ(Metadata::workload_name(kWorkloadLensBlur), "Depth of Field");
  // CLFFT has neither a name nor a prefix.
  EXPECT_EQ(Metadata::workload_name(kWorkloadCLFFT), "");
  EXPECT_EQ(Metadata::workload_si_prefix(kWorkloadAES), kPrefixGiga);
  EXPECT_EQ(Metadata::workload_si_prefix(kWorkloadSQLite), kPrefixKilo);
  EXPECT_EQ(Metadata::workload_si_prefix(kWorkloadCLFFT), kPrefixNone);
  // Every id of either list, and the five factory-only ones, has a name.
  std::set<int> named = cpu_workload_ids();
  for (int id : gpu_workload_ids()) named.insert(id);
  named.insert(kWorkloadGrayscale);
  // 25 CPU ids plus 8 GPU ids minus the 4 shared ones is 29, and Grayscale makes 30.
  EXPECT_EQ(named.size(), 30u);
  for (int id : named) EXPECT_FALSE(Metadata::workload_name(static_cast<WorkloadType>(id)).empty());
}

TEST(MetadataTest, SubsectionWeightsAndNames) {
  EXPECT_DOUBLE_EQ(Metadata::subsection_weight(kSubsectionCrypto), 0.05);
  EXPECT_DOUBLE_EQ(Metadata::subsection_weight(kSubsectionInteger), 0.45);
  EXPECT_DOUBLE_EQ(Metadata::subsection_weight(kSubsectionFloatingPoint), 0.30);
  EXPECT_DOUBLE_EQ(Metadata::subsection_weight(kSubsectionMemory), 0.20);
  // The none subsection and the out-of-range value 5 give exactly 0.0, so EXPECT_EQ is used there
  // instead of a tolerance.
  EXPECT_EQ(Metadata::subsection_weight(kSubsectionNone), 0.0);
  EXPECT_EQ(Metadata::subsection_weight(static_cast<SubsectionType>(5)), 0.0);
  double sum = 0;
  for (int s = 1; s <= 4; ++s) sum += Metadata::subsection_weight(static_cast<SubsectionType>(s));
  // 0.05 + 0.45 + 0.30 + 0.20 is 1.0 only up to double rounding, hence the tolerance.
  EXPECT_NEAR(sum, 1.0, 1e-12);
  EXPECT_EQ(Metadata::subsection_name(kSubsectionFloatingPoint), text("subsection_floating_point"));
  // Checks that the name is not empty, since the equality above would also pass if both lookups
  // returned empty text.
  EXPECT_FALSE(Metadata::subsection_name(kSubsectionFloatingPoint).empty());
  EXPECT_EQ(Metadata::subsection_name(kSubsectionNone), "");
}

TEST(MetadataTest, SectionTexts) {
  EXPECT_EQ(Metadata::section_name(kSectionMultiCore), text("section_multicore"));
  EXPECT_FALSE(Metadata::section_name(kSectionMultiCore).empty());
  EXPECT_EQ(Metadata::section_description(kSectionOpenCL), text("section_opencl_description"));
  EXPECT_FALSE(Metadata::section_description(kSectionOpenCL).empty());
  // Section 3 has no name and section 9, though a compute section, has no description; both give
  // an empty string.
  EXPECT_EQ(Metadata::section_name(static_cast<SectionType>(3)), "");
  EXPECT_EQ(Metadata::section_description(static_cast<SectionType>(9)), "");
}

TEST(FactoryTableTest, ProgramTablesHoldEveryRow) {
  const FactoryTable& table = FactoryTable::instance();
  // The program's tables hold 30 CPU rows and 31 compute rows.
  EXPECT_EQ(table.cpu_row_count(), 30u);
  EXPECT_EQ(table.compute_row_count(), 31u);
  // One CPU table serves both CPU sections, including workloads no CPU list names.
  EXPECT_NE(Metadata::workload_factory(kSectionSingleCore, kWorkloadSobel), nullptr);
  // One CPU row serves both CPU sections, so both return the very same factory pointer.
  EXPECT_EQ(Metadata::workload_factory(kSectionSingleCore, kWorkloadSobel),
            Metadata::workload_factory(kSectionMultiCore, kWorkloadSobel));
  EXPECT_NE(Metadata::workload_factory(kSectionOpenCL, kWorkloadCLFFT), nullptr);
  // CLFFT has a factory only on OpenCL, not on sections 5, 7 or the CPU.
  for (int section : {5, 7, 1}) {
    EXPECT_EQ(Metadata::workload_factory(static_cast<SectionType>(section), kWorkloadCLFFT),
              nullptr)
        << section;
  }
  EXPECT_EQ(Metadata::workload_factory(kSectionRenderScript, kWorkloadSobel), nullptr);
  EXPECT_EQ(Metadata::workload_factory(kSectionOpenGL, kWorkloadSobel), nullptr);
  EXPECT_EQ(Metadata::workload_factory(static_cast<SectionType>(3), kWorkloadAES), nullptr);
  for (int section : {4, 5, 7}) {
    // Each of sections 4, 5 and 7 must have a factory for every one of these ten ids.
    for (int id : {203, 210, 214, 301, 302, 307, 309, 310, 311, 312}) {
      EXPECT_NE(Metadata::workload_factory(static_cast<SectionType>(section),
                                           static_cast<WorkloadType>(id)),
                nullptr)
          << section << "/" << id;
    }
  }
  // No factory row at all means the pair is invalid.
  EXPECT_FALSE(is_workload_valid(kSectionRenderScript, kWorkloadSobel));
  EXPECT_FALSE(is_workload_valid(kSectionMetal, kWorkloadCLFFT));
}

// The worker-memory check covers a workload only when it says what one worker
// holds: every CPU workload a run can offer says so.
TEST(FactoryTableTest, EveryOfferedCPUWorkloadStatesItsMemoryPerWorker) {
  WorkloadOptions options;
  options.workers = 1;
  options.memory_workers = 1;
  const std::set<int> ids = runnable_workload_ids(kSectionMultiCore);
  ASSERT_FALSE(ids.empty());
  for (int id : ids) {
    SCOPED_TRACE(id);
    const std::unique_ptr<Workload> made =
        create_workload(kSectionMultiCore, static_cast<WorkloadType>(id), &options);
    const auto* cpu = dynamic_cast<const CPUWorkload*>(made.get());
    ASSERT_NE(cpu, nullptr);
    // 1 << 20 is 1048576, so each offered multi-core workload must report at least 1 MiB per
    // worker.
    EXPECT_GE(cpu->memory_per_worker(), uint64_t{1} << 20);
  }
}

TEST(FactoryTableTest, UnbuiltFactoriesThrowAClearErrorAndAreNeverValid) {
  const WorkloadOptions options;
  for (int section : {1, 2, 4, 5, 7}) {
    for (int id : {101, 201, 203, 214, 301, 312, 401, 403, 12304}) {
      const auto s = static_cast<SectionType>(section);
      const auto w = static_cast<WorkloadType>(id);
      WorkloadFactory factory = Metadata::workload_factory(s, w);
      // Only pairs with an unbuilt row are exercised; when every row is built, this loop checks
      // nothing.
      if (factory == nullptr || Metadata::is_workload_built(s, w)) continue;
      EXPECT_FALSE(is_workload_valid(section, id));
      try {
        // Calling an unbuilt factory must throw WorkloadUnavailable carrying the section and id it
        // was called with.
        const std::unique_ptr<Workload> made = factory(s, &options);
        ADD_FAILURE() << "unbuilt factory " << section << "/" << id << " returned";
      } catch (const WorkloadUnavailable& e) {
        EXPECT_EQ(e.section(), section);
        EXPECT_EQ(e.workload(), id);
        EXPECT_NE(std::string(e.what()).find("not available in this build"), std::string::npos);
      }
      // create_workload surfaces the same exception type instead of returning null.
      EXPECT_THROW(create_workload(s, w, &options), WorkloadUnavailable);
    }
  }
  // The placeholder itself, whatever the program's rows hold by now.
  const FactoryTable table({QM_UNBUILT_CPU_ROW(kWorkloadAES)},
                           {QM_UNBUILT_COMPUTE_ROW(kSectionCUDA, kWorkloadRaw)});
  // A placeholder row counts as not built, so it never yields a runnable id.
  EXPECT_FALSE(table.is_built(kSectionSingleCore, kWorkloadAES));
  EXPECT_TRUE(detail::runnable_workload_ids(kSectionSingleCore, table).empty());
  try {
    // The CPU row carries no section, yet the error names section 2, the one passed at the call,
    // together with AES and its id 101.
    table.factory(kSectionMultiCore, kWorkloadAES)(kSectionMultiCore, &options);
    ADD_FAILURE() << "placeholder returned";
  } catch (const WorkloadUnavailable& e) {
    EXPECT_EQ(e.section(), kSectionMultiCore);
    EXPECT_EQ(std::string(e.what()),
              "workload AES (101) for section 2 is not available in this build");
  }
  try {
    table.factory(kSectionCUDA, kWorkloadRaw)(kSectionCUDA, &options);
    ADD_FAILURE() << "placeholder returned";
  } catch (const WorkloadUnavailable& e) {
    EXPECT_EQ(e.section(), kSectionCUDA);
    EXPECT_EQ(e.workload(), kWorkloadRaw);
  }
  // A pair with no row at all throws std::invalid_argument, unlike the WorkloadUnavailable thrown
  // for an unbuilt row.
  EXPECT_THROW(create_workload(kSectionRenderScript, kWorkloadSobel, &options),
               std::invalid_argument);
}

// A CPU workload that adds up its thread indexes, as small as a real one gets.
class SumWorkload : public CPUWorkload {
 public:
  // The base class is constructed first, so workers() is already usable when sums_ gets one zeroed
  // slot per thread index.
  SumWorkload(SectionType section, const WorkloadOptions* options)
      : CPUWorkload(section, options, &CPUWorkload::processor_thread_governor),
        sums_(workers(), 0) {}
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options) {
    return std::unique_ptr<Workload>(new SumWorkload(section, options));
  }
  int workload_id() const override { return kWorkloadLua; }
  WorkloadUnit units() const override { return kUnitBytesSecond; }
  // Clears a thread's slot; the single-pass totals expected after three iterations at the end
  // depend on this running between passes.
  void reset(int tid) override { sums_[tid] = 0; }
  void worker(int tid) override {
    // Thread tid adds 0 + 1 + ... + 999 = 499500 plus 1000 × tid, giving 499500 for tid 0 and
    // 500500 for tid 1.
    for (int i = 0; i < 1000; ++i) sums_[tid] += i + tid;
  }
  // With two workers this is 2000, the work the result reports.
  uint64_t compute_work() const override { return 1000ull * workers(); }
  uint64_t memory_per_worker() const override { return sizeof(long); }
  const std::vector<long>& sums() const { return sums_; }

 private:
  std::vector<long> sums_;
};

TEST(FactoryTableTest, AFakeCPUWorkloadRunsEndToEndThroughATable) {
  // A table with a single built CPU row and no compute rows, so an OpenCL lookup finds nothing.
  const FactoryTable table({{kWorkloadLua, &SumWorkload::factory, true}}, {});
  ASSERT_TRUE(detail::runnable_workload_ids(kSectionMultiCore, table).count(kWorkloadLua));
  WorkloadFactory factory = table.factory(kSectionMultiCore, kWorkloadLua);
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(table.factory(kSectionOpenCL, kWorkloadLua), nullptr);

  WorkloadOptions options;
  options.iterations = 3;
  options.workers = 2;
  const std::unique_ptr<Workload> workload = factory(kSectionMultiCore, &options);
  workload->run();
  const WorkloadResult& result = workload->result();
  EXPECT_TRUE(result.valid);
  EXPECT_EQ(result.workload_id, kWorkloadLua);
  EXPECT_EQ(result.workers, 2);
  // Two runtimes come back with workers set to 2 and iterations to 3.
  EXPECT_EQ(result.runtimes.size(), 2u);
  EXPECT_EQ(result.work, 2000u);
  EXPECT_GT(result.rate, 0.0);
  // The cast holds because this table's only factory constructs a SumWorkload.
  auto* sum = static_cast<SumWorkload*>(workload.get());
  EXPECT_EQ(sum->sums(), (std::vector<long>{499500, 500500}));
}

}  // namespace
}  // namespace quillmark
