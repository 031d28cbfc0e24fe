// cascadeconv: turns a boosted Haar cascade in the XML storage format of the
// opencv-data package into the JSON cascade file of the Face Detection workloads
// ("workload/detection-data.json"). The build runs it on the installed
// haarcascade_frontalface_default.xml, so the archive carries our own rendering
// of a free Debian input and no copy of the XML.
//
// XML maps to JSON one to one: an element with child elements becomes an object
// keyed by child name, the repeated "_" children become an array under "_", and
// an element without children becomes a string of its text with the white space
// collapsed. Attributes are dropped. The file's leading comment (its licence)
// becomes the top-level "notice" string, so the archive keeps it.
//
// The GPU detectors read the cascade into flat tables that pair the k-th weak
// classifier (counted over all stages) with the k-th feature and hold at most
// three rectangles per feature. The converter therefore writes the features in
// the order the classifiers use them, one per classifier, and rewrites each
// classifier's feature index to its own position; it refuses cascades the
// detectors cannot run: tilted features, trees deeper than a stump, features
// with no rectangle or more than three.
//
//   cascadeconv <input.xml> <output.json>
#include <jansson.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One XML element: its name, its element children in order and its text.
struct Element {
  std::string name;
  std::vector<std::unique_ptr<Element>> children;
  std::string text;

  const Element* child(const std::string& wanted) const {
    for (const auto& c : children) {
      if (c->name == wanted) return c.get();
    }
    return nullptr;
  }
};

[[noreturn]] void fail(const std::string& message) { throw std::runtime_error(message); }

// A small reader for the storage files: declarations, comments, start, end and
// empty-element tags, text with the five predefined entities. Enough for this
// format, not a general XML parser.
class XmlReader {
 public:
  explicit XmlReader(const std::string& text) : text_(text) {}

  std::unique_ptr<Element> read_document() {
    std::unique_ptr<Element> root;
    while (true) {
      skip_space();
      if (pos_ >= text_.size()) break;
      if (starts("<?")) {
        skip_past("?>");
      } else if (starts("<!--")) {
        const size_t begin = pos_ + 4;
        skip_past("-->");
        if (notice_.empty()) notice_ = text_.substr(begin, pos_ - 3 - begin);
      } else if (starts("<")) {
        if (root) fail("more than one root element");
        root = read_element();
      } else {
        fail("text outside the root element at offset " + std::to_string(pos_));
      }
    }
    if (!root) fail("no root element");
    return root;
  }

  // The text of the first comment before the root element.
  const std::string& notice() const { return notice_; }

 private:
  bool starts(const char* s) const { return text_.compare(pos_, std::strlen(s), s) == 0; }

  void skip_space() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }

  void skip_past(const char* end) {
    const size_t found = text_.find(end, pos_);
    if (found == std::string::npos) fail(std::string("unterminated construct, no \"") + end + "\"");
    pos_ = found + std::strlen(end);
  }

  std::string read_name() {
    const size_t begin = pos_;
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (std::isspace(static_cast<unsigned char>(c)) || c == '>' || c == '/' || c == '=') break;
      ++pos_;
    }
    if (pos_ == begin) fail("missing element name at offset " + std::to_string(begin));
    return text_.substr(begin, pos_ - begin);
  }

  // At '<' of a start tag: reads the element and everything inside it.
  std::unique_ptr<Element> read_element() {
    ++pos_;
    auto element = std::make_unique<Element>();
    element->name = read_name();
    // Attributes are skipped; quoted values may hold '>'.
    while (true) {
      skip_space();
      if (pos_ >= text_.size()) fail("unterminated tag <" + element->name + ">");
      if (starts("/>")) {
        pos_ += 2;
        return element;
      }
      if (text_[pos_] == '>') {
        ++pos_;
        break;
      }
      if (text_[pos_] == '"' || text_[pos_] == '\'') {
        const char quote = text_[pos_++];
        const size_t end = text_.find(quote, pos_);
        if (end == std::string::npos) fail("unterminated attribute in <" + element->name + ">");
        pos_ = end + 1;
      } else {
        ++pos_;
      }
    }
    while (true) {
      if (pos_ >= text_.size()) fail("element <" + element->name + "> is not closed");
      if (starts("<!--")) {
        skip_past("-->");
      } else if (starts("</")) {
        pos_ += 2;
        const std::string name = read_name();
        if (name != element->name) fail("</" + name + "> closes <" + element->name + ">");
        skip_space();
        if (pos_ >= text_.size() || text_[pos_] != '>') fail("malformed </" + name + ">");
        ++pos_;
        return element;
      } else if (text_[pos_] == '<') {
        element->children.push_back(read_element());
      } else {
        element->text += read_text();
      }
    }
  }

  std::string read_text() {
    std::string out;
    while (pos_ < text_.size() && text_[pos_] != '<') {
      if (text_[pos_] == '&') {
        static const struct {
          const char* entity;
          char c;
        } kEntities[] = {
            {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
        bool known = false;
        for (const auto& e : kEntities) {
          if (starts(e.entity)) {
            out += e.c;
            pos_ += std::strlen(e.entity);
            known = true;
            break;
          }
        }
        if (!known) fail("unknown entity at offset " + std::to_string(pos_));
      } else {
        out += text_[pos_++];
      }
    }
    return out;
  }

  const std::string& text_;
  size_t pos_ = 0;
  std::string notice_;
};

// Text with leading and trailing white space removed and inner runs made one blank.
std::string collapse(const std::string& text) {
  std::istringstream in(text);
  std::string word, out;
  while (in >> word) {
    if (!out.empty()) out += ' ';
    out += word;
  }
  return out;
}

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  std::string word;
  while (in >> word) out.push_back(word);
  return out;
}

