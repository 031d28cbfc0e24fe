// PlatformNode: the operating system and the instruction-set architecture a
// result was measured on (a document's "platform"). Documents made by this
// program say "Linux"; documents made elsewhere carry their own system's word
// ("Mac OS X", "iOS", "Android"), which chooses the model table a document's
// machine is looked up in. Any other word, "Linux" included, looks the machine
// up by its processor brand.
#ifndef QUILLMARK_DOCUMENT_PLATFORM_NODE_H_
#define QUILLMARK_DOCUMENT_PLATFORM_NODE_H_

#include <string>
#include <vector>

#include "quillmark/document/node.h"

namespace quillmark {

// The operating-system words of the platforms results come from.
extern const char kPlatformLinux[];    // "Linux", this program's own
extern const char kPlatformMacOSX[];   // "Mac OS X"
extern const char kPlatformIOS[];      // "iOS"
extern const char kPlatformAndroid[];  // "Android"

class PlatformNode : public Node {
 public:
  // Empty texts, 0 bits.
  PlatformNode();
  ~PlatformNode() override;

  // A new node (one reference, the caller's) describing the running program:
  // "Linux", "x86_64" and 64 in the 64-bit build, "x86_32" and 32 in a 32-bit one.
  static PlatformNode* current();

  const std::vector<NodeElement>& elements() const override;
  std::string node_name() const override;  // "platform"

  // The system word, the architecture and the decimal bits run together.
  virtual std::string checksum();

  const std::string& os() const { return os_; }
  const std::string& architecture() const { return architecture_; }
  int bits() const { return bits_; }
  void set_os(const std::string& os) { os_ = os; }
  void set_architecture(const std::string& architecture) { architecture_ = architecture; }
  void set_bits(int bits) { bits_ = bits; }

 private:
  std::string os_;
  std::string architecture_;
  int bits_ = 0;
};

}  // namespace quillmark

#endif  // QUILLMARK_DOCUMENT_PLATFORM_NODE_H_
