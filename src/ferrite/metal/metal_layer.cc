// The Metal layer's device list (empty unless the OpenCL backing is selected) and
// the kernel-signature scan that maps Metal argument slots to OpenCL positions.
#include "ferrite/metal/metal_layer.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <set>

#include "base/environment_setting.h"
#include "base/logging.h"
#include "ferrite/cl/opencl_library.h"
#include "ferrite/metal/metal_layer_opencl.h"

namespace metal_layer {

namespace {

// Reads the environment on every call, while the device list keeps what make_devices() saw at the
// first query.
bool opencl_backing_selected() {
  const char* setting = std::getenv(kBackingVariable);
  // Starts false because parse_metal_backing leaves it alone on a refused value, which thus reads
  // as no backing.
  bool opencl = false;
  if (!parse_metal_backing(setting, &opencl)) {
    // The backend refuses such a value at start; elsewhere the default stands.
    static std::once_flag warned;
    // call_once keeps the refusal to a single WARNING per process, though every present() call
    // parses the value again.
    std::call_once(warned, [setting] {
      QM_LOG(kWarning) << kBackingVariable << "=\"" << setting << "\" is not " << kOpenCLBacking
                       << "; Metal is not offered";
    });
  }
  return opencl;
}

std::vector<std::shared_ptr<MTLDevice>> make_devices() {
  std::vector<std::shared_ptr<MTLDevice>> devices;
  // Without the backing, no OpenCL device is queried at all.
  if (!opencl_backing_selected()) return devices;
  for (const ComputeDevice& compute_device : ferrite::available_opencl_devices()) {
    // Each device is tried alone so one that fails to open does not keep the others out of the
    // list.
    try {
      devices.push_back(
          std::make_shared<detail::OpenCLDevice>(ferrite::opencl_device(compute_device)));
    } catch (const std::exception& e) {
      // The device stays out of the list; the OpenCL error has logged its line.
      QM_LOG(kWarning) << "Metal layer: OpenCL device " << compute_device.device
                       << " left out: " << e.what();
    }
  }
  return devices;
}

bool is_identifier_char(char c) {
  // Cast to unsigned char because std::isalnum is undefined for negative char values other than
  // EOF.
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The position just past the ')' matching the '(' at `open`; npos when unbalanced.
size_t matching_paren(const std::string& text, size_t open) {
  // The '(' at `open` takes depth to 1; "f(a(b))" with open 1 returns to depth 0 at index 6,
  // giving 7.
  int depth = 0;
  for (size_t i = open; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && --depth == 0) return i + 1;
  }
  return std::string::npos;
}

// The parameters between the parentheses, split at commas outside brackets.
std::vector<std::string> split_parameters(const std::string& list) {
  std::vector<std::string> parameters;
  int depth = 0;
  std::string current;
  for (char c : list) {
    if (c == '(' || c == '[' || c == '<') ++depth;
    if (c == ')' || c == ']' || c == '>') --depth;
    if (c == ',' && depth == 0) {
      parameters.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  // The last piece is kept only if it has non-blank text, so an empty list "( )" yields no
  // parameters.
  if (current.find_first_not_of(" \t\r\n") != std::string::npos) parameters.push_back(current);
  return parameters;
}

// Every "[[...]]" attribute text of a parameter.
std::vector<std::string> attributes(const std::string& parameter) {
  std::vector<std::string> found;
  size_t pos = 0;
  while ((pos = parameter.find("[[", pos)) != std::string::npos) {
    const size_t end = parameter.find("]]", pos);
    // An unclosed "[[" ends the scan; the attributes found before it are still returned.
    if (end == std::string::npos) break;
    found.push_back(parameter.substr(pos + 2, end - pos - 2));
    pos = end + 2;
  }
  return found;
}

// "buffer(3)" and the like; false for anything else.
bool parse_slot(const std::string& attribute, std::string* kind, uint32_t* index) {
  static const char* const kKinds[] = {"buffer", "texture", "sampler", "threadgroup"};
  for (const char* k : kKinds) {
    const size_t length = std::strlen(k);
    if (attribute.compare(0, length, k) != 0 || attribute.size() < length + 3) continue;
    if (attribute[length] != '(' || attribute.back() != ')') continue;
    // The shortest form is the kind, '(', one digit and ')'; "buffer(12)" has size 10 and length
    // 6, so the digits are substr(7, 2), "12".
    const std::string digits = attribute.substr(length + 1, attribute.size() - length - 2);
    // At most three digits keeps std::stoul from throwing; once a kind and its '(' match, bad
    // digits refuse the attribute outright.
    if (digits.empty() || digits.size() > 3 ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
      return false;
    }
    *kind = k;
    *index = static_cast<uint32_t>(std::stoul(digits));
    return true;
  }
  return false;
}

// The kernel's name: the identifier before the '(' at `open`.
std::string name_before(const std::string& text, size_t open) {
  // Steps back over blanks, then identifier characters: "kernel void add (" gives "add".
  size_t end = open;
  while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1])) != 0) --end;
  size_t begin = end;
  while (begin > 0 && is_identifier_char(text[begin - 1])) --begin;
  return text.substr(begin, end - begin);
}

}  // namespace

