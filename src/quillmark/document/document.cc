// Document base: construction, creation by type, reading (text, files), writing
// (JSON, atomic file save, XML), the digest and update protocol, the metric
// lookups, the child records, the suggested file name and the default answers of
// the score operations.
#include "quillmark/document/document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>

#include "base/atomic_file.h"
#include "base/crypto/sha1.h"
#include "base/gadget/system_metric.h"
#include "base/json.h"
#include "base/string_table.h"
#include "base/string_util.h"
#include "quillmark/version.h"

namespace quillmark {
namespace {

// The product name in front of the version text of "version".
const char kProductName[] = "Quillmark";

// The table starts with the built-in factories. The mutex orders register_document_class against
// create_by_type across threads.
struct FactoryTable {
  std::mutex lock;
  std::array<Document::Factory, kDocumentTypeCount> factories{};
  FactoryTable() {
    for (int i = 0; i < kDocumentTypeCount; ++i) {
      factories[i] = internal::builtin_document_factory(static_cast<DocumentType>(i));
    }
  }
};

// A function-local static is built on first use, and C++ makes that construction thread-safe. The
// table is therefore complete before any caller takes its lock.
FactoryTable& factory_table() {
  static FactoryTable table;
  return table;
}

using json::JsonPtr;

// This deleter lets the unique_ptr close the file on every return path of the reader.
struct FileCloser {
  void operator()(FILE* file) const { fclose(file); }
};

// Reads the whole file into `text`. A file that cannot be opened reads as empty
// text (the JSON reader then reports it); one above the size limit is refused.
bool read_document_file(const FilePath& path, std::string* text) {
  // The text is cleared first, so every path, failing or not, leaves it defined.
  text->clear();
  std::unique_ptr<FILE, FileCloser> file(fopen(path.value().c_str(), "r"));
  if (!file) {
    QM_LOG(kError) << "Unable to open " << path.value() << ": " << strerror(errno);
    // An unopenable file still returns true with empty text, so create() fails later in json_loads
    // and logs the parse error there.
    return true;
  }
  // A regular file's size is known up front; the running count below also
  // covers pipes and other files whose size stat cannot tell.
  struct stat info;
  // A regular file above the limit is refused from its stat size before a single byte is read.
  if (fstat(fileno(file.get()), &info) == 0 && S_ISREG(info.st_mode) &&
      static_cast<unsigned long long>(info.st_size) > kMaxDocumentFileSize) {
    QM_LOG(kError) << "Refusing " << path.value() << ": larger than " << kMaxDocumentFileSize
                   << " bytes";
    return false;
  }
  char buffer[65536];
  size_t n;
  while ((n = fread(buffer, 1, sizeof(buffer), file.get())) > 0) {
    // The limit is checked before appending, so `text` never grows past 64 MiB (67108864 bytes). A
    // pipe is stopped at the first chunk that would cross the limit.
    if (text->size() + n > kMaxDocumentFileSize) {
      QM_LOG(kError) << "Refusing " << path.value() << ": larger than " << kMaxDocumentFileSize
                     << " bytes";
      text->clear();
      return false;
    }
    text->append(buffer, n);
  }
  // A read error leaves empty text but still answers true, so the JSON reader reports the failure.
  if (ferror(file.get())) {
    QM_LOG(kError) << "Unable to read " << path.value() << ": " << strerror(errno);
    text->clear();
  }
  return true;
}

// A model name from a document as part of a file name: no path separators, no
// control bytes.
std::string file_name_safe(const std::string& text) {
  // For example, "A/B\tC" becomes "A-B C": slashes turn into dashes and control bytes into blanks.
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\') {
      out += '-';
    } else if (u < 0x20 || u == 0x7F) {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

// version_ becomes the product name, a blank and the version record's text. The uuid is new for
// every constructed document, including ones about to be filled from JSON.
Document::Document(DocumentType type) : document_type_(type) {
  const Version& record = quillmark::version();
  version_ = std::string(kProductName) + " " + record.text;
  build_ = record.build;
  branch_ = record.branch;
  commit_ = record.commit;
  uuid_ = generate_random_uuid();
}

// Each child is released once and then nulled, and the metrics array is released along with its
// references.
Document::~Document() {
  release_node_array(metrics_);
  metrics_.clear();
  for (Node** child : {&browser_, &options_, &platform_, &processor_frequency_}) {
    if (*child != nullptr) (*child)->release();
    *child = nullptr;
  }
}

// Returning the replaced factory lets a caller put it back afterwards. QM_CHECK rejects a type
// outside 0 to 6.
Document::Factory Document::register_document_class(DocumentType type, Factory factory) {
  QM_CHECK(type >= 0 && type < kDocumentTypeCount);
  FactoryTable& table = factory_table();
  std::lock_guard<std::mutex> hold(table.lock);
  Factory previous = table.factories[type];
  table.factories[type] = factory;
  return previous;
}

// The factory is copied under the lock and called after it is released, so the mutex is not held
// while a document is constructed.
Document* Document::create_by_type(DocumentType type) {
  if (type < 0 || type >= kDocumentTypeCount) return nullptr;
  Factory factory;
  {
    FactoryTable& table = factory_table();
    std::lock_guard<std::mutex> hold(table.lock);
    factory = table.factories[type];
  }
  return factory != nullptr ? factory() : nullptr;
}

Document* Document::create(const std::string& json) {
  json_error_t error;
  // JsonPtr owns the parsed tree and frees it on every return below.
  JsonPtr root(json_loads(json.c_str(), 0, &error));
  if (!root) {
    QM_LOG(kError) << "json_loads(): " << error.text;
    return nullptr;
  }
  // Read as the "document_type" row reads it, so the class made and the type
  // the document then holds are one and the same.
  long long type = 0;
  json_t* type_value = json_object_get(root.get(), "document_type");
  // An absent key leaves type 0, so such text is read as a CPU benchmark document.
  if (type_value != nullptr) type = json_integer_in_range(type_value, LLONG_MIN, LLONG_MAX);
  RefPtr<Document> document;
  // A negative or too-large type skips creation, and the null check below logs it with the value
  // read.
  if (type >= 0 && type < kDocumentTypeCount) {
    // adopt_ref takes the factory's single reference. The failure returns below release it through
    // RefPtr, and detach() hands it to the caller.
    document = adopt_ref(create_by_type(static_cast<DocumentType>(type)));
  }
  if (!document) {
    QM_LOG(kError) << "Document::create_by_type() failed with type '" << type << "'";
    return nullptr;
  }
  if (!document->parse_document_from_json_object(root.get())) {
    QM_LOG(kError) << "Document::parse_document_from_json_object()";
    return nullptr;
  }
  return document.detach();
}

Document* Document::load(const FilePath& path) {
  std::string text;
  if (!read_document_file(path, &text)) return nullptr;
  return create(text);
}

bool Document::parse_document_from_json_object(json_t* object) {
  bool well_formed = true;
  // parse_json may clear `well_formed` while still answering true. Only a hard failure, such as a
  // missing required key, returns false.
  if (!parse_json(object, &well_formed)) return false;
  // The digest covers the members as read; a file whose values were retyped
  // ("document_type": "cpu") or left out of a record can still match it, so it
  // is not genuine either.
  well_formed_ = well_formed;
  // This must follow the assignment above, because validate_checksum() reads well_formed_.
  validate_checksum();
  return true;
}

bool Document::parse_document(const std::string& json) {
  json_error_t error;
  JsonPtr root(json_loads(json.c_str(), 0, &error));
  if (!root) {
    QM_LOG(kError) << "json_loads(): " << error.text;
    return false;
  }
  return parse_document_from_json_object(root.get());
}

bool Document::load_document(const FilePath& path) {
  std::string text;
  if (!read_document_file(path, &text)) return false;
  return parse_document(text);
}

std::string Document::json() {
  // A document that failed its check keeps the digest it came with, even an
  // empty one: signing it now would make a tampered file genuine.
  if (checksum_.empty() && genuine()) generate_checksum();
  // The guard restores the stored digest when json() returns, after Node::json has built the text.
  WrittenChecksum written(this);
  return Node::json();
}

bool Document::save_document(const FilePath& path) {
  std::string error;
  if (write_document(path, base::SaveMode::kReplace, &error) == base::SaveStatus::kSaved) {
    return true;
  }
  QM_LOG(kError) << error;
  return false;
}

base::SaveStatus Document::write_document(const FilePath& path, base::SaveMode mode,
                                          std::string* error) {
  // A fresh document is signed through json() here, so saving stores its digest as well.
  return base::save_file_atomically(path, json() + "\n", mode, error);
}

std::string Document::xml() {
  std::string body;
  {
    // This scope ends before the insertion below, so checksum_ is restored as soon as the XML is
    // built.
    WrittenChecksum written(this);
    body = Node::xml();
  }
  // Said first, inside the root element, and only when it is so: the XML of a
  // genuine document is the same as it always was.
  if (!genuine()) body.insert(body.find('\n') + 1, "<genuine>0</genuine>\n");
  return "<?xml version=\"1.0\"?>\n" + body;
}

std::string Document::written_checksum() const {
  // rfind(mark, 0) == 0 is a prefix test. For example, stored "abc" on a document that is not
  // genuine is written "not genuine:abc", and that text is written unchanged a second time.
  if (genuine() || checksum_.empty() || checksum_.rfind(kNotGenuineMark, 0) == 0) return checksum_;
  return kNotGenuineMark + checksum_;
}

// The true digest is saved in `stored_` before the row is overwritten, and the destructor moves it
// back.
Document::WrittenChecksum::WrittenChecksum(Document* document)
    : document_(document), stored_(document->checksum_) {
  document_->checksum_ = document_->written_checksum();
}

Document::WrittenChecksum::~WrittenChecksum() { document_->checksum_ = std::move(stored_); }

const std::vector<NodeElement>& Document::elements() const { return document_elements(); }

// The table is a function-local static built once. Subclasses copy it as the first 16 rows of
// their own tables.
const std::vector<NodeElement>& Document::document_elements() {
  static const std::vector<NodeElement> table = {
      node_element("document_type", &Document::document_type_),
      node_element("document_version", &Document::document_version_),
      node_element("branch", &Document::branch_),
      node_child_element<BrowserNode>("browser", &Document::browser_, kElementOptional),
      node_element("build", &Document::build_),
      node_element("checksum", &Document::checksum_, kElementNoChecksum),
      node_element("commit", &Document::commit_),
      node_child_element<OptionsNode>("options", &Document::options_, kElementOptional),
      node_child_element<PlatformNode>("platform", &Document::platform_, kElementOptional),
      node_child_element<ProcessorFrequencyNode>("processor_frequency",
                                                 &Document::processor_frequency_, kElementOptional),
      node_element("runtime", &Document::runtime_),
      node_element("system_uuid", &Document::system_uuid_),
      node_element("timestamp", &Document::timestamp_),
      node_element("uuid", &Document::uuid_),
      node_element("version", &Document::version_),
      node_array_element<SystemNode>("metrics", &Document::metrics_),
  };
  return table;
}

std::string Document::node_name() const { return "quillmark"; }

int Document::score_confidence_level() const { return 3; }

bool Document::genuine() const { return genuine_; }

std::string Document::checksum() {
  // The salt goes in front of the data, so the same data under another family's salt gives another
  // digest.
  return crypto::sha1_hex_digest(checksum_salt() + checksum_data());
}

// A matching digest is not enough: text that was not well formed makes the document not genuine.
void Document::validate_checksum() { genuine_ = well_formed_ && checksum() == checksum_; }

void Document::generate_checksum() { checksum_ = checksum(); }

// Checking before the edit records whether the unedited document matched. end_update() then
// re-signs only in that case.
void Document::begin_update() { validate_checksum(); }

void Document::end_update() {
  if (genuine()) generate_checksum();
}

BrowserNode* Document::browser() { return static_cast<BrowserNode*>(browser_); }

// The previous record loses the document's reference, and `node` is stored without taking a new
// reference, because the caller's reference becomes the document's.
void Document::set_browser(BrowserNode* node) {
  if (browser_ != nullptr) browser_->release();
  browser_ = node;
}

OptionsNode* Document::options() { return static_cast<OptionsNode*>(options_); }

void Document::set_options(OptionsNode* node) {
  if (options_ != nullptr) options_->release();
  options_ = node;
}

PlatformNode* Document::platform() { return static_cast<PlatformNode*>(platform_); }

void Document::set_platform(PlatformNode* node) {
  if (platform_ != nullptr) platform_->release();
  platform_ = node;
}

ProcessorFrequencyNode* Document::processor_frequency() {
  return static_cast<ProcessorFrequencyNode*>(processor_frequency_);
}

void Document::set_processor_frequency(ProcessorFrequencyNode* node) {
  if (processor_frequency_ != nullptr) processor_frequency_->release();
  processor_frequency_ = node;
}

// at() throws std::out_of_range for an index past the end.
SystemNode* Document::metric(size_t index) { return static_cast<SystemNode*>(metrics_.at(index)); }

void Document::add_metric(SystemNode* node) {
  QM_CHECK(node != nullptr);
  metrics_.push_back(node);
}

// The scan is linear, and with duplicate ids the first one in array order wins.
SystemNode* Document::find_metric_node(int id) {
  for (Node* node : metrics_) {
    SystemNode* metric = static_cast<SystemNode*>(node);
    if (metric->id() == id) return metric;
  }
  return nullptr;
}

std::string Document::find_metric(int id) {
  SystemNode* node = find_metric_node(id);
  // An absent metric and an empty one both give "", so callers cannot tell them apart.
  return node != nullptr ? node->value() : std::string();
}

long long Document::find_metric_integer(int id) {
  SystemNode* node = find_metric_node(id);
  return node != nullptr ? node->ivalue() : 0;
}

std::string Document::csv() { return std::string(); }
std::string Document::html(HTMLType) { return std::string(); }
std::string Document::text(bool, bool) { return std::string(); }
std::string Document::text_summary() { return std::string(); }
std::string Document::email_summary() { return std::string(); }

std::string Document::suggest_description() {
  // The keys are indexed by DocumentType values 0 to 6 in enum order, so reordering the enum
  // requires reordering this table.
  static const char* const kKeys[kDocumentTypeCount] = {
      "document_description_cpu_benchmark", "document_description_compute_benchmark",
      "document_description_stress",        "document_description_workload",
      "document_description_section",       "document_description_battery",
      "document_description_thermal",
  };
  // A type outside the table's range uses the "unknown" key instead of indexing past the array.
  const char* key = (document_type_ >= 0 && document_type_ < kDocumentTypeCount)
                        ? kKeys[document_type_]
                        : "document_description_unknown";
  return StringTable::instance()->get_string(key, "", "", "", "");
}

std::string Document::machine_name() {
  const std::string model = find_metric(gadget::kSystemMetricModel);
  // An empty model text also falls through to the processor name.
  return model.empty() ? find_metric(gadget::kSystemMetricProcessor) : model;
}

std::string Document::suggest_filename() {
  // If localtime_r fails, `when` stays empty and the name ends in " - .qk4".
  char when[64] = "";
  const time_t now = time(nullptr);
  struct tm local;
  if (localtime_r(&now, &local) != nullptr) {
    strftime(when, sizeof(when), "%Y-%m-%d %H:%M:%S", &local);
  }
  // The name never starts with a blank.
  std::string model = machine_name();
  if (model.empty()) model = kProductName;
  // For example, model "A/B" gives a name starting "A-B ", then the escaped-free description, " -
  // ", the local time and ".qk4".
  return file_name_safe(model) + " " + file_name_safe(suggest_description()) + " - " + when +
         ".qk4";
}

void Document::log_unavailable(const char* operation) const {
  QM_LOG(kError) << operation << "() is unavailable from document type " << document_type_;
}

// The base class logs and answers -1. Kinds that have scores override this.
int Document::score() const {
  log_unavailable("score");
  return -1;
}

int Document::find_section_score(SectionType) {
  log_unavailable("find_section_score");
  return -1;
}

int Document::find_maximum_score() {
  log_unavailable("find_maximum_score");
  return -1;
}

int Document::multicore_score() const {
  log_unavailable("multicore_score");
  return -1;
}

double Document::multicore_rate() const {
  log_unavailable("multicore_rate");
  return 0.0;
}

}  // namespace quillmark
