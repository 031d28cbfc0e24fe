// BrowserNode's element table and addresses.
#include "quillmark/document/browser_node.h"

namespace quillmark {

BrowserNode::BrowserNode() = default;
BrowserNode::~BrowserNode() = default;

const std::vector<NodeElement>& BrowserNode::elements() const {
  static const std::vector<NodeElement> table = {
      node_element("url", &BrowserNode::url_),
  };
  return table;
}

std::string BrowserNode::node_name() const { return "browser"; }

// Only the serialised address counts, so the checksum stays the same after claim_url_ is lost on
// save and reload.
std::string BrowserNode::checksum() { return url_; }

// Example: claim_url_ empty after a reload, so the result page's url_ is returned.
std::string BrowserNode::upload_url() { return claim_url_.empty() ? url_ : claim_url_; }

}  // namespace quillmark
