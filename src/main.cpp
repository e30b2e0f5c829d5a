// The program entry: the application object, the UI host, the shell's command table filled by every folder, the
// data module DM, the main window TfrmMain, owned here (its creation runs the whole start-up), then the event loop. Everything
// else starts in the main window.
#include <QCoreApplication>
#include <clocale>

#include "ProgramCommands.h"
#include "QJMain.h"
#include "QJ_DM.h"
#include "ui/application.h"
#include "ui/qthost.h"

int main(int argc, char* argv[]) {
  ui::Application app(argc, argv);
  // The application object has just set the C library's locale from the environment. The program converts
  // numbers without the locale, but the libraries it calls may write them with printf, which under a Polish
  // system would put a comma where a file needs a point. Numbers go back to "C"; dates, collation and texts
  // keep the user's locale.
  std::setlocale(LC_NUMERIC, "C");
  ui::QtHost host;
  ui::HostScope hostScope(host);
  RegisterProgramCommands();
  DataModuleScope dataModule;  // DM, created before the main window
  TfrmMain mainWindow(QCoreApplication::applicationDirPath().toStdString());
  if (host.terminated()) return 0;
  mainWindow.show();
  return app.exec();
}
