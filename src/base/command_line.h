// CommandLine: a program path and an ordered list of arguments, each of which
// becomes exactly one entry of the child's argument vector (no shell, no
// splitting, no quoting). Process (process.h) starts it; the desktop
// application's backend driver and the console launcher build one each.
#ifndef BASE_COMMAND_LINE_H_
#define BASE_COMMAND_LINE_H_

#include <string>
#include <vector>

#include "base/file_path.h"

class CommandLine {
 public:
  // Empty program path, no arguments.
  CommandLine();
  // The path's text becomes the program path.
  explicit CommandLine(const FilePath& program);

  // Appends name unchanged as one argument; the caller writes the leading "--".
  void append_switch(const std::string& name);
  // Appends two arguments, name and then value, never joined into one.
  void append_switch(const std::string& name, const std::string& value);
  void append_switch_native(const std::string& name, const std::string& value);
  // Append one argument unchanged. The native form is the same on this platform.
  void append_argument(const std::string& argument);
  void append_argument_native(const std::string& argument);

  const std::string& program() const { return program_; }
  const std::vector<std::string>& arguments() const { return arguments_; }
  // The argument vector a child receives: the program path, then every argument
  // in the order appended.
  std::vector<std::string> argv() const;

 private:
  std::string program_;
  std::vector<std::string> arguments_;
};

#endif  // BASE_COMMAND_LINE_H_
