// base::Data: the owned byte buffer (see base/data.h).
#include "base/data.h"

#include <cstring>
#include <utility>

#include "base/logging.h"

namespace base {

namespace {

uint8_t* copy_bytes(const uint8_t* src, size_t n) {
  if (n == 0) return nullptr;
  uint8_t* bytes = new uint8_t[n];
  std::memcpy(bytes, src, n);
  return bytes;
}

}  // namespace

Data::Data() : data_(nullptr), size_(0) {}

Data::Data(size_t n) : data_(n ? new uint8_t[n] : nullptr), size_(n) {}

Data::Data(const uint8_t* src, size_t n) : data_(nullptr), size_(0) {
  QM_CHECK(src != nullptr || n == 0);
  data_ = copy_bytes(src, n);
  size_ = n;
}

Data::Data(const Data& other) : data_(copy_bytes(other.data_, other.size_)), size_(other.size_) {}

Data::Data(Data&& other) noexcept : data_(other.data_), size_(other.size_) {
  other.data_ = nullptr;
  other.size_ = 0;
}

Data& Data::operator=(const Data& other) {
  if (this == &other) return *this;
  // Copy first, so a failed allocation leaves this buffer as it was.
  uint8_t* bytes = copy_bytes(other.data_, other.size_);
  delete[] data_;
  data_ = bytes;
  size_ = other.size_;
  return *this;
}

Data& Data::operator=(Data&& other) noexcept {
  if (this == &other) return *this;
  delete[] data_;
  data_ = std::exchange(other.data_, nullptr);
  size_ = std::exchange(other.size_, 0);
  return *this;
}

Data::~Data() { delete[] data_; }

void Data::set_size(size_t n) {
  // The allocation is not recorded, so only cutting is safe.
  QM_CHECK(n <= size_);
  size_ = n;
}

}  // namespace base
