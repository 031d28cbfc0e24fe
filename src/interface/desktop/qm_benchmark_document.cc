// The application's result object.
#include "interface/desktop/qm_benchmark_document.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <string>
#include <utility>

#include "base/asset_manager.h"
#include "base/atomic_file.h"
#include "base/file_asset.h"
#include "base/file_path.h"
#include "interface/desktop/qm_string_bridge.h"
#include "quillmark/document/benchmark_document.h"

using quillmark::BenchmarkDocument;
using quillmark::Document;

const char QMBenchmarkDocument::kHTMLFileType[] = "HTML File";
const char QMBenchmarkDocument::kTextFileType[] = "Text File";
const char QMBenchmarkDocument::kXMLFileType[] = "XML File";
// dataOfType saves any type name other than the three export names as JSON, this one included.
const char QMBenchmarkDocument::kNativeFileType[] = "Quillmark Result";
const char QMBenchmarkDocument::kNativeExtension[] = "qk4";

namespace {

// Deletes on the UI thread: directly when the last holder is there, else
// through the UI thread's event loop.
void deleteOnOwnerThread(QMBenchmarkDocument* document) {
  // deleteLater leaves the deletion to the event loop of the thread the object belongs to.
  if (document->thread() == QThread::currentThread()) {
    delete document;
  } else {
    document->deleteLater();
  }
}

}  // namespace

QMBenchmarkDocumentPtr QMBenchmarkDocument::create(RefPtr<Document> document) {
  // The deleter travels with the pointer, so whichever thread drops the last reference, the object
  // is deleted on its own thread.
  return QMBenchmarkDocumentPtr(new QMBenchmarkDocument(std::move(document)), deleteOnOwnerThread);
}

QMBenchmarkDocumentPtr QMBenchmarkDocument::create(Document* adopted) {
  // Wraps adopted with adopt_ref and builds the document through the RefPtr overload.
  return create(adopt_ref(adopted));
}

QMBenchmarkDocument::QMBenchmarkDocument(RefPtr<Document> document)
    : document_(std::move(document)) {}

QMBenchmarkDocument::~QMBenchmarkDocument() = default;

QByteArray QMBenchmarkDocument::dataOfType(const QString& typeName) {
  if (!document_) return QByteArray();
  std::string text;
  if (typeName == QLatin1String(kHTMLFileType)) {
    text = document_->html(quillmark::kHTMLTypeDesktop);
  } else if (typeName == QLatin1String(kTextFileType)) {
    text = document_->text(false, true);
  } else if (typeName == QLatin1String(kXMLFileType)) {
    text = document_->xml();
  } else {
    // The native type and any unknown name fall through to JSON.
    text = document_->json();
  }
  // Copies exactly text.size() bytes, so embedded zero bytes are kept.
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

bool QMBenchmarkDocument::readFromData(const QByteArray& data, const QString& typeName) {
  Q_UNUSED(typeName);
  // Cleared first, so every failed read leaves no document behind; typeName plays no part.
  document_ = nullptr;
  if (static_cast<size_t>(data.size()) > quillmark::kMaxDocumentFileSize) return false;
  const std::string text(data.constData(), static_cast<size_t>(data.size()));
  // The read fails when Document::create returns null for the text.
  document_ = adopt_ref(Document::create(text));
  return document_ != nullptr;
}

// error must not be null, because it is written on every failure.
bool QMBenchmarkDocument::readFromFile(const QString& path, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    *error = tr("The file \"%1\" could not be opened: %2.").arg(path, file.errorString());
    document_ = nullptr;
    return false;
  }
  // Read one byte past the limit so that a file that grows or lies about its
  // size is still caught.
  const QByteArray data = file.read(static_cast<qint64>(quillmark::kMaxDocumentFileSize) + 1);
  if (static_cast<size_t>(data.size()) > quillmark::kMaxDocumentFileSize) {
    *error = tr("The file \"%1\" is too large to be a Quillmark result.").arg(path);
    document_ = nullptr;
    return false;
  }
  // readFromData has already cleared document_ when this fails.
  if (!readFromData(data, QString::fromLatin1(kNativeFileType))) {
    *error = tr("The file \"%1\" is not a Quillmark result, or it is damaged.").arg(path);
    return false;
  }
  // The absolute path is stored so that windowControllerForPath matches the same file when it is
  // given by a relative path.
  setFilePath(QFileInfo(path).absoluteFilePath());
  return true;
}

