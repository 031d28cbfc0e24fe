// CommandLine construction and the argument vector it gives a child.
#include "base/command_line.h"

CommandLine::CommandLine() = default;

CommandLine::CommandLine(const FilePath& program) : program_(program.value()) {}

// Stored as given; the child sees no added dashes.
void CommandLine::append_switch(const std::string& name) { arguments_.push_back(name); }

void CommandLine::append_switch(const std::string& name, const std::string& value) {
  append_switch_native(name, value);
}

// Name and value stay two argv entries: ("--model", "a b") gives two, the second keeping its
// blank.
void CommandLine::append_switch_native(const std::string& name, const std::string& value) {
  arguments_.push_back(name);
  arguments_.push_back(value);
}

void CommandLine::append_argument(const std::string& argument) { arguments_.push_back(argument); }

void CommandLine::append_argument_native(const std::string& argument) {
  arguments_.push_back(argument);
}

// Program path first, then the arguments in order: "qm" with "--x", "1" gives {"qm", "--x", "1"};
// a default CommandLine gives one empty entry.
std::vector<std::string> CommandLine::argv() const {
  std::vector<std::string> result;
  result.reserve(arguments_.size() + 1);
  result.push_back(program_);
  result.insert(result.end(), arguments_.begin(), arguments_.end());
  return result;
}
