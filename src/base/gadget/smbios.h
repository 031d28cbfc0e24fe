// The firmware's SMBIOS structure table, parsed into the few fields the machine
// description uses (BIOS, baseboard, chassis, system and memory devices). On Linux
// the kernel publishes the raw table at /sys/firmware/dmi/tables/DMI, readable by
// root alone on stock kernels; for everyone else it also publishes most of the
// same facts one per world-readable file under /sys/class/dmi/id, from which a
// record without memory devices is built. A machine with neither (most virtual
// machines) simply has no record.
#ifndef BASE_GADGET_SMBIOS_H_
#define BASE_GADGET_SMBIOS_H_

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace gadget {

// One type 17 (Memory Device) structure.
struct SMBIOSMemoryDevice {
  uint16_t size = 0;           // 0Ch Size
  uint8_t form_factor = 0;     // 0Eh Form Factor
  std::string device_locator;  // 10h Device Locator
  std::string bank_locator;    // 11h Bank Locator
  uint8_t memory_type = 0;     // 12h Memory Type
  uint16_t type_detail = 0;    // 13h Type Detail
  uint16_t speed = 0;          // 15h Speed (MT/s)
  std::string manufacturer;    // 17h Manufacturer
};

struct SMBIOSInfo {
  std::string bios_vendor;              // type 0, 04h
  std::string bios_version;             // type 0, 05h
  std::string bios_release_date;        // type 0, 08h
  uint8_t bios_major_release = 0;       // type 0, 14h
  uint8_t bios_minor_release = 0;       // type 0, 15h
  std::string baseboard_manufacturer;   // type 2, 04h
  std::string baseboard_product;        // type 2, 05h
  std::string baseboard_version;        // type 2, 06h
  std::string baseboard_serial_number;  // type 2, 07h
  std::string chassis_manufacturer;     // type 3, 04h
  uint8_t chassis_type = 0;             // type 3, 05h with the lock bit cleared
  std::vector<std::unique_ptr<SMBIOSMemoryDevice>> memory_devices;  // every type 17, in order
  std::string system_manufacturer;                                  // type 1, 04h
  std::string system_product_name;                                  // type 1, 05h
};

// Copies the raw table into a new array the caller releases with delete[].
// `sys_root` is the sysfs mount point (a fake tree in tests). False, with the
// outputs untouched, when the table cannot be read.
bool fetch_raw_smbios(unsigned char** data, unsigned* length, const std::string& sys_root = "/sys");

// Parses a table; always returns a record (owned by the caller). Bytes it cannot
// use leave fields empty; a structure running past the data ends the walk.
SMBIOSInfo* parse_smbios(const unsigned char* data, unsigned length);

// The process-wide record, or null while no table can be read (the next call
// tries again). The first call must not race with another; it fixes the root.
SMBIOSInfo* fetch_smbios(const std::string& sys_root = "/sys");

// The firmware facts the kernel publishes one per world-readable file under
// `sys_root`/class/dmi/id: BIOS vendor, version, date and release, baseboard
// maker, product and version, chassis maker and type, system maker and product.
// A new record owned by the caller, or null when none of these files other than
// the product name (which the model id reads on its own) can be read. Memory
// devices, the serial numbers and the UUID are not published to every user:
// the record has no memory devices and its serial number stays empty; the
// root-only files are never opened. Bytes outside printable ASCII become '?',
// as in parse_smbios.
SMBIOSInfo* read_dmi_id(const std::string& sys_root = "/sys");

// Hexadecimal dump of the raw table, a debugging aid.
void print_raw_smbios(std::ostream& out, const std::string& sys_root = "/sys");

}  // namespace gadget

#endif  // BASE_GADGET_SMBIOS_H_
