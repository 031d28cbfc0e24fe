// Document: the root node of every result (a benchmark run, one section, one
// workload, a battery, stress or thermal test). It carries the result's identity
// (kind, format version, program version, random id, machine id, time), its
// digest, the optional platform, run-option, processor-frequency and upload
// records, and the machine's metrics. Each kind is a subclass chosen by the
// number stored under "document_type"; Document::create reads JSON into the
// right subclass, checks the digest and hands back a document whose genuine()
// says whether it still matches.
//
// The digest is SHA-1 over the family's constant followed by the checksum text;
// a finished document is edited by the system only between begin_update() and
// end_update(), which keeps a genuine document genuine and never makes a
// tampered one genuine.
#ifndef QUILLMARK_DOCUMENT_DOCUMENT_H_
#define QUILLMARK_DOCUMENT_DOCUMENT_H_

#include <jansson.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/file_path.h"
#include "base/gadget/model.h"
#include "ferrite/cl/platform.h"
#include "ferrite/metal/metal_wrapper.h"
#include "quillmark/catalogue.h"
#include "quillmark/document/browser_node.h"
#include "quillmark/document/node.h"
#include "quillmark/document/options_node.h"
#include "quillmark/document/platform_node.h"
#include "quillmark/document/processor_frequency_node.h"
#include "quillmark/document/system_node.h"

namespace quillmark {

enum DocumentType : int {
  kDocumentTypeCPUBenchmark = 0,
  kDocumentTypeComputeBenchmark = 1,
  kDocumentTypeStress = 2,
  kDocumentTypeWorkload = 3,
  kDocumentTypeSection = 4,
  kDocumentTypeBattery = 5,
  kDocumentTypeThermal = 6,
};
constexpr int kDocumentTypeCount = 7;

// The layout of a result page.
enum HTMLType : int {
  kHTMLTypeDesktop = 0,
  kHTMLTypePhone = 1,
  kHTMLTypeTablet = 2,
};

// The format version every document is written with.
constexpr int kDocumentVersion = 4;

// What a document that failed its checks writes in front of its digest: no
// digest starts so, so no copy written of such a document ever passes them,
// while the digest it came with is kept behind the mark.
constexpr char kNotGenuineMark[] = "not genuine:";

// Result files larger than this are refused unread: real ones are tens of
// kilobytes, and a huge file must not exhaust memory in the parser.
constexpr size_t kMaxDocumentFileSize = 64u << 20;

class Document : public Node {
 public:
  // Makes a new empty document of one class (one reference, the caller's).
  using Factory = Document* (*)();

  // count 1, genuine, the given type, format version 4, the program's version
  // record, a new random uuid; everything else empty, null or 0.
  explicit Document(DocumentType type);
  ~Document() override;

  // The factory of a document class, for register_document_class.
  template <typename T>
  static Document* make() {
    return new T();
  }

  // Sets the class made for `type` (0 to 6; null removes it) and returns the one
  // it replaces. The classes of this build are registered from the start (see
  // document_classes.cc); tests use this to read through classes of their own.
  static Factory register_document_class(DocumentType type, Factory factory);

  // A new empty document of the class registered for `type`; null for a type
  // without one.
  static Document* create_by_type(DocumentType type);
  // Reads a document of any kind from JSON text: the class comes from
  // "document_type" (0 when absent). Null, after one ERROR line, for text that
  // is not JSON, an unknown type or a missing required key; otherwise the
  // document with its digest checked. The caller owns the result.
  static Document* create(const std::string& json);
  // create() of a file's content; null when the file cannot be read.
  static Document* load(const FilePath& path);

  // parse_json, then the digest check; false when a required key is missing.
  bool parse_document_from_json_object(json_t* object);

  // Node.
  // Generates the digest first when none is stored (never for a document that
  // failed its check), so a fresh document is written with it. A document that
  // is not genuine is written with written_checksum(), so it reads back not
  // genuine; a genuine one is written exactly as it stands.
  std::string json() override;
  // The XML declaration line and the node's XML; never generates the digest.
  // A document that is not genuine says so in a first element,
  // <genuine>0</genuine>, and carries written_checksum(); a genuine one has no
  // such element.
  std::string xml() override;
  // The digest as the JSON and XML forms carry it: the stored one, behind
  // kNotGenuineMark when the document is not genuine (an empty digest stays
  // empty: it never matches anyway, and a marked one is not marked again).
  std::string written_checksum() const;
  const std::vector<NodeElement>& elements() const override;
  std::string node_name() const override;  // "quillmark"

