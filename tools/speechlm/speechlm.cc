// speechlm: writes the Speech Recognition workload's trigram language model (ARPA
// text) at build time. The vocabulary is drawn with a fixed seed from the words
// of the pronunciation dictionary, the training text is made of sentences drawn
// from that vocabulary plus the sentence the workload's recording says, and the
// model is estimated with absolute discounting and back-off. The recording's
// sentence is the one strong path through the model, so it decodes exactly,
// while the thousands of other words and n-grams keep the search busy.
//
//   speechlm <dictionary> <output file>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Fixed seed so that the same dictionary always yields the same vocabulary, sentences and model
// file.
constexpr uint32_t kSeed = 20261213;
constexpr size_t kVocabularySize = 5000;
constexpr int kSentences = 3000;
constexpr int kTargetRepeats = 40;
constexpr double kDiscount = 0.5;
const char kTarget[] = "for the twentieth time that evening the two men shook hands";

using Ids = std::vector<int>;

// Plain lower-case words only: no alternative pronunciations, no punctuation.
bool plain_word(const std::string& word) {
  // Accepts only words of 2 to 12 characters made entirely of 'a' to 'z', so entries containing
  // digits, brackets or apostrophes are dropped.
  if (word.size() < 2 || word.size() > 12) return false;
  return std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::vector<std::string> read_words(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<std::string> words;
  std::string line;
  while (std::getline(in, line)) {
    // The word is the first field before a space or tab. With no separator, find_first_of returns
    // npos and substr keeps the whole line.
    const std::string word = line.substr(0, line.find_first_of(" \t"));
    if (plain_word(word)) words.push_back(word);
  }
  return words;
}

std::vector<std::string> split(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::string format_log(double p) {
  char buffer[32];
  // A zero probability has no logarithm, so it is written as -99 instead.
  std::snprintf(buffer, sizeof buffer, "%.4f", p > 0 ? std::log10(p) : -99.0);
  return buffer;
}

class Model {
 public:
  explicit Model(std::vector<std::string> vocabulary) : words_(std::move(vocabulary)) {
    // Sorting makes each id the word's alphabetical rank. "<s>" and "</s>" sort ahead of every
    // lower-case word because '<' precedes 'a'.
    std::sort(words_.begin(), words_.end());
    for (size_t i = 0; i < words_.size(); ++i) ids_[words_[i]] = static_cast<int>(i);
  }

  void add_sentence(const std::vector<std::string>& sentence) {
    // at() throws std::out_of_range for a word outside the vocabulary; main catches this as a
    // std::exception.
    Ids s = {ids_.at("<s>")};
    for (const auto& w : sentence) s.push_back(ids_.at(w));
    s.push_back(ids_.at("</s>"));
    for (size_t i = 0; i < s.size(); ++i) {
      // Position 0 is the "<s>" marker and is never counted as a unigram. A 3-word sentence
      // becomes 5 ids and yields 4 unigram, 4 bigram and 3 trigram counts.
      if (i > 0) ++unigrams_[s[i]];
      if (i >= 1) ++bigrams_[{s[i - 1], s[i]}];
      if (i >= 2) ++trigrams_[{s[i - 2], s[i - 1], s[i]}];
    }
  }

  void write(std::ostream& out) {
    // Probabilities are recomputed from the counts on every call to write.
    estimate();
    out << "\\data\\\nngram 1=" << words_.size() << "\nngram 2=" << p2_.size()
        << "\nngram 3=" << p3_.size() << "\n\n\\1-grams:\n";
    for (size_t i = 0; i < words_.size(); ++i) {
      // "<s>" is printed with log10(0), which formats as -99, because it is never predicted. Its
      // back-off weight still applies when it is the context.
      out << format_log(words_[i] == "<s>" ? 0.0 : p1_[i]) << ' ' << words_[i] << ' '
          << format_log(bow1_[i]) << '\n';
    }
    out << "\n\\2-grams:\n";
    for (const auto& [key, p] : p2_) {
      out << format_log(p) << ' ' << words_[key[0]] << ' ' << words_[key[1]];
      auto b = bow2_.find(key);
      // Only bigrams that begin some trigram have a back-off weight to print.
      if (b != bow2_.end()) out << ' ' << format_log(b->second);
      out << '\n';
    }
    out << "\n\\3-grams:\n";
    for (const auto& [key, p] : p3_)
      out << format_log(p) << ' ' << words_[key[0]] << ' ' << words_[key[1]] << ' '
          << words_[key[2]] << '\n';
    out << "\n\\end\\\n";
  }

 private:
  using Key2 = std::vector<int>;

  // Absolute discounting; each context's freed mass goes to the lower order.
  void estimate() {
    const size_t v = words_.size();
    double total = 0;
    for (const auto& [w, c] : unigrams_) total += c;
    p1_.assign(v, 0.0);
    for (size_t i = 0; i < v; ++i) {
      auto it = unigrams_.find(static_cast<int>(i));
      // Add-one smoothing gives every word a nonzero probability. For example, with 1000 counted
      // tokens, 5013 words and a count of 4, the probability is 5/6013.
      p1_[i] = ((it == unigrams_.end() ? 0 : it->second) + 1.0) / (total + v);
    }
    std::map<int, double> context1;
    for (const auto& [key, c] : bigrams_) context1[key[0]] += c;
    // A bigram seen once in a context seen 4 times gets (1 - 0.5) / 4 = 0.125.
    for (const auto& [key, c] : bigrams_) p2_[key] = (c - kDiscount) / context1[key[0]];
    bow1_.assign(v, 1.0);
    std::map<int, std::pair<double, double>> seen1;  // context: (sum p2, sum p1)
    for (const auto& [key, p] : p2_) {
      seen1[key[0]].first += p;
      seen1[key[0]].second += p1_[key[1]];
    }
    // The mass freed by discounting is spread over the words unseen after h, in proportion to
    // their unigram probabilities. Contexts with no bigrams, such as "</s>", keep the weight 1.
    for (const auto& [h, sums] : seen1) bow1_[h] = (1.0 - sums.first) / (1.0 - sums.second);

    std::map<Key2, double> context2;
    for (const auto& [key, c] : trigrams_) context2[{key[0], key[1]}] += c;
    std::map<Key2, std::pair<double, double>> seen2;
    for (const auto& [key, c] : trigrams_) {
      const Key2 h = {key[0], key[1]};
      const double p = (c - kDiscount) / context2[h];
      p3_[key] = p;
      seen2[h].first += p;
      // This relies on p2_ and bow1_ already being complete, which is why the bigram level is
      // estimated first.
      seen2[h].second += backed_off_bigram(key[1], key[2]);
    }
    for (const auto& [h, sums] : seen2) bow2_[h] = (1.0 - sums.first) / (1.0 - sums.second);
  }

  double backed_off_bigram(int h, int w) const {
    auto it = p2_.find({h, w});
    // An unseen bigram backs off to the context's weight times the unigram probability.
    return it != p2_.end() ? it->second : bow1_[h] * p1_[w];
  }

  std::vector<std::string> words_;
  std::map<std::string, int> ids_;
  std::map<int, int> unigrams_;
  std::map<Key2, int> bigrams_;
  std::map<Key2, int> trigrams_;
  std::vector<double> p1_, bow1_;
  std::map<Key2, double> p2_, bow2_, p3_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: speechlm <dictionary> <output file>\n";
    return 2;
  }
  try {
    const std::vector<std::string> dictionary = read_words(argv[1]);
    const std::vector<std::string> target = split(kTarget);
    // The target words are put into the set first, so they always enter the vocabulary, whatever
    // the draws.
    std::set<std::string> chosen(target.begin(), target.end());
    for (const auto& w : target) {
      if (std::find(dictionary.begin(), dictionary.end(), w) == dictionary.end())
        throw std::runtime_error("the dictionary lacks \"" + w + "\"");
    }
    // mt19937's output is fixed by the standard; the distributions are not.
    std::mt19937 random(kSeed);
    // The loop draws until there are 5000 words beyond the target's length, or until the set
    // reaches the dictionary's size.
    while (chosen.size() < kVocabularySize + target.size() && chosen.size() < dictionary.size())
      chosen.insert(dictionary[random() % dictionary.size()]);
    std::vector<std::string> drawn(chosen.begin(), chosen.end());
    // The random sentences draw from "drawn", which excludes the sentence markers.
    std::vector<std::string> vocabulary = drawn;
    vocabulary.push_back("<s>");
    vocabulary.push_back("</s>");
    Model model(vocabulary);
    // Forty copies make the target's n-grams far more frequent than any random n-gram.
    for (int i = 0; i < kTargetRepeats; ++i) model.add_sentence(target);
    for (int i = 0; i < kSentences; ++i) {
      // Sentence length is 4 plus 0 to 8, so between 4 and 12 words.
      std::vector<std::string> sentence(4 + random() % 9);
      for (auto& w : sentence) w = drawn[random() % drawn.size()];
      model.add_sentence(sentence);
    }
    const std::filesystem::path out_path(argv[2]);
    if (out_path.has_parent_path()) std::filesystem::create_directories(out_path.parent_path());
    // Binary mode writes the '\n' line endings unchanged on every platform.
    std::ofstream out(out_path, std::ios::binary);
    model.write(out);
    out.close();
    // Checking the stream after close() also catches failures in the final flush.
    if (!out) throw std::runtime_error("cannot write " + out_path.string());
  } catch (const std::exception& e) {
    std::cerr << "speechlm: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
