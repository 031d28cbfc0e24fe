// The HTML5 DOM workload and its script. Each step takes its collections fresh
// from the document and drops them at the step's end; a failed count or shape
// check logs one FATAL line ("Assert failed: ..." and, for counts, the actual
// length) and the step goes on with what it has.
#include "quillmark/workload/text/html5_dom_workload.h"

#include <cstdio>
#include <stdexcept>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/logging.h"
#include "quillmark/dom/dom.h"
#include "quillmark/dom/gumbo_page.h"

namespace quillmark {

const char kHTML5DOMAsset[] = "workload/html5-dom.html";

namespace {

using dom::Collection;
using dom::Element;
using dom::Node;

const char kGreen[] = " color:green";  // 12 characters, the space included

// Callers test is_element_node first; the cast itself does not check.
Element* as_element(Node* node) { return static_cast<Element*>(node); }

// Logs "Assert failed: <check>. <name> is <length>" when the length differs;
// without a name only the first part.
void expect_length(const Collection& c, size_t expected, const char* check, const char* name) {
  if (c.length() == expected) return;
  if (name == nullptr) {
    QM_LOG(kFatal) << "Assert failed: " << check << ". ";
  } else {
    QM_LOG(kFatal) << "Assert failed: " << check << ". " << name << " is " << c.length();
  }
}

bool is_intel_cell(Node* n) {
  // This accepts only td elements whose text holds "Intel"; the Intel steps apply it to the "name"
  // class collection.
  return n->is_element_node() && as_element(n)->tagname() == "td" && n->contains_text("Intel");
}

// There is no tag test, because the steps only pass this td cells.
bool is_amd_cell(Node* n) { return n->is_element_node() && n->contains_text("AMD"); }

bool is_description(Node* n) {
  return n->is_element_node() && as_element(n)->tagname() == "div" &&
         as_element(n)->match_class_name("description");
}

// The bar's style value, after the two shape checks; null when it has none.
dom::string* bar_style(Node* n) {
  // A non-element, or an element without a style, logs its failed check and gives null, which
  // every caller treats as nothing to do.
  if (!n->is_element_node()) {
    QM_LOG(kFatal) << "Assert failed: n->is_element_node(). ";
    return nullptr;
  }
  Element* elem = as_element(n);
  if (!elem->has_attribute("style")) {
    QM_LOG(kFatal) << "Assert failed: elem->has_attribute(\"style\"). ";
    return nullptr;
  }
  // The string returned is the attribute's own value, so style_bar and unstyle_bar edit the style
  // in place.
  return elem->get_attribute("style");
}

bool is_green(Node* n) {
  const dom::string* style = bar_style(n);
  // The text is matched without kGreen's leading space, so color:green anywhere in the style
  // counts.
  return style != nullptr && style->find("color:green") != dom::string::npos;
}

// Wide bars (50% and more) turn green; a style without a leading width is left.
void style_bar(Node* n) {
  dom::string* str = bar_style(n);
  if (str == nullptr) return;
  // A style without "width" is logged but still parsed; sscanf then finds no item and the bar is
  // left.
  if (str->find("width") == dom::string::npos) {
    QM_LOG(kFatal) << "Assert failed: str->find(\"width\") != dom::string::npos. ";
  }
  int width = 0;
  // The width must open the style: "width:72%" gives width 72 and one item, while "height:5px;
  // width:72%" gives no item.
  const int items = std::sscanf(str->c_str(), "width:%d%%", &width);
  if (items != 1) {
    QM_LOG(kFatal) << "Assert failed: items == 1. ";
    return;
  }
  // For example, "width:72%" becomes "width:72% color:green", and "width:49%" stays as it is.
  if (width >= 50) str->append(kGreen);
}

void unstyle_bar(Node* n) {
  dom::string* str = bar_style(n);
  if (str == nullptr) return;
  const size_t at = str->find(kGreen);
  // This erases the 12 characters of kGreen, so "width:72% color:green" goes back to "width:72%".
  // A bar that never turned green is left unchanged.
  if (at != dom::string::npos) str->erase(at, sizeof(kGreen) - 1);
}

// Moves cell n's first child into a new <u class="quillmark-added"> that takes
// its place.
void wrap(Node* n) {
  // Wrapping adds the u element, so the node count after the edit must be larger than this one.
  const size_t before = n->num_nodes();
  if (!n->is_element_node()) QM_LOG(kFatal) << "Assert failed: n->is_element_node(). ";
  if (n->child_count() == 0) return;  // the Intel test never passes such a cell
  if (!n->child(0)->is_text_node()) QM_LOG(kFatal) << "Assert failed: txt->is_text_node(). ";
  dom::NodePtr wrapper = Element::create(n->region(), "u", {"quillmark-added"});
  Node* e = wrapper.get();
  // replace_child hands back the old first child, which then becomes the u element's only child:
  // td > text turns into td > u > text.
  dom::NodePtr txt = n->replace_child(0, std::move(wrapper));
  e->append_child(std::move(txt));
  if (n->num_nodes() <= before) QM_LOG(kFatal) << "Assert failed: afterNumNodes > beforeNumNodes. ";
}

// Puts wrapper n's child back in n's place and deletes n.
void unwrap(Node* n) {
  Node* n_parent = n->parent();
  if (n_parent == nullptr) return;  // only a document's root has none
  if (!n_parent->is_element_node()) {
    QM_LOG(kFatal) << "Assert failed: n_parent->is_element_node(). ";
  } else if (as_element(n_parent)->tagname() != "td") {
    QM_LOG(kFatal) << "Assert failed: static_cast<dom::Element*>(n_parent)->tagname() == \"td\". ";
  }
  // The count is taken on the parent, because n itself is removed; the parent's count must shrink
  // by the wrapper.
  const size_t before = n_parent->num_nodes();
  if (!n->is_element_node()) QM_LOG(kFatal) << "Assert failed: n->is_element_node(). ";
  if (n->child_count() == 0) return;
  if (!n->child(0)->is_text_node()) QM_LOG(kFatal) << "Assert failed: txt->is_text_node(). ";
  // The wrapper's first child takes the wrapper's index in the parent.
  std::vector<dom::NodePtr> children = n->take_children();
  // The wrapper comes back from its parent and is destroyed at the end of scope.
  dom::NodePtr removed = n_parent->replace_child(n->index(), std::move(children.front()));
  if (n_parent->num_nodes() >= before) {
    QM_LOG(kFatal) << "Assert failed: afterNumNodes < beforeNumNodes. ";
  }
}

}  // namespace

std::unique_ptr<Workload> HTML5DOMWorkload::factory(SectionType section,
                                                    const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new HTML5DOMWorkload(section, options));
}

