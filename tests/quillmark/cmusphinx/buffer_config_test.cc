// Model buffer checks and the buffered decoder configuration, over the
// archive's own model: whole buffers pass, cut ones are refused with a reason
// before the speech library sees them, and the buffer-or-file rules hold.
#include "quillmark/workload/speech/cmusphinx/buffer_config.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pocketsphinx.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "quillmark/workload/speech/cmusphinx/model_buffer_check.h"
#include "quillmark/workload/speech/cmusphinx_wrapper.h"

namespace quillmark {
namespace sphinx {
namespace {

// Built on first use and never deleted, so the buffers that every test passes on stay valid for
// the whole process, including inside configurations that point into them.
const CMUSphinxModel& model() {
  static const CMUSphinxModel* m = new CMUSphinxModel();
  return *m;
}

// The language model as ARPA text, as the build wrote it before converting it.
std::string arpa_model() {
  // Opened in binary mode so that the string's bytes and size match the file exactly; a failed
  // open is recorded by EXPECT_TRUE instead of stopping the test.
  std::ifstream in(QM_SPEECH_LM_ARPA, std::ios::binary);
  EXPECT_TRUE(in) << QM_SPEECH_LM_ARPA;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Takes exactly part.size bytes and ignores anything past them, so two parts' texts compare byte
// for byte even when a part has a trailing zero byte.
std::string text_of(const CMUSphinxModel::Part& part) {
  return std::string(reinterpret_cast<const char*>(part.bytes.get()), part.size);
}

// The value the configuration gave the library for an option, or "".
std::string argument(const BufferConfig& config, const std::string& name) {
  const auto& a = config.arguments();
  // arguments() is read as a flat name, value, name, value list, and the first matching name wins.
  // The i + 1 bound stops before a trailing name that has no value.
  for (size_t i = 0; i + 1 < a.size(); i += 2)
    if (a[i] == name) return a[i + 1];
  // An absent option and an option given an empty value both return the empty string.
  return "";
}

// Pairs each archive buffer with a length row that holds its size as decimal text. -featparamsbuf
// is the one buffer given without a length row.
std::vector<OptionPair> all_buffers() {
  const CMUSphinxModel& m = model();
  return {
      {"-featparamsbuf", m.feat_params().bytes.get()},
      {"-mdefbuf", m.mdef().bytes.get()},
      {"-mdefbuflen", m.mdef().length},
      {"-tmatbuf", m.tmat().bytes.get()},
      {"-tmatbuflen", m.tmat().length},
      {"-meanbuf", m.means().bytes.get()},
      {"-meanbuflen", m.means().length},
      {"-varbuf", m.variances().bytes.get()},
      {"-varbuflen", m.variances().length},
      {"-sendumpbuf", m.sendump().bytes.get()},
      {"-sendumpbuflen", m.sendump().length},
      {"-lmbuf", m.lm().bytes.get()},
      {"-lmbuflen", m.lm().length},
      {"-dictbuf", m.dict().bytes.get()},
      {"-dictbuflen", m.dict().length},
      {"-fdictbuf", m.noise_dict().bytes.get()},
      {"-fdictbuflen", m.noise_dict().length},
  };
}

TEST(SpeechModelCheck, TheArchiveModelPasses) {
  const CMUSphinxModel& m = model();
  // The feature-parameter part has a zero byte just past its size, and all_buffers passes that
  // part with no length row.
  EXPECT_EQ(m.feat_params().bytes[m.feat_params().size], 0);
  // A part's length field is the decimal text of its size, which is the form every -...buflen
  // value takes.
  EXPECT_EQ(std::string(m.mdef().length), std::to_string(m.mdef().size));
  // The shape read from the means is kept because the senone-dump check below is given it.
  const GaussianShape shape = check_gaussian_buffer(m.means().bytes.get(), m.means().size);
  EXPECT_GT(shape.codebooks, 0);
  EXPECT_NO_THROW(check_gaussian_buffer(m.variances().bytes.get(), m.variances().size));
  EXPECT_NO_THROW(check_transition_buffer(m.tmat().bytes.get(), m.tmat().size));
  EXPECT_NO_THROW(check_model_definition_buffer(m.mdef().bytes.get(), m.mdef().size));
  EXPECT_NO_THROW(check_senone_dump_buffer(m.sendump().bytes.get(), m.sendump().size, &shape));
  // The archive's language model is binary DMP: not ARPA text, and found as DMP
  // when tried after ARPA.
  EXPECT_NO_THROW(check_dmp_buffer(m.lm().bytes.get(), m.lm().size));
  EXPECT_THROW(check_arpa_buffer(m.lm().bytes.get(), m.lm().size), SpeechModelError);
  EXPECT_EQ(check_language_model_buffer(m.lm().bytes.get(), m.lm().size),
            LanguageModelFormat::kDMP);
  // ARPA text written from the same model must be detected as ARPA, so both outcomes of the format
  // detection are exercised.
  const std::string arpa = arpa_model();
  EXPECT_EQ(check_language_model_buffer(arpa.data(), arpa.size()), LanguageModelFormat::kARPA);
}

// Every checker must refuse shortened copies of a good buffer, and the DMP checker must also
// refuse counts and offsets that point past their tables.
TEST(SpeechModelCheck, EveryCutModelIsRefused) {
  const CMUSphinxModel& m = model();
  const GaussianShape shape = check_gaussian_buffer(m.means().bytes.get(), m.means().size);
  // One signature for every checker lets them share the table. Only the senone-dump entry uses the
  // shape argument.
  struct Case {
    const char* name;
    const CMUSphinxModel::Part* part;
    void (*check)(const void*, size_t, const GaussianShape&);
  };
  const Case cases[] = {
      {"means", &m.means(),
       [](const void* d, size_t n, const GaussianShape&) { check_gaussian_buffer(d, n); }},
      {"tmat", &m.tmat(),
       [](const void* d, size_t n, const GaussianShape&) { check_transition_buffer(d, n); }},
      {"mdef", &m.mdef(),
       [](const void* d, size_t n, const GaussianShape&) { check_model_definition_buffer(d, n); }},
      {"sendump", &m.sendump(),
       [](const void* d, size_t n, const GaussianShape& s) { check_senone_dump_buffer(d, n, &s); }},
      {"lm", &m.lm(),
       [](const void* d, size_t n, const GaussianShape&) { check_language_model_buffer(d, n); }},
  };
  for (const Case& c : cases) {
    // For a 1000-byte part the cuts would be 0, 3, 40, 500 and 995 bytes. Every length is shorter
    // than the part, so every one must be refused.
    for (const size_t cut :
         {size_t(0), size_t(3), size_t(40), c.part->size / 2, c.part->size - 5}) {
      EXPECT_THROW(c.check(c.part->bytes.get(), cut, shape), SpeechModelError)
          << c.name << " cut to " << cut;
    }
  }
  // A DMP model whose numbers point outside what they index: the library would
  // follow them unchecked.
  const std::vector<unsigned char> dmp(m.lm().bytes.get(), m.lm().bytes.get() + m.lm().size);
  // Copies four bytes with memcpy so that unaligned offsets are read without an aligned load.
  // offset + 4 must stay within dmp.
  auto int_at = [&dmp](size_t offset) {
    int32_t v;
    std::memcpy(&v, &dmp[offset], 4);
    return v;
  };
  // Header (4 + 17), file name, version, time stamp, description strings, counts.
  size_t at = 4 + 17;
  // Skips the length-prefixed file name: a 4-byte length, then that many bytes.
  at += 4 + static_cast<size_t>(int_at(at));
  // Skips the version and the time stamp.
  at += 8;
  while (int_at(at) != 0) at += 4 + static_cast<size_t>(int_at(at));
  // Steps past the zero length that ends the description strings, which leaves at pointing to the
  // unigram count.
  at += 4;
  const int32_t unigrams = int_at(at);
  const size_t unigram_table = at + 12;
  // Unigram entries are 16 bytes each and the table holds unigrams + 1 of them. With 100 unigrams,
  // for example, the bigram table starts 16 × 101 = 1616 bytes after the unigram table.
  const size_t bigram_table = unigram_table + 16 * static_cast<size_t>(unigrams + 1);
  // Each case overwrites a few bytes at one offset. Unigram entry 3's last 4-byte field becomes
  // the largest positive int, and 16-bit fields in 8-byte bigram entries 0, 5 and 7 become 0xffff.
  const struct {
    const char* what;
    size_t offset;
    std::vector<unsigned char> bytes;
  } corruptions[] = {
      {"byte order", 0, {0, 0, 0, 17}},
      {"unigram count", at, {0, 0, 1, 0}},
      {"first bigram of a word", unigram_table + 16 * 3 + 12, {0xff, 0xff, 0xff, 0x7f}},
      {"bigram's word", bigram_table, {0xff, 0xff}},
      {"bigram's probability index", bigram_table + 8 * 5 + 2, {0xff, 0xff}},
      {"bigram's trigram offset", bigram_table + 8 * 7 + 6, {0xff, 0xff}},
  };
  for (const auto& c : corruptions) {
    // Each case starts from a fresh copy, so only one field is wrong at a time.
    std::vector<unsigned char> bad = dmp;
    std::copy(c.bytes.begin(), c.bytes.end(), bad.begin() + static_cast<long>(c.offset));
    EXPECT_THROW(check_dmp_buffer(bad.data(), bad.size()), SpeechModelError) << c.what;
  }

  // A flipped value breaks the checksum.
  std::vector<unsigned char> means(m.means().bytes.get(), m.means().bytes.get() + m.means().size);
  // Flipping one bit in the middle keeps the size and the header intact, so only the checksum can
  // tell the buffer apart from a good one.
  means[means.size() / 2] ^= 0x40;
  EXPECT_THROW(check_gaussian_buffer(means.data(), means.size()), SpeechModelError);
}

TEST(SpeechModelCheck, TextModelDefinitionAndArpaShapes) {
  // The counts agree with the two rows below: one base phone and one triphone.
  const std::string mdef =
      "0.3\n1 n_base\n1 n_tri\n8 n_state_map\n6 n_tied_state\n3 n_tied_ci_state\n1 n_tied_tmat\n"
      "# columns\nAA - - - n/a 0 0 1 2 N\nAA B C i n/a 0 3 4 5 N\n";
  EXPECT_NO_THROW(check_model_definition_buffer(mdef.data(), mdef.size()));
  // Cutting the text before the triphone row leaves fewer rows than n_tri declares.
  EXPECT_THROW(check_model_definition_buffer(mdef.data(), mdef.find("AA B C")), SpeechModelError);
  const std::string lm =
      "\\data\\\nngram 1=2\nngram 2=1\n\n\\1-grams:\n-1 a -0.5\n-1 b\n\n\\2-grams:\n-0.3 a "
      "b\n\n\\end\\\n";
  EXPECT_NO_THROW(check_arpa_buffer(lm.data(), lm.size()));
  // The header declares two bigrams but only one is listed.
  const std::string missing_bigram =
      "\\data\\\nngram 1=2\nngram 2=2\n\n\\1-grams:\n-1 a\n-1 b\n\n\\2-grams:\n-0.3 a "
      "b\n\n\\end\\\n";
  EXPECT_THROW(check_arpa_buffer(missing_bigram.data(), missing_bigram.size()), SpeechModelError);
  const std::string no_data = "just text\n";
  EXPECT_THROW(check_arpa_buffer(no_data.data(), no_data.size()), SpeechModelError);
}

// A language-model buffer of either format reaches the decoder, which decodes
// the workload's recording with it.
TEST(BufferConfig, DecodesTheSentenceWithEitherLanguageModelFormat) {
  const std::string arpa = arpa_model();
  const CMUSphinxModel& m = model();
  // Held in a named string so that its c_str() pointer stays valid while the table below uses it.
  const std::string arpa_length = std::to_string(arpa.size());
  const struct {
    const char* name;
    const void* lm;
    const char* length;
  } formats[] = {
      {"ARPA", arpa.data(), arpa_length.c_str()},
      {"DMP", m.lm().bytes.get(), m.lm().length},
  };
  FileAsset* recording =
      AssetManager::find_file(std::string(kCMUSphinxModelDirectory) + "speech_recognition.raw");
  for (const auto& f : formats) {
    SCOPED_TRACE(f.name);
    // Only the language-model buffer and its length are replaced; every other row is the archive
    // model's.
    std::vector<OptionPair> pairs = all_buffers();
    for (OptionPair& p : pairs) {
      if (std::strcmp(p.first, "-lmbuf") == 0) p.second = f.lm;
      if (std::strcmp(p.first, "-lmbuflen") == 0) p.second = f.length;
    }
    BufferConfig config(pairs, true);
    // config stays in scope until after ps_free, so the memory files it names exist for the
    // decoder's whole life.
    ps_decoder_t* decoder = ps_init(config.get());
    ASSERT_NE(decoder, nullptr);
    // The first pass sets the decoder's cepstral mean, as the workload's warm-up
    // does; the second is the one that must match.
    const auto* pcm = reinterpret_cast<const unsigned char*>(recording->data());
    const char* hypothesis = nullptr;
    for (int pass = 0; pass < 2; ++pass) {
      ASSERT_GE(ps_start_utt(decoder), 0);
      size_t consumed = 0;
      // feed_sizes turns the recording's byte count into sample counts of at most 512, which fits
      // chunk. consumed advances by two bytes per 16-bit sample.
      for (const size_t samples : CMUSphinxWrapper::feed_sizes(recording->size())) {
        int16 chunk[512];
        std::memcpy(chunk, pcm + consumed, samples * 2);
        consumed += samples * 2;
        // With both flags FALSE, the library searches as data arrives and does not treat the chunk
        // as a whole utterance.
        ps_process_raw(decoder, chunk, samples, FALSE, FALSE);
      }
      ASSERT_GE(ps_end_utt(decoder), 0);
      int32 score = 0;
      // Each pass overwrites hypothesis, so only the second pass's result reaches the check.
      hypothesis = ps_get_hyp(decoder, &score);
    }
    // The hypothesis string belongs to the decoder, so it is compared before ps_free.
    EXPECT_STREQ(hypothesis, "for the twentieth time that evening the two men shook hands");
    ps_free(decoder);
  }
}

TEST(BufferConfig, HandsEveryBufferToTheLibraryAsASealedMemoryFile) {
  BufferConfig config(all_buffers(), true);
  ASSERT_NE(config.get(), nullptr);
  for (const char* option :
       {"-featparams", "-mdef", "-tmat", "-mean", "-var", "-sendump", "-lm", "-dict", "-fdict"}) {
    const std::string path = argument(config, option);
    // rfind(prefix, 0) == 0 is a starts-with test.
    EXPECT_EQ(path.rfind("/proc/self/fd/", 0), 0u) << option;
    // The library's parsed configuration holds the same path, so what arguments() reports is what
    // the decoder opens.
    EXPECT_STREQ(cmd_ln_str_r(config.get(), option), path.c_str());
  }
  EXPECT_FALSE(cmd_ln_boolean_r(config.get(), "-mmap"));
  // The memory file holds the buffer's bytes and cannot be written.
  FILE* f = std::fopen(argument(config, "-dict").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::string head(64, '\0');
  // Reading 64 bytes requires the dictionary to be at least that long.
  ASSERT_EQ(std::fread(&head[0], 1, head.size(), f), head.size());
  std::fclose(f);
  EXPECT_EQ(head, text_of(model().dict()).substr(0, 64));
  const int fd = open(argument(config, "-dict").c_str(), O_RDWR);
  // The read-write open succeeds; only the write itself is refused.
  ASSERT_GE(fd, 0);
  EXPECT_EQ(write(fd, "x", 1), -1);  // sealed against writes
  close(fd);
  // The caller's buffers are untouched after the configuration is gone.
  const std::string mdef_before = text_of(model().mdef());
  // mdef_before was copied before release_files, so the comparison shows that dropping the memory
  // files leaves the model's own buffers unchanged.
  config.release_files();
  EXPECT_EQ(text_of(model().mdef()), mdef_before);
}

TEST(BufferConfig, BufferOrFileRules) {
  const CMUSphinxModel& m = model();
  std::vector<OptionPair> pairs = all_buffers();
  // The paths do not need to exist, because only the resulting arguments are inspected and no
  // decoder is built.
  pairs.push_back({"-dict", "/nonexistent/words.dict"});
  pairs.push_back({"-lm", "/nonexistent/model.lm"});
  pairs.push_back({"-mdef", "/nonexistent/mdef"});
  BufferConfig files(pairs, true);
  EXPECT_EQ(argument(files, "-dict"), "/nonexistent/words.dict");    // the file wins
  EXPECT_EQ(argument(files, "-lm").rfind("/proc/self/fd/", 0), 0u);  // the buffer wins
  EXPECT_EQ(argument(files, "-mdef").rfind("/proc/self/fd/", 0), 0u);

  // Means without variances: both come from the files.
  std::vector<OptionPair> half = {
      {"-dictbuf", m.dict().bytes.get()},  {"-dictbuflen", m.dict().length},
      {"-meanbuf", m.means().bytes.get()}, {"-meanbuflen", m.means().length},
      {"-mean", "/models/means"},          {"-var", "/models/variances"}};
  // A means buffer without a variances buffer is not used, so the paths given for both options
  // stand.
  BufferConfig partial(half, true);
  EXPECT_EQ(argument(partial, "-mean"), "/models/means");
  EXPECT_EQ(argument(partial, "-var"), "/models/variances");
}

TEST(BufferConfig, RefusesMissingRowsBadLengthsAndCutBuffers) {
  const CMUSphinxModel& m = model();
  // Removes the named rows from the full set, to test which rows are required.
  auto without = [](const std::vector<std::string>& names) {
    std::vector<OptionPair> pairs;
    for (const OptionPair& p : all_buffers())
      if (std::find(names.begin(), names.end(), p.first) == names.end()) pairs.push_back(p);
    return pairs;
  };
  // Replaces one row's value and keeps every other row.
  auto with = [](const char* name, const void* value) {
    std::vector<OptionPair> pairs = all_buffers();
    for (OptionPair& p : pairs)
      if (std::strcmp(p.first, name) == 0) p.second = value;
    return pairs;
  };
  char short_means[32];
  // A well-formed length 100 bytes short of the real means size. It passes the length parse, so
  // the refusal comes from the content check with its -meanbuf: prefix.
  std::snprintf(short_means, sizeof short_means, "%zu", m.means().size - 100);
  struct Case {
    std::vector<OptionPair> pairs;
    const char* message;
  };
  // A missing length row gives a pairing message, while a missing -dictbuf or -dictbuflen is
  // reported as a missing required argument. "12x" and "0" are refused as lengths.
  const Case cases[] = {
      {without({"-dictbuf"}), "Missing required argument -dictbuf"},
      {without({"-dictbuflen"}), "Missing required argument -dictbuflen"},
      {without({"-sendumpbuflen"}), "-sendumpbuf needs its length -sendumpbuflen"},
      {with("-tmatbuflen", "12x"), "-tmatbuflen: bad length \"12x\""},
      {with("-lmbuflen", "0"), "-lmbuflen: bad length \"0\""},
      {with("-meanbuflen", short_means), "-meanbuf: "},
  };
  for (const Case& c : cases) {
    try {
      BufferConfig config(c.pairs, true);
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const SpeechModelError& e) {
      // Only the start of the message is compared, because the cut-means case goes on with the
      // checker's own reason.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
  // An option the decoder does not know is refused by the library in strict mode.
  std::vector<OptionPair> unknown = all_buffers();
  unknown.push_back({"-nosuchoption", "1"});
  // The library's refusal is expected as std::runtime_error, not as the SpeechModelError used for
  // buffer problems.
  EXPECT_THROW(BufferConfig(unknown, true), std::runtime_error);
}

TEST(CMUSphinxWrapper, FeedsFixedChunksOf512Samples) {
  // 1000000 bytes are 500000 samples. 976 chunks of 512 make 499712 samples, which leaves 288 for
  // the last chunk.
  const std::vector<size_t> sizes = CMUSphinxWrapper::feed_sizes(1000000);
  ASSERT_EQ(sizes.size(), 977u);
  EXPECT_EQ(std::count(sizes.begin(), sizes.end(), size_t(512)), 976);
  EXPECT_EQ(sizes.back(), 288u);
  // 1025 bytes hold 512 whole samples and one stray byte.
  EXPECT_EQ(CMUSphinxWrapper::feed_sizes(1025), (std::vector<size_t>{512}));  // odd byte left out
  // 1027 bytes hold 513 samples, so a final chunk of one follows.
  EXPECT_EQ(CMUSphinxWrapper::feed_sizes(1027), (std::vector<size_t>{512, 1}));
  // One byte holds no whole sample, so there are no chunks.
  EXPECT_TRUE(CMUSphinxWrapper::feed_sizes(1).empty());
}

}  // namespace
}  // namespace sphinx
}  // namespace quillmark
