// The speech recognizer behind the Speech Recognition workload. CMUSphinxModel
// holds the model files of the archive in memory; CMUSphinxWrapper builds one
// decoder per worker from those buffers (cmusphinx/buffer_config.h) and decodes
// one utterance of raw 16-bit samples. Building configurations and decoders and
// the library's log settings are serialised by three process-wide mutexes,
// never held together.
#ifndef QUILLMARK_WORKLOAD_SPEECH_CMUSPHINX_WRAPPER_H_
#define QUILLMARK_WORKLOAD_SPEECH_CMUSPHINX_WRAPPER_H_

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "base/alloc.h"

struct ps_decoder_s;

namespace quillmark {

namespace sphinx {
class BufferConfig;
}

// The archive entries of the model, below this directory.
extern const char kCMUSphinxModelDirectory[];  // "workload/cmusphinx-model/"

class CMUSphinxModel {
 public:
  // Copies every model entry (throws std::runtime_error when one is missing).
  CMUSphinxModel();

  // A buffer and its length text (decimal, as the decoder options take it).
  struct Part {
    base::AlignedArray<unsigned char> bytes;
    size_t size = 0;
    char length[32] = {};
  };

  const Part& feat_params() const { return feat_params_; }  // NUL-terminated text
  const Part& mdef() const { return mdef_; }
  const Part& tmat() const { return tmat_; }
  const Part& means() const { return means_; }
  const Part& variances() const { return variances_; }
  const Part& sendump() const { return sendump_; }
  const Part& lm() const { return lm_; }
  const Part& dict() const { return dict_; }
  const Part& noise_dict() const { return noise_dict_; }

 private:
  Part feat_params_, mdef_, tmat_, means_, variances_, sendump_, lm_, dict_, noise_dict_;
};

class CMUSphinxWrapper {
 public:
  // Loads the model and switches the library's logging off.
  explicit CMUSphinxWrapper(int workers);
  ~CMUSphinxWrapper();
  CMUSphinxWrapper(const CMUSphinxWrapper&) = delete;
  CMUSphinxWrapper& operator=(const CMUSphinxWrapper&) = delete;

  // Sets the library's log destination to none and its debug level to 0.
  static void disable_logging();

  // Builds worker tid's configuration and decoder once; later calls do nothing.
  // A configuration that cannot be built is logged (FATAL soft assertion) and
  // its reason kept in error(tid); the worker then has no decoder.
  void initialize(int tid);

  // Decodes bytes of 16-bit samples as one utterance on worker tid's decoder,
  // fed in chunks of 512 samples (a trailing odd byte is not fed). Returns the
  // hypothesis, or null when the worker has no decoder, the utterance cannot be
  // started or ended, or there is no hypothesis; when segments is given it is
  // set to the number of segments (no segment iterator: null).
  std::unique_ptr<std::string> recognize(int tid, const unsigned char* pcm, size_t bytes,
                                         size_t* segments);

  // Worker tid's decoder (null before initialize or when it could not be built).
  ps_decoder_s* decoder(int tid) const { return decoders_.at(tid); }
  // Why worker tid has no decoder ("" when it has one or was never initialized).
  const std::string& error(int tid) const { return errors_.at(tid); }
  int workers() const { return workers_; }
  const CMUSphinxModel& model() const { return model_; }

  // The chunk sizes, in samples, that recognize feeds for a recording of bytes.
  static std::vector<size_t> feed_sizes(size_t bytes);

 private:
  std::vector<bool> initialized_;
  CMUSphinxModel model_;
  int workers_;
  std::vector<ps_decoder_s*> decoders_;
  std::vector<std::string> errors_;
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_SPEECH_CMUSPHINX_WRAPPER_H_
