// Buffer options turned into sealed memory files for the speech library.
#include "quillmark/workload/speech/cmusphinx/buffer_config.h"

#include <fcntl.h>
#include <pocketsphinx.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <stdexcept>

#include "quillmark/workload/speech/cmusphinx/model_buffer_check.h"

namespace quillmark {
namespace sphinx {

namespace {

// Reads errno when called, so callers build the error before close() or anything else can
// overwrite it.
std::runtime_error system_error(const std::string& call) {
  return std::runtime_error(call + " failed: " + std::strerror(errno));
}

// The pairs by name; a later pair replaces an earlier one.
class Options {
 public:
  explicit Options(const std::vector<OptionPair>& pairs) {
    for (const auto& [name, value] : pairs) {
      // Names are copied into std::string keys, which cannot be built from a null pointer, so a
      // null name is refused.
      if (name == nullptr) throw SpeechModelError("an option without a name");
      values_[name] = value;
    }
  }
  // A buffer counts as set when given and not null.
  const void* buffer(const char* name) const {
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : it->second;
  }
  // The same stored pointer, read as a C string; text options carry their values this way.
  const char* text(const char* name) const { return static_cast<const char*>(buffer(name)); }
  size_t length(const char* buffer_name, const char* length_name) const {
    const char* text = this->text(length_name);
    if (text == nullptr)
      throw SpeechModelError(std::string(buffer_name) + " needs its length " + length_name);
    char* end = nullptr;
    errno = 0;
    const unsigned long long n = std::strtoull(text, &end, 10);
    // The first-digit check rejects input that strtoull would accept, such as leading blanks or a
    // sign ("-1" would wrap to a huge value); "12x" fails at end, "0" fails as zero, and an
    // out-of-range value fails through errno.
    if (*text < '0' || *text > '9' || *end != '\0' || errno != 0 || n == 0)
      throw SpeechModelError(std::string(length_name) + ": bad length \"" + text + "\"");
    return static_cast<size_t>(n);
  }
  const std::map<std::string, const void*>& all() const { return values_; }

