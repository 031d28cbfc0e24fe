// Processor rows of the model database, found by id or by CPUID brand string.
#ifndef BASE_GADGET_CPU_MODEL_H_
#define BASE_GADGET_CPU_MODEL_H_

#include "base/gadget/model.h"

namespace gadget {

class CPUModel : public Model {
 public:
  std::string platform() const override { return "processor"; }
  std::string table() const override { return "processors"; }

  static std::shared_ptr<CPUModel> lookup(int id);
  // Exact match on the brand as CPUID reports it, blanks included.
  static std::shared_ptr<CPUModel> lookup(const std::string& brand);

  int cores = 0;
  int threads = 0;
  int frequency = 0;
  std::string codename;
  std::string package;
};

}  // namespace gadget

#endif  // BASE_GADGET_CPU_MODEL_H_
