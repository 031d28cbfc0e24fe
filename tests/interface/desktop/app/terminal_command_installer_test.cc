// Tests of the console command installer against temporary directories: the
// link made and replaced in place (never a second entry, never a directory
// clobbered), a missing launcher installing nothing, and the elevated form
// going through a stand-in for pkexec whose exit status decides the result.
// Nothing here touches /usr/local/bin or runs pkexec.
#include "interface/desktop/app/terminal_command_installer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Fixture that gives each test a fresh temporary tree: an executable launcher under app/ and an
// empty bin/ that serves as the link's target directory. All of it is removed when dir_ goes out
// of scope.
class TerminalCommandInstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stops before anything is created if the temporary directory could not be made, so later
    // paths never point into a tree that does not exist.
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(QDir(dir_.path()).mkpath("app"));
    ASSERT_TRUE(QDir(dir_.path()).mkpath("bin"));
    source_ = dir_.filePath("app/quillmark4");
    // The owner read, write and execute bits make the launcher a runnable file that the
    // installer's checks on the source can accept.
    writeFile(source_, "#!/bin/sh\n", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  static void writeFile(const QString& path, const QByteArray& content,
                        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    // Permissions are applied only after the content is written, so a file that ends up without
    // write permission is still filled first.
    file.setPermissions(permissions);
  }

  // Baseline request: not elevated, with an elevation tool path that does not exist, so a request
  // that wrongly took the elevated path could not run any tool.
  QMTerminalCommandInstaller::Request request() const {
    QMTerminalCommandInstaller::Request r;
    r.source = source_;
    r.targetDirectory = dir_.filePath("bin");
    r.elevate = false;
    r.elevationTool = "/nonexistent/elevation-tool";
    r.linkTool = "/bin/ln";
    r.timeoutMs = 30000;
    return r;
  }

  // The expected link: the launcher's file name inside bin.
  QString target() const { return dir_.filePath("bin/quillmark4"); }
  // Lists every entry in bin, hidden and system ones included, so a leftover temporary file or a
  // stray second link beside the target would show up.
  QStringList binEntries() const {
    return QDir(dir_.filePath("bin"))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  }

  QTemporaryDir dir_;
  QString source_;
};

TEST_F(TerminalCommandInstallerTest, InstallingTwiceLeavesOneLinkToTheLauncher) {
  // The second round meets the link made by the first and must replace it in place, without
  // failing and without adding a sibling.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(QMTerminalCommandInstaller::install(request())) << "round " << round;
    const QFileInfo link(target());
    EXPECT_TRUE(link.isSymLink());
    EXPECT_EQ(link.symLinkTarget(), source_);
    EXPECT_EQ(binEntries(), QStringList({"quillmark4"}));
  }
}

TEST_F(TerminalCommandInstallerTest, WhateverIsAtTheTargetIsReplacedByTheLink) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because none of the lambdas capture anything. scratch
    // names a file outside bin that links can point at.
    void (*prepare)(const QString& target, const QString& scratch);
  };
  const Case cases[] = {
      {"regular file",
       [](const QString& t, const QString&) { writeFile(t, "an older copy of the command"); }},
      {"link to another file",
       [](const QString& t, const QString& scratch) {
         writeFile(scratch, "elsewhere");
         QFile::link(scratch, t);
       }},
      {"dangling link",
       [](const QString& t, const QString& scratch) { QFile::link(scratch + ".gone", t); }},
  };
  for (const Case& c : cases) {
    // Each case starts with no target, so the previous round's link does not shape the next case.
    QFile::remove(target());
    c.prepare(target(), dir_.filePath("scratch"));
    // Checks the setup itself. A dangling link passes through isSymLink, because isFile follows
    // the link and is false when its target is gone.
    ASSERT_TRUE(QFileInfo(target()).isSymLink() || QFileInfo(target()).isFile()) << c.name;
    EXPECT_TRUE(QMTerminalCommandInstaller::install(request())) << c.name;
    // symLinkTarget gives the absolute path the link points to, which is compared with the
    // launcher's path.
    EXPECT_EQ(QFileInfo(target()).symLinkTarget(), source_) << c.name;
    EXPECT_EQ(binEntries(), QStringList({"quillmark4"})) << c.name;
  }
  // The file that a replaced link pointed to is left alone.
  EXPECT_TRUE(QFileInfo(dir_.filePath("scratch")).isFile());
}

