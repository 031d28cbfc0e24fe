// Mac rows of the model database, found by id or by model identifier and brand.
#ifndef BASE_GADGET_MAC_MODEL_H_
#define BASE_GADGET_MAC_MODEL_H_

#include "base/gadget/model.h"

namespace gadget {

class MacModel : public Model {
 public:
  std::string platform() const override { return "mac"; }
  std::string table() const override { return "macs"; }

  static std::shared_ptr<MacModel> lookup(int id);
  // The brand is trimmed of blanks by the query.
  static std::shared_ptr<MacModel> lookup(const std::string& model_id, const std::string& brand);
};

}  // namespace gadget

#endif  // BASE_GADGET_MAC_MODEL_H_
