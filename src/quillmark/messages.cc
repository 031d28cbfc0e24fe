// Payload encoding of the backend protocol's messages. Reads share one cursor per
// message, so the fields come back in the order they were written.
#include "quillmark/messages.h"

#include <memory>

namespace quillmark {

MessageBase::~MessageBase() = default;

// The type is set on the header before the kind's hook appends its payload. The unique_ptr frees
// the frame if the hook throws; release hands ownership to the caller only on success.
Message* MessageBase::serialize_message() const {
  auto message = std::make_unique<Message>();
  message->set_message_type(message_type());
  do_serialize_message(message.get());
  return message.release();
}

// A non-virtual entry point: every kind goes through the same call, and the override supplies the
// fields.
void MessageBase::deserialize_message(Message* message) { do_deserialize_message(message); }

// Writes nothing, which is all CancelMessage needs, since its type alone is the request.
void MessageBase::do_serialize_message(Message*) const {}

void MessageBase::do_deserialize_message(Message*) {}

BatteryPreconditionMessage::BatteryPreconditionMessage() = default;
BatteryPreconditionMessage::~BatteryPreconditionMessage() = default;

void BatteryPreconditionMessage::do_serialize_message(Message* message) const {
  message->write_string(text);
}

void BatteryPreconditionMessage::do_deserialize_message(Message* message) {
  // The cursor lives only for this call; each read moves it past the field it took.
  void* iter = nullptr;
  message->read_string(&iter, &text);
}

CancelMessage::CancelMessage() = default;
CancelMessage::~CancelMessage() = default;

ErrorMessage::ErrorMessage() = default;
ErrorMessage::~ErrorMessage() = default;

void ErrorMessage::do_serialize_message(Message* message) const {
  message->write_string(first_text);
  message->write_string(second_text);
}

void ErrorMessage::do_deserialize_message(Message* message) {
  void* iter = nullptr;
  // Read in the same order do_serialize_message writes them; swapping the two lines would swap the
  // texts on receipt.
  message->read_string(&iter, &first_text);
  message->read_string(&iter, &second_text);
}

ProgressMessage::ProgressMessage() = default;
ProgressMessage::~ProgressMessage() = default;

void ProgressMessage::do_serialize_message(Message* message) const {
  message->write_string(text);
  // For text "Lua" and progress 500 the payload is 00 00 00 03, then the three bytes of "Lua",
  // then 00 00 01 F4.
  message->write_uint32(progress);
}

void ProgressMessage::do_deserialize_message(Message* message) {
  void* iter = nullptr;
  message->read_string(&iter, &text);
  message->read_uint32(&iter, &progress);
}

StressProgressMessage::StressProgressMessage() = default;
StressProgressMessage::~StressProgressMessage() = default;

void StressProgressMessage::do_serialize_message(Message* message) const {
  // Five u32 values in fixed order. The receiver matches them by position only, so reordering or
  // inserting a field here needs the same change in do_deserialize_message.
  message->write_uint32(iterations);
  message->write_uint32(second_value);
  message->write_uint32(average_score);
  message->write_uint32(top_score);
  message->write_uint32(latest_score);
}

void StressProgressMessage::do_deserialize_message(Message* message) {
  void* iter = nullptr;
  message->read_uint32(&iter, &iterations);
  message->read_uint32(&iter, &second_value);
  message->read_uint32(&iter, &average_score);
  message->read_uint32(&iter, &top_score);
  message->read_uint32(&iter, &latest_score);
}

BenchmarkMessage::BenchmarkMessage() = default;
BenchmarkMessage::~BenchmarkMessage() = default;

void BenchmarkMessage::do_serialize_message(Message* message) const {
  message->write_string(document);
}

void BenchmarkMessage::do_deserialize_message(Message* message) {
  void* iter = nullptr;
  message->read_string(&iter, &document);
}

StressMessage::StressMessage() = default;
StressMessage::~StressMessage() = default;

void StressMessage::do_serialize_message(Message* message) const {
  message->write_string(document);
}

void StressMessage::do_deserialize_message(Message* message) {
  void* iter = nullptr;
  message->read_string(&iter, &document);
}

}  // namespace quillmark
