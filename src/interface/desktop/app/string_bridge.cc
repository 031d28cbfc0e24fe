// The string bridge over the engine's StringTable.
#include "interface/desktop/app/string_bridge.h"

#include <QByteArray>
#include <cstring>

#include "base/string_table.h"

namespace {

const StringTable* g_table_for_testing = nullptr;

const StringTable* table() {
  // A test table, once installed, replaces the process-wide instance for every later lookup until
  // null is set again.
  return g_table_for_testing ? g_table_for_testing : StringTable::instance();
}

}  // namespace

std::string qmToStdString(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  // The engine's texts are C strings: an embedded NUL ends them.
  return std::string(bytes.constData(), strnlen(bytes.constData(), bytes.size()));
}

QString qmFromStdString(const std::string& text) {
  // The explicit length keeps an embedded NUL in text as a character instead of ending the
  // conversion there.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString QMStringBridge::stringForKey(const char* key, const QString& a, const QString& b,
                                     const QString& c, const QString& d) {
  // A null key does no lookup at all.
  if (key == nullptr) return QString("");
  return qmFromStdString(table()->get_string(key, qmToStdString(a), qmToStdString(b),
                                             qmToStdString(c), qmToStdString(d)));
}

QVariant QMStringBridge::transformedValue(const QVariant& value) {
  // Numbers, bools and other non-string values pass through untouched.
  if (value.typeId() != QMetaType::QString) return value;
  const std::string key = qmToStdString(value.toString());
  const QString text = stringForKey(key.c_str());
  // An empty text means the table has nothing for this key, so a label that names no key comes
  // back exactly as given.
  return text.isEmpty() ? value : QVariant(text);
}

void QMStringBridge::setStringTableForTesting(const StringTable* table) {
  g_table_for_testing = table;
}
