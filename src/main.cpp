// The program entry: the application object, the UI host, the data module, the main window, the event loop.
// Everything else starts in the main window.
#include "QJ_DM.h"
#include "TfrmMain.h"
#include "ui/application.h"
#include "ui/qthost.h"

int main(int argc, char* argv[]) {
  ui::Application app(argc, argv);
  ui::QtHost host;
  ui::HostScope hostScope(host);
  DataModuleScope dataModule;  // DM, created before the main window
  TfrmMain frmMain;
  if (host.terminated()) return 0;
  frmMain.show();
  return app.exec();
}
