// arpa2dmp: converts the Speech Recognition workload's ARPA trigram model into
// the speech library's binary DMP form at build time. The library in Debian 12
// reads DMP but its own converter writes only ARPA and its trie format, so the
// DMP writer is ours: the layout its DMP reader expects (version -1, bigram
// segments of 512, probability and back-off tables indexed by 16-bit numbers),
// in this machine's byte order.
//
//   arpa2dmp <model.arpa> <model.lm.dmp>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Bigram j belongs to segment j >> 9, and each bigram stores its first trigram as a 16-bit offset
// from its segment's base.
constexpr int kSegmentBits = 9;  // bigrams per trigram segment: 512

struct Unigram {
  std::string word;
  float p = 0.0f;
  float bo = 0.0f;
};
struct Bigram {
  int w1, w2;
  float p, bo;
  // Sorting by (w1, w2) keeps each word's bigrams contiguous and in word order, which write_dmp's
  // range scans rely on.
  bool operator<(const Bigram& o) const { return std::tie(w1, w2) < std::tie(o.w1, o.w2); }
};
struct Trigram {
  int w1, w2, w3;
  float p;
  bool operator<(const Trigram& o) const {
    return std::tie(w1, w2, w3) < std::tie(o.w1, o.w2, o.w3);
  }
};

struct Model {
  std::vector<Unigram> unigrams;
  std::vector<Bigram> bigrams;
  std::vector<Trigram> trigrams;
};

// Word ids are assigned in unigram-file order, so every bigram and trigram word must already have
// appeared in the 1-grams section; if a unigram word repeats, the later line takes the id and both
// records stay in the list.
Model read_arpa(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  Model m;
  std::map<std::string, int> ids;
  auto id = [&](const std::string& w) {
    auto it = ids.find(w);
    if (it == ids.end()) throw std::runtime_error("n-gram of an unknown word \"" + w + "\"");
    return it->second;
  };
  int section = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line == "\\data\\" || line.rfind("ngram ", 0) == 0) continue;
    if (line == "\\end\\") break;
    if (line[0] == '\\') {
      // atoi of "1-grams:" stops at the dash and gives 1.
      section = std::atoi(line.c_str() + 1);
      if (section < 1 || section > 3) throw std::runtime_error("unsupported section " + line);
      continue;
    }
    std::istringstream fields(line);
    float p = 0.0f;
    fields >> p;
    std::array<std::string, 3> w;
    for (int i = 0; i < section; ++i) fields >> w[i];
    float bo = 0.0f;
    fields >> bo;  // stays 0 (log10 of 1) when absent
    if (section == 1) {
      ids[w[0]] = static_cast<int>(m.unigrams.size());
      m.unigrams.push_back({w[0], p, bo});
    } else if (section == 2) {
      m.bigrams.push_back({id(w[0]), id(w[1]), p, bo});
    } else {
      m.trigrams.push_back({id(w[0]), id(w[1]), id(w[2]), p});
    }
  }
  // Both lists must be sorted before write_dmp pairs trigrams with bigrams.
  std::sort(m.bigrams.begin(), m.bigrams.end());
  std::sort(m.trigrams.begin(), m.trigrams.end());
  return m;
}

// A table of the distinct values and each value's 16-bit index into it.
class Table {
 public:
  // Indices follow first appearance, so values 0.5, -1, 0.5 get 0, 1, 0; because std::map compares
  // with <, -0.0 and 0.0 share one entry.
  uint16_t index(float v) {
    auto it = index_.find(v);
    if (it != index_.end()) return it->second;
    // The check runs before inserting, so at most 65536 values get indices 0..65535.
    if (values_.size() > 65535) throw std::runtime_error("more than 65536 distinct values");
    index_[v] = static_cast<uint16_t>(values_.size());
    values_.push_back(v);
    return index_[v];
  }
  const std::vector<float>& values() const { return values_; }

 private:
  std::map<float, uint16_t> index_;
  std::vector<float> values_;
};

class Writer {
 public:
  explicit Writer(std::ofstream* out) : out_(out) {}
  template <typename T>
  void put(T v) {
    // Copies the value's raw bytes. Stream errors are not checked here; write_dmp tests the stream
    // once at the end.
    out_->write(reinterpret_cast<const char*>(&v), sizeof v);
  }
  void text(const std::string& s) {  // length (with the NUL) and the bytes
    put<int32_t>(static_cast<int32_t>(s.size() + 1));
    out_->write(s.c_str(), static_cast<std::streamsize>(s.size() + 1));
  }
  void table(const std::vector<float>& values) {
    put<int32_t>(static_cast<int32_t>(values.size()));
    for (float v : values) put<float>(v);
  }

 private:
  std::ofstream* out_;
};

