// SMBIOS table reader: the sysfs stand-in for the firmware registry, the structure
// walk and the process-wide cached record.
#include "base/gadget/smbios.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <utility>

namespace gadget {

namespace {

// Firmware tables are a few kilobytes; anything larger is not a table.
constexpr size_t kMaxTableBytes = 16 * 1024 * 1024;

// A string field of the formatted area: where to store it and its string number.
struct PendingString {
  std::string* field;
  uint8_t number;
};

class Structure {
 public:
  Structure(const unsigned char* p, unsigned formatted_length) : p_(p), length_(formatted_length) {}

  bool has_byte(unsigned offset) const { return length_ > offset; }
  bool has_word(unsigned offset) const { return length_ > offset + 1; }
  uint8_t byte(unsigned offset) const { return has_byte(offset) ? p_[offset] : 0; }
  uint16_t word(unsigned offset) const {
    return has_word(offset) ? static_cast<uint16_t>(p_[offset] | (p_[offset + 1] << 8)) : 0;
  }
  void string(unsigned offset, std::string* field, std::vector<PendingString>* pending) const {
    if (has_byte(offset)) pending->push_back({field, p_[offset]});
  }

 private:
  const unsigned char* p_;
  unsigned length_;
};

void read_fields(const Structure& s, uint8_t type, SMBIOSInfo* info,
                 std::vector<PendingString>* pending) {
  switch (type) {
    case 0:
      s.string(0x04, &info->bios_vendor, pending);
      s.string(0x05, &info->bios_version, pending);
      s.string(0x08, &info->bios_release_date, pending);
      info->bios_major_release = s.byte(0x14);
      info->bios_minor_release = s.byte(0x15);
      break;
    case 1:
      s.string(0x04, &info->system_manufacturer, pending);
      s.string(0x05, &info->system_product_name, pending);
      break;
    case 2:
      s.string(0x04, &info->baseboard_manufacturer, pending);
      s.string(0x05, &info->baseboard_product, pending);
      s.string(0x06, &info->baseboard_version, pending);
      s.string(0x07, &info->baseboard_serial_number, pending);
      break;
    case 3:
      s.string(0x04, &info->chassis_manufacturer, pending);
      info->chassis_type = s.byte(0x05) & 0x7f;
      break;
    case 17: {
      auto device = std::make_unique<SMBIOSMemoryDevice>();
      device->size = s.word(0x0c);
      device->form_factor = s.byte(0x0e);
      s.string(0x10, &device->device_locator, pending);
      s.string(0x11, &device->bank_locator, pending);
      device->memory_type = s.byte(0x12);
      device->type_detail = s.word(0x13);
      device->speed = s.word(0x15);
      s.string(0x17, &device->manufacturer, pending);
      info->memory_devices.push_back(std::move(device));
      break;
    }
    default:
      break;
  }
}

bool read_file(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string bytes;
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.append(buffer, static_cast<size_t>(in.gcount()));
    if (bytes.size() > kMaxTableBytes) return false;
  }
  if (in.bad()) return false;
  *out = std::move(bytes);
  return true;
}

// One firmware text file of /sys/class/dmi/id: its first line, with the bytes a
// raw table would have shown as '?' replaced the same way. False when unreadable.
bool read_dmi_text(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line)) return false;
  // The kernel adds nothing but the line feed; a firmware string is at most a
  // few hundred bytes, so a longer line is not one.
  if (line.size() > 1024) line.resize(1024);
  for (char& c : line) {
    unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x20 || b > 0x7e) c = '?';
  }
  *out = std::move(line);
  return true;
}

// "major.minor" of the BIOS release file; false when it is not that.
bool parse_release(const std::string& text, uint8_t* major, uint8_t* minor) {
  unsigned a = 0, b = 0;
  char tail;
  if (sscanf(text.c_str(), "%u.%u%c", &a, &b, &tail) != 2 || a > 255 || b > 255) return false;
  *major = static_cast<uint8_t>(a);
  *minor = static_cast<uint8_t>(b);
  return true;
}

}  // namespace

