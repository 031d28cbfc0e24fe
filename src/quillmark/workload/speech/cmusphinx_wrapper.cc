// The speech recognizer over pocketsphinx, fed from the archive's model buffers.
#include "quillmark/workload/speech/cmusphinx_wrapper.h"

#include <pocketsphinx.h>
#include <sphinxbase/err.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/logging.h"
#include "quillmark/workload/speech/cmusphinx/buffer_config.h"

namespace quillmark {

// Each entry name is joined to this prefix in load_part, so "mdef" becomes
// "workload/cmusphinx-model/mdef".
const char kCMUSphinxModelDirectory[] = "workload/cmusphinx-model/";

namespace {

// This is the number of samples per ps_process_raw call. It equals 1024 bytes of the recording and
// is also the size of the stack buffer in recognize.
constexpr size_t kChunkSamples = 512;

// Process-wide: the library's log settings, building configurations, creating
// decoders. Function-local statics, so they exist before any worker uses them.
std::mutex& ps_lock() {
  static std::mutex m;
  return m;
}
std::mutex& cmd_init_lock() {
  static std::mutex m;
  return m;
}
std::mutex& ps_init_lock() {
  static std::mutex m;
  return m;
}

// Copies entry name (plus a NUL byte when text is set) into part.
void load_part(const char* name, bool text, CMUSphinxModel::Part* part) {
  FileAsset* asset = AssetManager::find_file(std::string(kCMUSphinxModelDirectory) + name);
  part->size = asset->size();
  // Only the text entry gets an extra zero byte. feat.params goes to the decoder as
  // -featparamsbuf, which has no length option, so its end is that NUL. size and length leave the
  // extra byte out.
  const size_t allocated = part->size + (text ? 1 : 0);
  // An empty entry still gets a one-byte buffer, so bytes is never null.
  part->bytes.reset(base::alloc<unsigned char>(allocated == 0 ? 1 : allocated, 32));
  if (!part->bytes) throw std::bad_alloc();
  std::memset(part->bytes.get(), 0, allocated == 0 ? 1 : allocated);
  if (part->size != 0) std::memcpy(part->bytes.get(), asset->data(), part->size);
  // This is the decimal byte count that the -...buflen options take; for example, a 123456-byte
  // entry gives "123456".
  std::snprintf(part->length, sizeof part->length, "%zu", part->size);
}

}  // namespace

CMUSphinxModel::CMUSphinxModel() {
  load_part("feat.params", true, &feat_params_);
  load_part("mdef", false, &mdef_);
  load_part("transition_matrices", false, &tmat_);
  load_part("means", false, &means_);
  load_part("variances", false, &variances_);
  load_part("sendump", false, &sendump_);
  load_part("en-us.lm.dmp", false, &lm_);
  load_part("cmudict-en-us.dict", false, &dict_);
  load_part("noisedict", false, &noise_dict_);
}

// initialized_ is declared first, so decoders_ and errors_ take its size. A negative worker count
// gives empty vectors, and every later at(tid) throws std::out_of_range.
CMUSphinxWrapper::CMUSphinxWrapper(int workers)
    : initialized_(workers > 0 ? workers : 0, false),
      workers_(workers),
      decoders_(initialized_.size(), nullptr),
      errors_(initialized_.size()) {
  disable_logging();
}

CMUSphinxWrapper::~CMUSphinxWrapper() {
  for (ps_decoder_t* decoder : decoders_) {
    if (decoder != nullptr) ps_free(decoder);
  }
}

void CMUSphinxWrapper::disable_logging() {
  std::lock_guard<std::mutex> lock(ps_lock());
  err_set_logfp(nullptr);
  err_set_debug_level(0);
}

void CMUSphinxWrapper::initialize(int tid) {
  // A worker that was already initialized returns here, even if its build failed, so a failure is
  // never retried.
  if (initialized_.at(tid)) return;
  disable_logging();
  std::unique_ptr<sphinx::BufferConfig> config;
  {
    // Only the configuration build holds cmd_init_lock. ps_init takes ps_init_lock after this
    // scope closes, so the two locks are never held together.
    std::lock_guard<std::mutex> lock(cmd_init_lock());
    try {
      config = std::make_unique<sphinx::BufferConfig>(
          std::vector<sphinx::OptionPair>{
              {"-featparamsbuf", model_.feat_params().bytes.get()},
              {"-mdefbuf", model_.mdef().bytes.get()},
              {"-mdefbuflen", model_.mdef().length},
              {"-tmatbuf", model_.tmat().bytes.get()},
              {"-tmatbuflen", model_.tmat().length},
              {"-meanbuf", model_.means().bytes.get()},
              {"-meanbuflen", model_.means().length},
              {"-varbuf", model_.variances().bytes.get()},
              {"-varbuflen", model_.variances().length},
              {"-sendumpbuf", model_.sendump().bytes.get()},
              {"-sendumpbuflen", model_.sendump().length},
              {"-lmbuf", model_.lm().bytes.get()},
              {"-lmbuflen", model_.lm().length},
              {"-dictbuf", model_.dict().bytes.get()},
              {"-dictbuflen", model_.dict().length},
              {"-fdictbuf", model_.noise_dict().bytes.get()},
              {"-fdictbuflen", model_.noise_dict().length},
          },
          true);
    } catch (const std::exception& e) {
      // The exception's text becomes the worker's error, and config stays null for the branch
      // below.
      errors_[tid] = e.what();
    }
  }
  if (config == nullptr) {
    // Short of memory, most often: this worker fails (worker() says why) and
    // the run goes on with the next workload.
    if (errors_[tid].empty()) errors_[tid] = "the decoder's configuration could not be built";
    QM_LOG(kError) << "speech worker " << tid << " has no decoder configuration: " << errors_[tid];
  } else {
    std::lock_guard<std::mutex> lock(ps_init_lock());
    decoders_[tid] = ps_init(config->get());
    if (decoders_[tid] == nullptr) errors_[tid] = "the speech library could not build a decoder";
  }
  // The decoder holds its own reference to the configuration and has read
  // every model file; the memory files and our reference go now.
  config.reset();
  // This is set on every path, so worker() finds a null decoder and error(tid) instead of starting
  // a second build.
  initialized_[tid] = true;
}

std::vector<size_t> CMUSphinxWrapper::feed_sizes(size_t bytes) {
  std::vector<size_t> sizes;
  size_t consumed = 0;
  // Whole 512-sample chunks are fed first, then one shorter chunk, and a last odd byte is left.
  // For example, 2049 bytes gives {512, 512} with one byte unfed, and 1500 bytes gives {512, 238}.
  while (consumed < bytes && bytes - consumed >= 2) {
    const size_t remaining = bytes - consumed;
    const size_t samples = remaining >= kChunkSamples * 2 ? kChunkSamples : remaining / 2;
    sizes.push_back(samples);
    consumed += samples * 2;
  }
  return sizes;
}

std::unique_ptr<std::string> CMUSphinxWrapper::recognize(int tid, const unsigned char* pcm,
                                                         size_t bytes, size_t* segments) {
  ps_decoder_t* decoder = decoders_.at(tid);
  if (decoder == nullptr || ps_start_utt(decoder) < 0) return nullptr;
  int16 chunk[kChunkSamples];
  size_t consumed = 0;
  for (const size_t samples : feed_sizes(bytes)) {
    // Copying into an int16 array gives aligned 16-bit samples in this machine's byte order,
    // whatever the alignment of pcm.
    std::memcpy(chunk, pcm + consumed, samples * 2);
    consumed += samples * 2;
    // With FALSE, FALSE, the search runs on each chunk and the chunks count as parts of one
    // utterance, which ends at ps_end_utt.
    ps_process_raw(decoder, chunk, samples, FALSE, FALSE);
  }
  if (ps_end_utt(decoder) < 0) return nullptr;
  int32 score = 0;
  const char* hypothesis = ps_get_hyp(decoder, &score);
  if (hypothesis == nullptr) return nullptr;
  if (segments != nullptr) {
    ps_seg_t* segment = ps_seg_iter(decoder);
    // When segments were asked for, a hypothesis without a segment iterator still gives null.
    if (segment == nullptr) return nullptr;
    size_t count = 0;
    for (; segment != nullptr; segment = ps_seg_next(segment)) ++count;
    *segments = count;
  }
  // The hypothesis text belongs to the decoder, so it is copied into the returned string.
  return std::make_unique<std::string>(hypothesis);
}

}  // namespace quillmark
