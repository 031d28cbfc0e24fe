// Wrap's destructor: the only place the launcher's messages reach the terminal.
#include "launcher/wrap.h"

#include <cstdlib>
#include <string>

#include "base/string_util.h"

Wrap::Wrap(std::ostream& target) : target_(target) {}

Wrap::~Wrap() {
  try {
    target_ << wrap_string(stream_.str(), kColumns);
    target_.flush();
  } catch (...) {
    // A destructor must not throw, and a launcher that cannot even report its
    // error has nothing better to do than fail.
    std::_Exit(255);
  }
}
