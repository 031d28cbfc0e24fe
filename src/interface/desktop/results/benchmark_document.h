// QMBenchmarkDocument: the application's object for one result. It owns one
// engine document (any kind: a run's benchmark document, or whatever a result
// file holds), knows the file it was read from or saved to, reads and writes
// the native .qk4 form, exports the page, text and XML forms, and hands the
// result windows their pages.
//
// Two roads make one: create() with a finished run's document, or create()
// empty and then a file the user opens (readResultFile on a worker thread and
// adoptFileContents, or readFromFile for both at once). A file that is not a
// result document leaves the object without an engine document and says why;
// every page accessor then gives the error page.
//
// A result that is not in its file as it stands (a finished run's, or one an
// upload gave its record) is modified until it is saved: closing its window
// asks first.
//
// While an upload runs on a queue thread the engine document is the upload's:
// setBusy() marks that time, and the windows touch nothing of the document
// (saving, exporting, printing, uploading again) until it is over.
#ifndef INTERFACE_DESKTOP_RESULTS_BENCHMARK_DOCUMENT_H_
#define INTERFACE_DESKTOP_RESULTS_BENCHMARK_DOCUMENT_H_

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

#include "base/refcount.h"
#include "quillmark/document/document.h"

class QMBenchmarkDocument;

// A result held by its windows and, while it uploads, by the upload. The last
// holder deletes it on the UI thread, whichever thread lets it go.
using QMBenchmarkDocumentPtr = std::shared_ptr<QMBenchmarkDocument>;

class QMBenchmarkDocument : public QObject {
  Q_OBJECT

 public:
  // The export type names; every other name means the native result file.
  static const char kHTMLFileType[];    // "HTML File"
  static const char kTextFileType[];    // "Text File"
  static const char kXMLFileType[];     // "XML File"
  static const char kNativeFileType[];  // "Quillmark Result"
  // The native file's extension, without the dot.
  static const char kNativeExtension[];  // "qk4"

  // Makes an object held by a QMBenchmarkDocumentPtr (see above).
  static QMBenchmarkDocumentPtr create(RefPtr<quillmark::Document> document = nullptr);
  static QMBenchmarkDocumentPtr create(quillmark::Document* adopted);

  ~QMBenchmarkDocument() override;

  // The engine document (null without one).
  quillmark::Document* benchmarkDocument() const { return document_.get(); }

  // The bytes of the form the type name asks for: "HTML File" the desktop
  // result page, "Text File" the plain-text report with its summary, "XML File"
  // the XML form, any other the native JSON form (signed first when the
  // document carries no checksum yet and is genuine). Empty without an engine
  // document.
  QByteArray dataOfType(const QString& typeName);
  // Replaces the engine document by the one the bytes hold (the type name is
  // not consulted: every file is read as the native JSON form). False, with no
  // engine document left, when the bytes are not a result document.
  bool readFromData(const QByteArray& data, const QString& typeName);

  // Result files larger than this are refused before a byte is read: real
  // ones are tens of kilobytes, and the page of a file this large could not be
  // shown in a window anyway.
  static constexpr qint64 kMaxOpenFileBytes = 2 * 1000 * 1000;

  // What reading a result file found: the engine document, or the message for
  // the user saying why there is none.
  struct FileContents {
    RefPtr<quillmark::Document> document;
    QString error;
  };
  // Reads and parses the result file at path without touching any object, so
  // it may run on a worker thread. Only a regular file is read: a FIFO, a
  // device or a directory is "not a Quillmark result" and is never opened, so
  // nothing waits on it. A file larger than kMaxOpenFileBytes is refused by its
  // size before reading. progress, when given, is called on the calling thread
  // with the share of the file read so far (0 to 100).
  static FileContents readResultFile(const QString& path,
                                     const std::function<void(int)>& progress = {});
  // Takes the document readResultFile found and makes path the document's
  // file; false, with *error set and no engine document left, when it found
  // none.
  bool adoptFileContents(FileContents contents, const QString& path, QString* error);
  // readResultFile and adoptFileContents on the calling thread.
  bool readFromFile(const QString& path, QString* error);
  // Writes dataOfType(typeName) to path, replacing the file in one step. The
  // native type makes path the document's file; exports leave it alone. False
  // with *error set when the file could not be written (or without an engine
  // document).
  bool writeToFile(const QString& path, const QString& typeName, QString* error);

  // The file the document was read from or last saved to ("" when none).
  const QString& filePath() const { return filePath_; }
  void setFilePath(const QString& path);
  // The file's name without its directory, or "Untitled" for a document that
  // has no file.
  QString displayName() const;
  // The name a first save suggests (the engine's suggestion, ending in
  // ".qk4"); "Untitled.qk4" without an engine document.
  QString suggestedFileName() const;

  // The address of the document's upload record: the claim page while known,
  // else the result page. Invalid without a record or an engine document.
  QUrl uploadURL() const;
  // The native JSON form as UTF-8 bytes (for sharing an unsaved result).
  QByteArray fileData();

  // The pages; each gives errorDocument() without an engine document, and the
  // comparison pages also for a document that is not a CPU or compute result.
  QString HTMLRepresentation();
  QString compareComputeHTML();
  QString compareSingleCoreHTML();
  QString compareMultiCoreHTML();

  bool isCPUDocument() const;
  bool isComputeDocument() const;
  // Whether there is an engine document and its checksum matches.
  bool isGenuine() const;

  // The archive's "html/document-error.html", unrendered. Throws the archive's
  // exception when it is missing.
  static QString errorDocument();

  // Whether the result differs from its file (or has none yet and came from a
  // run). Saving the native form clears it; a run's result and an upload's
  // record set it.
  bool isModified() const { return modified_; }
  void setModified(bool modified);

  // An upload is using the engine document on another thread.
  bool isBusy() const { return busy_; }
  void setBusy(bool busy);

 signals:
  // The document's file changed (a save under a new name, a read).
  void fileURLChanged();
  // An upload began or ended.
  void busyChanged(bool busy);
  void modifiedChanged(bool modified);

 private:
  explicit QMBenchmarkDocument(RefPtr<quillmark::Document> document);
  QString chartHTML(int chartType);

  RefPtr<quillmark::Document> document_;
  QString filePath_;
  bool busy_ = false;
  bool modified_ = false;
};

#endif  // INTERFACE_DESKTOP_RESULTS_BENCHMARK_DOCUMENT_H_
