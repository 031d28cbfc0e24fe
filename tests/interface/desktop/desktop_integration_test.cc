// Test of the desktop integration: `cmake --install` of this build tree into a
// temporary prefix gives a valid launcher entry whose program exists and
// starts beside its archive, and a MIME type that claims *.qk4 result files
// for the application once the MIME database is rebuilt.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

struct Result {
  int status = -1;
  QString output;
};

Result run(const QString& program, const QStringList& arguments,
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  Result result;
  if (!process.waitForFinished(120000)) {
    process.kill();
    process.waitForFinished();
    result.output = "did not finish";
    return result;
  }
  result.output = QString::fromLocal8Bit(process.readAll());
  if (process.exitStatus() == QProcess::NormalExit) result.status = process.exitCode();
  return result;
}

// The desktop entry's keys of its [Desktop Entry] group.
QMap<QString, QString> desktopEntry(const QString& path) {
  QMap<QString, QString> keys;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return keys;
  for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
    const qsizetype equals = line.indexOf('=');
    if (equals > 0 && !line.startsWith('#')) keys[line.left(equals)] = line.mid(equals + 1);
  }
  return keys;
}

TEST(DesktopIntegrationTest, InstallGivesAWorkingLauncherEntryAndResultFileType) {
  QTemporaryDir prefix;
  ASSERT_TRUE(prefix.isValid());
  const QString buildDir = QDir(QM_BIN_DIR "/..").canonicalPath();
  const Result install = run("cmake", {"--install", buildDir, "--prefix", prefix.path()});
  ASSERT_EQ(install.status, 0) << qPrintable(install.output);

  const QString share = prefix.filePath("share");
  const QString entry = share + "/applications/quillmark.desktop";
  ASSERT_TRUE(QFileInfo::exists(entry)) << qPrintable(install.output);
  const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
  ASSERT_FALSE(validator.isEmpty()) << "desktop-file-utils is not installed";
  const Result validation = run(validator, {entry});
  EXPECT_EQ(validation.status, 0) << qPrintable(validation.output);
  EXPECT_TRUE(validation.output.trimmed().isEmpty()) << qPrintable(validation.output);

  // The entry starts the installed program by its full path and claims the type.
  const QMap<QString, QString> keys = desktopEntry(entry);
  const QString program = prefix.filePath("bin/Quillmark");
  EXPECT_EQ(keys.value("Exec"), "\"" + program + "\" %f");
  EXPECT_EQ(keys.value("TryExec"), program);
  EXPECT_EQ(keys.value("MimeType"), "application/x-quillmark-result;");
  EXPECT_TRUE(QFileInfo(program).isExecutable());
  EXPECT_TRUE(QFileInfo::exists(share + "/icons/hicolor/scalable/apps/quillmark.svg"));

  // The MIME type, registered into the prefix's own database.
  const Result update = run("update-mime-database", {share + "/mime"});
  ASSERT_EQ(update.status, 0) << qPrintable(update.output);
  QFile globs(share + "/mime/globs2");
  ASSERT_TRUE(globs.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(globs.readAll()).contains("application/x-quillmark-result:*.qk4"));

  // The installed programs find the archive in share/quillmark and run.
  EXPECT_TRUE(QFileInfo::exists(share + "/quillmark/quillmark.qmar"));
  const Result version = run(prefix.filePath("bin/quillmark4"), {"--version"});
  EXPECT_EQ(version.status, 0) << qPrintable(version.output);
  QProcessEnvironment offscreen = QProcessEnvironment::systemEnvironment();
  offscreen.insert("QT_QPA_PLATFORM", "offscreen");
  QProcess application;
  application.setProcessEnvironment(offscreen);
  application.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  application.start(program, {});
  ASSERT_TRUE(application.waitForStarted(10000));
  // Still running after start-up: it found its archive (without it, it exits 1).
  EXPECT_FALSE(application.waitForFinished(3000));
  application.terminate();
  if (!application.waitForFinished(10000)) {
    application.kill();
    application.waitForFinished();
  }
}

}  // namespace
