// The decoder configuration with model buffers. The speech library reads its
// models from files only, so the buffer options below are ours: each buffer is
// checked (model_buffer_check.h), copied into a sealed memory file and handed to
// the unchanged library by the name /proc/self/fd/N in place of the file option
// it mirrors. Options without the buffer bit pass to the library as text.
//
// Which form wins when both are given: the buffer for feature parameters, model
// definition, transition matrices, means and variances (only when both buffers
// are given), senone dump and language model; the file for the two
// dictionaries. Every buffer needs its length option, since a memory file
// holds a known number of bytes and every check reads within it;
// "-featparamsbuf" is text ending at its NUL. A language-model buffer may be
// ARPA text or binary DMP, tried in that order.
#ifndef QUILLMARK_WORKLOAD_SPEECH_CMUSPHINX_BUFFER_CONFIG_H_
#define QUILLMARK_WORKLOAD_SPEECH_CMUSPHINX_BUFFER_CONFIG_H_

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "quillmark/workload/speech/cmusphinx/buffer_reader.h"

struct cmd_ln_s;

namespace quillmark {
namespace sphinx {

// Option types: the library's bits plus the buffer bit.
enum OptionType : int {
  kOptionRequired = 1,
  kOptionInteger = 2,
  kOptionString = 8,
  kOptionBuffer = 64,
};

struct BufferOptionRow {
  const char* name;
  int type;
  const char* description;
};

// The buffer rows (and their length rows), in table order.
const std::vector<BufferOptionRow>& buffer_option_rows();

// A sealed anonymous memory file holding a copy of some bytes; its name for
// open() is path(). Closed by the destructor.
class SealedMemoryFile {
 public:
  // Throws std::runtime_error naming the failing call.
  SealedMemoryFile(const void* data, size_t length, const char* label);
  ~SealedMemoryFile();
  SealedMemoryFile(const SealedMemoryFile&) = delete;
  SealedMemoryFile& operator=(const SealedMemoryFile&) = delete;

  const std::string& path() const { return path_; }

 private:
  int fd_;
  std::string path_;
};

// One option: a name and its value, a text (const char*) or, for a buffer
// option, the buffer's address.
using OptionPair = std::pair<const char*, const void*>;

// A library configuration built from option pairs, with the memory files its
// file options name.
class BufferConfig {
 public:
  // Builds the configuration on the decoder's option table, strict or not.
  // Throws SpeechModelError for a missing required option, a buffer without its
  // length, a bad length or a malformed buffer, and std::runtime_error when the
  // library rejects the resulting options.
  BufferConfig(const std::vector<OptionPair>& pairs, bool strict);
  ~BufferConfig();
  BufferConfig(const BufferConfig&) = delete;
  BufferConfig& operator=(const BufferConfig&) = delete;

  // The library configuration (owned; a decoder built from it takes its own
  // reference).
  cmd_ln_s* get() const { return config_; }
  // The final text arguments given to the library, for inspection.
  const std::vector<std::string>& arguments() const { return arguments_; }
  // Closes the memory files; the library has read them once a decoder is built.
  void release_files() { files_.clear(); }

 private:
  cmd_ln_s* config_ = nullptr;
  std::vector<std::string> arguments_;
  std::vector<std::unique_ptr<SealedMemoryFile>> files_;
};

}  // namespace sphinx
}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_SPEECH_CMUSPHINX_BUFFER_CONFIG_H_
