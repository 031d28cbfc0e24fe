// The application's result object.
#include "interface/desktop/results/benchmark_document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "base/asset_manager.h"
#include "base/atomic_file.h"
#include "base/file_asset.h"
#include "base/file_path.h"
#include "interface/desktop/app/string_bridge.h"
#include "quillmark/document/benchmark_document.h"

using quillmark::BenchmarkDocument;
using quillmark::Document;

const char QMBenchmarkDocument::kHTMLFileType[] = "HTML File";
const char QMBenchmarkDocument::kTextFileType[] = "Text File";
const char QMBenchmarkDocument::kXMLFileType[] = "XML File";
const char QMBenchmarkDocument::kNativeFileType[] = "Quillmark Result";
const char QMBenchmarkDocument::kNativeExtension[] = "qk4";

namespace {

// Deletes on the UI thread: directly when the last holder is there, else
// through the UI thread's event loop.
void deleteOnOwnerThread(QMBenchmarkDocument* document) {
  if (document->thread() == QThread::currentThread()) {
    delete document;
  } else {
    document->deleteLater();
  }
}

}  // namespace

QMBenchmarkDocumentPtr QMBenchmarkDocument::create(RefPtr<Document> document) {
  // The deleter is stored with the shared_ptr, so whichever holder lets go last, on whatever
  // thread, deletion goes through deleteOnOwnerThread.
  return QMBenchmarkDocumentPtr(new QMBenchmarkDocument(std::move(document)), deleteOnOwnerThread);
}

QMBenchmarkDocumentPtr QMBenchmarkDocument::create(Document* adopted) {
  return create(adopt_ref(adopted));
}

QMBenchmarkDocument::QMBenchmarkDocument(RefPtr<Document> document)
    : document_(std::move(document)) {}

QMBenchmarkDocument::~QMBenchmarkDocument() = default;

