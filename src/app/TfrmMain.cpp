/*
 * Builds the empty main window, titled from the shared qj settings.
 */
#include "TfrmMain.h"

#include "qjTyp.h"

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent) {
  setObjectName("frmMain");
  setWindowTitle(QString::fromStdString(qj.SystemCaption));
  resize(1024, 700);
}
