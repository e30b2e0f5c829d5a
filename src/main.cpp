// The program entry: the application object, the main window, the event loop. Everything else starts in the
// main window.
#include <QApplication>

#include "TfrmMain.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  TfrmMain frmMain;
  frmMain.show();
  return app.exec();
}
