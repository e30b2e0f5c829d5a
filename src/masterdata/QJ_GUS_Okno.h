// The business-register look-up window TQjGUSO "Pobrane dane z bazy GUS": when shown it looks the NIP of its
// request up (TGUSController, QJ_GUS.h) and shows the register's data beside the caller's current values of the
// request, every field that would change in red. Its caller (the company data, the document window, which only
// views, the contractor register) gets the register's data back when they were taken (LookUpCompany) and copies
// the differing ones into its row.
//
// "&Wstaw dane" (also Enter or Down in the NIP and REGON edits) accepts; "&Zakończ  " and Esc leave it. A failed
// look-up (log-in failed, an HTTP error, nothing found) is shown in warning boxes and leaves the accept button,
// and with it Enter and Down, disabled, so that no caller takes empty data over its own. The street is shown,
// and handed back, without a leading "UL. ".
#pragma once

#include <QLabel>
#include <QPushButton>

#include <optional>

#include "ShellEntryPoints.h"
#include "ui/edit.h"
#include "ui/modalform.h"

class QGridLayout;

class TQjGUSO : public ui::ModalForm {
 public:
  explicit TQjGUSO(CompanyLookupRequest request = {}, QWidget* owner = nullptr);

  ui::Edit* cxNIP;
  ui::Edit* cxRegon;
  ui::Edit* cxNazwa;
  ui::Edit* cxKodP;
  ui::Edit* cxPoczta;
  ui::Edit* cxMiejscowosc;
  ui::Edit* cxUlica;
  ui::Edit* cxNrDom;
  ui::Edit* cxNrLok;
  QLabel* cxLabel2;
  ui::Edit* cxWojew;
  ui::Edit* cxPowiat;
  ui::Edit* cxGmina;
  QLabel* LayCzerwone;
  QWidget* LayOK;
  QPushButton* cxOKBtn;
  QPushButton* CancelBtn;

  // The field is shown in the colour of a changed field (the skin's red).
  static bool IsMarked(const QWidget* field);

  // The register's data as shown (the street without "UL. "), once the window was accepted; else nothing.
  std::optional<CompanyRegisterData> result() const;

 protected:
  void FormShow() override;

 private:
  void buildFields();
  void buildButtons();
  QGridLayout* layOutFields();
  void cxOKBtnClick();
  void CancelBtnClick();
  // Enter and Down in the NIP and REGON edits; true when the key was used.
  bool cxNIPKeyDown(int key, Qt::KeyboardModifiers modifiers);
  void ShowField(ui::Edit* field, const std::string& value, bool marked);

  CompanyLookupRequest request_;

  friend class GusKeys;
};

// The look-up of the request over `owner`: TQjGUSO created, shown modally and released; the register's data when
// the user took them, else nothing (cmd::LookUpCompany).
std::optional<CompanyRegisterData> LookUpCompany(QWidget* owner, const CompanyLookupRequest& request);
