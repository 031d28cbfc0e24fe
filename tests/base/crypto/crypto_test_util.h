// Helpers shared by the crypto tests: hexadecimal conversion for readable vectors,
// and the two code paths (plain and processor-accelerated) that every hash and
// cipher test runs on. The plain path is forced through the CPU-feature override;
// the accelerated path is skipped on a processor that lacks the instructions.
#ifndef TESTS_BASE_CRYPTO_CRYPTO_TEST_UTIL_H_
#define TESTS_BASE_CRYPTO_CRYPTO_TEST_UTIL_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/cpu_features.h"

namespace crypto_test {

inline std::vector<unsigned char> from_hex(const std::string& hex) {
  std::vector<unsigned char> out;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  int high = -1;
  for (char c : hex) {
    const int v = nibble(c);
    if (v < 0) continue;  // blanks group the digits for reading
    if (high < 0) {
      high = v;
    } else {
      out.push_back(static_cast<unsigned char>(high * 16 + v));
      high = -1;
    }
  }
  return out;
}

inline std::string to_hex(const unsigned char* data, size_t len) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < len; ++i) {
    out += kDigits[data[i] >> 4];
    out += kDigits[data[i] & 0xF];
  }
  return out;
}

inline std::string to_hex(const std::vector<unsigned char>& v) {
  return to_hex(v.data(), v.size());
}

inline const unsigned char* bytes(const std::string& s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

enum class Path { kPlain, kAccelerated };

inline std::string path_name(const testing::TestParamInfo<Path>& info) {
  return info.param == Path::kPlain ? "Plain" : "Accelerated";
}

// Holds the processor to one path while it lives. `feature` is the probe bit the
// code under test consults (kCPUFeatureSHANI or kCPUFeatureAESNI).
class PathScope {
 public:
  PathScope(Path path, unsigned feature) : scope_(path == Path::kPlain ? feature : 0u) {}

 private:
  base::ScopedDisableCPUFeatures scope_;
};

// Skips the current test when the accelerated path is asked for but this processor
// does not offer it (the plain path is then the only one there is).
#define QM_SKIP_UNLESS_PATH_AVAILABLE(path, available)                             \
  do {                                                                             \
    if ((path) == ::crypto_test::Path::kAccelerated && !(available)) {             \
      GTEST_SKIP() << "processor lacks the instructions for the accelerated path"; \
    }                                                                              \
  } while (0)

}  // namespace crypto_test

#endif  // TESTS_BASE_CRYPTO_CRYPTO_TEST_UTIL_H_