  // How much a page may trust the score; 3 unless a kind says otherwise.
  virtual int score_confidence_level() const;

  // Digest and update protocol.
  virtual bool genuine() const;
  // The family's 40-character constant.
  virtual std::string checksum_salt() const = 0;
  // SHA-1 (lower-case hexadecimal) of checksum_salt() followed by checksum_data().
  virtual std::string checksum();
  // genuine := the text it was read from was in the form it is written in
  // (each value of its row's type, no required key missing), and checksum()
  // equals the stored digest, byte for byte.
  virtual void validate_checksum();
  // Stores checksum() as the document's digest.
  virtual void generate_checksum();
  // Checks the unedited document (sets genuine()).
  virtual void begin_update();
  // Re-signs the edited document when it was genuine; leaves the stored digest
  // alone otherwise.
  virtual void end_update();

  virtual BrowserNode* browser();
  // Ends the current upload record and takes the caller's reference to `node`
  // (null clears). Call between begin_update() and end_update().
  virtual void set_browser(BrowserNode* node);

  // Exports and pages; "" for kinds that have none.
  virtual std::string csv();
  virtual std::string html(HTMLType type);
  virtual std::string text(bool html, bool summary_first);
  virtual std::string text_summary();
  virtual std::string email_summary();

  // The page map every document's pages start from (document_page_map.cc):
  // the generic rows with every document text HTML-escaped, "platform",
  // "platform_mobile", "model", "os" and the machine description in titled
  // groups ("sysinfo"), and "machine_name" (machine_name(), escaped) when
  // there is one. A new map that the caller owns.
  mustache::HashMap* mustache_hash_map() override;
  // The machine description of the page map as plain text (texts unescaped).
  std::string text_metrics();
  // An HTML fragment naming the processor, its clock and topology.
  std::string processor_count();
  // One cache's size text with " x <count>" when the count is above 1.
  std::string cache_count(int size_id, int count_id);

  // The machine's name for headings and file names: its model name, else (a
  // machine without a firmware model name, as most virtual machines are) its
  // processor's name; "" when the document has neither.
  std::string machine_name();
  // The localised description word of the document's kind.
  virtual std::string suggest_description();
  // "<model> <description> - <local date and time>.qk4", for documents never
  // saved. The model text comes from the document, so characters that would
  // change what the name means to a file system ("/", control bytes) are
  // replaced.
  virtual std::string suggest_filename();

  // Reads JSON into this document without choosing a class by its type.
  virtual bool parse_document(const std::string& json);
  virtual bool load_document(const FilePath& path);
  // Writes json() and one more "\n" to the path through a temporary file beside
  // it, so a failed save leaves the previous file as it was. False, after an
  // ERROR line, when the file cannot be written.
  virtual bool save_document(const FilePath& path);
  // The same save without the log line: kReplace replaces an existing file,
  // kCreateNew answers kExists when the name is taken. A symbolic link is
  // followed; a target that is not a regular file is never replaced. On
  // kFailed, *error says what failed.
  base::SaveStatus write_document(const FilePath& path, base::SaveMode mode, std::string* error);

  // System information (document_sysinfo.cc). The building side gathers the
  // machine's metrics, its id and a clock measurement (about three seconds) once
  // per new document, then the metrics of the run's compute device; the reading
  // side refreshes fifteen machine metrics inside begin_update()/end_update().
  virtual void gather_sysinfo();
  // Throws ferrite::RuntimeError when a required query or the context fails;
  // the metrics appended before stay.
  virtual void gather_opencl_sysinfo(ferrite::Platform platform, ferrite::Device device);
  // False, after an ERROR line, when CUDA or the device list is unavailable
  // (nothing appended); a failing driver query throws CUDAError.
  virtual bool gather_cuda_sysinfo(int device);
  virtual void gather_metal_sysinfo(MetalWrapper device);
  virtual void update_sysinfo();
  // The model-database row of the measured machine (empty when not found) and
  // its platform word; database failures throw std::runtime_error.
  virtual std::shared_ptr<gadget::Model> model();
  virtual std::string model_type();

