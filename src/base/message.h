// Message: the unit of the pipe protocol between the desktop application and the
// backend program. It is a Pickle (pickle.h) with an 8-byte header, the payload
// size and then the message type, both big-endian u32. The message kinds and
// their payloads live in quillmark/messages.h; Channel (channel.h) carries them.
#ifndef BASE_MESSAGE_H_
#define BASE_MESSAGE_H_

#include <cstddef>
#include <cstdint>

#include "base/pickle.h"

class Message : public Pickle {
 public:
  static constexpr unsigned kHeaderSize = 8;

  // An empty message; its type word is 0 until set_message_type.
  Message();
  // A read-only view over one received frame of len bytes (a length that
  // Pickle::find_next returned); the bytes must outlive the view.
  Message(const char* data, size_t len);
  ~Message() override;

  uint32_t message_type() const;
  // Stores the type word; does nothing on a read-only view.
  void set_message_type(uint32_t type);
};

#endif  // BASE_MESSAGE_H_
