// SMBIOS structure walk on hand-made tables, and the sysfs reader on fake trees.
#include "base/gadget/smbios.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace gadget {
namespace {

using Bytes = std::vector<unsigned char>;

// One structure: a formatted area of `length` bytes (header included, the rest
// from `fields`, zero-padded) and its string set.
Bytes structure(uint8_t type, uint8_t length, Bytes fields, std::vector<std::string> strings) {
  // Header: type, length, then a two-byte handle, 00 10 as little-endian 0x1000. The length counts
  // these four bytes, so every caller passes at least 4.
  Bytes out = {type, length, 0x00, 0x10};
  // Pads with zeros, or cuts, the fields to exactly the rest of the formatted area.
  fields.resize(length - 4, 0);
  out.insert(out.end(), fields.begin(), fields.end());
  // A structure without strings still ends in two zero bytes, so the next structure begins right
  // after them.
  if (strings.empty()) {
    out.push_back(0);
    out.push_back(0);
  } else {
    // Each string ends in its own NUL, and one extra zero closes the set. Field bytes refer to
    // these strings by 1-based number in list order.
    for (const std::string& s : strings) {
      out.insert(out.end(), s.begin(), s.end());
      out.push_back(0);
    }
    out.push_back(0);
  }
  return out;
}

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Takes ownership of the record parse_smbios returns, so each test releases it.
std::unique_ptr<SMBIOSInfo> parse(const Bytes& table) {
  return std::unique_ptr<SMBIOSInfo>(
      parse_smbios(table.data(), static_cast<unsigned>(table.size())));
}

// Offsets in these field vectors count from 04h (behind the header).
Bytes bios_fields() {
  // Vector index = SMBIOS offset - 4. The values 1, 2 and 3 are string numbers, not text.
  Bytes f(0x14, 0);
  f[0x04 - 4] = 1;  // vendor
  f[0x05 - 4] = 2;  // version
  f[0x08 - 4] = 3;  // release date
  return f;
}

TEST(SMBIOSParse, BiosStructureFullAndShort) {
  Bytes full = bios_fields();
  full.resize(0x18 - 4, 0);
  // Offsets 14h and 15h hold the major and minor release bytes, read only when the structure's
  // length reaches them.
  full[0x14 - 4] = 5;
  full[0x15 - 4] = 17;
  auto info = parse(structure(0, 0x18, full, {"Vendor Inc.", "1.2.3", "01/02/2024"}));
  EXPECT_EQ(info->bios_vendor, "Vendor Inc.");
  EXPECT_EQ(info->bios_version, "1.2.3");
  EXPECT_EQ(info->bios_release_date, "01/02/2024");
  EXPECT_EQ(info->bios_major_release, 5);
  EXPECT_EQ(info->bios_minor_release, 17);

  // Length 12h: the texts are there, the release bytes lie beyond the structure.
  auto short_info = parse(structure(0, 0x12, bios_fields(), {"V", "2", "D"}));
  // 0x12 - 4 = 14 field bytes are kept, ending just before offset 14h, so both release numbers
  // stay 0.
  EXPECT_EQ(short_info->bios_vendor, "V");
  EXPECT_EQ(short_info->bios_release_date, "D");
  EXPECT_EQ(short_info->bios_major_release, 0);
  EXPECT_EQ(short_info->bios_minor_release, 0);
}

TEST(SMBIOSParse, ChassisLockBitIsCleared) {
  // The byte at 05h is 0x89. Masking off bit 7 leaves type 9.
  auto info = parse(structure(3, 0x09, {1, 0x89}, {"Maker"}));
  EXPECT_EQ(info->chassis_type, 9);
  EXPECT_EQ(info->chassis_manufacturer, "Maker");
}

TEST(SMBIOSParse, UnprintableBytesBecomeQuestionMarks) {
  // A tab and byte 0x80 each turn into one '?', and the rest of each string is kept.
  auto info = parse(structure(1, 0x08, {1, 2}, {"Tab\there", std::string("Hi\x80", 3)}));
  EXPECT_EQ(info->system_manufacturer, "Tab?here");
  EXPECT_EQ(info->system_product_name, "Hi?");
}

TEST(SMBIOSParse, EmptyStringSetAndNextStructure) {
  // String numbers pointing into an empty set give empty texts, not a failure, and the walk still
  // reaches the type 1 structure after it, whose two fields both name string 1.
  auto info =
      parse(concat({structure(2, 0x08, {1, 2, 3, 4}, {}), structure(1, 0x08, {1, 1}, {"Same"})}));
  EXPECT_EQ(info->baseboard_manufacturer, "");
  EXPECT_EQ(info->baseboard_serial_number, "");
  // Two fields may name the same string.
  EXPECT_EQ(info->system_manufacturer, "Same");
  EXPECT_EQ(info->system_product_name, "Same");
}

TEST(SMBIOSParse, MemoryDevicesInOrderAndShortOne) {
  // Sixteen-bit fields are little-endian: bytes 00 20 give 0x2000 = 8192, and bytes 80 0c give
  // 0x0c80 = 3200.
  Bytes fields(0x1b - 4, 0);
  fields[0x0c - 4] = 0x00;  // size 8192 MB = 0x2000
  fields[0x0d - 4] = 0x20;
  fields[0x0e - 4] = 0x09;
  fields[0x10 - 4] = 1;
  fields[0x11 - 4] = 2;
  fields[0x12 - 4] = 0x1a;  // DDR4
  fields[0x15 - 4] = 0x80;  // speed 3200 = 0x0c80
  fields[0x16 - 4] = 0x0c;
  fields[0x17 - 4] = 3;
  auto info = parse(concat({structure(17, 0x1b, fields, {"DIMM 0", "BANK 0", "Acme"}),
                            structure(17, 0x0c, {}, {"ignored"})}));
  // The second device's length 0Ch stops before the size, locator and speed fields, so it is still
  // listed but holds zeros and an empty locator.
  ASSERT_EQ(info->memory_devices.size(), 2u);
  const SMBIOSMemoryDevice& d = *info->memory_devices[0];
  EXPECT_EQ(d.size, 8192);
  EXPECT_EQ(d.form_factor, 9);
  EXPECT_EQ(d.device_locator, "DIMM 0");
  EXPECT_EQ(d.bank_locator, "BANK 0");
  EXPECT_EQ(d.memory_type, 0x1a);
  EXPECT_EQ(d.speed, 3200);
  EXPECT_EQ(d.manufacturer, "Acme");
  const SMBIOSMemoryDevice& s = *info->memory_devices[1];
  EXPECT_EQ(s.size, 0);
  EXPECT_EQ(s.device_locator, "");
  EXPECT_EQ(s.speed, 0);
}

// Damaged tables end the walk cleanly: under AddressSanitizer any read outside
// the buffer fails the test.
TEST(SMBIOSParse, DamagedTablesStopCleanly) {
  Bytes good = structure(1, 0x08, {1, 2}, {"Maker", "Product"});
  struct Case {
    const char* name;
    Bytes table;
    std::string manufacturer;
  };
  // good is 4 + 4 + "Maker\0" + "Product\0" + 0 = 23 bytes, and 11 bytes cut it after "Mak". A
  // string without its NUL is kept up to the buffer end. A length below 4 stops the walk before
  // good, and a trailing structure claiming 0xff bytes is dropped without losing the earlier one.
  std::vector<Case> cases = {
      {"empty", {}, ""},
      {"header cut", Bytes(good.begin(), good.begin() + 3), ""},
      {"formatted area cut", Bytes(good.begin(), good.begin() + 6), ""},
      {"string cut", Bytes(good.begin(), good.begin() + 11), "Mak"},
      {"length below header", concat({Bytes{1, 2, 0, 0, 0, 0}, good}), ""},
      {"length past end", concat({good, Bytes{1, 0xff, 0, 0, 1}}), "Maker"},
  };
  for (const Case& c : cases) {
    // Each case gets its own heap buffer of the table's size. The spare byte keeps the empty case
    // from being a zero-size allocation, and that byte lies outside the length passed in.
    std::unique_ptr<unsigned char[]> copy(new unsigned char[c.table.size() + 1]);
    std::copy(c.table.begin(), c.table.end(), copy.get());
    std::unique_ptr<SMBIOSInfo> info(
        parse_smbios(copy.get(), static_cast<unsigned>(c.table.size())));
    // Every damaged table still yields a record, filled with whatever was complete before the
    // damage.
    EXPECT_EQ(info->system_manufacturer, c.manufacturer) << c.name;
  }
}

// Each test gets a fresh temporary directory standing in for the sysfs root, and TearDown removes
// it.
class SMBIOSSysfs : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/qm_sysfsXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    root_ = dir;
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  // Writes the table as firmware/dmi/tables/DMI under the fake root, where the fetch and the dump
  // read it.
  void write_table(const Bytes& table) {
    std::string dir = root_ + "/firmware/dmi/tables";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/DMI", std::ios::binary)
        .write(reinterpret_cast<const char*>(table.data()),
               static_cast<std::streamsize>(table.size()));
  }
  std::string root_;
};