  // Scores; kinds without them log one ERROR line and answer -1 (0.0).
  virtual int score() const;
  virtual int find_section_score(SectionType section);
  virtual int find_maximum_score();
  virtual int multicore_score() const;
  virtual double multicore_rate() const;

  // Plain members.
  int document_type() const { return document_type_; }
  int document_version() const { return document_version_; }
  const std::string& version() const { return version_; }
  int build() const { return build_; }
  const std::string& branch() const { return branch_; }
  const std::string& commit() const { return commit_; }
  // The stored digest ("checksum" key); empty until generated.
  const std::string& stored_checksum() const { return checksum_; }
  void set_stored_checksum(const std::string& checksum) { checksum_ = checksum; }
  const std::string& uuid() const { return uuid_; }
  const std::string& system_uuid() const { return system_uuid_; }
  void set_system_uuid(const std::string& system_uuid) { system_uuid_ = system_uuid; }
  const std::string& timestamp() const { return timestamp_; }
  void set_timestamp(const std::string& timestamp) { timestamp_ = timestamp; }
  double runtime() const { return runtime_; }
  void set_runtime(double runtime) { runtime_ = runtime; }

  OptionsNode* options();
  // Ends the current options record and takes the caller's reference (null clears).
  void set_options(OptionsNode* node);
  PlatformNode* platform();
  // Ends the current platform record and takes the caller's reference (null clears).
  void set_platform(PlatformNode* node);
  ProcessorFrequencyNode* processor_frequency();
  // Ends the current frequency record and takes the caller's reference (null clears).
  void set_processor_frequency(ProcessorFrequencyNode* node);

  // The metrics in array order (every element is a SystemNode).
  const std::vector<Node*>& metrics() const { return metrics_; }
  size_t metric_count() const { return metrics_.size(); }
  SystemNode* metric(size_t index);
  // Appends a metric and takes the caller's reference.
  void add_metric(SystemNode* node);
  // The first metric with the id, or null.
  SystemNode* find_metric_node(int id);
  // That metric's text; "" when there is none.
  std::string find_metric(int id);
  // That metric's integer; 0 when there is none.
  long long find_metric_integer(int id);

 protected:
  // The 16 rows every document's table starts with; a subclass builds its table
  // as a copy of these followed by its own rows.
  static const std::vector<NodeElement>& document_elements();

  // The lines a text report of a document that is not genuine starts with:
  // the notice its page shows, then a blank line; "" for a genuine document.
  std::string not_genuine_notice();

  // The ERROR line of a score operation this kind does not offer.
  void log_unavailable(const char* operation) const;

 private:
  // Puts written_checksum() in the "checksum" row while the walkers write the
  // document, and the stored digest back after them.
  class WrittenChecksum {
   public:
    explicit WrittenChecksum(Document* document);
    ~WrittenChecksum();
    WrittenChecksum(const WrittenChecksum&) = delete;
    WrittenChecksum& operator=(const WrittenChecksum&) = delete;

   private:
    Document* document_;
    std::string stored_;
  };

  bool genuine_ = true;
  bool well_formed_ = true;  // the text read was in the form it is written in
  int document_type_;
  int document_version_ = kDocumentVersion;
  std::string version_;
  int build_ = 0;
  std::string branch_;
  std::string commit_;
  std::string checksum_;
  std::string uuid_;
  std::string system_uuid_;
  std::string timestamp_;
  Node* browser_ = nullptr;              // BrowserNode
  Node* options_ = nullptr;              // OptionsNode
  Node* platform_ = nullptr;             // PlatformNode
  Node* processor_frequency_ = nullptr;  // ProcessorFrequencyNode
  std::vector<Node*> metrics_;           // SystemNode
  double runtime_ = 0.0;
};

namespace internal {
// The document classes built into this program, by type (document_classes.cc);
// null for a type whose class this build lacks.
Document::Factory builtin_document_factory(DocumentType type);
}  // namespace internal

}  // namespace quillmark

#endif  // QUILLMARK_DOCUMENT_DOCUMENT_H_
