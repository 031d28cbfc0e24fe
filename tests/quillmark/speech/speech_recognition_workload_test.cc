// The Speech Recognition workload end to end: real decoders over the archive's
// model decode the recording exactly on every worker, through the factory
// table, single- and multi-core. Decoding takes seconds, so this suite is
// labelled slow.
#include "quillmark/workload/speech/speech_recognition_workload.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "quillmark/catalogue.h"
#include "quillmark/metadata.h"
#include "quillmark/options.h"

namespace quillmark {
namespace {

WorkloadOptions options_for(int workers) {
  WorkloadOptions options;
  options.iterations = 1;
  options.workers = workers;
  return options;
}

TEST(SpeechRecognitionWorkload, DecodesTheSentenceOnEveryWorkerThroughTheFactory) {
  struct Case {
    SectionType section;
    int workers;
  };
  size_t single_segments = 0;
  for (const Case& c : {Case{kSectionSingleCore, 4}, Case{kSectionMultiCore, 2}}) {
    const WorkloadOptions options = options_for(c.workers);
    const auto factory = Metadata::workload_factory(c.section, kWorkloadSpeechRecognition);
    ASSERT_NE(factory, nullptr);
    std::unique_ptr<Workload> workload(factory(c.section, &options));
    const int expected_workers = c.section == kSectionSingleCore ? 1 : c.workers;
    ASSERT_EQ(workload->workers(), expected_workers);
    EXPECT_EQ(workload->units(), kUnitWordsSec);
    workload->run();
    const WorkloadResult& result = workload->result();
    EXPECT_TRUE(result.valid);
    EXPECT_GT(result.rate, 0.0);
    // Every worker decodes the same recording to the same segments.
    if (c.section == kSectionSingleCore) {
      single_segments = workload->compute_work();
      EXPECT_GE(single_segments, 11u);  // at least the sentence's words
    } else {
      EXPECT_EQ(workload->compute_work(), single_segments * c.workers);
    }
  }
}

TEST(SpeechRecognitionWorkload, BuildsOneDecoderPerWorkerOnce) {
  const WorkloadOptions options = options_for(1);
  SpeechRecognitionWorkload workload(kSectionSingleCore, &options);
  workload.initialize(0);
  auto* decoder = workload.wrapper().decoder(0);
  ASSERT_NE(decoder, nullptr) << workload.wrapper().error(0);
  workload.initialize(0);
  EXPECT_EQ(workload.wrapper().decoder(0), decoder);
  // The decoder is reused: the same sentence again, counted per iteration.
  workload.reset(0);
  workload.worker(0);
  const uint64_t segments = workload.compute_work();
  EXPECT_GE(segments, 11u);
  workload.reset(0);
  EXPECT_EQ(workload.compute_work(), 0u);
}

TEST(SpeechRecognitionWorkload, AWorkerWithoutADecoderFailsClearly) {
  const WorkloadOptions options = options_for(1);
  SpeechRecognitionWorkload workload(kSectionSingleCore, &options);
  // worker before initialize: no decoder, an error rather than a crash.
  EXPECT_THROW(workload.worker(0), std::runtime_error);
  EXPECT_EQ(workload.wrapper().recognize(0, nullptr, 0, nullptr), nullptr);
}

TEST(SpeechRecognitionWorkload, OneWrongCharacterIsAMismatch) {
  EXPECT_TRUE(speech_hypothesis_matches(kSpeechReferenceSentence));
  std::string wrong = kSpeechReferenceSentence;
  wrong.back() = 'z';
  EXPECT_FALSE(speech_hypothesis_matches(wrong));
  EXPECT_FALSE(speech_hypothesis_matches(""));
}

}  // namespace
}  // namespace quillmark