TEST_F(SMBIOSSysfs, MissingTableIsNoRecord) {
  unsigned char* data = nullptr;
  unsigned length = 7;
  // With no table file, the fetch returns false and leaves both outputs untouched: the pointer
  // stays null and the length keeps its sentinel 7.
  EXPECT_FALSE(fetch_raw_smbios(&data, &length, root_));
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(length, 7u);
  std::ostringstream dump;
  print_raw_smbios(dump, root_);
  EXPECT_EQ(dump.str(), "");
}

TEST_F(SMBIOSSysfs, ReadsAndDumpsTheTable) {
  Bytes table = structure(1, 0x08, {1, 2}, {"Maker", "Product"});
  write_table(table);
  unsigned char* data = nullptr;
  unsigned length = 0;
  ASSERT_TRUE(fetch_raw_smbios(&data, &length, root_));
  // The caller owns the fetched buffer and frees it as an array.
  std::unique_ptr<unsigned char[]> owned(data);
  ASSERT_EQ(length, table.size());
  EXPECT_TRUE(std::equal(table.begin(), table.end(), data));

  std::ostringstream dump;
  print_raw_smbios(dump, root_);
  std::string first = dump.str().substr(0, dump.str().find('\n'));
  // Each dump line holds a four-digit hex offset, sixteen bytes in hex and then their characters,
  // with unprintable bytes shown as dots.
  EXPECT_EQ(first, "0000 01 08 00 10 01 02 00 00 4d 61 6b 65 72 00 50 72  ........Maker.Pr");
  // The dump ends in an empty line.
  EXPECT_EQ(dump.str().substr(dump.str().size() - 2), "\n\n");
}