HTML5DOMWorkload::HTML5DOMWorkload(SectionType section, const WorkloadOptions* options,
                                   const std::string& asset, int passes)
    : CPUWorkload(section, options, &CPUWorkload::processor_thread_governor), passes_(passes) {
  QM_CHECK(passes >= 1);
  {
    // The page text is dropped at the end of this block, while page_ keeps the parsed page.
    const std::string text = AssetManager::find_file(asset)->string();
    page_ = std::make_unique<GumboPage>(text.c_str());
  }
  if (page_->root() == nullptr) {
    throw std::runtime_error("HTML5 DOM: the page \"" + asset + "\" could not be parsed");
  }
  doms_.reserve(workers());
  // Every worker gets its own document built from the one parsed root, so the workers never edit a
  // shared tree.
  for (int i = 0; i < workers(); ++i) doms_.push_back(std::make_unique<DOM>(page_->root()));
}

HTML5DOMWorkload::~HTML5DOMWorkload() = default;

void HTML5DOMWorkload::run_script_pass(DOM* dom) {
  {
    // Each block looks its collection up afresh and drops it at the block's end. This first block
    // expects 370 Intel name cells.
    auto intel_processors = dom->get_elements_by_class_name("name");
    intel_processors->filter(is_intel_cell);
    expect_length(*intel_processors, 370, "intel_processors->length() == 370",
                  "intel_processors->length()");
  }
  {
    auto amd_processors = dom->get_elements_by_tag("td");
    amd_processors->filter(is_amd_cell);
    expect_length(*amd_processors, 30, "amd_processors->length() == 30",
                  "amd_processors->length()");
  }
  {
    // The Intel cells are looked up again, and each cell's text is wrapped in a u element of class
    // quillmark-added.
    auto intel_processors = dom->get_elements_by_class_name("name");
    intel_processors->filter(is_intel_cell);
    for (Node* n : *intel_processors) wrap(n);
  }
  {
    auto underlines = dom->get_elements_by_class_name("quillmark-added");
    // There is one underline per wrapped cell, 370 in all, and each is unwrapped so that the next
    // lookup finds none.
    expect_length(*underlines, 370, "underlines->length() == 370", "underlines->length()");
    for (Node* n : *underlines) unwrap(n);
  }
  {
    auto underlines = dom->get_elements_by_class_name("quillmark-added");
    expect_length(*underlines, 0, "underlines->length() == 0", nullptr);
  }
  {
    // The page must start with no highlight-red element, so a pass that left any behind fails here
    // on the next pass.
    auto highlights = dom->get_elements_by_class_name("highlight-red");
    expect_length(*highlights, 0, "highlights->length() == 0", "highlights->length()");
  }
  {
    auto amd_processors = dom->get_elements_by_tag("td");
    amd_processors->filter(is_amd_cell);
    expect_length(*amd_processors, 30, "amd_processors->length() == 30",
                  "amd_processors->length()");
    // filter narrows a collection in place, whereas filter_elements returns a new one: the
    // description divs the test accepts, 30 expected, which are then marked highlight-red.
    auto amd_div_description = amd_processors->filter_elements(is_description);
    expect_length(*amd_div_description, 30, "amd_div_description->length() == 30",
                  "amd_div_description->length()");
    for (Node* n : *amd_div_description) {
      if (!n->is_element_node()) {
        QM_LOG(kFatal) << "Assert failed: n->is_element_node(). ";
        continue;
      }
      as_element(n)->classes().add("highlight-red");
    }
  }
  {
    auto benchmark_bars = dom->get_elements_by_class_name("benchmark-bar");
    expect_length(*benchmark_bars, 400, "benchmark_bars->length() == 400",
                  "benchmark_bars->length()");
    // Bars 50% wide or more gain " color:green".
    for (Node* n : *benchmark_bars) style_bar(n);
  }
  {
    auto highlights = dom->get_elements_by_class_name("highlight-red");
    // These should be exactly the 30 divs marked above; each loses highlight-red again.
    expect_length(*highlights, 30, "highlights->length() == 30", "highlights->length()");
    for (Node* n : *highlights) {
      if (!n->is_element_node()) {
        QM_LOG(kFatal) << "Assert failed: n->is_element_node(). ";
        continue;
      }
      Element* elem = as_element(n);
      if (!elem->match_class_name("highlight-red")) {
        QM_LOG(kFatal) << "Assert failed: elem->match_class_name(\"highlight-red\"). ";
      }
      elem->classes().remove("highlight-red");
    }
  }
  {
    auto highlights = dom->get_elements_by_class_name("highlight-red");
    expect_length(*highlights, 0, "highlights->length() == 0", "highlights->length()");
  }
  {
    auto benchmark_bars = dom->get_elements_by_class_name("benchmark-bar");
    expect_length(*benchmark_bars, 400, "benchmark_bars->length() == 400",
                  "benchmark_bars->length()");
    // The styling step turned 287 of the 400 bars green; that many must match now, and each is set
    // back to its first style.
    benchmark_bars->filter(is_green);
    expect_length(*benchmark_bars, 287, "benchmark_bars->length() == 287",
                  "benchmark_bars->length()");
    for (Node* n : *benchmark_bars) unstyle_bar(n);
  }
  {
    auto benchmark_bars = dom->get_elements_by_class_name("benchmark-bar");
    expect_length(*benchmark_bars, 400, "benchmark_bars->length() == 400",
                  "benchmark_bars->length()");
    benchmark_bars->filter(is_green);
    // No green bar may remain, so the next pass starts from the page's own styles.
    expect_length(*benchmark_bars, 0, "benchmark_bars->length() == 0", nullptr);
  }
}

void HTML5DOMWorkload::worker(int tid) {
  DOM* qk_dom = doms_[tid].get();
  const size_t counted = qk_dom->num_nodes();
  const size_t walked = qk_dom->in_place_num_nodes();
  // The document's two node counts must agree before the passes; a difference is logged, and the
  // passes still run.
  if (counted != walked) {
    QM_LOG(kFatal) << "Assert failed: qk_dom->num_nodes() == qk_dom->in_place_num_nodes(). "
                   << "qk_dom->num_nodes() " << counted << " qk_dom->in_place_num_nodes() "
                   << walked;
  }
  for (int pass = 0; pass < passes_; ++pass) run_script_pass(qk_dom);
}

uint64_t HTML5DOMWorkload::compute_work() const {
  // Every pass restores the document, so document 0's node count stands for every worker's. For
  // example, 5,000 nodes, 100 passes and 4 workers give 2,000,000.
  return static_cast<uint64_t>(doms_.front()->num_nodes()) * static_cast<uint64_t>(passes_) *
         static_cast<uint64_t>(workers());
}

}  // namespace quillmark
