// Pickle buffer management, big-endian field encoding and frame finding. The
// buffer grows to exactly what a write needs; all size arithmetic is done in 64
// bits so a declared or requested size near 4 GiB can never wrap into a small one.
#include "base/pickle.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "base/logging.h"

namespace {

// Width of the payload-size word at the start of every header, and so the smallest header a Pickle
// accepts.
constexpr unsigned kSizeFieldBytes = 4;
// The largest frame a writer may produce: the capacity field must stay below the
// read-only marker.
constexpr uint64_t kMaxFrameBytes = Pickle::kReadOnlyCapacity - 1ull;

// Bytes are widened from unsigned char so that none is sign-extended: the bytes 00 00 01 02 give
// 258.
uint32_t load_be32(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | uint32_t{b[3]};
}

// Writes the most significant byte first, the inverse of load_be32.
void store_be32(char* p, uint32_t v) {
  p[0] = static_cast<char>(v >> 24);
  p[1] = static_cast<char>(v >> 16);
  p[2] = static_cast<char>(v >> 8);
  p[3] = static_cast<char>(v);
}

}  // namespace

Pickle::Pickle() : Pickle(kSizeFieldBytes) {}

Pickle::Pickle(unsigned header_size) : header_size_(header_size) {
  QM_CHECK(header_size >= kSizeFieldBytes && header_size <= kInitialCapacity);
  // calloc zeroes the header, so the payload size starts at 0 and the header bytes after it read
  // as zero.
  buffer_ = static_cast<char*>(std::calloc(1, kInitialCapacity));
  if (buffer_ == nullptr) throw std::bad_alloc();
  capacity_ = kInitialCapacity;
}

Pickle::Pickle(const char* data, unsigned len)
    : buffer_(const_cast<char*>(data)), capacity_(kReadOnlyCapacity) {
  QM_CHECK(data != nullptr && len >= kSizeFieldBytes);
  const uint32_t payload = load_be32(data);
  // len is at least 4 by the check above, so len - kSizeFieldBytes cannot wrap.
  QM_CHECK(payload <= len - kSizeFieldBytes);
  // For example, len 20 with a payload size of 12 gives a header of 8 bytes.
  header_size_ = len - payload;
}

Pickle::~Pickle() {
  if (!is_read_only()) std::free(buffer_);
}

bool Pickle::resize(unsigned capacity) {
  // An owned buffer may not take the read-only marker as its capacity, or it would be treated as a
  // view and never freed; a capacity below size() would cut into the frame.
  if (is_read_only() || capacity == kReadOnlyCapacity || capacity < size()) return false;
  void* grown = std::realloc(buffer_, capacity);
  if (grown == nullptr) return false;
  buffer_ = static_cast<char*>(grown);
  capacity_ = capacity;
  return true;
}

uint32_t Pickle::payload_size() const { return load_be32(buffer_); }

void Pickle::set_payload_size(size_t size) {
  if (is_read_only()) return;
  store_be32(buffer_, static_cast<uint32_t>(size));
}

char* Pickle::claim(unsigned n) {
  if (is_read_only()) return nullptr;
  // Worked through: with header 8, payload 12 and n 4, used is 20 and needed 24. A capacity of 64
  // needs no growth, the payload size becomes 16 and the field starts at buffer_ + 20.
  const uint64_t used = uint64_t{header_size_} + payload_size();
  const uint64_t needed = used + n;
  if (needed > kMaxFrameBytes) return nullptr;
  if (needed > capacity_ && !resize(static_cast<unsigned>(needed))) return nullptr;
  set_payload_size(static_cast<size_t>(needed - header_size_));
  return buffer_ + used;
}

bool Pickle::write_uint32(uint32_t value) {
  char* dest = claim(sizeof(value));
  if (dest == nullptr) return false;
  store_be32(dest, value);
  return true;
}

bool Pickle::write_string(const std::string& value) {
  // Checked before the cast to unsigned so that a longer string cannot be cut to a small length.
  if (value.size() > kMaxFrameBytes) return false;
  return write_data(value.data(), static_cast<unsigned>(value.size()));
}

bool Pickle::write_data(const void* data, unsigned len) {
  // The && skips the bytes when the length word could not be appended.
  return write_uint32(len) && write_bytes(data, len);
}

bool Pickle::write_bytes(const void* data, unsigned len) {
  char* dest = claim(len);
  if (dest == nullptr) return false;
  if (len != 0) std::memcpy(dest, data, len);
  return true;
}

char* Pickle::begin_write(unsigned len) { return claim(len); }

void Pickle::end_write(char*, unsigned) {}

const char* Pickle::reader_at(void** iter, size_t need) const {
  if (*iter == nullptr) *iter = const_cast<char*>(payload());
  // Compared as addresses: the cursor comes from the caller and may point anywhere.
  const auto cursor = reinterpret_cast<uintptr_t>(*iter);
  const auto begin = reinterpret_cast<uintptr_t>(payload());
  uintptr_t end = begin + payload_size();
  // An owned buffer also bounds the reader, should the header claim more.
  if (!is_read_only()) end = std::min(end, reinterpret_cast<uintptr_t>(buffer_) + capacity_);
  // The check is end - cursor < need and not cursor + need > end, so a huge need cannot wrap the
  // sum.
  if (cursor < begin || cursor > end || end - cursor < need) return nullptr;
  return static_cast<const char*>(*iter);
}

bool Pickle::read_uint32(void** iter, uint32_t* out) const {
  const char* at = reader_at(iter, sizeof(uint32_t));
  if (at == nullptr) return false;
  *out = load_be32(at);
  *iter = const_cast<char*>(at + sizeof(uint32_t));
  return true;
}

bool Pickle::read_string(void** iter, std::string* out) const {
  uint32_t len = 0;
  if (!read_uint32(iter, &len)) return false;
  // At this point *iter already points past the length word, so len is measured from the first
  // string byte.
  const char* at = reader_at(iter, len);
  if (at == nullptr) return false;
  out->assign(at, len);
  *iter = const_cast<char*>(at + len);
  return true;
}

unsigned Pickle::find_next(size_t header_size, const char* data, unsigned len) {
  if (header_size < kSizeFieldBytes || len < header_size) return 0;
  // With header 8, a size word of 100 and len 50, total is 108, which exceeds len, so the frame is
  // not yet complete.
  const uint64_t total = uint64_t{header_size} + load_be32(data);
  return total <= len ? static_cast<unsigned>(total) : 0;
}
