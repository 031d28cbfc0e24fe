// PCINames: vendor and device names from the PCI ID database (pci.ids), read
// through libpci, for naming the graphics adapters of the machine description.
// Only the database file is consulted (never udev's hardware database, a lookup
// cache or the network), so a given file always gives the same names.
#ifndef BASE_GADGET_PCI_NAMES_H_
#define BASE_GADGET_PCI_NAMES_H_

#include <string>

struct pci_access;

namespace gadget {

class PCINames {
 public:
  // The database libpci was built to read (its compressed name; the plain file
  // beside it is read when that is missing).
  static const char kDefaultDatabase[];

  // `database` is the pci.ids file to read ("" for kDefaultDatabase). Nothing
  // is read until the first lookup.
  explicit PCINames(const std::string& database = "");
  ~PCINames();

  PCINames(const PCINames&) = delete;
  PCINames& operator=(const PCINames&) = delete;

  // The vendor's name, "" when the database has no entry for it.
  std::string vendor(unsigned vendor_id);
  // The device's name without its vendor's, "" when the database has no entry.
  std::string device(unsigned vendor_id, unsigned device_id);

  // False once the database turned out damaged or unreadable partway: libpci
  // then has no trustworthy names, so every later lookup answers "" (one
  // WARNING is logged). A missing file is simply an empty database.
  bool usable() const { return usable_; }

 private:
  std::string lookup(int flags, unsigned vendor_id, unsigned device_id);

  pci_access* access_;  // owned; released with pci_cleanup
  bool usable_ = true;
};

}  // namespace gadget

#endif  // BASE_GADGET_PCI_NAMES_H_
