// The tool commands of the main window: the emergency re-index, the archive copy, the hidden restore item, the
// keyed-text and invoice imports, the posting templates, the budget plans, the password change, the audit files
// JPK_VAT and JPK_KR, the desktop's calculator and the documents folder. The part owns what the items do; the
// ribbon and navigation bar hold the items. It acts on the window through MainWindowSide (the owner of the
// windows it opens, the journal put back, the company-year opened again).
#pragma once

#include <QString>

class MainWindowSide;

class MainToolCommands {
 public:
  explicit MainToolCommands(MainWindowSide& side) : side_(side) {}

  // The command of a tool item by its name; false when the name is none of them.
  bool RunCommand(const QString& name);

  void AwaryjneindeksClick();                 // emergency re-index, also while the data are critical
  void LargeBtnNarzArchiwumClick();           // archive copy of the year's main tables
  void LargeBtnNarzAwaryjOdtwarzanieClick();  // hidden and disabled: does nothing
  // The keyed-text import TOImportH over every header of the year, then the company-year closed and opened
  // again (refused with a beep and a warning while the data are critical).
  void RibBtnDodImportClick();
  // The invoice imports TImport1020HO of sales (DocGroup 10) and purchases (DocGroup 20).
  void BtnSubMenuImpCSV1Click();
  void BtnSubMenuImpCSV2Click();
  // The posting templates TOSzablH of sales (DocGroup 10) and purchases (DocGroup 20), in edit mode.
  void SzablSprzClick();
  void SzablZakClick();
  // The yearly income (DocGroup 1) and expense (DocGroup 2) plans for the range the user accepts; the hidden
  // cost-analysis plan does nothing.
  void BudzDochMenuClick();
  void BudzWydMenuClick();
  void BudzRachwynMenuClick();
  // The password change TW_operHO.
  void Administratorsystemu1Click();
  // The audit files: JPK_VAT for an accepted range within the loaded year (JpkMode 1), JPK_KR after the
  // turnover statement of code 154 (JpkMode 3); Par_dll.XML written before the audit-file window opens.
  // Nothing while the data are critical.
  void dxBarLargeButtonOpcjeJPK_SprzZakClick();
  void dxBarLargeButtonOpcjeJPK_KRClick();
  // The desktop's calculator (the program named by the setting CalculatorProgram), not waited for.
  void KalkulatorClick();
  // A spreadsheet or text document chosen in the Dokumenty folder, opened with the desktop's program for it.
  void NavBarExcelClick();
  void NavBarWordClick();

 private:
  // The end of most tool commands: the grid filter reset, the month filter applied, "Księgowość" in front when
  // `journalTab`, the journal grid focused.
  void EndToolCommand(bool journalTab);
  // A file of the Dokumenty folder chosen with the extension `extension` ("xls", "doc") and opened.
  void OpenDocumentsFile(const char* extension);
  // The JPK_KR part after the turnover statement: JpkMode, Par_dll.XML and the audit-file window.
  void OpenAuditFileWindow(int jpkMode);

  MainWindowSide& side_;
};
