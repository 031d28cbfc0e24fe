// Reading an environment setting's word (see base/environment_setting.h).
#include "base/environment_setting.h"

#include <string>

#include "base/string_util.h"

namespace base {

// Null (unset) becomes the empty string, so unset, empty and blank-only values all take the
// default branch; "  Yes " is trimmed and lowered to "yes" before matching.
bool read_setting_word(const char* setting, int default_meaning,
                       std::initializer_list<SettingWord> words, int* meaning) {
  const std::string value = setting == nullptr ? "" : downcase(trim(setting));
  if (value.empty()) {
    *meaning = default_meaning;
    return true;
  }
  for (const SettingWord& word : words) {
    if (value == word.word) {
      *meaning = word.meaning;
      return true;
    }
  }
  // No word matched, and *meaning is left untouched.
  return false;
}

}  // namespace base