void write_dmp(const Model& m, const std::string& name, const std::string& path) {
  // Word ids are later written as 16-bit w2 and w3 fields.
  if (m.unigrams.size() > 65535) throw std::runtime_error("more than 65535 words");
  const size_t nb = m.bigrams.size();
  const size_t nt = m.trigrams.size();
  // The first bigram of each word and the first trigram of each bigram.
  std::vector<int32_t> first_bigram(m.unigrams.size() + 1, static_cast<int32_t>(nb));
  // Walking backwards leaves each word's smallest bigram index, because earlier bigrams overwrite
  // later ones.
  for (size_t j = nb; j-- > 0;) first_bigram[m.bigrams[j].w1] = static_cast<int32_t>(j);
  // Words without bigrams take the next word's start, giving empty ranges; for w1 = 0,0,2 and
  // three words, [0,3,2,3] becomes [0,2,2,3].
  for (size_t u = m.unigrams.size(); u-- > 0;)
    first_bigram[u] = std::min(first_bigram[u], first_bigram[u + 1]);
  std::vector<uint32_t> first_trigram(nb + 1, static_cast<uint32_t>(nt));
  {
    size_t t = 0;
    for (size_t j = 0; j < nb; ++j) {
      const Bigram& b = m.bigrams[j];
      // This loop throws as soon as it runs: with both lists sorted, a trigram ordered before the
      // current bigram has no matching bigram.
      while (t < nt && std::tie(m.trigrams[t].w1, m.trigrams[t].w2) < std::tie(b.w1, b.w2)) {
        throw std::runtime_error("a trigram without its bigram");
      }
      first_trigram[j] = static_cast<uint32_t>(t);
      while (t < nt && m.trigrams[t].w1 == b.w1 && m.trigrams[t].w2 == b.w2) ++t;
    }
    // Trigrams left over sort after every bigram, so they also lack a bigram.
    if (t != nt) throw std::runtime_error("a trigram without its bigram");
  }
  // Covers indices 0..nb, including the sentinel; nb = 1000 gives 1001/512 + 1 = 2 segments.
  const size_t segments = (nb + 1) / (1u << kSegmentBits) + 1;
  std::vector<int32_t> segment_base(segments);
  for (size_t s = 0; s < segments; ++s) {
    // A segment starting past the last bigram takes the sentinel's value nt.
    const size_t j = std::min(s << kSegmentBits, nb);
    segment_base[s] = static_cast<int32_t>(first_trigram[j]);
  }

  // Filled while bigrams and trigrams are written and emitted afterwards, so they are complete
  // when written.
  Table p2, bo2, p3;
  std::ofstream out(path, std::ios::binary);
  if (!out) throw std::runtime_error("cannot write " + path);
  Writer w(&out);
  w.text("Darpa Trigram LM");
  w.text(name);
  w.put<int32_t>(-1);  // version
  w.put<int32_t>(0);   // time stamp
  w.text("Written by arpa2dmp from the ARPA model; bigram segments of 512.");
  w.put<int32_t>(0);  // end of the format description
  w.put<int32_t>(static_cast<int32_t>(m.unigrams.size()));
  w.put<int32_t>(static_cast<int32_t>(nb));
  w.put<int32_t>(static_cast<int32_t>(nt));
  // The extra zeroed record carries first_bigram = nb and ends the last word's bigram range.
  for (size_t u = 0; u <= m.unigrams.size(); ++u) {
    const bool real = u < m.unigrams.size();
    w.put<int32_t>(-1);  // map id, not used
    w.put<float>(real ? m.unigrams[u].p : 0.0f);
    w.put<float>(real ? m.unigrams[u].bo : 0.0f);
    w.put<int32_t>(first_bigram[u]);
  }
  for (size_t j = 0; j <= nb; ++j) {
    const bool real = j < nb;
    // first_trigram never decreases, so this is non-negative; base 1000 and first trigram 1300
    // give 300.
    const uint32_t offset = first_trigram[j] - segment_base[j >> kSegmentBits];
    if (offset > 65535) throw std::runtime_error("a bigram segment holds too many trigrams");
    w.put<uint16_t>(real ? static_cast<uint16_t>(m.bigrams[j].w2) : 0);
    w.put<uint16_t>(real ? p2.index(m.bigrams[j].p) : 0);
    w.put<uint16_t>(real ? bo2.index(m.bigrams[j].bo) : 0);
    w.put<uint16_t>(static_cast<uint16_t>(offset));
  }
  for (const Trigram& t : m.trigrams) {
    w.put<uint16_t>(static_cast<uint16_t>(t.w3));
    w.put<uint16_t>(p3.index(t.p));
  }
  // The bigram probability table is written only when there are bigrams; the back-off table,
  // trigram table and segment bases only when there are trigrams.
  if (nb > 0) w.table(p2.values());
  if (nt > 0) {
    w.table(bo2.values());
    w.table(p3.values());
    w.put<int32_t>(static_cast<int32_t>(segments));
    for (int32_t base : segment_base) w.put<int32_t>(base);
  }
  // Total bytes of all names including their NULs, followed by the names in id order.
  int32_t bytes = 0;
  for (const Unigram& u : m.unigrams) bytes += static_cast<int32_t>(u.word.size() + 1);
  w.put<int32_t>(bytes);
  for (const Unigram& u : m.unigrams) out.write(u.word.c_str(), u.word.size() + 1);
  // The stream's failure state persists, so this one check covers every earlier write.
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: arpa2dmp <model.arpa> <model.lm.dmp>\n";
    return 2;
  }
  try {
    const Model model = read_arpa(argv[1]);
    std::string name = argv[1];
    // With no '/', npos + 1 wraps to 0 and the whole argument becomes the name.
    name = name.substr(name.find_last_of('/') + 1);
    write_dmp(model, name, argv[2]);
  } catch (const std::exception& e) {
    std::cerr << "arpa2dmp: " << e.what() << "\n";
    // Removes whatever is at the output path on any failure, whether written partly or not at all.
    std::remove(argv[2]);
    return 1;
  }
  return 0;
}
