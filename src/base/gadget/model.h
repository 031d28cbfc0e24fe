// Rows of the model database: processors, Macs, iOS and Android devices. Every
// lookup returns a new row object, or an empty pointer when no row matches, and
// throws std::runtime_error when the database fails.
#ifndef BASE_GADGET_MODEL_H_
#define BASE_GADGET_MODEL_H_

#include <memory>
#include <string>
#include <vector>

namespace gadget {

class Model {
 public:
  virtual ~Model() = default;

  // "processor", "mac", "ios" or "android".
  virtual std::string platform() const = 0;
  // Every row of the same table with the same family, this one included.
  virtual std::vector<std::shared_ptr<Model>> similar();
  // The table the row comes from.
  virtual std::string table() const = 0;

  // The row of `platform` with that id; empty for an unknown platform (matched
  // exactly, case included) without touching the database.
  static std::shared_ptr<Model> lookup(const std::string& platform, int id);

  int id = 0;
  std::string name;
  std::string description;
  std::string family;
};

}  // namespace gadget

#endif  // BASE_GADGET_MODEL_H_
