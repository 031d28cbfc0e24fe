// The one rule the programs read their environment settings by
// (QUILLMARK_PIN_WORKERS, QUILLMARK_OPENCL_DEVICE_TYPES, QUILLMARK_METAL_BACKING):
// a value is one word from the setting's own list, in any letter case and with
// blanks around it ignored, and no value at all (unset, empty or blank) means
// the setting's default. Anything else is not understood: the reader keeps the
// default and the backend's console form refuses the value with a message.
#ifndef BASE_ENVIRONMENT_SETTING_H_
#define BASE_ENVIRONMENT_SETTING_H_

#include <initializer_list>

namespace base {

// A word a setting accepts and what it means to the setting's reader.
struct SettingWord {
  const char* word;  // lower case
  int meaning;
};

// Reads `setting` (an environment value, null when unset) by the rule above:
// *meaning = default_meaning for no value, the meaning of the matching word
// otherwise. False for any other value, *meaning left alone.
bool read_setting_word(const char* setting, int default_meaning,
                       std::initializer_list<SettingWord> words, int* meaning);

}  // namespace base

#endif  // BASE_ENVIRONMENT_SETTING_H_
