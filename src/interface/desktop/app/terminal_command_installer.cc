// The console command installer.
#include "interface/desktop/app/terminal_command_installer.h"

#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "base/path_service.h"
#include "interface/desktop/app/string_bridge.h"

const char kQMTerminalCommandName[] = "quillmark4";

namespace {

// The launcher is built beside the application; an installed tree may keep it
// in the resource directory instead.
QString launcherPath() {
  // The program directory is tried before the resource directory; the first one holding a regular
  // file with the command name wins.
  for (int key : {kPathProgramDirectory, kPathResourceDirectory}) {
    const QString directory = qmFromStdString(PathService::get(key).value());
    const QString candidate = QDir(directory).filePath(kQMTerminalCommandName);
    if (QFileInfo(candidate).isFile()) return candidate;
  }
  // When neither holds one, the resource-directory path is returned anyway, and install() then
  // refuses it as no regular file.
  return QDir(qmFromStdString(PathService::get(kPathResourceDirectory).value()))
      .filePath(kQMTerminalCommandName);
}

}  // namespace

QMTerminalCommandInstaller::Request QMTerminalCommandInstaller::defaultRequest() {
  Request request;
  request.source = launcherPath();
  request.targetDirectory = "/usr/local/bin";
  // Root may write /usr/local/bin itself, so pkexec is put in front only for any other effective
  // user.
  request.elevate = geteuid() != 0;
  request.elevationTool = "/usr/bin/pkexec";
  request.linkTool = "/bin/ln";
  return request;
}

QStringList QMTerminalCommandInstaller::commandLine(const Request& request) {
  const QString target = QDir(request.targetDirectory).filePath(kQMTerminalCommandName);
  // With elevation this becomes, for example, "/usr/bin/pkexec /bin/ln -sfnT <source>
  // /usr/local/bin/quillmark4", so the elevated and plain runs differ only in the first word.
  QStringList command = {request.linkTool, "-sfnT", request.source, target};
  if (request.elevate) command.prepend(request.elevationTool);
  return command;
}

bool QMTerminalCommandInstaller::install(const Request& request) {
  const QFileInfo source(request.source);
  // Only an absolute path can be a link target that works from any directory,
  // and a name starting with "-" could never reach ln as an option.
  if (!source.isAbsolute() || !source.isFile()) {
    qWarning("Quillmark: No console launcher at %s; nothing installed", qPrintable(request.source));
    return false;
  }
  QStringList command = commandLine(request);
  // The first element is the program to start (pkexec or ln); the rest are its arguments.
  const QString program = command.takeFirst();
  QProcess tool;
  // Forwarded channels send the tool's messages to this process's own stdout and stderr instead of
  // buffering them.
  tool.setProcessChannelMode(QProcess::ForwardedChannels);
  tool.start(program, command);
  // waitForStarted uses Qt's default wait; a missing or non-executable program fails here.
  if (!tool.waitForStarted()) {
    qWarning("Quillmark: Error: could not start %s: %s", qPrintable(program),
             qPrintable(tool.errorString()));
    return false;
  }
  if (!tool.waitForFinished(request.timeoutMs)) {
    qWarning("Quillmark: Error: %s did not finish; stopping it", qPrintable(program));
    // The hung tool is killed and then waited for once more, so it has ended before the QProcess
    // is destroyed.
    tool.kill();
    tool.waitForFinished();
    return false;
  }
  if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
    qWarning("Quillmark: Error: %s ended with status %d", qPrintable(program),
             tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1);
    return false;
  }
  return true;
}

bool QMTerminalCommandInstaller::install() { return install(defaultRequest()); }

bool installTerminalCommand() { return QMTerminalCommandInstaller::install(); }
