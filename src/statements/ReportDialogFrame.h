// The frame of the report dialogs (the account analytics, the cash report), built once for both: the column of
// the print, close and help buttons at the right of the dialog's own inputs, under them the wait label with its
// progress bar, and at the bottom the read-only panel of the summary record's lines (turnovers and balances, debit
// and credit). A dialog derives from ReportDialog, which holds the frame's controls as the dialog's own members,
// builds its inputs into the top row, then the frame with BuildFrame.
#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "ui/modalform.h"

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace db {
class Dataset;
}

// A line of the summary panel: its label and the fields of the summary record shown as OBROTY WN, MA and SALDO
// WN, MA.
struct SummaryLine {
  const char* label;
  const char* fields[4];
};

// The help page the frame's help button opens.
inline constexpr std::string_view ReportDialogHelpTopic = "Wydruki.html";

// The frame's controls under their object names.
struct ReportDialogFrame {
  QPushButton* OKBtn = nullptr;            // "&Drukuj"
  QPushButton* CancelBtn = nullptr;        // "&Zakończ"
  QPushButton* PomocBtn = nullptr;         // "&Pomoc": the page ReportDialogHelpTopic
  QLabel* LabCzekac = nullptr;             // the wait label (a ui::WaitLabel)
  QProgressBar* cxProgressBar1 = nullptr;  // running without an end while shown
  QGroupBox* GroupSumy = nullptr;          // the summary panel
};

// The summary panel showing the first record of `summary` in its value boxes `values` (made by
// BuildFrame); empty boxes while the summary is closed or holds no record.
void ShowSummaryRecord(db::Dataset& summary, const std::map<std::string, QLabel*>& values);

// The base of the report dialogs.
class ReportDialog : public ui::ModalForm, public ReportDialogFrame {
 protected:
  using ModalForm::ModalForm;

  // The frame's controls made on the dialog, the summary panel's value boxes (object names "cx" + field) into
  // `values` by field, its second head row reading `debitHead` and `creditHead` under both OBROTY and SALDO; laid
  // out with `top` (the dialog's inputs) and the button column at its right, the wait row, the summary panel, the
  // dialog keeping the size of its contents. The print button runs `print`, the close button and Esc close the
  // dialog with mrCancel, the help button opens ReportDialogHelpTopic.
  void BuildFrame(const char* cancelHint, const char* debitHead, const char* creditHead,
                  std::span<const SummaryLine> lines, std::map<std::string, QLabel*>& values, QHBoxLayout* top,
                  std::function<void()> print);
};