bool QMBenchmarkDocument::writeToFile(const QString& path, const QString& typeName,
                                      QString* error) {
  if (!document_) {
    *error = tr("There is no result to save.");
    return false;
  }
  const QByteArray data = dataOfType(typeName);
  std::string reason;
  const base::SaveStatus status =
      base::save_file_atomically(FilePath(qmToStdString(path)),
                                 std::string(data.constData(), static_cast<size_t>(data.size())),
                                 base::SaveMode::kReplace, &reason);
  // On failure the document, its path and its modified flag are left untouched.
  if (status != base::SaveStatus::kSaved) {
    *error = tr("The file could not be saved: %1").arg(qmFromStdString(reason));
    return false;
  }
  // HTML, text and XML are exports: the document stays bound to its own file and keeps its
  // modified state. Any other type rebinds the path and clears the flag.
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
  // Emits fileURLChanged only on a real change.
  if (path == filePath_) return;
  filePath_ = path;
  emit fileURLChanged();
}

QString QMBenchmarkDocument::displayName() const {
  // Only the last path component is shown, for example "run.qk4" for that file in any folder.
  if (filePath_.isEmpty()) return tr("Untitled");
  return QFileInfo(filePath_).fileName();
}

QString QMBenchmarkDocument::suggestedFileName() const {
  const QString extension = QLatin1Char('.') + QLatin1String(kNativeExtension);
  if (!document_) return tr("Untitled") + extension;
  QString name = qmFromStdString(document_->suggest_filename());
  // The check is case-sensitive: "run" becomes "run.qk4", "run.qk4" is kept as it is, and
  // "run.QK4" becomes "run.QK4.qk4".
  if (!name.endsWith(extension)) name += extension;
  return name;
}

QUrl QMBenchmarkDocument::uploadURL() const {
  if (!document_) return QUrl();
  quillmark::BrowserNode* browser = document_->browser();
  if (browser == nullptr) return QUrl();
  // StrictMode parsing gives an invalid QUrl for a malformed address instead of a repaired one.
  return QUrl(qmFromStdString(browser->upload_url()), QUrl::StrictMode);
}

QByteArray QMBenchmarkDocument::fileData() {
  if (!document_) return QByteArray();
  return qmFromStdString(document_->json()).toUtf8();
}

QString QMBenchmarkDocument::HTMLRepresentation() {
  if (!document_) return errorDocument();
  return qmFromStdString(document_->html(quillmark::kHTMLTypeDesktop));
}

QString QMBenchmarkDocument::chartHTML(int chartType) {
  // dynamic_cast yields null both when there is no document and when the document is not a
  // BenchmarkDocument; either case gets the error page.
  auto* benchmark = dynamic_cast<BenchmarkDocument*>(document_.get());
  if (benchmark == nullptr) return errorDocument();
  // chartType is cast straight to the chart enum; the three compare methods below pass its named
  // values.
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

// Read from the asset archive each time it is needed.
QString QMBenchmarkDocument::errorDocument() {
  return qmFromStdString(AssetManager::find_file("html/document-error.html")->string());
}

void QMBenchmarkDocument::setModified(bool modified) {
  // Like setBusy below, this signals only when the value changes, so repeated calls are silent.
  if (modified == modified_) return;
  modified_ = modified;
  emit modifiedChanged(modified);
}

void QMBenchmarkDocument::setBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  emit busyChanged(busy);
}
