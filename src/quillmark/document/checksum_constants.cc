// The checksum constants, filled from the build configuration (src/CMakeLists.txt
// checks their form before it passes them here).
#include "quillmark/document/checksum_constants.h"

#if !defined(QM_CHECKSUM_SALT_BENCHMARK) || !defined(QM_CHECKSUM_SALT_BATTERY) || \
    !defined(QM_CHECKSUM_SALT_SECTION) || !defined(QM_CHECKSUM_SALT_WORKLOAD) ||  \
    !defined(QM_CHECKSUM_SALT_STRESS) || !defined(QM_CHECKSUM_SALT_THERMAL) ||    \
    !defined(QM_UPLOAD_HASH_CONSTANT)
#error "the checksum constants come from the build configuration (src/CMakeLists.txt)"
#endif

namespace quillmark {

// Each constant is the text of a macro the build defines. The #error above stops a build that
// lacks any one of them.
const char kBenchmarkChecksumSalt[] = QM_CHECKSUM_SALT_BENCHMARK;
const char kBatteryChecksumSalt[] = QM_CHECKSUM_SALT_BATTERY;
const char kSectionChecksumSalt[] = QM_CHECKSUM_SALT_SECTION;
const char kWorkloadChecksumSalt[] = QM_CHECKSUM_SALT_WORKLOAD;
const char kStressChecksumSalt[] = QM_CHECKSUM_SALT_STRESS;
const char kThermalChecksumSalt[] = QM_CHECKSUM_SALT_THERMAL;
const char kUploadHashConstant[] = QM_UPLOAD_HASH_CONSTANT;

// sizeof of a char array counts the closing NUL, so 41 means 40 characters. A salt of another
// length fails the compile instead of producing digests that other programs would not reproduce.
static_assert(sizeof(kBenchmarkChecksumSalt) == 41 && sizeof(kBatteryChecksumSalt) == 41 &&
                  sizeof(kSectionChecksumSalt) == 41 && sizeof(kWorkloadChecksumSalt) == 41 &&
                  sizeof(kStressChecksumSalt) == 41 && sizeof(kThermalChecksumSalt) == 41,
              "checksum salts are 40 characters");
// The size 9 means 8 characters plus the closing NUL.
static_assert(sizeof(kUploadHashConstant) == 9, "the upload constant is 8 characters");

}  // namespace quillmark
