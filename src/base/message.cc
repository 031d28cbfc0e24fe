// Message header access: the type word follows the payload-size word.
#include "base/message.h"

#include "base/logging.h"

namespace {

constexpr unsigned kTypeOffset = 4;

// A frame length as the Pickle view takes it; find_next never returns more.
unsigned frame_length(size_t len) {
  QM_CHECK(len < Pickle::kReadOnlyCapacity);
  return static_cast<unsigned>(len);
}

}  // namespace

Message::Message() : Pickle(kHeaderSize) {}

Message::Message(const char* data, size_t len) : Pickle(data, frame_length(len)) {}

Message::~Message() = default;

uint32_t Message::message_type() const {
  if (header_size() < kTypeOffset + 4) return 0;
  const auto* b = reinterpret_cast<const unsigned char*>(header() + kTypeOffset);
  return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | uint32_t{b[3]};
}

void Message::set_message_type(uint32_t type) {
  if (is_read_only()) return;
  char* p = mutable_header() + kTypeOffset;
  p[0] = static_cast<char>(type >> 24);
  p[1] = static_cast<char>(type >> 16);
  p[2] = static_cast<char>(type >> 8);
  p[3] = static_cast<char>(type);
}
