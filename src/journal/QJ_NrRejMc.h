// The new-number dialog TODowRR2H "Opis nowego dowodu", shown by the main window's new-document command in
// numbering mode "1" over its request: the proposed number ("10-03- 0008-SPV") and the counter of its
// sequence. The user keeps the proposed sequence or types another four-digit one: the box takes digits and
// Backspace only (any other character acts as Enter; Enter and Down act as Tab). Leaving the box completes the
// sequence to four digits ("0000" or nothing: the proposal) and looks the number up in the month's documents: a
// free number becomes the dialog's number, a number in use is refused with a warning naming that document and its
// date, and the focus goes back to the box. The result (NewNumberResult): accepted (OK: "&Dalej"), the number (the
// last number accepted) and the counter (the typed number, or the stored counter when a lower number was typed).
// The counter row only shows the proposal or a higher accepted number.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <string>

#include "NewNumber.h"
#include "ShellEntryPoints.h"
#include "ui/modalform.h"

class QGroupBox;

class TODowRR2H : public ui::ModalForm {
 public:
  explicit TODowRR2H(NewNumberRequest request = {}, QWidget* owner = nullptr);

  QLineEdit* cxTextGr;     // group, read-only
  QLineEdit* cxTextMM;     // month, read-only
  QLineEdit* cxTextNrDow;  // the four-digit sequence
  QLineEdit* cxTextKod;    // suffix, read-only
  QGroupBox* GroupNr;      // "&1  Nr kolejny"
  QLineEdit* cxLicznik;    // the counter shown, disabled
  QSpinBox* UpDown1;       // its up-down control, disabled
  QLabel* LabNazwa;
  QLabel* LabNazwaFirmy;
  QLabel* LabAdresFirmy;
  QPushButton* ZapisDow;   // "&Dalej"
  QPushButton* AnulujBtn;  // "&Zakończ"
  QPushButton* HelpBtn;    // hidden, disabled

  // The check run when the number box is left; true when the number in the box is accepted as the number.
  bool cxTextNrDowExit();

  // What the dialog leaves: read after it closed.
  const NewNumberResult& result() const { return result_; }

 protected:
  void FormCreate() override;
  void FormShow() override;
  bool FormCloseQuery() override;
  void FormClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  NewNumberRequest request_;
  NewNumberResult result_;  // number and counter kept up to date while the dialog runs
  RegisterNumberPieces pieces_;
  std::string refused_;  // the candidate the last exit refused
  bool checking_ = false;
};

// Creates the dialog over `owner` with the request, shows it modally and releases it; what it left
// (cmd::AskNewNumber).
NewNumberResult AskNewNumber(QWidget* owner, const NewNumberRequest& request);