TEST_F(TerminalCommandInstallerTest, ADirectoryAtTheTargetIsNeitherReplacedNorFilled) {
  // mkpath creates a directory at exactly the path the link would take.
  ASSERT_TRUE(QDir(dir_.path()).mkpath("bin/quillmark4"));
  writeFile(target() + "/keep", "user data");
  // The installer must report failure here instead of placing a link inside the directory; the
  // check after it shows the directory and its contents are untouched.
  EXPECT_FALSE(QMTerminalCommandInstaller::install(request()));
  EXPECT_TRUE(QFileInfo(target()).isDir());
  EXPECT_EQ(QDir(target()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList({"keep"}));
}

TEST_F(TerminalCommandInstallerTest, FailuresInstallNothing) {
  // Each request differs from the baseline in one field only, so a failure can be traced to that
  // field.
  QMTerminalCommandInstaller::Request missingLauncher = request();
  missingLauncher.source = dir_.filePath("app/not-there");
  QMTerminalCommandInstaller::Request relativeLauncher = request();
  // A bare name with no directory part, which must be refused like the other bad sources.
  relativeLauncher.source = "quillmark4";
  QMTerminalCommandInstaller::Request launcherIsADirectory = request();
  launcherIsADirectory.source = dir_.filePath("app");
  QMTerminalCommandInstaller::Request missingTargetDirectory = request();
  missingTargetDirectory.targetDirectory = dir_.filePath("no/such/dir");
  QMTerminalCommandInstaller::Request missingTool = request();
  missingTool.linkTool = dir_.filePath("no-ln");
  for (const auto& r : {missingLauncher, relativeLauncher, launcherIsADirectory,
                        missingTargetDirectory, missingTool}) {
    // The source is streamed to name the case. The last two requests keep the launcher path, so
    // their messages show that path.
    EXPECT_FALSE(QMTerminalCommandInstaller::install(r)) << qPrintable(r.source);
    // bin must stay empty after every failure, with no partial link and no temporary entry left
    // behind.
    EXPECT_TRUE(binEntries().isEmpty());
  }
  // The missing target directory must not be created along the way.
  EXPECT_FALSE(QFileInfo::exists(dir_.filePath("no")));
}

TEST_F(TerminalCommandInstallerTest, TheElevatedFormRunsTheSameCommandAndHonoursItsStatus) {
  // A stand-in for pkexec: records its arguments, then either runs them (the
  // user authorised) or answers as pkexec does when its dialog is dismissed.
  const QString log = dir_.filePath("elevation.log");
  const QString grant = dir_.filePath("grant");
  // The script writes each of its arguments on its own line to the log and then execs them, so the
  // link command really runs.
  writeFile(grant,
            QString("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nexec \"$@\"\n").arg(log).toUtf8(),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QString dismiss = dir_.filePath("dismiss");
  // The script exits with 126, which the test treats as a dismissed authorisation dialog. The
  // installer must report failure and create nothing.
  writeFile(dismiss, "#!/bin/sh\nexit 126\n",
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  QMTerminalCommandInstaller::Request r = request();
  r.elevate = true;
  r.elevationTool = dismiss;
  EXPECT_FALSE(QMTerminalCommandInstaller::install(r));
  EXPECT_TRUE(binEntries().isEmpty());

  r.elevationTool = grant;
  ASSERT_TRUE(QMTerminalCommandInstaller::install(r));
  EXPECT_EQ(QFileInfo(target()).symLinkTarget(), source_);
  QFile recorded(log);
  ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
  // SkipEmptyParts drops the empty piece after the final newline, leaving one entry per argument.
  const QStringList arguments =
      QString::fromUtf8(recorded.readAll()).split('\n', Qt::SkipEmptyParts);
  // ln receives -s (symbolic), -f (replace an existing entry), -n (do not follow an existing link
  // to a directory) and -T (treat the target as a plain name), then the source and target as
  // absolute paths.
  EXPECT_EQ(arguments, QStringList({"/bin/ln", "-sfnT", source_, target()}));
  // commandLine puts the elevation tool in front of exactly the arguments the tool received.
  EXPECT_EQ(QMTerminalCommandInstaller::commandLine(r), QStringList({grant}) + arguments);
}

TEST(TerminalCommandInstallerDefaultsTest, LinksTheBuiltLauncherIntoUsrLocalBin) {
  const QMTerminalCommandInstaller::Request r = QMTerminalCommandInstaller::defaultRequest();
  // The test program lives beside the launcher the build made.
  EXPECT_EQ(r.source, QDir(QM_BIN_DIR).canonicalPath() + "/quillmark4");
  EXPECT_EQ(r.targetDirectory, "/usr/local/bin");
  EXPECT_EQ(r.linkTool, "/bin/ln");
  QMTerminalCommandInstaller::Request elevated = r;
  elevated.elevate = true;
  // With elevate set, the default tool is pkexec under /usr/bin, followed by the same ln
  // arguments.
  EXPECT_EQ(
      QMTerminalCommandInstaller::commandLine(elevated),
      QStringList({"/usr/bin/pkexec", "/bin/ln", "-sfnT", r.source, "/usr/local/bin/quillmark4"}));
}

}  // namespace