SMBIOSInfo* read_dmi_id(const std::string& sys_root) {
  const std::string dir = sys_root + "/class/dmi/id/";
  auto info = std::make_unique<SMBIOSInfo>();
  // Only these files: the kernel makes the serial numbers and the UUID root-only,
  // and the machine description needs none of them.
  const std::pair<const char*, std::string*> texts[] = {
      {"bios_vendor", &info->bios_vendor},
      {"bios_version", &info->bios_version},
      {"bios_date", &info->bios_release_date},
      {"board_vendor", &info->baseboard_manufacturer},
      {"board_name", &info->baseboard_product},
      {"board_version", &info->baseboard_version},
      {"chassis_vendor", &info->chassis_manufacturer},
      {"sys_vendor", &info->system_manufacturer},
  };
  bool found = false;
  for (const auto& text : texts) found |= read_dmi_text(dir + text.first, text.second);
  std::string value;
  if (read_dmi_text(dir + "bios_release", &value)) {
    found = true;
    parse_release(value, &info->bios_major_release, &info->bios_minor_release);
  }
  if (read_dmi_text(dir + "chassis_type", &value)) {
    found = true;
    // The kernel writes the Type byte in decimal with the lock bit already cleared.
    unsigned type = 0;
    char tail;
    if (sscanf(value.c_str(), "%u%c", &type, &tail) == 1 && type <= 0xff) {
      info->chassis_type = static_cast<uint8_t>(type & 0x7f);
    }
  }
  if (!found) return nullptr;
  read_dmi_text(dir + "product_name", &info->system_product_name);
  return info.release();
}

bool fetch_raw_smbios(unsigned char** data, unsigned* length, const std::string& sys_root) {
  std::string table;
  if (!read_file(sys_root + "/firmware/dmi/tables/DMI", &table) || table.empty()) return false;
  *length = static_cast<unsigned>(table.size());
  *data = new unsigned char[table.size()];
  memcpy(*data, table.data(), table.size());
  return true;
}

SMBIOSInfo* parse_smbios(const unsigned char* data, unsigned length) {
  auto* info = new SMBIOSInfo;
  const unsigned char* end = data + length;
  const unsigned char* p = data;
  // A structure needs at least its 4-byte header, and its formatted area must lie
  // within the table; anything else ends the walk rather than reading outside it.
  while (p < end && end - p >= 4) {
    uint8_t type = p[0];
    unsigned formatted = p[1];
    if (formatted < 4 || formatted > static_cast<size_t>(end - p)) break;

    std::vector<PendingString> pending;
    read_fields(Structure(p, formatted), type, info, &pending);

    std::vector<std::string> strings;
    const unsigned char* s = p + formatted;
    bool last = false;
    if (s >= end) {
      last = true;
    } else if (*s == 0) {
      s += 2;  // an empty set is two NUL bytes
    } else {
      while (s < end && *s != 0) {
        std::string text;
        while (s < end && *s != 0) {
          text.push_back(*s >= 0x20 && *s <= 0x7e ? static_cast<char>(*s) : '?');
          ++s;
        }
        strings.push_back(std::move(text));
        if (s < end) ++s;  // behind this string's NUL
      }
      if (s < end) ++s;  // the NUL that ends the set
    }

    for (const PendingString& ps : pending) {
      if (ps.number != 0 && ps.number <= strings.size()) *ps.field = strings[ps.number - 1];
    }
    if (last) break;
    p = s;
  }
  return info;
}

SMBIOSInfo* fetch_smbios(const std::string& sys_root) {
  static SMBIOSInfo* smbios = nullptr;
  if (smbios != nullptr) return smbios;
  unsigned char* data = nullptr;
  unsigned length = 0;
  if (fetch_raw_smbios(&data, &length, sys_root)) {
    smbios = parse_smbios(data, length);
    delete[] data;
  }
  return smbios;
}

void print_raw_smbios(std::ostream& out, const std::string& sys_root) {
  unsigned char* data = nullptr;
  unsigned length = 0;
  if (!fetch_raw_smbios(&data, &length, sys_root)) return;
  std::unique_ptr<unsigned char[]> owned(data);
  char buffer[8];
  for (unsigned row = 0; row < length; row += 16) {
    unsigned n = length - row < 16 ? length - row : 16;
    snprintf(buffer, sizeof buffer, "%04x", row & 0xffff);
    std::string hex;
    std::string text;
    for (unsigned i = 0; i < n; ++i) {
      unsigned char c = data[row + i];
      char h[4];
      snprintf(h, sizeof h, "%02x ", c);
      hex += h;
      text.push_back(isalnum(c) ? static_cast<char>(c) : '.');
    }
    hex.resize(48, ' ');
    out << buffer << ' ' << hex << ' ' << text << std::endl;
  }
  out << std::endl;
}

}  // namespace gadget
