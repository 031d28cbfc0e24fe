// iOS device rows of the model database, found by id or by model identifier.
#ifndef BASE_GADGET_IOS_MODEL_H_
#define BASE_GADGET_IOS_MODEL_H_

#include "base/gadget/model.h"

namespace gadget {

class iOSModel : public Model {
 public:
  std::string platform() const override { return "ios"; }
  std::string table() const override { return "ios_devices"; }

  // A device without any identifier row cannot be found by id.
  static std::shared_ptr<iOSModel> lookup(int id);
  static std::shared_ptr<iOSModel> lookup(const std::string& model_id);

  std::string processor_name;
  int processor_frequency = 0;
};

}  // namespace gadget

#endif  // BASE_GADGET_IOS_MODEL_H_
