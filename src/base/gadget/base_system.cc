// The portable answers of the machine description: processor facts from the
// Processor gathered at construction, firmware facts from SMBIOS, the machine's
// identity hash, and "no value" defaults for battery and display queries.
#include "base/gadget/base_system.h"

#include <stdexcept>

#include "base/asset_manager.h"
#include "base/crypto/sha1.h"
#include "base/gadget/sysinfo_format.h"
#include "base/logging.h"
#include "base/string_util.h"

namespace gadget {

// system_id() puts this salt in front of the MAC address before hashing, so changing it changes
// every machine's identifier. The static_assert counts 33 bytes because the terminating null is
// included.
const char kSystemIdSalt[] = "208cb38a1153faa1f1aa23bba3582804";
static_assert(sizeof(kSystemIdSalt) == 33, "the salt is 32 hexadecimal characters");

namespace {

// The archive entry checked here. database() in db.cc opens the same name from its own literal, so
// the two must be changed together.
const char kModelDatabase[] = "base/gadget.db";

// Building the Processor looks its name up in the model database. Without the
// archive or without the database inside it, that lookup would fail with SQLite's
// unhelpful "out of memory" for a null connection; say instead what is missing.
// The archive's own first failure (thrown by the registry) already names it.
const std::string& require_model_database(const std::string& root) {
  // The archive is checked before the file inside it, so a missing archive is reported as that,
  // not as a missing database.
  AssetManager* registry = AssetManager::instance();
  std::string missing;
  if (!registry->has_asset_archive(AssetManager::kArchiveName)) {
    missing = std::string("The asset archive ") + AssetManager::kArchiveName +
              " could not be loaded; the system description needs its model database " +
              kModelDatabase + ".";
  } else if (!registry->has_file(kModelDatabase)) {
    missing = std::string("The asset archive ") + AssetManager::kArchiveName +
              " holds no model database " + kModelDatabase + ".";
  }
  // Logging before the throw keeps the reason in the log even if a caller swallows the exception.
  if (!missing.empty()) {
    QM_LOG(kError) << missing;
    throw std::runtime_error(missing);
  }
  // The root is handed back unchanged so the check can run inside the constructor's initializer
  // list. root_ is declared before processor_, so it is already set, and a throw here happens
  // before the Processor does its database lookup.
  return root;
}

}  // namespace

// The Processor gathers everything once, here. Every cpu_* and count accessor below only reads its
// fields.
BaseSystem::BaseSystem(const std::string& root, const CPUInstructions& cpu)
    : root_(root), processor_(require_model_database(root), cpu) {}

BaseSystem::~BaseSystem() = default;

// Chosen at compile time. For example, a Linux build for x86-64 gives "Linux x86 (64-bit)", and an
// architecture not listed gives just the operating system's name.
std::string BaseSystem::platform() {
#if defined(__linux__)
  std::string os = "Linux";
#else
  std::string os = "Unix";
#endif
#if defined(__x86_64__)
  return os + " x86 (64-bit)";
#elif defined(__i386__)
  return os + " x86 (32-bit)";
#elif defined(__aarch64__)
  return os + " ARM (64-bit)";
#else
  return os;
#endif
}

// Clang is tested first because Clang also defines __GNUC__ and would otherwise be reported as
// GCC.
std::string BaseSystem::compiler() {
#if defined(__clang__)
  return std::string("Clang ") + __clang_version__;
#elif defined(__GNUC__)
  return std::string("GCC ") + __VERSION__;
#else
  return "Unknown compiler";
#endif
}

// Empty answers for the leaf class to override. fill_metric_cache stores them as empty text
// metrics.
std::string BaseSystem::os() { return std::string(); }
std::string BaseSystem::model() { return std::string(); }
std::string BaseSystem::model_id() { return std::string(); }
std::string BaseSystem::motherboard() { return std::string(); }

// Vendor and version are joined by one space, for example "Vendor" and "1.2" give "Vendor 1.2".
std::string BaseSystem::bios() {
  std::shared_ptr<const SMBIOSInfo> info = smbios();
  if (!info) return std::string();
  return info->bios_vendor + " " + info->bios_version;
}

std::string BaseSystem::chassis_manufacturer() {
  std::shared_ptr<const SMBIOSInfo> info = smbios();
  return info ? info->chassis_manufacturer : std::string();
}

// 2 stands for "unknown" when there is no SMBIOS record, as documented in the header.
uint64_t BaseSystem::chassis_type() {
  std::shared_ptr<const SMBIOSInfo> info = smbios();
  return info ? info->chassis_type : 2;
}

std::string BaseSystem::cpu_name() { return processor_.name; }
std::string BaseSystem::cpu_brand() { return processor_.brand; }
std::string BaseSystem::cpu_id() { return processor_.id; }
uint64_t BaseSystem::thread_count() { return processor_.threads; }
uint64_t BaseSystem::core_count() { return processor_.cores; }
uint64_t BaseSystem::processor_count() { return processor_.packages; }

// Calls the virtual count accessors rather than reading processor_ directly, so a subclass's
// override of any count reaches the topology text too.
std::string BaseSystem::processor_topology() {
  long long processors = static_cast<long long>(processor_count());
  long long cores = static_cast<long long>(core_count());
  long long threads = static_cast<long long>(thread_count());
  return sysinfo_format_topology(processors, cores, threads);
}

uint64_t BaseSystem::cpu_frequency() { return processor_.frequency; }
// No per-processor clock at this level: 0 for every index.
uint64_t BaseSystem::cpu_current_frequency(int) { return 0; }
// cache_size is indexed 0 for L1 instruction, 1 for L1 data, then 2 to 4 for L2 to L4.
uint64_t BaseSystem::cpu_l1_inst_cache() { return processor_.cache_size[0]; }
uint64_t BaseSystem::cpu_l1_data_cache() { return processor_.cache_size[1]; }
uint64_t BaseSystem::cpu_l2_cache() { return processor_.cache_size[2]; }
uint64_t BaseSystem::cpu_l3_cache() { return processor_.cache_size[3]; }
uint64_t BaseSystem::cpu_l4_cache() { return processor_.cache_size[4]; }
uint64_t BaseSystem::cpu_l1_inst_cache_count() { return processor_.l1i_cache_count(); }
uint64_t BaseSystem::cpu_l1_data_cache_count() { return processor_.l1d_cache_count(); }
uint64_t BaseSystem::cpu_l2_cache_count() { return processor_.l2_cache_count(); }
uint64_t BaseSystem::cpu_l3_cache_count() { return processor_.l3_cache_count(); }
uint64_t BaseSystem::cpu_l4_cache_count() { return processor_.l4_cache_count(); }
uint64_t BaseSystem::bus_frequency() { return 0; }
uint64_t BaseSystem::memory_size() { return 0; }
std::string BaseSystem::memory_type() { return std::string(); }
std::string BaseSystem::mac_address() { return std::string(); }

// With an empty address the result is "". Otherwise it is the SHA-1 of salt plus address, written
// as hexadecimal: 20 digest bytes give 40 characters.
std::string BaseSystem::system_id() {
  std::string address = mac_address();
  if (address.empty()) return std::string();
  std::string text = std::string(kSystemIdSalt) + address;
  unsigned char digest[crypto::kSHA1DigestLength];
  crypto::sha1(text.data(), static_cast<int>(text.size()), digest);
  return hex_string(digest, crypto::kSHA1DigestLength);
}

int64_t BaseSystem::power_mode() { return 0; }
int64_t BaseSystem::battery_current() { return 0; }
int64_t BaseSystem::battery_health() { return 0; }
// -1, not 0, marks "no battery", so a real 0% level stays distinguishable.
int BaseSystem::battery_level() { return -1; }
int64_t BaseSystem::battery_state() { return 0; }
std::string BaseSystem::battery_technology() { return std::string(); }
int64_t BaseSystem::battery_temperature() { return 0; }
int64_t BaseSystem::battery_voltage() { return 0; }
int64_t BaseSystem::battery_cycle() { return -1; }
int64_t BaseSystem::brightness_level() { return -1; }
bool BaseSystem::is_unplugged() { return false; }
bool BaseSystem::battery_present() { return false; }
bool BaseSystem::set_brightness_level(int64_t) { return false; }
bool BaseSystem::keep_system_awake(bool) { return false; }

// With an empty root, sys is "/sys"; in tests it points into the fake tree.
std::shared_ptr<const SMBIOSInfo> BaseSystem::smbios() const {
  const std::string sys = root_ + "/sys";
  if (root_.empty()) {
    // The process-wide record lives until exit; the pointer does not own it.
    if (SMBIOSInfo* info = fetch_smbios(sys)) {
      // The no-op deleter leaves the process-wide record alive after the last shared_ptr goes
      // away.
      return std::shared_ptr<const SMBIOSInfo>(info, [](const SMBIOSInfo*) {});
    }
  } else {
    unsigned char* data = nullptr;
    unsigned length = 0;
    if (fetch_raw_smbios(&data, &length, sys)) {
      // Takes ownership of the buffer fetch_raw_smbios allocated, so it is freed with delete[]
      // when this function returns, after parse_smbios has read it.
      std::unique_ptr<unsigned char[]> owned(data);
      return std::shared_ptr<const SMBIOSInfo>(parse_smbios(data, length));
    }
  }
  // The raw table is root's alone on stock kernels: a normal user gets the facts
  // the kernel also publishes file by file.
  return std::shared_ptr<const SMBIOSInfo>(read_dmi_id(sys));
}

}  // namespace gadget