long integer(const std::string& word, const std::string& what) {
  char* end = nullptr;
  const long value = std::strtol(word.c_str(), &end, 10);
  if (word.empty() || *end != '\0') fail(what + ": \"" + word + "\" is not an integer");
  return value;
}

json_t* to_json(const Element& element) {
  if (element.children.empty()) return json_string(collapse(element.text).c_str());
  json_t* object = json_object();
  json_t* repeated = nullptr;
  for (const auto& child : element.children) {
    if (child->name == "_") {
      if (repeated == nullptr) {
        repeated = json_array();
        json_object_set_new(object, "_", repeated);
      }
      json_array_append_new(repeated, to_json(*child));
    } else {
      if (json_object_get(object, child->name.c_str()) != nullptr) {
        json_decref(object);
        fail("<" + element.name + "> repeats <" + child->name + ">");
      }
      json_object_set_new(object, child->name.c_str(), to_json(*child));
    }
  }
  return object;
}

Element& require(const Element& parent, const std::string& name) {
  for (const auto& c : parent.children) {
    if (c->name == name) return *c;
  }
  fail("<" + parent.name + "> has no <" + name + ">");
}

std::unique_ptr<Element> clone(const Element& element) {
  auto out = std::make_unique<Element>();
  out->name = element.name;
  out->text = element.text;
  for (const auto& c : element.children) out->children.push_back(clone(*c));
  return out;
}

// Checks that the cascade is one the detectors run, and rewrites it so that the
// k-th weak classifier uses the k-th feature (features copied in order of use).
void normalise(Element* cascade) {
  const Element* stage_type = cascade->child("stageType");
  if (stage_type != nullptr && collapse(stage_type->text) != "BOOST") {
    fail("stage type \"" + collapse(stage_type->text) + "\" is not BOOST");
  }
  const Element* feature_type = cascade->child("featureType");
  if (feature_type != nullptr && collapse(feature_type->text) != "HAAR") {
    fail("feature type \"" + collapse(feature_type->text) + "\" is not HAAR");
  }
  const Element& features = require(*cascade, "features");
  for (size_t i = 0; i < features.children.size(); ++i) {
    const Element& feature = *features.children[i];
    const std::string where = "feature " + std::to_string(i);
    const Element* tilted = feature.child("tilted");
    if (tilted != nullptr && collapse(tilted->text) != "0") fail(where + " is tilted");
    const size_t rects = require(feature, "rects").children.size();
    if (rects < 1 || rects > 3) fail(where + " has " + std::to_string(rects) + " rectangles");
  }

  auto ordered = std::make_unique<Element>();
  ordered->name = "features";
  size_t k = 0;
  Element& stages = require(*cascade, "stages");
  for (auto& stage : stages.children) {
    Element& classifiers = require(*stage, "weakClassifiers");
    for (auto& classifier : classifiers.children) {
      const std::string where = "weak classifier " + std::to_string(k);
      Element& nodes = require(*classifier, "internalNodes");
      std::vector<std::string> fields = words(nodes.text);
      if (fields.size() != 4) fail(where + " is not a single decision stump");
      if (integer(fields[0], where) != 0 || integer(fields[1], where) != -1) {
        fail(where + " is not a single decision stump");
      }
      const long index = integer(fields[2], where);
      if (index < 0 || static_cast<size_t>(index) >= features.children.size()) {
        fail(where + " names feature " + fields[2] + " of " +
             std::to_string(features.children.size()));
      }
      if (words(require(*classifier, "leafValues").text).size() != 2) {
        fail(where + " does not have two leaf values");
      }
      // A copy of the feature it names, appended in order of use.
      ordered->children.push_back(clone(*features.children[index]));
      nodes.text = fields[0] + " " + fields[1] + " " + std::to_string(k) + " " + fields[3];
      ++k;
    }
  }
  for (auto& child : cascade->children) {
    if (child->name == "features") child = std::move(ordered);
  }
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Written beside the target and renamed into place, so an interrupted build never
// leaves a half-written cascade behind.
void write_file(const std::string& path, const std::string& bytes) {
  const std::filesystem::path target(path);
  std::error_code error;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) fail("cannot write " + temporary);
  }
  std::filesystem::rename(temporary, target, error);
  if (error) fail("cannot rename " + temporary + ": " + error.message());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: cascadeconv <input.xml> <output.json>\n";
    return 2;
  }
  try {
    const std::string text = read_file(argv[1]);
    XmlReader reader(text);
    std::unique_ptr<Element> root = reader.read_document();
    if (root->name != "opencv_storage") fail("the root element is not <opencv_storage>");
    Element* cascade = nullptr;
    for (auto& child : root->children) {
      if (child->name == "cascade") cascade = child.get();
    }
    if (cascade == nullptr) fail("<opencv_storage> has no <cascade>");
    normalise(cascade);

    json_t* top = json_object();
    json_object_set_new(top, "notice", json_string(reader.notice().c_str()));
    json_object_set_new(top, "opencv_storage", to_json(*root));
    char* dumped = json_dumps(top, JSON_PRESERVE_ORDER | JSON_INDENT(1));
    json_decref(top);
    if (dumped == nullptr) fail("cannot render the JSON text");
    std::string out(dumped);
    std::free(dumped);
    out += '\n';
    write_file(argv[2], out);
  } catch (const std::exception& e) {
    std::cerr << "cascadeconv: " << argv[1] << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
