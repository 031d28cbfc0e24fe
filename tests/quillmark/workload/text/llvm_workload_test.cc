// Tests of the LLVM workload. The archive's IR is compiled once per suite on one
// thread; that text's digest must be the stored one (the message says how to
// renew it when the installed LLVM generates different code), and the runs
// compare against the same text: two workers compiling at once, the code
// generator's level none, and an IR with one constant changed.
#include "quillmark/workload/text/llvm_workload.h"

#include <gtest/gtest.h>
#include <llvm/Config/llvm-config.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "base/archive_file.h"
#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "quillmark/factory_table.h"
#include "quillmark/workload/test_assets.h"
#include "quillmark/workload/text/llvm_wrapper.h"

namespace quillmark {
namespace {

using testing_assets::register_bytes;

// Functions of an IR text counted from its lines, independently of LLVM.
size_t count_functions(const std::string& text) {
  size_t count = 0;
  for (const char* keyword : {"\ndefine ", "\ndeclare "}) {
    for (size_t at = text.find(keyword); at != std::string::npos; at = text.find(keyword, at + 1)) {
      ++count;
    }
  }
  return count;
}

std::string expect_run_failure(LLVMWorkload* workload) {
  try {
    workload->run();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "(no error)";
}

class LLVMWorkloadTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ir_ = new std::string(AssetManager::find_file(kLLVMIRAsset)->string());
    LLVMWrapper wrapper(true);
    ASSERT_TRUE(wrapper.parse_IR(*ir_));
    functions_ = wrapper.number_of_functions();
    reference_ = new std::string(wrapper.codegen());
  }
  static void TearDownTestSuite() {
    delete ir_;
    delete reference_;
  }

  static std::string* ir_;         // the archive's IR
  static std::string* reference_;  // its assembler text, generated on one thread
  static size_t functions_;
};

std::string* LLVMWorkloadTest::ir_ = nullptr;
std::string* LLVMWorkloadTest::reference_ = nullptr;
size_t LLVMWorkloadTest::functions_ = 0;

TEST_F(LLVMWorkloadTest, FactoryRowsBuildTheWorkload) {
  WorkloadOptions options;
  options.workers = 3;
  for (SectionType section : {kSectionSingleCore, kSectionMultiCore}) {
    ASSERT_TRUE(FactoryTable::instance().is_built(section, kWorkloadLLVM));
    std::unique_ptr<Workload> workload(
        FactoryTable::instance().factory(section, kWorkloadLLVM)(section, &options));
    EXPECT_EQ(workload->workload_id(), 212);
    EXPECT_EQ(workload->units(), kUnitFunctionsSec);
    EXPECT_EQ(workload->workers(), section == kSectionSingleCore ? 1 : 3);
    EXPECT_EQ(workload->compute_work(), 0u);
  }
}

TEST_F(LLVMWorkloadTest, ArchiveIRGivesTheStoredDigest) {
  // The module is the stb decoder: dozens of functions, declarations included.
  EXPECT_EQ(functions_, count_functions(*ir_));
  EXPECT_GT(functions_, 60u);
  LLVMWrapper wrapper(true);
  ASSERT_TRUE(wrapper.parse_IR(*ir_));
  EXPECT_TRUE(wrapper.verify_module());
  EXPECT_TRUE(wrapper.verify_each_function());
  EXPECT_TRUE(wrapper.optimize());
  EXPECT_TRUE(wrapper.verify_module());
  // ARM assembler for the Cortex-A5, with the decoder's entry points.
  EXPECT_NE(reference_->find(".cpu\tcortex-a5"), std::string::npos);
  EXPECT_NE(reference_->find("stb_vorbis_decode_memory:"), std::string::npos);
  EXPECT_EQ(LLVMWorkload::hex(LLVMWorkload::digest(*reference_)),
            LLVMWorkload::hex(LLVMWorkload::kExpectedDigest))
      << "LLVM " LLVM_VERSION_STRING " generates different assembler text from " << kLLVMIRAsset
      << " than the LLVM the stored digest was taken from, so the workload would fail its "
         "validation. If the LLVM release changed on purpose, print the new digest with "
         "build/bin/llvm-digest assets/workload/llvm/stb_vorbis.ll and store it in "
         "LLVMWorkload::kExpectedDigest.";
}

TEST_F(LLVMWorkloadTest, WorkersCompilingAtOnceGenerateTheSameText) {
  WorkloadOptions options;
  options.iterations = 1;
  options.workers = 2;
  LLVMWorkload workload(kSectionMultiCore, &options, true, kLLVMIRAsset,
                        LLVMWorkload::digest(*reference_));
  ASSERT_EQ(workload.workers(), 2);
  workload.run();
  EXPECT_TRUE(workload.result().valid);
  EXPECT_EQ(workload.result().work, 2 * functions_);
  workload.reset(1);  // only worker 0 clears the count
  EXPECT_EQ(workload.compute_work(), 2 * functions_);
  workload.reset(0);
  EXPECT_EQ(workload.compute_work(), 0u);
}

TEST_F(LLVMWorkloadTest, OutputThatDiffersFailsValidation) {
  WorkloadOptions options;
  options.iterations = 1;
  const LLVMWorkload::Digest expected = LLVMWorkload::digest(*reference_);
  {
    // The code generator at level none emits other code for the same module.
    LLVMWorkload workload(kSectionSingleCore, &options, false, kLLVMIRAsset, expected);
    EXPECT_EQ(expect_run_failure(&workload), "Validation failed");
    EXPECT_FALSE(workload.result().valid);
  }
  {
    // One constant of the decoder changed: the first byte mask of a function.
    std::string changed = *ir_;
    const size_t at = changed.find(", 255\n", changed.find("\ndefine "));
    ASSERT_NE(at, std::string::npos);
    changed.replace(at, 6, ", 127\n");
    register_bytes("test/llvm/changed.ll", changed);
    LLVMWorkload workload(kSectionSingleCore, &options, true, "test/llvm/changed.ll", expected);
    EXPECT_EQ(expect_run_failure(&workload), "Validation failed");
  }
}

TEST_F(LLVMWorkloadTest, BadInputIsAClearError) {
  WorkloadOptions options;
  options.iterations = 1;
  register_bytes("test/llvm/broken.ll", "define i32 @f( {\n");
  LLVMWorkload broken(kSectionSingleCore, &options, true, "test/llvm/broken.ll");
  testing::internal::CaptureStderr();
  EXPECT_EQ(expect_run_failure(&broken), "The IR does not parse");
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("The IR does not parse: "), std::string::npos) << log;

  // A failed parse keeps the wrapper's empty module.
  LLVMWrapper wrapper(true);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(wrapper.parse_IR("not IR at all"));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(wrapper.number_of_functions(), 0u);
  EXPECT_TRUE(wrapper.verify_module());

  testing::internal::CaptureStderr();
  EXPECT_THROW(LLVMWorkload(kSectionSingleCore, &options, true, "test/llvm/absent.ll"),
               std::runtime_error);
  testing::internal::GetCapturedStderr();
}

}  // namespace
}  // namespace quillmark
