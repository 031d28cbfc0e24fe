// The fixed texts that result-document digests and the result upload mix in
// ahead of what they cover. The backend program stores a document's digest and
// the desktop application recomputes it before any upload, so both must be built
// with the same values; they come from the build configuration (the CMake cache
// variables QM_CHECKSUM_SALT_* and QM_UPLOAD_HASH_CONSTANT), reach only
// checksum_constants.cc, and are never logged.
//
// These constants give tamper evidence, not security: they ship inside every
// program that checks a document, so anyone with a copy can recover them and
// forge a digest. They only catch a result file edited by hand or damaged.
#ifndef QUILLMARK_DOCUMENT_CHECKSUM_CONSTANTS_H_
#define QUILLMARK_DOCUMENT_CHECKSUM_CONSTANTS_H_

namespace quillmark {

// One 40-digit lower-case hexadecimal text per document family.
extern const char kBenchmarkChecksumSalt[];  // CPU and compute benchmark documents
extern const char kBatteryChecksumSalt[];
extern const char kSectionChecksumSalt[];
extern const char kWorkloadChecksumSalt[];
extern const char kStressChecksumSalt[];
extern const char kThermalChecksumSalt[];

// Eight characters mixed in ahead of the JSON of an upload ("hash" field); the
// result browser server must know the same value.
extern const char kUploadHashConstant[];

}  // namespace quillmark

#endif  // QUILLMARK_DOCUMENT_CHECKSUM_CONSTANTS_H_
