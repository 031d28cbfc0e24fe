// Fuzz target: the string table. The first input byte picks the mode:
//  - 'J': the rest is a localisation file, merged as JSON (a damaged one may
//    throw std::runtime_error); every member merged before the first bad one is
//    then completed with fixed arguments and compared with the model;
//  - anything else: four short arguments (each up to a zero byte), then the text;
//    the text is completed with them and compared with a plain model of the
//    placeholder rules, in both the narrow and the wide form.
#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

#include "base/json.h"
#include "base/string_table.h"
#include "fuzz/fuzz_support.h"

namespace {

// The rules of string_table.h, written out step by step: "$1".."$4" become the
// arguments, "$$" one "$", a final "$" is dropped, "$" before any other byte stays.
std::string model(const std::string& text, const std::string* args) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '$') {
      out += text[i++];
    } else if (i + 1 == text.size()) {
      ++i;
    } else if (text[i + 1] == '$') {
      out += '$';
      i += 2;
    } else if (text[i + 1] >= '1' && text[i + 1] <= '4') {
      out += args[text[i + 1] - '1'];
      i += 2;
    } else {
      out += text.substr(i, 2);
      i += 2;
    }
  }
  return out;
}

std::wstring widen(const std::string& s) {
  std::wstring w;
  for (char c : s) w.push_back(static_cast<wchar_t>(static_cast<signed char>(c)));
  return w;
}

void check_text(const std::string& text, const std::string* args) {
  const StringTable table({{"key", text}});
  const std::string out = table.get_string("key", args[0], args[1], args[2], args[3]);
  FUZZ_CHECK(out == model(text, args));
  const std::wstring wide =
      table.get_wstring("key", widen(args[0]), widen(args[1]), widen(args[2]), widen(args[3]));
  FUZZ_CHECK(wide == widen(out));
  FUZZ_CHECK(table.get_string("other", args[0], args[1], args[2], args[3]).empty());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quiet_logging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);

  if (data[0] == 'J') {
    StringTable table(std::map<std::string, std::string>{});
    bool merged = true;
    try {
      table.merge_json(rest);
    } catch (const std::runtime_error&) {
      merged = false;  // a damaged file; the members before the bad one stay merged
    }
    json::Object file;
    try {
      file.parse(rest);
    } catch (const std::runtime_error&) {
      FUZZ_CHECK(!merged);
      return 0;
    }
    const std::string args[4] = {"one", "$2", "", "$$"};
    for (const std::string& key : file.keys()) {
      std::string text;
      try {
        text = file.value(key).get<std::string>();
      } catch (const std::runtime_error&) {
        FUZZ_CHECK(!merged);  // the member that stopped the merge
        break;
      }
      FUZZ_CHECK(table.has_key(key));
      FUZZ_CHECK(table.get_string(key, args[0], args[1], args[2], args[3]) == model(text, args));
    }
    return 0;
  }

  std::string args[4];
  for (std::string& arg : args) {
    const size_t end = rest.find('\0');
    if (end == std::string::npos || end > 64) break;
    arg = rest.substr(0, end);
    rest.erase(0, end + 1);
  }
  check_text(rest, args);
  return 0;
}
