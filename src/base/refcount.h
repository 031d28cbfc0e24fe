// Refcountable: the intrusive reference count at the root of the result-document
// tree. An object starts with one reference held by its creator; each further
// holder retains it, each holder that lets go releases it, and the last release
// deletes it through the virtual destructor. Counts are plain ints: an object is
// used by one thread at a time.
#ifndef BASE_REFCOUNT_H_
#define BASE_REFCOUNT_H_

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

#endif  // BASE_REFCOUNT_H_
