// PlatformNode's element table and the description of the running program.
#include "quillmark/document/platform_node.h"

namespace quillmark {

const char kPlatformLinux[] = "Linux";
const char kPlatformMacOSX[] = "Mac OS X";
const char kPlatformIOS[] = "iOS";
const char kPlatformAndroid[] = "Android";

PlatformNode::PlatformNode() = default;
PlatformNode::~PlatformNode() = default;

PlatformNode* PlatformNode::current() {
  // The system word is always Linux; only the architecture depends on the build, and a build for
  // any other architecture fails to compile.
  PlatformNode* node = new PlatformNode();
  node->os_ = kPlatformLinux;
#if defined(__x86_64__)
  node->architecture_ = "x86_64";
#elif defined(__i386__)
  node->architecture_ = "x86_32";
#else
#error "unsupported architecture"
#endif
  // The pointer size in bytes times 8: an 8-byte pointer gives 64.
  node->bits_ = static_cast<int>(sizeof(void*) * 8);
  return node;
}

const std::vector<NodeElement>& PlatformNode::elements() const {
  static const std::vector<NodeElement> table = {
      node_element("os", &PlatformNode::os_),
      node_element("architecture", &PlatformNode::architecture_),
      node_element("bits", &PlatformNode::bits_),
  };
  return table;
}

std::string PlatformNode::node_name() const { return "platform"; }

// No separators, for example "Linux", "x86_64" and 64 give "Linuxx86_6464".
std::string PlatformNode::checksum() { return os_ + architecture_ + std::to_string(bits_); }

}  // namespace quillmark