QByteArray QMBenchmarkDocument::dataOfType(const QString& typeName) {
  if (!document_) return QByteArray();
  std::string text;
  // Type names are compared exactly with the constants. "html file" in lower case falls through to
  // the native JSON form.
  if (typeName == QLatin1String(kHTMLFileType)) {
    text = document_->html(quillmark::kHTMLTypeDesktop);
  } else if (typeName == QLatin1String(kTextFileType)) {
    text = document_->text(false, true);
  } else if (typeName == QLatin1String(kXMLFileType)) {
    text = document_->xml();
  } else {
    text = document_->json();
  }
  // The engine's bytes are copied as they are, with no change of encoding.
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

bool QMBenchmarkDocument::readFromData(const QByteArray& data, const QString& typeName) {
  Q_UNUSED(typeName);
  // Cleared first, so a refused or unparsable input leaves no document behind, not even the
  // previous one.
  document_ = nullptr;
  // The size is checked before the bytes are copied into a std::string, so an oversized buffer is
  // refused without a second copy.
  if (static_cast<size_t>(data.size()) > quillmark::kMaxDocumentFileSize) return false;
  const std::string text(data.constData(), static_cast<size_t>(data.size()));
  document_ = adopt_ref(Document::create(text));
  return document_ != nullptr;
}

namespace {

QString notAResult(const QString& path) {
  return QObject::tr("The file \"%1\" is not a Quillmark result, or it is damaged.").arg(path);
}

}  // namespace

QMBenchmarkDocument::FileContents QMBenchmarkDocument::readResultFile(
    const QString& path, const std::function<void(int)>& progress) {
  FileContents contents;
  // The path is turned into the local file-system encoding that stat and open expect.
  const QByteArray name = QFile::encodeName(path);
  // Look before opening: opening a FIFO for reading waits for a writer, which
  // may never come.
  struct stat info;
  // stat follows symbolic links: a link to a regular file is accepted, and a link to a FIFO or a
  // device is refused.
  if (stat(name.constData(), &info) != 0) {
    contents.error = QObject::tr("The file \"%1\" could not be opened: %2.")
                         .arg(path, QString::fromLocal8Bit(strerror(errno)));
    return contents;
  }
  if (!S_ISREG(info.st_mode)) {
    contents.error = notAResult(path);
    return contents;
  }
  // Worked example: st_size 2,500,000 gives "(2.5 MB) … smaller than 2 MB".
  if (info.st_size > kMaxOpenFileBytes) {
    contents.error =
        QObject::tr(
            "The file \"%1\" is too large to be a Quillmark result (%2 MB): results are "
            "smaller than %3 MB, so it was not opened.")
            .arg(path)
            .arg(static_cast<double>(info.st_size) / 1e6, 0, 'f', 1)
            .arg(kMaxOpenFileBytes / 1000000);
    return contents;
  }
  // The name may have been swapped for something else since: open without
  // waiting and check again what was opened.
  base::ScopedFd fd(open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) {
    contents.error = QObject::tr("The file \"%1\" could not be opened: %2.")
                         .arg(path, QString::fromLocal8Bit(strerror(errno)));
    return contents;
  }
  // fstat checks the file actually opened. If the name was swapped for a FIFO or a device after
  // the stat, it is caught here, and O_NONBLOCK made the open itself return at once.
  if (fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    contents.error = notAResult(path);
    return contents;
  }
  // At least 1, so the progress division never divides by zero. This matters when stat reported an
  // empty file that grew afterwards.
  const qint64 expected = std::max<qint64>(info.st_size, 1);
  std::string text;
  // Reserved from the stat size only; a file that changes size afterwards just grows the string or
  // leaves spare room.
  text.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd.get(), buffer, sizeof(buffer));
    // A read cut short by a signal is simply retried.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      contents.error = QObject::tr("The file \"%1\" could not be read: %2.")
                           .arg(path, QString::fromLocal8Bit(strerror(errno)));
      return contents;
    }
    if (n == 0) break;
    // A file that grows while it is read is held to the same limit.
    if (static_cast<qint64>(text.size()) + n > kMaxOpenFileBytes) {
      contents.error =
          QObject::tr("The file \"%1\" is too large to be a Quillmark result.").arg(path);
      return contents;
    }
    text.append(buffer, static_cast<size_t>(n));
    if (progress) {
      // Worked example: 131,072 bytes of an expected 262,144 reports 50. The min keeps it at 100
      // when the file has grown past its stat size.
      progress(static_cast<int>(
          std::min<qint64>(100, 100 * static_cast<qint64>(text.size()) / expected)));
    }
  }
  contents.document = adopt_ref(Document::create(text));
  // A file that reads fine but does not parse as a result document gets the "not a Quillmark
  // result" message.
  if (!contents.document) contents.error = notAResult(path);
  return contents;
}

bool QMBenchmarkDocument::adoptFileContents(FileContents contents, const QString& path,
                                            QString* error) {
  // Moved in even when null, so a failed read also drops any document held before.
  document_ = std::move(contents.document);
  if (!document_) {
    *error = contents.error.isEmpty() ? notAResult(path) : contents.error;
    return false;
  }
  // Stored as an absolute path, so displayName and later saves do not depend on the working
  // directory.
  setFilePath(QFileInfo(path).absoluteFilePath());
  return true;
}

bool QMBenchmarkDocument::readFromFile(const QString& path, QString* error) {
  return adoptFileContents(readResultFile(path), path, error);
}

bool QMBenchmarkDocument::writeToFile(const QString& path, const QString& typeName,
                                      QString* error) {
  if (!document_) {
    *error = tr("There is no result to save.");
    return false;
  }
  const QByteArray data = dataOfType(typeName);
  std::string reason;
  // The whole form is built in memory first and handed over in one call. Any status other than
  // kSaved is reported with the reason the call gave.
  const base::SaveStatus status =
      base::save_file_atomically(FilePath(qmToStdString(path)),
                                 std::string(data.constData(), static_cast<size_t>(data.size())),
                                 base::SaveMode::kReplace, &reason);
  if (status != base::SaveStatus::kSaved) {
    *error = tr("The file could not be saved: %1").arg(qmFromStdString(reason));
    return false;
  }
  // Exports leave both the file path and the modified flag alone. For example, an HTML export of
  // an unsaved run still asks before its window closes.
  const bool exported = typeName == QLatin1String(kHTMLFileType) ||
                        typeName == QLatin1String(kTextFileType) ||
                        typeName == QLatin1String(kXMLFileType);
  if (!exported) {
    setFilePath(QFileInfo(path).absoluteFilePath());
    setModified(false);
  }
  return true;
}

