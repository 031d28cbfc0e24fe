// Android device rows of the model database, found by id or by model and
// motherboard (an identifier with an empty motherboard serves every board).
#ifndef BASE_GADGET_ANDROID_MODEL_H_
#define BASE_GADGET_ANDROID_MODEL_H_

#include "base/gadget/model.h"

namespace gadget {

class AndroidModel : public Model {
 public:
  std::string platform() const override { return "android"; }
  std::string table() const override { return "android_devices"; }

  static std::shared_ptr<AndroidModel> lookup(int id);
  static std::shared_ptr<AndroidModel> lookup(const std::string& model,
                                              const std::string& motherboard);

  std::string processor_name;
};

}  // namespace gadget

#endif  // BASE_GADGET_ANDROID_MODEL_H_
