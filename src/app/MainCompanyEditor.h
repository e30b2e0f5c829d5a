// The editing of the company's row in the company backstage view of the main window ("&Edytuj    " /
// "&Zapisz"): only the loaded company's row, the field rules as the fields are left, the payer kind, the
// declaration kind and the VAT status chosen while editing, and the save of the company data. The controls are
// CompanyBackstage's; the part owns their handlers and the editing state and speaks to the company panel through
// CompanyEditorSide.
#pragma once

#include <QObject>
#include <string>

class CompanyBackstage;
class QWidget;

// What the editor asks of the company panel.
class CompanyEditorSide {
 public:
  // The view has been opened since the journal grid last had the focus.
  virtual bool BackstageShown() const = 0;
  // CITPIT of the loaded year.
  virtual const std::string& CitPitCode() const = 0;
  // The window names the loaded company; the status line shows the current document.
  virtual void ShowLoadedCompany() = 0;
  virtual void UpdateStatusLine() = 0;
  // The window's caption names the loaded period and company (CompanyCaption).
  virtual void ShowPeriodCaption() = 0;

 protected:
  ~CompanyEditorSide() = default;
};

class MainCompanyEditor {
 public:
  // Connects the fields' rules in `view`; the keys of the last field of each page go to `keyFilter` (the company
  // panel, which asks KeyDown).
  MainCompanyEditor(CompanyEditorSide& side, CompanyBackstage& view, QObject* keyFilter);

  void LayGlownyAdrUzCaptionClick();  // "&Edytuj    " / "&Zapisz"
  void EdytujBtnUClick();             // the save of the company data
  void CheckCompanyNipUnique();       // leaving the NIP field, saving
  // The focused register row is the loaded company; else the refusal, naming <Zapisz> when `fromButton`.
  bool OnLoadedCompany(bool fromButton);
  // Remembers KOD as EditedPostCode and adds it to the postal codes when it is a company code missing there.
  void EnsureCompanyPostCode();
  // Editing starts: the group enabled, the post-office edit shown, the first field of the tab focused.
  void StartCompanyEditing();
  // The visibility that follows the register's row: the person fields, the VAT groups, the post office.
  void ShowCompanyRowState();
  // The declaration kind's radio shows the year's CITPIT (its change handler does not write).
  void ShowDeclarationKind(int index);
  // A key in a field of the view; true when the editor has used it.
  bool companyKeyDown(QObject* watched, int key, Qt::KeyboardModifiers modifiers);

  // The editing group is enabled.
  bool Editing() const { return companyEditing_; }
  void SetEditing(bool editing) { companyEditing_ = editing; }
  // The post code the look-up or the user left in the row.
  void SetEditedPostCode(std::string code) { editedPostCode_ = std::move(code); }
  // The typed NIP belonged to another company at the last check.
  bool NipRejected() const { return nipRejected_; }

 private:
  // The payer kind, the declaration kind and the VAT status chosen while editing.
  void RODZPLATChange();
  void CITPITChange();
  void VATOWIECChange();
  // The payer radio's caption and the VAT groups by VATOWIEC.
  void ShowVatPayerState();
  void companyFieldExit(QWidget* field);

  CompanyEditorSide& side_;
  CompanyBackstage& view_;
  bool nipRejected_ = false;
  std::string nipWarned_;        // the company NIP whose check-digit warning was shown while it was edited
  bool companyEditing_ = false;  // the editing group is enabled
  bool showingRow_ = false;      // the radios show the row: their change handlers do not write
  std::string editedPostCode_;
};