 private:
  std::map<std::string, const void*> values_;
};

bool is_buffer_option(const std::string& name) {
  // Every length option counts as a buffer option here, so none is passed on as text.
  for (const auto& row : buffer_option_rows())
    if (name == row.name) return true;
  return false;
}

}  // namespace

const std::vector<BufferOptionRow>& buffer_option_rows() {
  // A function-local static is built once, on the first call, even when several threads call it.
  static const std::vector<BufferOptionRow> rows = {
      {"-featparamsbuf", kOptionString, "Buffer containing feature extraction parameters."},
      {"-mdefbuf", kOptionBuffer, "Model definition input buffer"},
      {"-mdefbuflen", kOptionInteger, "Model definition input buffer length"},
      {"-tmatbuf", kOptionBuffer, "HMM state transition matrix input buffer"},
      {"-tmatbuflen", kOptionInteger, "HMM state transition matrix input buffer length"},
      {"-meanbuf", kOptionBuffer, "Mixture gaussian means input buffer"},
      {"-meanbuflen", kOptionInteger, "Mixture gaussian means input buffer length"},
      {"-varbuf", kOptionBuffer, "Mixture gaussian variances input buffer"},
      {"-varbuflen", kOptionInteger, "Mixture gaussian variances input buffer length"},
      {"-sendumpbuf", kOptionBuffer, "Senone dump (compressed mixture weights) input buffer"},
      {"-sendumpbuflen", kOptionInteger,
       "Senone dump (compressed mixture weights) input buffer length"},
      {"-dictbuf", kOptionBuffer | kOptionRequired,
       "Main pronunciation dictionary (lexicon) input buffer"},
      {"-dictbuflen", kOptionInteger | kOptionRequired,
       "Main pronunciation dictionary (lexicon) input buffer length"},
      {"-fdictbuf", kOptionBuffer, "Noise word pronunciation dictionary input buffer"},
      {"-fdictbuflen", kOptionInteger, "Noise word pronunciation dictionary input buffer length"},
      {"-lmbuf", kOptionBuffer, "Word trigram language model input buffer"},
      {"-lmbuflen", kOptionInteger, "Word trigram language model input buffer length"},
  };
  return rows;
}

SealedMemoryFile::SealedMemoryFile(const void* data, size_t length, const char* label) {
  // Sealing must be allowed at creation; MFD_CLOEXEC keeps the descriptor out of child processes.
  fd_ = memfd_create(label, MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd_ < 0) throw system_error("memfd_create");
  const char* p = static_cast<const char*>(data);
  size_t left = length;
  while (left > 0) {
    const ssize_t n = write(fd_, p, left);
    // An interrupted write is simply retried.
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes is treated as a failure too, so the loop cannot spin; the descriptor is
    // closed here because a throwing constructor runs no destructor.
    if (n <= 0) {
      const std::runtime_error error = system_error("write to a memory file");
      close(fd_);
      throw error;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // After these seals, the contents and size can no longer change, and no further seals can be
  // added.
  if (fcntl(fd_, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
    const std::runtime_error error = system_error("sealing a memory file");
    close(fd_);
    throw error;
  }
  // The library opens the memory file by this name, which resolves only within this process.
  path_ = "/proc/self/fd/" + std::to_string(fd_);
}

SealedMemoryFile::~SealedMemoryFile() { close(fd_); }

BufferConfig::BufferConfig(const std::vector<OptionPair>& pairs, bool strict) {
  const Options options(pairs);
  for (const auto& row : buffer_option_rows()) {
    // Only -dictbuf and -dictbuflen are required; each must be given with a value that is not
    // null.
    if ((row.type & kOptionRequired) && options.buffer(row.name) == nullptr)
      throw SpeechModelError(std::string("Missing required argument ") + row.name);
  }
  std::map<std::string, std::string> files;  // library file option -> path
  // files_ owns the memory files for the BufferConfig's lifetime, so the paths handed to the
  // library stay open.
  auto add_file = [&](const char* option, const void* data, size_t length, const char* label) {
    files_.push_back(std::make_unique<SealedMemoryFile>(data, length, label));
    files[option] = files_.back()->path();
  };
  // Prefixes a check's message with the option, as in "-mdefbuf: " followed by the original text.
  auto check = [](const char* name, auto&& body) {
    try {
      body();
    } catch (const SpeechModelError& e) {
      throw SpeechModelError(std::string(name) + ": " + e.what());
    }
  };

  // Feature parameters are text, so their length comes from strlen, not from a length option.
  if (const char* text = options.text("-featparamsbuf"))
    add_file("-featparams", text, std::strlen(text), "featparams");
  if (const void* mdef = options.buffer("-mdefbuf")) {
    const size_t n = options.length("-mdefbuf", "-mdefbuflen");
    check("-mdefbuf", [&] { check_model_definition_buffer(mdef, n); });
    add_file("-mdef", mdef, n, "mdef");
  }
  if (const void* tmat = options.buffer("-tmatbuf")) {
    const size_t n = options.length("-tmatbuf", "-tmatbuflen");
    check("-tmatbuf", [&] { check_transition_buffer(tmat, n); });
    add_file("-tmat", tmat, n, "tmat");
  }
  GaussianShape shape;
  bool have_shape = false;
  const void* means = options.buffer("-meanbuf");
  const void* variances = options.buffer("-varbuf");
  // Means and variances are taken only as a pair; if just one is given, neither becomes a file.
  if (means != nullptr && variances != nullptr) {
    const size_t mn = options.length("-meanbuf", "-meanbuflen");
    const size_t vn = options.length("-varbuf", "-varbuflen");
    // The shape of the means is kept so that the senone dump can be checked against it.
    check("-meanbuf", [&] { shape = check_gaussian_buffer(means, mn); });
    check("-varbuf", [&] { check_gaussian_buffer(variances, vn); });
    have_shape = true;
    add_file("-mean", means, mn, "means");
    add_file("-var", variances, vn, "variances");
  }
  if (const void* sendump = options.buffer("-sendumpbuf")) {
    const size_t n = options.length("-sendumpbuf", "-sendumpbuflen");
    check("-sendumpbuf",
          [&] { check_senone_dump_buffer(sendump, n, have_shape ? &shape : nullptr); });
    add_file("-sendump", sendump, n, "sendump");
  }
  // An explicit -dict path takes precedence over the buffer; otherwise the required dictionary
  // buffer becomes the file.
  if (options.text("-dict") == nullptr) {
    const size_t n = options.length("-dictbuf", "-dictbuflen");
    add_file("-dict", options.buffer("-dictbuf"), n, "dict");
  }
  if (options.text("-fdict") == nullptr && options.buffer("-fdictbuf") != nullptr) {
    const size_t n = options.length("-fdictbuf", "-fdictbuflen");
    add_file("-fdict", options.buffer("-fdictbuf"), n, "fdict");
  }
  if (const void* lm = options.buffer("-lmbuf")) {
    const size_t n = options.length("-lmbuf", "-lmbuflen");
    check("-lmbuf", [&] { check_language_model_buffer(lm, n); });
    add_file("-lm", lm, n, "lm");
  }

  // Text options first, then the memory files in place of the options they
  // stand for; buffers are never read through mmap.
  std::map<std::string, std::string> texts;
  for (const auto& [name, value] : options.all()) {
    // Buffer and length options never reach the library as text, and null values are dropped.
    if (is_buffer_option(name) || value == nullptr) continue;
    texts[name] = static_cast<const char*>(value);
  }
  // A memory file replaces any text option of the same name, such as a given -mdef path.
  for (const auto& [name, path] : files) texts[name] = path;
  if (texts.count("-mmap") == 0) texts["-mmap"] = "no";
  // The map yields the pairs sorted by name, and argv holds them as name, value, name, value.
  for (const auto& [name, value] : texts) {
    arguments_.push_back(name);
    arguments_.push_back(value);
  }
  std::vector<char*> argv;
  // argv points into the strings of arguments_, which must not change while the library parses
  // them.
  for (auto& a : arguments_) argv.push_back(&a[0]);
  config_ = cmd_ln_parse_r(nullptr, ps_args(), static_cast<int32>(argv.size()), argv.data(),
                           strict ? TRUE : FALSE);
  // On this throw, the memory files already created are closed as the files_ member is destroyed.
  if (config_ == nullptr)
    throw std::runtime_error("the speech library rejected the decoder options");
}

BufferConfig::~BufferConfig() {
  // Releases the library's configuration; the memory files close afterwards, when files_ is
  // destroyed.
  if (config_ != nullptr) cmd_ln_free_r(config_);
}

}  // namespace sphinx
}  // namespace quillmark