bool parse_metal_backing(const char* setting, bool* opencl) {
  int meaning = 0;
  // The table maps kOpenCLBacking to 1; any other meaning leaves *opencl false.
  if (!base::read_setting_word(setting, 0, {{kOpenCLBacking, 1}}, &meaning)) return false;
  *opencl = meaning != 0;
  return true;
}

bool present() { return opencl_backing_selected(); }

std::vector<std::shared_ptr<MTLDevice>> MTLCopyAllDevices() {
  // Never destroyed: releasing OpenCL contexts while the process exits may
  // run after the OpenCL implementation has torn itself down.
  static const auto* devices = new std::vector<std::shared_ptr<MTLDevice>>(make_devices());
  return *devices;
}

std::shared_ptr<MTLDevice> MTLCreateSystemDefaultDevice() {
  const auto devices = MTLCopyAllDevices();
  return devices.empty() ? nullptr : devices.front();
}

bool scan_kernel_signatures(const std::string& source,
                            std::map<std::string, KernelSignature>* signatures,
                            std::string* error) {
  size_t pos = 0;
  while ((pos = source.find("kernel", pos)) != std::string::npos) {
    const size_t keyword = pos;
    // "kernel" is six characters; moving past it keeps the next find from returning the same
    // match.
    pos += 6;
    // A whole word: "kernel" or "__kernel", followed by "void".
    const bool starts_word = keyword == 0 || !is_identifier_char(source[keyword - 1]) ||
                             (keyword >= 2 && source.compare(keyword - 2, 2, "__") == 0 &&
                              (keyword == 2 || !is_identifier_char(source[keyword - 3])));
    // A following identifier character rejects "kernels", a preceding one "my_kernel"; "__kernel"
    // passes through the "__" branch.
    if (!starts_word || (pos < source.size() && is_identifier_char(source[pos]))) continue;
    size_t cursor = source.find_first_not_of(" \t\r\n", pos);
    // Only kernels returning void are read; any other text after the keyword skips this match
    // without an error.
    if (cursor == std::string::npos || source.compare(cursor, 4, "void") != 0) continue;
    const size_t open = source.find('(', cursor);
    if (open == std::string::npos) continue;
    const std::string name = name_before(source, open);
    const size_t close = matching_paren(source, open);
    // Kernels already scanned stay in *signatures when this returns false.
    if (name.empty() || close == std::string::npos) {
      *error = "unbalanced signature of kernel \"" + name + "\"";
      return false;
    }
    KernelSignature signature;
    std::set<std::pair<std::string, uint32_t>> seen;
    for (const std::string& parameter :
         split_parameters(source.substr(open + 1, close - open - 2))) {
      const std::vector<std::string> found = attributes(parameter);
      std::string kind;
      uint32_t index = 0;
      bool slotted = false;
      bool builtin = false;
      // Every attribute is classified; with several slot attributes the last one parsed sets kind
      // and index.
      for (const std::string& attribute : found) {
        if (parse_slot(attribute, &kind, &index)) {
          slotted = true;
        } else {
          builtin = true;
        }
      }
      // Builtin-only arguments take no position, so later positions count only slotted arguments.
      if (builtin && !slotted) continue;
      if (!slotted) {
        *error = "kernel \"" + name + "\": argument \"" + parameter + "\" has no slot";
        return false;
      }
      if (!seen.insert({kind, index}).second) {
        *error = "kernel \"" + name + "\": slot " + kind + "(" + std::to_string(index) +
                 ") is used twice";
        return false;
      }
      // Positions follow the slotted arguments' order: "(device float* a [[buffer(1)]], uint i
      // [[thread_position_in_grid]], texture2d<float> t [[texture(0)]])" maps buffer(1) to 0,
      // texture(0) to 1, arguments 2.
      signature.positions[{kind, index}] = signature.arguments++;
    }
    (*signatures)[name] = signature;
    // Resumes after the signature, so its parameters are not rescanned; a name scanned twice keeps
    // its last signature.
    pos = close;
  }
  return true;
}

}  // namespace metal_layer
