// The frame of the annex balance-sheet workbenches: the modal window in which the user prepares the balance
// sheet of one annex for the company and period of the parameter file, fills in the introduction to the
// e-statement, runs the annex profit-and-loss window, prints the balance sheet and starts the e-statement. Each
// annex's window (QJ_Bil_Inne_Z1.h, …) is this frame over its AnnexWorkbenchDef (AnnexWorkbench.h) and its unit
// variables; the tabs are owned parts: the introduction (AnnexIntroductionTab.h) and the balance sheet
// (AnnexBalanceTab.h), the formulas and the XML memo here.
//
// Creation reads Par_dll.XML through OpenParDll (a missing file ends the program through the main window's close
// and the window closes doing nothing more), takes over its year, company folder, caption, period and NIP, sets
// the preparation date from PrintDate, opens the year's tables (OpenYearTables, with its questions) and shows
// the introduction's state. Closing posts both amount rows (an empty table gets its row), closes the result
// tables of the profit-and-loss window, writes the P_3 state into the introduction row and closes every table.
#pragma once

#include <QPointer>
#include <memory>
#include <optional>
#include <string>

#include "AnnexTables.h"
#include "AnnexWorkbench.h"
#include "FormulaLanguage.h"
#include "db/dataset.h"
#include "db/table.h"
#include "ui/datasource.h"
#include "ui/modalform.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class AnnexIntroductionTab;
class AnnexBalanceTab;

namespace ui {
class DataGrid;
class DBEdit;
class KeyNavigation;
class LayoutGroup;
class PageControl;
}  // namespace ui

// The unit variables of an annex's window, which outlive it (the e-statement reads them).
struct AnnexUnitVariables {
  std::string& PrepDate;     // the preparation date, "YYYY-MM-DD"
  std::string& XmlFileName;  // the created XML file's name
  int& CurrentFormulaRow;    // the row of the position whose box was entered last
};

class AnnexWorkbenchWindow : public ui::ModalForm {
 public:
  const AnnexWorkbenchDef& definition() const { return def_; }

  // The commands.
  void ImportBtnClick();
  void DrukujBtnClick();
  void cxRZiSBtnClick();
  void PomocBtnClick();
  void cxZakonczBtnClick();
  void PageControl1Change();
  // The e-statement commands, run through the shell's command table (src/efiling registers them; the rules that
  // differ per annex - file-name prefix, checks, report caption - are src/efiling's, by definition().annex).
  void UtworzBtnClick();
  void PodpiszBtnClick();
  std::optional<report::Value> frxRepGetValue(std::string_view name) const;

  // The window's tables and data sources.
  db::Table FormulyT, Bil_rokT, Bil_poczT;
  db::Dataset cdsDll;
  db::Dataset MemDrukAT;  // the import's turnovers
  ui::DataSource dsFormulyT{&FormulyT}, dsBilrokT{&Bil_rokT}, dsBil_poczT{&Bil_poczT}, dsMemT;

  // What the e-statement commands read of the window: the introduction row of the data module, the result table
  // of the profit-and-loss variant the row names, the unit variables, and the variant whose results the last
  // "&RZiS" stored (none before it).
  db::Table& IntroductionTable() const { return MemT(); }
  db::Table& ProfitAndLossResults() const { return ResultTable(); }
  const AnnexUnitVariables& unitVariables() const { return unit_; }
  std::optional<long long> storedVariant() const { return storedVariant_; }
  // The P_3 state into the introduction row, posted: CzasOgranicz, and the two dates while the box is ticked.
  void StoreLimitedPeriod();

 protected:
  AnnexWorkbenchWindow(const AnnexWorkbenchDef& def, const AnnexUnitVariables& unit, QWidget* owner);
  ~AnnexWorkbenchWindow() override;

  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildButtons(QWidget* bar);
  void BuildFormulasTab(QWidget* page);
  void BuildXmlTab(QWidget* page);
  void FocusFormulaEditor();
  void InstallKeyJumps();
  db::Table& MemT() const;
  db::Table& ResultTable() const;

  const AnnexWorkbenchDef& def_;
  AnnexUnitVariables unit_;
  FormulaEvaluation evaluation_;
  bool tablesOpen_ = false;
  std::optional<long long> storedVariant_;

 public:
  ui::PageControl* PageControl1;
  AnnexIntroductionTab* introduction;
  AnnexBalanceTab* balance;
  ui::DataGrid* cxGridFormuly;
  ui::LayoutGroup* EdycjaFormulyGroup;
  ui::DBEdit* cxDBFormula;
  QPlainTextEdit* cxMemo1;
  QLabel* cxLabelNazwaPliku;
  QPushButton *ImportBtn, *DrukujBtn, *cxRZiSBtn, *UtworzBtn, *PodpiszBtn, *PomocBtn, *cxZakonczBtn;
};
