// base::Data: an owned, heap-allocated byte buffer with a byte count. The count
// may be cut below the allocation (the compressors allocate a worst case, then
// keep only what they produced); copies take only the counted bytes.
#ifndef BASE_DATA_H_
#define BASE_DATA_H_

#include <cstddef>
#include <cstdint>

namespace base {

class Data {
 public:
  // Empty: a null pointer and a count of 0.
  Data();
  // n uninitialised bytes (null when n is 0).
  explicit Data(size_t n);
  // A copy of n bytes from src (src may be null only when n is 0).
  Data(const uint8_t* src, size_t n);
  // Copies allocate and copy the counted bytes only.
  Data(const Data& other);
  // Takes the pointer and count; the source is left empty.
  Data(Data&& other) noexcept;
  // Assigning a Data to itself, by copy or by move, leaves it unchanged.
  Data& operator=(const Data& other);
  Data& operator=(Data&& other) noexcept;
  ~Data();

  uint8_t* data() { return data_; }
  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // Cuts the count to n bytes, which must not exceed the current count; the
  // allocation stays as it is.
  void set_size(size_t n);

 private:
  uint8_t* data_;  // from new[], null when empty
  size_t size_;    // counted bytes, at most the allocation
};

}  // namespace base

#endif  // BASE_DATA_H_
