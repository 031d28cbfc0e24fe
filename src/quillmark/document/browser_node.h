// BrowserNode: the record that a result has been uploaded to the result browser
// server (a document's "browser"). The result page's address is part of the
// document and of its checksum; the claim page's address, which lets the uploader
// take the result into an account, lives in memory only and is gone once the
// document is saved and read again.
#ifndef QUILLMARK_DOCUMENT_BROWSER_NODE_H_
#define QUILLMARK_DOCUMENT_BROWSER_NODE_H_

#include <string>
#include <vector>

#include "quillmark/document/node.h"

namespace quillmark {

class BrowserNode : public Node {
 public:
  // Both addresses empty.
  BrowserNode();
  ~BrowserNode() override;

  const std::vector<NodeElement>& elements() const override;
  std::string node_name() const override;  // "browser"

  // The result page's address.
  virtual std::string checksum();
  // The address to open for this upload: the claim page while it is known, else
  // the result page.
  virtual std::string upload_url();

  const std::string& url() const { return url_; }
  const std::string& claim_url() const { return claim_url_; }
  void set_url(const std::string& url) { url_ = url; }
  void set_claim_url(const std::string& claim_url) { claim_url_ = claim_url; }

 private:
  std::string url_;
  std::string claim_url_;  // not serialised
};

}  // namespace quillmark

#endif  // QUILLMARK_DOCUMENT_BROWSER_NODE_H_
