// The Speech Recognition workload (308, words per second): every worker decodes
// the same recorded sentence with a decoder of its own and checks the result
// against the sentence the recording says. The work of an iteration is the
// number of recognised segments over all workers. Decoders are built, and warmed
// with one untimed pass over the recording, in initialize: the decoder's live
// cepstral-mean estimate starts from the model's and settles after the first
// utterance, so every timed pass decodes from the same state.
#ifndef QUILLMARK_WORKLOAD_SPEECH_SPEECH_RECOGNITION_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_SPEECH_SPEECH_RECOGNITION_WORKLOAD_H_

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "quillmark/workload/cpu_workload.h"
#include "quillmark/workload/speech/cmusphinx_wrapper.h"

namespace quillmark {

// "workload/cmusphinx-model/speech_recognition.raw"
extern const char kSpeechRecordingAsset[];
// What the recording says.
extern const char kSpeechReferenceSentence[];

class SpeechRecognitionWorkload : public CPUWorkload {
 public:
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // Loads the model (through the wrapper) and copies the recording; a missing
  // entry throws std::runtime_error.
  SpeechRecognitionWorkload(SectionType section, const WorkloadOptions* options,
                            const std::string& recording = kSpeechRecordingAsset);
  ~SpeechRecognitionWorkload() override;

  int workload_id() const override { return kWorkloadSpeechRecognition; }
  // 51.2 MiB measured per extra worker at full size; stated with a margin.
  uint64_t memory_per_worker() const override { return uint64_t{64} << 20; }
  WorkloadUnit units() const override { return kUnitWordsSec; }
  // Builds worker tid's decoder (once) and runs the untimed warm-up pass.
  void initialize(int tid) override;
  // Worker 0 clears the segment count.
  void reset(int tid) override;
  // Decodes the recording; adds its segment count. No decoder, no hypothesis
  // or one other than the reference sentence throws std::runtime_error (a
  // mismatch is also logged at FATAL, without ending the process).
  void worker(int tid) override;
  // The segments counted in the last iteration, all workers together.
  uint64_t compute_work() const override { return work_.load(); }

  CMUSphinxWrapper& wrapper() { return *wrapper_; }
  size_t audio_size() const { return audio_.size(); }

 private:
  std::unique_ptr<CMUSphinxWrapper> wrapper_;
  std::vector<unsigned char> audio_;
  std::vector<bool> warmed_;  // slot tid: worker tid only
  std::atomic<uint32_t> work_{0};
};

// Compares a hypothesis with the reference; on a difference logs the FATAL
// line "'<hypothesis>' does not match '<reference>'" and returns false.
bool speech_hypothesis_matches(const std::string& hypothesis);

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_SPEECH_SPEECH_RECOGNITION_WORKLOAD_H_
