// The page providers of the web-page views.
#include "interface/desktop/results/html_provider.h"

#include <string>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/logging.h"
#include "base/refcount.h"
#include "interface/desktop/app/string_bridge.h"
#include "mustache/mustache.h"
#include "mustache/object.h"

QMHTMLStringHolder::QMHTMLStringHolder(const QString& HTMLString) : HTMLString_(HTMLString) {
  QM_CHECK_TEXT(!HTMLString.isNull(), "Invalid parameter not satisfying: HTMLString");
}

QMMustacheHTMLRenderer::QMMustacheHTMLRenderer(const QString& path) : path_(path) {
  QM_CHECK_TEXT(!path.isEmpty(), "Invalid parameter not satisfying: path");
}

QString QMMustacheHTMLRenderer::HTMLString() {
  // If render() throws, nothing is assigned and the cache stays null, so the next call renders
  // again. After a successful render, every later call returns the same kept string without
  // touching the archive.
  if (cachedHTMLString_.isNull()) cachedHTMLString_ = render();
  return cachedHTMLString_;
}

QString QMMustacheHTMLRenderer::render() const {
  const std::string text = AssetManager::find_file(qmToStdString(path_))->string();
  mustache::HashMap map;
  return qmFromStdString(mustache::render(text, &map));
}
