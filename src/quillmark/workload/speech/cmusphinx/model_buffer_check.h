// Structural checks of speech-model buffers before the speech library reads
// them. The library trusts a model file's own counts and stops the process (or
// reads beyond its data) on a short file, so every buffer is walked here with
// the bounded readers of buffer_reader.h first: a buffer that ends before its
// header's counts say, or whose counts disagree, is a SpeechModelError naming
// what is wrong.
#ifndef QUILLMARK_WORKLOAD_SPEECH_CMUSPHINX_MODEL_BUFFER_CHECK_H_
#define QUILLMARK_WORKLOAD_SPEECH_CMUSPHINX_MODEL_BUFFER_CHECK_H_

#include <cstddef>

#include "quillmark/workload/speech/cmusphinx/buffer_reader.h"

namespace quillmark {
namespace sphinx {

// The shape of a Gaussian parameter file (means or variances).
struct GaussianShape {
  int codebooks = 0;
  int features = 0;
  int densities = 0;
};

// Means or variances: header, counts, every float (with the checksum when the
// header announces one). Returns the counts.
GaussianShape check_gaussian_buffer(const void* data, size_t length);

// Transition matrices: header, counts, every float and the checksum.
void check_transition_buffer(const void* data, size_t length);

// A model definition, binary ("BMDF" in either byte order: every table its
// counts declare must be present) or text (its header lines and one line per
// phone they count must be present).
void check_model_definition_buffer(const void* data, size_t length);

// A senone dump: title, header strings (each shorter than 1000 bytes), the
// optional row and column counts, the cluster codebook and every weight row.
// The feature and density counts the dump does not name come from the means
// (null: the dump must name them itself or its weights are not counted).
void check_senone_dump_buffer(const void* data, size_t length, const GaussianShape* means);

// An ARPA language model: the "\data\" counts, one section per order with as
// many entries as counted, and the "\end\" line.
void check_arpa_buffer(const void* data, size_t length);

// A binary DMP language model in this machine's byte order (the speech library
// uses its tables in place, unswapped): header, counts, every table its counts
// declare, and every word number, table index and table offset inside what it
// points into (the library follows them unchecked).
void check_dmp_buffer(const void* data, size_t length);

enum class LanguageModelFormat { kARPA, kDMP };

// A language model buffer of file type 0: ARPA text first, then DMP. Returns
// the format that fits; when neither does, the SpeechModelError names both
// reasons.
LanguageModelFormat check_language_model_buffer(const void* data, size_t length);

}  // namespace sphinx
}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_SPEECH_CMUSPHINX_MODEL_BUFFER_CHECK_H_
