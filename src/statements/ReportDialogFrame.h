// The frame of the report dialogs (the account analytics, the cash report), built once for both: the column of
// the print, close and help buttons at the right of the dialog's own inputs, under them the wait label with its
// progress bar, and at the bottom the read-only panel of the summary record's lines (turnovers and balances, debit
// and credit). A dialog builds its inputs into the top row, then the frame, and lays them out with
// LayOutReportDialog.
#pragma once

#include <map>
#include <span>
#include <string>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace ui {
class WaitLabel;
}

// A line of the summary panel: its label and the fields of the summary record shown as OBROTY WN, MA and SALDO
// WN, MA.
struct SummaryLine {
  const char* label;
  const char* fields[4];
};

struct ReportDialogFrame {
  QPushButton* ok = nullptr;      // OKBtn "&Drukuj"
  QPushButton* cancel = nullptr;  // CancelBtn "&Zakończ"
  QPushButton* help = nullptr;    // PomocBtn "&Pomoc"
  QVBoxLayout* buttons = nullptr;
  ui::WaitLabel* wait = nullptr;     // LabCzekac
  QProgressBar* progress = nullptr;  // cxProgressBar1, running without an end while shown
  QGroupBox* sums = nullptr;         // GroupSumy
};

// The frame's controls on `dialog`; the summary panel's value boxes (object names "cx" + field) into `values` by
// field. The second head row reads `debitHead` and `creditHead` under both OBROTY and SALDO.
ReportDialogFrame MakeReportDialogFrame(QWidget* dialog, const char* cancelHint, const char* debitHead,
                                        const char* creditHead, std::span<const SummaryLine> lines,
                                        std::map<std::string, QLabel*>& values);

// The dialog's layout: `top` (the dialog's inputs) with the button column at its right, the wait row, the summary
// panel; the dialog keeps the size of its contents.
void LayOutReportDialog(QWidget* dialog, QHBoxLayout* top, const ReportDialogFrame& frame);
