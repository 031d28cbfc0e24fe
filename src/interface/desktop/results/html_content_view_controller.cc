// The web-page view that loads its provider's page when shown.
#include "interface/desktop/results/html_content_view_controller.h"

#include <QShowEvent>
#include <QVBoxLayout>
#include <exception>
#include <utility>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/logging.h"

namespace {

// The archive's page in the house style; the bare words when the archive
// cannot give it.
QString oversizedPageNotice() {
  try {
    // A null search result and a thrown exception both fall through to the built-in notice, so the
    // view always receives some page.
    if (FileAsset* page = AssetManager::search_file("html/page-too-large.html")) {
      return QString::fromUtf8(page->string().c_str());
    }
  } catch (const std::exception& e) {
    qWarning("Quillmark: %s", e.what());
  }
  return QStringLiteral(
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
      "<p>This page is too large to be shown.</p></body></html>");
}

}  // namespace

QMHTMLContentViewController::QMHTMLContentViewController(QWidget* parent)
    : QWidget(parent), webView_(new QMHardenedWebView(this)), page_(webView_->contentPage()) {
  setAcceptDrops(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(webView_);
  // This connects a signal to a signal: every loadFinished of the page is re-emitted as pageLoaded
  // with the same ok value.
  connect(page_, &QWebEnginePage::loadFinished, this, &QMHTMLContentViewController::pageLoaded);
}

QMHTMLContentViewController::~QMHTMLContentViewController() = default;

void QMHTMLContentViewController::setHTMLProvider(std::unique_ptr<QMHTMLProvider> provider) {
  provider_ = std::move(provider);
}

void QMHTMLContentViewController::setURLOpener(QMURLOpener opener) {
  webView_->setURLOpener(std::move(opener));
}

void QMHTMLContentViewController::reload() {
  QM_CHECK_TEXT(provider_ != nullptr,
                "HTMLProvider can't be nil to run QMHelpContentViewController");
  QString html = provider_->HTMLString();
  // The limit counts UTF-8 bytes, not characters. For example, 600,000 characters of three-byte
  // text make 1,800,000 bytes and are replaced, although the QString length is well under
  // 1,500,000.
  if (html.toUtf8().size() > kMaxPageBytes) html = oversizedPageNotice();
  page_->setHtml(html, QUrl());
}

void QMHTMLContentViewController::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only non-spontaneous shows reload, such as show() or a parent becoming visible. A window
  // restored by the window system is spontaneous and keeps its current page.
  if (!event->spontaneous()) reload();
}
