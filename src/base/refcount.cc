// Refcountable's release and its destructor's warning about objects deleted
// while someone may still hold them.
#include "base/refcount.h"

#include "base/logging.h"

Refcountable::~Refcountable() {
  if (count_ != 0) QM_LOG(kWarning) << "Deleting an object with a non-zero reference count.";
}

void Refcountable::release() {
  if (count_-- <= 1) delete this;
}
