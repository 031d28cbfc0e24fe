// The Speech Recognition workload over the speech recognizer wrapper.
#include "quillmark/workload/speech/speech_recognition_workload.h"

#include <stdexcept>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/logging.h"

namespace quillmark {

const char kSpeechRecordingAsset[] = "workload/cmusphinx-model/speech_recognition.raw";
const char kSpeechReferenceSentence[] =
    "for the twentieth time that evening the two men shook hands";

// Only an exact match passes, so any difference in case, spacing or words fails the pass.
bool speech_hypothesis_matches(const std::string& hypothesis) {
  if (hypothesis == kSpeechReferenceSentence) return true;
  QM_LOG(kFatal) << "'" << hypothesis << "' does not match '" << kSpeechReferenceSentence << "'";
  return false;
}

std::unique_ptr<Workload> SpeechRecognitionWorkload::factory(SectionType section,
                                                             const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new SpeechRecognitionWorkload(section, options));
}

SpeechRecognitionWorkload::SpeechRecognitionWorkload(SectionType section,
                                                     const WorkloadOptions* options,
                                                     const std::string& recording)
    : CPUWorkload(section, options, &CPUWorkload::processor_thread_governor),
      wrapper_(std::make_unique<CMUSphinxWrapper>(workers())),
      warmed_(workers(), false) {
  // The recording is copied once, and every warm-up and timed pass feeds these same bytes.
  FileAsset* asset = AssetManager::find_file(recording);
  audio_.assign(asset->data(), asset->data() + asset->size());
}

SpeechRecognitionWorkload::~SpeechRecognitionWorkload() = default;

void SpeechRecognitionWorkload::initialize(int tid) {
  wrapper_->initialize(tid);
  // The warm-up runs once per worker and only when a decoder exists; a failed build is left for
  // worker() to report.
  if (warmed_[tid] || wrapper_->decoder(tid) == nullptr) return;
  // The warm-up's hypothesis is discarded; only the state the decoder is left in matters.
  wrapper_->recognize(tid, audio_.data(), audio_.size(), nullptr);
  warmed_[tid] = true;
}

void SpeechRecognitionWorkload::reset(int tid) {
  // Only worker 0 clears the count, so there is one clear per iteration; the other workers leave
  // work_ as it is.
  if (tid == 0) work_.exchange(0);
}

void SpeechRecognitionWorkload::worker(int tid) {
  if (wrapper_->decoder(tid) == nullptr) {
    throw std::runtime_error("Speech Recognition: worker " + std::to_string(tid) +
                             " has no decoder: " + wrapper_->error(tid));
  }
  size_t segments = 0;
  std::unique_ptr<std::string> hypothesis =
      wrapper_->recognize(tid, audio_.data(), audio_.size(), &segments);
  if (hypothesis == nullptr)
    throw std::runtime_error("Speech Recognition: the decoder gave no hypothesis");
  if (!speech_hypothesis_matches(*hypothesis)) {
    throw std::runtime_error("Speech Recognition: '" + *hypothesis + "' does not match '" +
                             kSpeechReferenceSentence + "'");
  }
  // All workers add to this one counter, hence fetch_add. For example, 4 workers that each count
  // 12 segments leave 48 for compute_work.
  work_.fetch_add(static_cast<uint32_t>(segments));
}

}  // namespace quillmark