// The world-readable firmware files: every field they carry, odd values, and
// the root-only serial files left alone.
TEST_F(SMBIOSSysfs, FirmwareFilesForEveryUser) {
  // Each case names the files written under class/dmi/id, whether a record should come back, and
  // the fields expected in it.
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> files;
    bool record;
    std::string bios_vendor, release_date, board, chassis_maker, system_maker;
    unsigned major, minor, chassis_type;
  } cases[] = {
      {"a laptop",
       {{"bios_vendor", "Insyde Corp.\n"},
        {"bios_version", "1.07.0\n"},
        {"bios_date", "03/14/2023\n"},
        {"bios_release", "1.7\n"},
        {"board_vendor", "Fictional Computers\n"},
        {"board_name", "FB14\n"},
        {"board_serial", "SECRET\n"},
        {"chassis_vendor", "Fictional\n"},
        {"chassis_type", "10\n"},
        {"sys_vendor", "Fictional Computers\n"},
        {"product_name", "Book 14\n"}},
       true,
       "Insyde Corp.",
       "03/14/2023",
       "FB14",
       "Fictional",
       "Fictional Computers",
       1,
       7,
       10},
      {"odd values",
       {{"bios_vendor", "Tab\there \xff\n"},
        {"bios_release", "one.two\n"},
        {"chassis_type", "convertible\n"}},
       true,
       "Tab?here ?",
       "",
       "",
       "",
       "",
       0,
       0,
       0},
      {"only the system maker", {{"sys_vendor", "QEMU\n"}}, true, "", "", "", "", "QEMU", 0, 0, 0},
      {"only the product name",
       {{"product_name", "Standard PC\n"}},
       false,
       "",
       "",
       "",
       "",
       "",
       0,
       0,
       0},
      {"no files", {}, false, "", "", "", "", "", 0, 0, 0},
  };
  // The class directory is rebuilt for every case, so no file from the previous case leaks in.
  for (const Case& c : cases) {
    std::filesystem::remove_all(root_ + "/class");
    std::filesystem::create_directories(root_ + "/class/dmi/id");
    for (const auto& file : c.files) {
      std::ofstream(root_ + "/class/dmi/id/" + file.first, std::ios::binary) << file.second;
    }
    std::unique_ptr<SMBIOSInfo> info(read_dmi_id(root_));
    // sys_vendor alone produces a record, but product_name alone does not. The "1.7" release
    // splits into 1 and 7, while "one.two" and "convertible" leave 0.
    ASSERT_EQ(info != nullptr, c.record) << c.what;
    if (!info) continue;
    EXPECT_EQ(info->bios_vendor, c.bios_vendor) << c.what;
    EXPECT_EQ(info->bios_release_date, c.release_date) << c.what;
    EXPECT_EQ(info->bios_major_release, c.major) << c.what;
    EXPECT_EQ(info->bios_minor_release, c.minor) << c.what;
    EXPECT_EQ(info->baseboard_product, c.board) << c.what;
    // Even when board_serial exists, as in the laptop case, the serial stays empty.
    EXPECT_EQ(info->baseboard_serial_number, "") << c.what;
    EXPECT_EQ(info->chassis_manufacturer, c.chassis_maker) << c.what;
    EXPECT_EQ(info->chassis_type, c.chassis_type) << c.what;
    EXPECT_EQ(info->system_manufacturer, c.system_maker) << c.what;
    EXPECT_TRUE(info->memory_devices.empty()) << c.what;
  }
}

}  // namespace
}  // namespace gadget