void QMBenchmarkDocument::setFilePath(const QString& path) {
  // Nothing is emitted for the same path, so listeners update only on a real change.
  if (path == filePath_) return;
  filePath_ = path;
  emit fileURLChanged();
}

QString QMBenchmarkDocument::displayName() const {
  if (filePath_.isEmpty()) return tr("Untitled");
  return QFileInfo(filePath_).fileName();
}

QString QMBenchmarkDocument::suggestedFileName() const {
  const QString extension = QLatin1Char('.') + QLatin1String(kNativeExtension);
  if (!document_) return tr("Untitled") + extension;
  // The extension check is case-sensitive. "run" becomes "run.qk4", "run.qk4" stays as it is, and
  // "run.QK4" becomes "run.QK4.qk4".
  QString name = qmFromStdString(document_->suggest_filename());
  if (!name.endsWith(extension)) name += extension;
  return name;
}

QUrl QMBenchmarkDocument::uploadURL() const {
  if (!document_) return QUrl();
  quillmark::BrowserNode* browser = document_->browser();
  if (browser == nullptr) return QUrl();
  // StrictMode makes a malformed address an invalid QUrl instead of a repaired one, and callers
  // then refuse it.
  return QUrl(qmFromStdString(browser->upload_url()), QUrl::StrictMode);
}

QByteArray QMBenchmarkDocument::fileData() {
  if (!document_) return QByteArray();
  // Unlike dataOfType, this goes through QString and back, so the result is always UTF-8.
  return qmFromStdString(document_->json()).toUtf8();
}

QString QMBenchmarkDocument::HTMLRepresentation() {
  if (!document_) return errorDocument();
  return qmFromStdString(document_->html(quillmark::kHTMLTypeDesktop));
}

QString QMBenchmarkDocument::chartHTML(int chartType) {
  // dynamic_cast gives null for a missing document and for any engine document that is not a
  // BenchmarkDocument, and both give the error page.
  auto* benchmark = dynamic_cast<BenchmarkDocument*>(document_.get());
  if (benchmark == nullptr) return errorDocument();
  return qmFromStdString(benchmark->html_chart(static_cast<quillmark::HTMLChartType>(chartType)));
}

QString QMBenchmarkDocument::compareComputeHTML() {
  return chartHTML(quillmark::kHTMLChartCompute);
}

QString QMBenchmarkDocument::compareSingleCoreHTML() {
  return chartHTML(quillmark::kHTMLChartSingleCore);
}

QString QMBenchmarkDocument::compareMultiCoreHTML() {
  return chartHTML(quillmark::kHTMLChartMultiCore);
}

bool QMBenchmarkDocument::isCPUDocument() const {
  return document_ && document_->document_type() == quillmark::kDocumentTypeCPUBenchmark;
}

bool QMBenchmarkDocument::isComputeDocument() const {
  return document_ && document_->document_type() == quillmark::kDocumentTypeComputeBenchmark;
}

bool QMBenchmarkDocument::isGenuine() const { return document_ && document_->genuine(); }

QString QMBenchmarkDocument::errorDocument() {
  return qmFromStdString(AssetManager::find_file("html/document-error.html")->string());
}

void QMBenchmarkDocument::setModified(bool modified) {
  // The setters emit only on a change, so calling setModified(true) twice emits once.
  if (modified == modified_) return;
  modified_ = modified;
  emit modifiedChanged(modified);
}

void QMBenchmarkDocument::setBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  emit busyChanged(busy);
}
