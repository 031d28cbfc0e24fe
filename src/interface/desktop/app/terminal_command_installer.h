// The console command installer: makes the launcher quillmark4 available as the
// command /usr/local/bin/quillmark4, a symbolic link to the copy that ships
// with the application.
//
// The link is made by one fixed command, "/bin/ln -sfnT SOURCE TARGET", run
// directly when the process may write the target directory (as root) and
// through pkexec otherwise, so the elevated form and the plain form are the
// same program with the same arguments. No shell takes part and nothing is ever
// deleted with elevated rights: GNU ln replaces an existing link through a
// temporary name and rename(), which swaps it atomically, and -T makes it
// refuse a directory at the target instead of linking inside it. The tool's
// own exit status decides the result.
//
// installTerminalCommand() blocks the calling thread (the UI thread: the user
// is answering pkexec's password dialog meanwhile).
#ifndef INTERFACE_DESKTOP_APP_TERMINAL_COMMAND_INSTALLER_H_
#define INTERFACE_DESKTOP_APP_TERMINAL_COMMAND_INSTALLER_H_

#include <QString>
#include <QStringList>

// The name of the installed command and of the launcher it links to.
extern const char kQMTerminalCommandName[];  // "quillmark4"

class QMTerminalCommandInstaller {
 public:
  // Where and how one install links.
  struct Request {
    QString source;           // the launcher to link to (absolute path)
    QString targetDirectory;  // the directory that receives the link
    bool elevate = false;     // run the link tool through elevationTool
    QString elevationTool;    // the program that runs a command as root
    QString linkTool;         // the link program ("/bin/ln")
    int timeoutMs = -1;       // how long the tool may run; -1 for ever
  };

  // The application's request: the launcher beside the program (else in the
  // resource directory) into /usr/local/bin, through /usr/bin/pkexec unless the
  // process runs as root.
  static Request defaultRequest();

  // The program and the arguments one install runs, the elevation tool first
  // when the request elevates.
  static QStringList commandLine(const Request& request);

  // Makes the link the request describes. False, after one warning line, when
  // the source is no regular file, the tool cannot be started, is stopped by a
  // signal, runs too long or exits with a non-zero status (pkexec answers 126
  // when the user dismisses its dialog and 127 when refused).
  static bool install(const Request& request);
  // install(defaultRequest()).
  static bool install();
};

// QMTerminalCommandInstaller::install() with the application's request.
bool installTerminalCommand();

#endif  // INTERFACE_DESKTOP_APP_TERMINAL_COMMAND_INSTALLER_H_
