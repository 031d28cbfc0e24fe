// Refcountable: the intrusive reference count at the root of the result-document
// tree. An object starts with one reference held by its creator; each further
// holder retains it, each holder that lets go releases it, and the last release
// deletes it through the virtual destructor. Counts are plain ints: an object is
// used by one thread at a time.
//
// RefPtr<T> is the holder our code uses: it owns one reference and gives it back
// when it goes, so no caller releases by hand. adopt_ref takes over a reference
// the caller already owns (a new object's, or one a function handed out);
// retain_ref adds a reference to an object someone else holds.
#ifndef BASE_REFCOUNT_H_
#define BASE_REFCOUNT_H_

#include <cstddef>
#include <type_traits>
#include <utility>

class Refcountable {
 public:
  Refcountable() = default;
  // A copy is a new object with its own single reference; assignment leaves the
  // target's count alone.
  Refcountable(const Refcountable&) {}
  Refcountable& operator=(const Refcountable&) { return *this; }

  // Warns "Deleting an object with a non-zero reference count." when the count
  // is not 0; the object is destroyed all the same.
  virtual ~Refcountable();

  // One more holder.
  void retain() { ++count_; }

  // One holder less; the last one (a count of 1 or less before the call)
  // deletes the object, which must then not be used again.
  void release();

  int ref_count() const { return count_; }

 private:
  int count_ = 1;
};

template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}  // NOLINT: a null holder converts implicitly
  RefPtr(const RefPtr& other) : ptr_(other.ptr_) { add_ref(); }
  RefPtr(RefPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
  // From a holder of a derived class.
  template <typename U, typename = std::enable_if_t<std::is_convertible<U*, T*>::value>>
  RefPtr(const RefPtr<U>& other) : ptr_(other.get()) {  // NOLINT: implicit upcast
    add_ref();
  }
  template <typename U, typename = std::enable_if_t<std::is_convertible<U*, T*>::value>>
  RefPtr(RefPtr<U>&& other) noexcept : ptr_(other.detach()) {}  // NOLINT: implicit upcast
  ~RefPtr() { reset(); }

  RefPtr& operator=(RefPtr other) noexcept {
    std::swap(ptr_, other.ptr_);
    return *this;
  }

  // Takes over one reference the caller owns; null holds none.
  static RefPtr adopt(T* object) {
    RefPtr holder;
    holder.ptr_ = object;
    return holder;
  }
  // Adds one reference to an object held elsewhere; null holds none.
  static RefPtr retain(T* object) {
    RefPtr holder;
    holder.ptr_ = object;
    holder.add_ref();
    return holder;
  }

  T* get() const { return ptr_; }
  T* operator->() const { return ptr_; }
  T& operator*() const { return *ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }

  // Gives back the reference held, if any, and holds none.
  void reset() {
    if (ptr_ != nullptr) std::exchange(ptr_, nullptr)->release();
  }
  // Hands the reference held to the caller (who must release it or adopt it
  // elsewhere) and holds none: for interfaces that pass raw owned pointers.
  T* detach() { return std::exchange(ptr_, nullptr); }

 private:
  void add_ref() {
    if (ptr_ != nullptr) ptr_->retain();
  }

  T* ptr_ = nullptr;
};

template <typename T>
RefPtr<T> adopt_ref(T* object) {
  return RefPtr<T>::adopt(object);
}

template <typename T>
RefPtr<T> retain_ref(T* object) {
  return RefPtr<T>::retain(object);
}

template <typename T, typename U>
bool operator==(const RefPtr<T>& a, const RefPtr<U>& b) {
  return a.get() == b.get();
}
template <typename T>
bool operator==(const RefPtr<T>& a, std::nullptr_t) {
  return a.get() == nullptr;
}
template <typename T, typename U>
bool operator!=(const RefPtr<T>& a, const RefPtr<U>& b) {
  return a.get() != b.get();
}
template <typename T>
bool operator==(std::nullptr_t, const RefPtr<T>& a) {
  return a.get() == nullptr;
}
template <typename T>
bool operator!=(const RefPtr<T>& a, std::nullptr_t) {
  return a.get() != nullptr;
}
template <typename T>
bool operator!=(std::nullptr_t, const RefPtr<T>& a) {
  return a.get() != nullptr;
}

#endif  // BASE_REFCOUNT_H_
