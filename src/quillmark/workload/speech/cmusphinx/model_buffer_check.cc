// Bounded walks over the speech model formats the decoder loads.
#include "quillmark/workload/speech/cmusphinx/model_buffer_check.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace quillmark {
namespace sphinx {

namespace {

// Every count goes through the running checksum, because the stored checksum covers the counts as
// well as the floats.
int32_t read_int(BufferCursor* cursor, bool swap, uint32_t* checksum) {
  int32_t value;
  bio_read_from_buf(&value, 4, 1, cursor, swap, checksum);
  return value;
}

void require(bool ok, const std::string& what) {
  if (!ok) throw SpeechModelError(what);
}

// The floats of a parameter file and its checksum, one block at a time.
void read_floats(BufferCursor* cursor, const BinaryHeader& header, uint32_t* checksum,
                 int64_t count) {
  // Bounds the declared count by the bytes left before the block loop runs, dividing instead of
  // multiplying so the test cannot overflow; a negative count fails here too.
  require(count >= 0 && static_cast<uint64_t>(count) <= cursor->remaining() / 4,
          "the buffer ends before its " + std::to_string(count) + " values");
  // The floats are read only to feed the checksum and are then overwritten, so a fixed stack block
  // serves any count.
  float block[1024];
  while (count > 0) {
    const size_t n = count > 1024 ? 1024 : static_cast<size_t>(count);
    bio_read_from_buf(block, 4, n, cursor, header.swap, checksum);
    count -= static_cast<int64_t>(n);
  }
  // Only the presence of "chksum0" matters, not its value; the stored checksum is read from the
  // four bytes that follow the floats.
  if (header.find("chksum0") != nullptr) bio_verify_chksum_from_buf(cursor, header.swap, *checksum);
}

std::string trim(const std::string& line) {
  const size_t b = line.find_first_not_of(" \t\r\n\v\f");
  if (b == std::string::npos || line[b] == '\0') return "";
  // The seven-character string includes the NUL, so trailing NULs are trimmed along with white
  // space; a line whose first visible byte is NUL becomes empty.
  const size_t e = line.find_last_not_of(std::string(" \t\r\n\v\f\0", 7));
  return line.substr(b, e - b + 1);
}

void check_text_model_definition(const void* data, size_t length) {
  // The text reader ends at the first NUL byte.
  const void* nul = std::memchr(data, 0, length);
  if (nul != nullptr)
    length = static_cast<size_t>(static_cast<const char*>(nul) - static_cast<const char*>(data));
  BufferLineIterator lines(data, length);
  std::vector<long> counts;
  long phones = -1;
  bool version = false;
  while (lines.next()) {
    const std::string line = trim(lines.line());
    if (line.empty() || line[0] == '#') continue;
    // The first line that is neither empty nor a comment is taken as the version and is not
    // checked.
    if (!version) {
      version = true;
      continue;
    }
    if (counts.size() < 6) {
      char* end = nullptr;
      // strtol reads only the leading number, e.g. "50 n_base" gives 50. Once six counts are read,
      // the first two summed give the number of phone lines still expected, e.g. 50 + 1000 = 1050.
      const long n = std::strtol(line.c_str(), &end, 10);
      require(end != line.c_str() && n >= 0, "model definition: bad header line \"" + line + "\"");
      counts.push_back(n);
      if (counts.size() == 6) phones = counts[0] + counts[1];
      continue;
    }
    // Each later line counts one phone down, and lines beyond the expected count are ignored, so
    // only a shortfall fails.
    if (phones > 0) --phones;
  }
  require(counts.size() == 6, "model definition: incomplete header");
  require(phones == 0, "model definition: the buffer ends before its " +
                           std::to_string(counts[0] + counts[1]) + " phones");
}

}  // namespace

// The layout is the header, then the codebook, feature and density counts, one length per feature
// and the value count, then the floats. For example, 1 codebook, 8 densities and a single feature
// of length 39 require 312 values.
GaussianShape check_gaussian_buffer(const void* data, size_t length) {
  BufferCursor cursor(data, length);
  const BinaryHeader header = bio_readhdr_from_buf(&cursor);
  uint32_t checksum = 0;
  GaussianShape shape;
  shape.codebooks = read_int(&cursor, header.swap, &checksum);
  shape.features = read_int(&cursor, header.swap, &checksum);
  shape.densities = read_int(&cursor, header.swap, &checksum);
  // Capping features at 64 bounds the loop over the feature lengths.
  require(shape.codebooks > 0 && shape.features > 0 && shape.features <= 64 && shape.densities > 0,
          "Gaussian parameters: bad counts");
  int64_t vector_length = 0;
  for (int f = 0; f < shape.features; ++f) {
    const int32_t n = read_int(&cursor, header.swap, &checksum);
    require(n > 0, "Gaussian parameters: bad feature length");
    vector_length += n;
  }
  const int64_t total = read_int(&cursor, header.swap, &checksum);
  require(total == int64_t(shape.codebooks) * shape.densities * vector_length,
          "Gaussian parameters: the value count does not match the header dimensions");
  read_floats(&cursor, header, &checksum, total);
  return shape;
}

void check_transition_buffer(const void* data, size_t length) {
  BufferCursor cursor(data, length);
  const BinaryHeader header = bio_readhdr_from_buf(&cursor);
  uint32_t checksum = 0;
  const int64_t matrices = read_int(&cursor, header.swap, &checksum);
  const int64_t from = read_int(&cursor, header.swap, &checksum);
  const int64_t to = read_int(&cursor, header.swap, &checksum);
  const int64_t total = read_int(&cursor, header.swap, &checksum);
  // Each matrix must have one more column than rows, e.g. 3 matrices of 5 × 6 require 90 values.
  require(matrices > 0 && from > 0 && to == from + 1 && total == matrices * from * to,
          "transition matrices: the value count does not match the header dimensions");
  read_floats(&cursor, header, &checksum, total);
}

void check_model_definition_buffer(const void* data, size_t length) {
  BufferCursor cursor(data, length);
  // Any buffer without one of the two four-byte tags, including a buffer shorter than four bytes,
  // goes to the text reader.
  if (length < 4 || (std::memcmp(data, "BMDF", 4) != 0 && std::memcmp(data, "FDMB", 4) != 0)) {
    check_text_model_definition(data, length);
    return;
  }
  // "FDMB" is the tag read in the other byte order, so it alone decides whether the counts are
  // swapped.
  const bool swap = std::memcmp(data, "FDMB", 4) == 0;
  // These four bytes are the tag just tested, skipped.
  read_int(&cursor, swap, nullptr);  // byte-order mark
  require(read_int(&cursor, swap, nullptr) <= 1,
          "model definition: format version newer than supported");
  const int32_t description = read_int(&cursor, swap, nullptr);
  require(description >= 0 && static_cast<size_t>(description) <= cursor.remaining(),
          "model definition: the buffer ends inside its format description");
  cursor.next += description;
  int32_t c[10];  // ciphones, phones, emitting states, CI senones, senones,
                  // matrices, sequences, context, tree nodes, silence
  for (int32_t& v : c) v = read_int(&cursor, swap, nullptr);
  // Only the first nine counts must be non-negative; the silence entry is not checked.
  for (int i = 0; i < 9; ++i) require(c[i] >= 0, "model definition: negative count");
  require(c[0] > 0 && c[1] >= c[0] && c[6] > 0, "model definition: bad counts");
  const unsigned char* names = cursor.next;
  // Each of the c[0] phone names ends at its NUL; the names as a whole are then padded up to a
  // multiple of four bytes, e.g. 9 bytes become 12.
  for (int i = 0; i < c[0]; ++i) {
    const void* nul = std::memchr(cursor.next, 0, cursor.remaining());
    require(nul != nullptr, "model definition: the buffer ends inside the phone names");
    cursor.next = static_cast<const unsigned char*>(nul) + 1;
  }
  const size_t padded = (static_cast<size_t>(cursor.next - names) + 3) & ~size_t(3);
  require(padded <= static_cast<size_t>(cursor.end - names),
          "model definition: the buffer ends in padding");
  cursor.next = names + padded;
  // The tables take 8 bytes per tree node and 12 per phone, computed in 64 bits so the sizes
  // cannot overflow.
  const uint64_t tables = uint64_t(c[8]) * 8 + uint64_t(c[1]) * 12;
  require(tables <= cursor.remaining(), "model definition: the buffer ends inside its tables");
  cursor.next += tables;
  const int32_t sequence_size = read_int(&cursor, swap, nullptr);
  require(sequence_size >= 0, "model definition: bad sequence size");
  // With emitting states, the size must equal sequences × states, e.g. 100 × 3 = 300.
  if (c[2] > 0)
    require(int64_t(sequence_size) == int64_t(c[6]) * c[2], "model definition: bad sequence size");
  // Sequence entries take two bytes each, plus one byte per sequence when there are no emitting
  // states. Only the room is checked; the entries are not read.
  const uint64_t rest = uint64_t(sequence_size) * 2 + (c[2] == 0 ? uint64_t(c[6]) : 0);
  require(rest <= cursor.remaining(),
          "model definition: the buffer ends inside its senone sequences");
}

void check_senone_dump_buffer(const void* data, size_t length, const GaussianShape* means) {
  BufferCursor cursor(data, length);
  int32_t n = read_int(&cursor, false, nullptr);
  bool swap = false;
  // The title length is first read natively; a value outside 1 to 999 is tried byte-swapped, e.g.
  // 0x1A000000 becomes 26, and only then is swapping turned on.
  if (n < 1 || n > 999) {
    n = static_cast<int32_t>(__builtin_bswap32(static_cast<uint32_t>(n)));
    require(n >= 1 && n <= 999, "senone dump: title length out of range");
    swap = true;
  }
  // The counts start from the means shape when it is given, and the header strings below override
  // them.
  int features = means ? means->features : 0;
  int densities = means ? means->densities : 0;
  long senones = -1, clusters = 0, bits = 8;
  char line[1000];
  // Item 0 is the title and item 1 the header; later items are key strings, and a zero length
  // after item 1 ends the list.
  for (int item = 0;; ++item) {
    if (item > 0) n = read_int(&cursor, swap, nullptr);
    if (item > 1 && n == 0) break;
    require(n >= 1 && n <= 999, "senone dump: header string length out of range");
    // n is at most 999, so the NUL written at line[n] still fits in the 1000-byte buffer.
    read_from_buf(line, 1, static_cast<size_t>(n), &cursor);
    // The title and the header end with their NUL; later strings need not.
    require(item > 1 || line[n - 1] == '\0', "senone dump: title or header without its end");
    line[n] = '\0';
    // Returns the number after the key, or -1 when the line does not start with it, e.g.
    // "model_count 5000" gives 5000 for "model_count ".
    auto value = [&](const char* key) {
      return std::strncmp(line, key, std::strlen(key)) == 0 ? std::atol(line + std::strlen(key))
                                                            : -1;
    };
    if (value("feature_count ") >= 0) features = static_cast<int>(value("feature_count "));
    if (value("mixture_count ") >= 0) densities = static_cast<int>(value("mixture_count "));
    if (value("model_count ") >= 0) senones = value("model_count ");
    if (value("cluster_count ") >= 0) clusters = value("cluster_count ");
    if (value("cluster_bits ") >= 0) bits = value("cluster_bits ");
  }
  // A clustered dump takes its shape from the densities and senone count; an unclustered one
  // stores rows and columns as two more integers.
  long rows = densities, columns = senones;
  if (clusters == 0) {
    rows = read_int(&cursor, swap, nullptr);
    columns = read_int(&cursor, swap, nullptr);
  }
  require(clusters == 0 || clusters == 15 || clusters == 16,
          "senone dump: cluster count must be 0, 15 or 16");
  if (clusters == 15) clusters = 16;
  require(bits == 4 || bits == 8, "senone dump: cluster bits must be 4 or 8");
  if (features <= 0 || rows <= 0 || columns <= 0) return;  // the decoder checks against its model
  // With 4 bits two weights share a byte, rounding up, e.g. 5 columns take 3 bytes. For example,
  // 16 clusters, 4 features, 256 rows and 1000 8-bit columns need 16 + 1,024,000 bytes.
  const uint64_t step = bits == 4 ? (uint64_t(columns) + 1) / 2 : uint64_t(columns);
  const uint64_t need = uint64_t(clusters) + uint64_t(features) * uint64_t(rows) * step;
  require(need <= cursor.remaining(), "senone dump: the buffer ends inside its weights");
}

void check_arpa_buffer(const void* data, size_t length) {
  BufferLineIterator lines(data, length);
  std::vector<long> declared;
  int section = -1;  // -1 before \data\, 0 in it, N in the N-grams
  long seen = 0;
  bool ended = false;
  auto close_section = [&]() {
    // Section 0 has no declared count, so leaving it checks nothing.
    if (section >= 1)
      require(seen == declared[section - 1],
              "language model: the " + std::to_string(section) + "-grams section holds " +
                  std::to_string(seen) + " entries, not " + std::to_string(declared[section - 1]));
  };
  while (lines.next()) {
    const std::string line = trim(lines.line());
    if (line.empty()) continue;
    if (section == -1) {
      if (line == "\\data\\") section = 0;
      continue;
    }
    if (line == "\\end\\") {
      close_section();
      ended = true;
      break;
    }
    // Counts are stored in the order their lines appear, e.g. "ngram 1=5000" gives 5000; the
    // number before '=' is not read.
    if (section == 0 && line.compare(0, 6, "ngram ") == 0) {
      const size_t eq = line.find('=');
      require(eq != std::string::npos, "language model: bad count line");
      declared.push_back(std::atol(line.c_str() + eq + 1));
      continue;
    }
    if (line[0] == '\\' && line.find("-grams:") != std::string::npos) {
      close_section();
      // atoi reads the order after the backslash, e.g. "\2-grams:" gives 2, and that order must
      // have been declared.
      section = std::atoi(line.c_str() + 1);
      require(section >= 1 && static_cast<size_t>(section) <= declared.size(),
              "language model: unexpected section " + line);
      seen = 0;
      continue;
    }
    require(section >= 1, "language model: unexpected line before the first section");
    std::istringstream words(line);
    int fields = 0;
    for (std::string w; words >> w;) ++fields;
    // An entry needs a probability and N words, e.g. a bigram "-1.2 a b" has 3 fields; any further
    // fields are allowed.
    require(fields >= section + 1, "language model: short entry \"" + line + "\"");
    ++seen;
  }
  require(section != -1, "language model: no \\data\\ mark");
  require(ended, "language model: the buffer ends before \\end\\");
}

void check_dmp_buffer(const void* data, size_t length) {
  BufferCursor cursor(data, length);
  // Reads in this machine's order only; a swapped file fails at the first check with its own
  // message.
  auto int32 = [&cursor]() { return read_int(&cursor, false, nullptr); };
  // A length-prefixed string of at most `limit` bytes, skipped.
  auto skip_text = [&cursor](int32_t n, const char* what) {
    require(n >= 0 && n <= 1024 && static_cast<size_t>(n) <= cursor.remaining(),
            std::string("DMP language model: bad ") + what);
    cursor.next += n;
  };
  static const char kHeader[] = "Darpa Trigram LM";
  const int32_t header_size = int32();
  // sizeof counts the terminating NUL, so the size stored in the file is 17.
  require(header_size == sizeof kHeader,
          header_size == static_cast<int32_t>(__builtin_bswap32(sizeof kHeader))
              ? "DMP language model: not in this machine's byte order"
              : "DMP language model: wrong magic header size");
  require(cursor.remaining() >= sizeof kHeader &&
              std::memcmp(cursor.next, kHeader, sizeof kHeader) == 0,
          "DMP language model: no \"Darpa Trigram LM\" header");
  cursor.next += sizeof kHeader;
  skip_text(int32(), "file name");
  int32_t unigrams = int32();
  // A count of zero or less is a version number. The next word is skipped, then strings are
  // skipped until a zero length, then the real count follows; only versions 0 and -1 pass.
  if (unigrams <= 0) {  // a version: time stamp, description strings, counts
    int32();
    for (int32_t n = int32(); n != 0; n = int32()) skip_text(n, "format description");
    require(unigrams > -2, "DMP language model: unsupported version");
    unigrams = int32();
  }
  const int32_t bigrams = int32();
  const int32_t trigrams = int32();
  require(unigrams > 0 && unigrams <= 65535 && bigrams >= 0 && trigrams >= 0 &&
              (trigrams == 0 || bigrams > 0),
          "DMP language model: bad counts");
  auto need = [&cursor](uint64_t bytes, const char* what) {
    require(bytes <= cursor.remaining(),
            std::string("DMP language model: the buffer ends inside its ") + what);
  };
  // Unigrams: map id, probability, back-off, first bigram (non-decreasing).
  need(uint64_t(unigrams + 1) * 16, "unigrams");
  int32_t previous = 0;
  for (int32_t u = 0; u <= unigrams; ++u) {
    cursor.next += 12;
    const int32_t first = int32();
    require(first >= previous && first <= bigrams,
            "DMP language model: unigram " + std::to_string(u) + " points outside the bigrams");
    previous = first;
  }
  require(previous == bigrams, "DMP language model: the unigrams do not cover every bigram");
  // Bigrams and trigrams: word numbers and table indices, checked once the
  // tables' sizes are known.
  struct Bigram {
    uint16_t word, p, bo, trigrams;
  };
  // One extra bigram entry, read raw, supplies the end of the last bigram's trigram range.
  std::vector<Bigram> bigram(bigrams > 0 ? bigrams + 1 : 0);
  if (bigrams > 0) {
    need(uint64_t(bigrams + 1) * 8, "bigrams");
    read_from_buf(bigram.data(), 8, bigram.size(), &cursor);
  }
  need(uint64_t(trigrams) * 4, "trigrams");
  std::vector<uint16_t> trigram(static_cast<size_t>(trigrams) * 2);
  if (trigrams > 0) read_from_buf(trigram.data(), 4, static_cast<size_t>(trigrams), &cursor);
  // Reads a table size (0 to 65536), checks that the table's four-byte entries fit and skips them,
  // returning the size for the index checks below.
  auto table = [&](const char* what) {
    const int32_t n = int32();
    require(n >= 0 && n <= 65536, std::string("DMP language model: bad ") + what + " table size");
    need(uint64_t(n) * 4, what);
    cursor.next += uint64_t(n) * 4;
    return n;
  };
  // Tables are present only when the counts need them, in this order: bigram probabilities, bigram
  // back-offs, trigram probabilities.
  const int32_t p2 = bigrams > 0 ? table("bigram probability") : 0;
  const int32_t bo2 = trigrams > 0 ? table("bigram back-off") : 0;
  const int32_t p3 = trigrams > 0 ? table("trigram probability") : 0;
  // Only the first bigrams entries are checked here; the extra last entry carries only the trigram
  // end.
  for (int32_t j = 0; j < bigrams; ++j) {
    require(bigram[j].word < unigrams && bigram[j].p < p2 && (trigrams == 0 || bigram[j].bo < bo2),
            "DMP language model: bigram " + std::to_string(j) + " points outside its tables");
  }
  for (int32_t t = 0; t < trigrams; ++t) {
    require(trigram[2 * t] < unigrams && trigram[2 * t + 1] < p3,
            "DMP language model: trigram " + std::to_string(t) + " points outside its tables");
  }
  if (trigrams > 0) {
    const int32_t segments = int32();
    // There is one base per 512 bigrams: e.g. for 1000 bigrams, 1000 >> 9 = 1, so 2 or 3 segments
    // are accepted.
    require(segments > (bigrams >> 9) && segments <= (bigrams >> 9) + 2,
            "DMP language model: bad trigram segment count");
    need(uint64_t(segments) * 4, "trigram segments");
    std::vector<int32_t> base(static_cast<size_t>(segments));
    read_from_buf(base.data(), 4, base.size(), &cursor);
    int64_t last = 0;
    for (int32_t j = 0; j <= bigrams; ++j) {
      // A bigram's first trigram is its segment's base plus its 16-bit offset. These starts must
      // not decrease, and the extra last entry must reach trigrams exactly.
      const int64_t first = int64_t(base[j >> 9]) + bigram[j].trigrams;
      require(first >= last && first <= trigrams,
              "DMP language model: bigram " + std::to_string(j) + " points outside the trigrams");
      last = first;
    }
    require(last == trigrams, "DMP language model: the bigrams do not cover every trigram");
  }
  const int32_t bytes = int32();
  require(bytes > 0, "DMP language model: bad word string size");
  need(static_cast<uint64_t>(bytes), "word strings");
  const unsigned char* words = cursor.next;
  // The strings must hold exactly unigrams NUL-ended words and end with a NUL, e.g. "a\0bc\0" for
  // 2 unigrams.
  require(
      std::count(words, words + bytes, 0) == unigrams && words[bytes - 1] == 0,
      "DMP language model: the word strings do not hold " + std::to_string(unigrams) + " words");
}

LanguageModelFormat check_language_model_buffer(const void* data, size_t length) {
  std::string arpa;
  // ARPA is tried first; its error message is kept so that the combined error reports why both
  // forms failed.
  try {
    check_arpa_buffer(data, length);
    return LanguageModelFormat::kARPA;
  } catch (const SpeechModelError& e) {
    arpa = e.what();
  }
  try {
    check_dmp_buffer(data, length);
    return LanguageModelFormat::kDMP;
  } catch (const SpeechModelError& e) {
    throw SpeechModelError("neither ARPA text (" + arpa + ") nor DMP (" + e.what() + ")");
  }
}

}  // namespace sphinx
}  // namespace quillmark
