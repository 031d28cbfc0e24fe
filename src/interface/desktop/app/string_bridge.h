// The string bridge: the engine's localised texts (StringTable, loaded from the
// asset archive) as QStrings for the desktop application's alerts and labels,
// with up to four arguments for "$1".."$4", and the conversions between QString
// and the engine's UTF-8 std::string. The fixed labels of the panes are Qt
// translations (tr()) instead; everything the engine also says comes from here.
//
// The string table is process-wide; the application calls the bridge on the UI
// thread only.
#ifndef INTERFACE_DESKTOP_APP_STRING_BRIDGE_H_
#define INTERFACE_DESKTOP_APP_STRING_BRIDGE_H_

#include <QString>
#include <QVariant>
#include <string>

class StringTable;

// The UTF-8 bytes of text up to its first U+0000 character; a null QString
// gives "".
std::string qmToStdString(const QString& text);
// The UTF-8 text as a QString; invalid sequences become U+FFFD.
QString qmFromStdString(const std::string& text);

class QMStringBridge {
 public:
  // The table's text for key with "$1".."$4" replaced by the arguments (a null
  // or missing argument by nothing); "" for a key the table lacks. Uses the
  // process-wide table unless a test installed another.
  static QString stringForKey(const char* key, const QString& a = QString(),
                              const QString& b = QString(), const QString& c = QString(),
                              const QString& d = QString());

  // For labels that may hold either a key or a finished text: the key's text
  // when value is a string naming a key with a non-empty text, else value
  // unchanged (a non-string, an unknown key, a key whose text is empty).
  static QVariant transformedValue(const QVariant& value);

  // Makes the bridge read table instead of the process-wide one (null restores
  // it). Not owned. For tests.
  static void setStringTableForTesting(const StringTable* table);
};

#endif  // INTERFACE_DESKTOP_APP_STRING_BRIDGE_H_
