// The program entry: the application object, the UI host, the shell's command table filled by every folder, the
// data module DM, the main window frmMain (its creation runs the whole start-up), then the event loop. Everything
// else starts in the main window.
#include <QCoreApplication>

#include "ProgramCommands.h"
#include "QJMain.h"
#include "QJ_DM.h"
#include "ui/application.h"
#include "ui/qthost.h"

int main(int argc, char* argv[]) {
  ui::Application app(argc, argv);
  ui::QtHost host;
  ui::HostScope hostScope(host);
  RegisterProgramCommands();
  DataModuleScope dataModule;  // DM, created before the main window
  TfrmMain mainWindow(QCoreApplication::applicationDirPath().toStdString());
  if (host.terminated()) return 0;
  mainWindow.show();
  return app.exec();
}
