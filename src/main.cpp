// The program entry: the application object, the UI host, the main window, the event loop. Everything else
// starts in the main window.
#include "TfrmMain.h"
#include "ui/application.h"
#include "ui/qthost.h"

int main(int argc, char* argv[]) {
  ui::Application app(argc, argv);
  ui::QtHost host;
  ui::HostScope hostScope(host);
  TfrmMain frmMain;
  if (host.terminated()) return 0;
  frmMain.show();
  return app.exec();
}
