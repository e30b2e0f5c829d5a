// The main window. For now the frame only: the start-up sequence, the journal view and the ribbon come with
// the shell's windows.
#pragma once

#include <QMainWindow>

class TfrmMain : public QMainWindow {
 public:
  explicit TfrmMain(QWidget* parent = nullptr);
};
