// Pickle: a growable byte buffer of a fixed-size header and a payload, with typed
// big-endian appenders and a read cursor. It is the framing of the pipe protocol
// between the desktop application and the backend program: Message (message.h)
// is a Pickle with an 8-byte header carrying the message type, and the channel
// (channel.h) cuts frames out of a byte stream with find_next.
//
// Layout, every number big-endian: [payload size: u32][rest of header][payload].
// Fields are packed with no alignment: u32 is 4 bytes, a string or counted data is
// a u32 byte length followed by the bytes, raw bytes are written alone.
#ifndef BASE_PICKLE_H_
#define BASE_PICKLE_H_

#include <cstddef>
#include <cstdint>
#include <string>

class Pickle {
 public:
  // Capacity of a fresh buffer; header sizes above it are not supported.
  static constexpr unsigned kInitialCapacity = 64;
  // The capacity that marks a read-only view over bytes the Pickle does not own.
  static constexpr unsigned kReadOnlyCapacity = ~0u;

  // A header of 4 bytes (just the payload size) and an empty payload.
  Pickle();
  // A header of header_size bytes (4 to 64); the bytes after the payload-size
  // word are zero until the subclass fills them.
  explicit Pickle(unsigned header_size);
  // A read-only view over len bytes that hold exactly one complete frame (a
  // length returned by find_next); the header size is len minus the payload
  // size. The bytes must outlive the view. A frame whose payload size does not
  // fit in len is a programming error.
  Pickle(const char* data, unsigned len);
  virtual ~Pickle();

  Pickle(const Pickle&) = delete;
  Pickle& operator=(const Pickle&) = delete;

  // Reallocates the buffer to exactly capacity bytes; false (buffer unchanged)
  // when the allocation fails, on a read-only view, or below header + payload.
  bool resize(unsigned capacity);

  // The payload size from the header.
  uint32_t payload_size() const;
  // Stores the low 32 bits of size as the payload size.
  void set_payload_size(size_t size);

  unsigned header_size() const { return header_size_; }
  unsigned capacity() const { return capacity_; }
  bool is_read_only() const { return capacity_ == kReadOnlyCapacity; }
  // The whole frame: size() bytes from data(), the header first.
  const char* data() const { return buffer_; }
  size_t size() const { return static_cast<size_t>(header_size_) + payload_size(); }
  // The payload bytes.
  const char* payload() const { return buffer_ + header_size_; }

  // Each appends one field and answers true on success. They fail, leaving the
  // buffer as it was, on a read-only view, when the buffer cannot grow, and when
  // the frame would no longer be describable by the 32-bit size fields. A string
  // or counted data is two appends: when the bytes fail, the length word stays.
  bool write_uint32(uint32_t value);
  bool write_string(const std::string& value);
  bool write_data(const void* data, unsigned len);
  bool write_bytes(const void* data, unsigned len);

  // Appends len uninitialised bytes (already counted in the payload size) and
  // returns their address for the caller to fill, or null on failure.
  char* begin_write(unsigned len);
  // Closes a begin_write; nothing to do.
  void end_write(char* dest, unsigned len);

  // Read the next field at *iter and advance it. A null *iter starts at the
  // payload. They fail, leaving *out unchanged, when the field would run past the
  // payload end; a string whose bytes run past it leaves *iter after its length.
  bool read_uint32(void** iter, uint32_t* out) const;
  bool read_string(void** iter, std::string* out) const;

  // The total length of the first complete frame at the start of data, or 0 when
  // len bytes do not yet hold one. Never wraps around: a payload size near 4 GiB
  // makes a frame that is simply not complete.
  static unsigned find_next(size_t header_size, const char* data, unsigned len);

 protected:
  char* mutable_header() { return buffer_; }
  const char* header() const { return buffer_; }

 private:
  // Makes room for n more payload bytes and counts them; returns their address or
  // null (nothing changed) on failure.
  char* claim(unsigned n);
  // Start of the next field for a reader, or null when the cursor is outside the
  // payload or fewer than need bytes remain.
  const char* reader_at(void** iter, size_t need) const;

  char* buffer_ = nullptr;
  unsigned header_size_ = 4;
  unsigned capacity_ = 0;
};

#endif  // BASE_PICKLE_H_
