// Counts the backend programs this test process started and has not reaped.
// Web views keep helper processes of their own as children of the process
// that shows them; those do not count, so a check for a leftover backend
// holds whichever tests ran before it in the same process.
#ifndef TESTS_INTERFACE_DESKTOP_BACKEND_CHILDREN_H_
#define TESTS_INTERFACE_DESKTOP_BACKEND_CHILDREN_H_

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace test_support {

// Children of this process whose program name starts with "quillmark"
// (quillmark_x86_64, quillmark_fake), zombies included.
inline int backendChildCount() {
  int count = 0;
  for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile stat("/proc/" + entry + "/stat");
    if (!stat.open(QIODevice::ReadOnly)) continue;
    // "pid (name) state ppid ...": the name may hold blanks and parentheses.
    const QString line = QString::fromLatin1(stat.readAll());
    const qsizetype open = line.indexOf('(');
    const qsizetype close = line.lastIndexOf(')');
    if (open < 0 || close < open) continue;
    const QString name = line.mid(open + 1, close - open - 1);
    const QStringList rest = line.mid(close + 2).split(' ');
    if (rest.size() > 1 && rest[1].toLongLong() == getpid() && name.startsWith("quillmark")) {
      ++count;
    }
  }
  return count;
}

}  // namespace test_support

#endif  // TESTS_INTERFACE_DESKTOP_BACKEND_CHILDREN_H_
