// The messages of the backend protocol. The backend program reports progress and
// hands back the finished result document on its standard output; the desktop
// application asks it to stop on its standard input. Each kind is a plain value
// that serialises into a framed Message (base/message.h) and is filled back from
// one; Channel (base/channel.h) carries the frames. Payload fields are u32
// (big-endian) and texts (u32 byte length, then the bytes), in declaration order.
#ifndef QUILLMARK_MESSAGES_H_
#define QUILLMARK_MESSAGES_H_

#include <cstdint>
#include <string>

#include "base/message.h"

namespace quillmark {

// Type numbers on the wire.
enum MessageType : uint32_t {
  kMessageTypeBatteryPrecondition = 0,
  kMessageTypeCancel = 1,
  kMessageTypeError = 2,
  kMessageTypeProgress = 3,
  kMessageTypeStressProgress = 4,
  kMessageTypeBenchmark = 5,
  kMessageTypeStress = 6,
};

class MessageBase {
 public:
  virtual ~MessageBase();

  // The kind's type number.
  virtual uint32_t message_type() const = 0;

  // A new frame of this message (header type set, payload appended); the caller
  // owns it and normally hands it straight to Channel::send.
  Message* serialize_message() const;
  // Fills this object from a received frame, reading from the payload's start.
  // The caller has already chosen the class by Message::message_type(); nothing
  // is kept from the frame. A field whose read runs past the payload keeps its
  // value, and the following fields are still attempted.
  void deserialize_message(Message* message);

 protected:
  // Append / read the kind's payload fields in wire order; nothing by default.
  virtual void do_serialize_message(Message* message) const;
  virtual void do_deserialize_message(Message* message);
};

// Backend to application: one text; no receiver acts on it.
class BatteryPreconditionMessage : public MessageBase {
 public:
  BatteryPreconditionMessage();
  ~BatteryPreconditionMessage() override;
  uint32_t message_type() const override { return kMessageTypeBatteryPrecondition; }

  std::string text;

 protected:
  void do_serialize_message(Message* message) const override;
  void do_deserialize_message(Message* message) override;
};

// Application to backend: stop the run. No payload; the type is the request.
class CancelMessage : public MessageBase {
 public:
  CancelMessage();
  ~CancelMessage() override;
  uint32_t message_type() const override { return kMessageTypeCancel; }
};

// Backend to application: two texts of the backend's choosing.
class ErrorMessage : public MessageBase {
 public:
  ErrorMessage();
  ~ErrorMessage() override;
  uint32_t message_type() const override { return kMessageTypeError; }

  std::string first_text;
  std::string second_text;

 protected:
  void do_serialize_message(Message* message) const override;
  void do_deserialize_message(Message* message) override;
};

// Backend to application: the running workload's display name and the position
// of the whole run on a scale of 0 to 1000.
class ProgressMessage : public MessageBase {
 public:
  ProgressMessage();
  ~ProgressMessage() override;
  uint32_t message_type() const override { return kMessageTypeProgress; }

  std::string text;
  uint32_t progress = 0;

 protected:
  void do_serialize_message(Message* message) const override;
  void do_deserialize_message(Message* message) override;
};

// Backend to application during a stress run. second_value travels on the wire;
// no receiver reads it.
class StressProgressMessage : public MessageBase {
 public:
  StressProgressMessage();
  ~StressProgressMessage() override;
  uint32_t message_type() const override { return kMessageTypeStressProgress; }

  uint32_t iterations = 0;
  uint32_t second_value = 0;
  uint32_t average_score = 0;
  uint32_t top_score = 0;
  uint32_t latest_score = 0;

 protected:
  void do_serialize_message(Message* message) const override;
  void do_deserialize_message(Message* message) override;
};

// Backend to application at the end of a run: the result document as JSON text
// (the native result-file form).
class BenchmarkMessage : public MessageBase {
 public:
  BenchmarkMessage();
  ~BenchmarkMessage() override;
  uint32_t message_type() const override { return kMessageTypeBenchmark; }

  std::string document;

 protected:
  void do_serialize_message(Message* message) const override;
  void do_deserialize_message(Message* message) override;
};

// Backend to application at the end of a stress run: the stress document as JSON.
class StressMessage : public MessageBase {
 public:
  StressMessage();
  ~StressMessage() override;
  uint32_t message_type() const override { return kMessageTypeStress; }

  std::string document;

 protected:
  void do_serialize_message(Message* message) const override;
  void do_deserialize_message(Message* message) override;
};

}  // namespace quillmark

#endif  // QUILLMARK_MESSAGES_H_
