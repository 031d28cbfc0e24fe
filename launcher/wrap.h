// Wrap: collects one message for the terminal and, when it goes out of scope,
// writes it to its target stream word-wrapped at 78 columns. The launcher's
// error messages go through it so long texts (a long architecture name, a
// translated text) stay readable in an ordinary terminal.
#ifndef LAUNCHER_WRAP_H_
#define LAUNCHER_WRAP_H_

#include <cstddef>
#include <ostream>
#include <sstream>

class Wrap {
 public:
  // The column at which messages are wrapped.
  static constexpr size_t kColumns = 78;

  // The target must outlive the Wrap.
  explicit Wrap(std::ostream& target);
  // Writes the collected text, wrapped, to the target and flushes it. A failure
  // while writing ends the program with status 255 instead of escaping.
  ~Wrap();

  Wrap(const Wrap&) = delete;
  Wrap& operator=(const Wrap&) = delete;

  template <typename T>
  Wrap& operator<<(const T& value) {
    stream_ << value;
    return *this;
  }

 private:
  std::ostringstream stream_;
  std::ostream& target_;
};

#endif  // LAUNCHER_WRAP_H_
