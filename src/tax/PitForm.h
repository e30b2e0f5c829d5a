// The frame the two partners' tax-advance windows share: TOPit5H (progressive scale) and TOPit5LH (flat rate)
// differ only in their tables, their texts, the boxes of their editing tabs and the keys between those boxes,
// which they hand to this frame as data (PitWindowLayout, PitKeyboardOf).
//
// The frame holds the left column of functions (load, import, print, annual return, help, close), the page
// control PageControl1 with the year grid gvPit5T on its first tab, the editing tabs built from the layout, and
// the formula tab with gvPit5FormT and cxDBEditFormula. Everything it computes or decides comes from the month
// cycle of PitMonth.h: the opening, the load, the month lock, the health-contribution fill and the close; the
// program-wide state is read and written only through PitEdge.h.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PitMonth.h"
#include "ui/datasource.h"
#include "ui/modalform.h"

namespace ui {
class DataGrid;
class DBEdit;
class Edit;
class KeyNavigation;
class LayoutGroup;
class PageControl;
}  // namespace ui

// One box of an editing tab: the record's field it shows, its label, and what kind of box it is.
enum class PitBoxKind {
  Edit,      // typed by the user
  Calc,      // typed, with the drop-down calculator and a hint
  Computed,  // a computed field, shown in a disabled box
};
struct PitBox {
  const char* field;
  const char* label;
  PitBoxKind kind = PitBoxKind::Edit;
  const char* hint = nullptr;
  bool checkFormula = false;  // followed by a " F" button to the formula tab
};
struct PitBoxGroup {
  const char* caption;
  std::vector<PitBox> boxes;
};
// One editing tab: its name, its caption, and its groups in columns (left to right, each top to bottom).
struct PitPage {
  const char* name;
  const char* caption;
  std::vector<std::vector<PitBoxGroup>> columns;
};
// What a window gives the frame: its class name, texts and editing tabs.
struct PitWindowLayout {
  const char* formName;      // "OPit5H" / "OPit5LH": the window's object name
  const char* caption;       // "Pit-5 w (1)" / "Pit-5L v(1)", until the opening gives the partner's
  const char* functions;     // the left column's caption
  const char* printCaption;  // cxDrukujBtn
  const char* annualName;    // the annual return's button: cxEDeklPIT36 / cxEDeklPIT36L
  const char* annualCaption;
  const char* yearTabCaption;  // tab 0
  const char* formulaTabCaption;
  std::vector<PitPage> pages;  // tabs 1..
};

// The groups of the four companies' boxes (parts A-B of both forms): NIP, REGON, name, place, share, revenue and
// costs, then the computed income and loss; the first company's revenue and costs have the " F" buttons.
std::vector<PitBoxGroup> PitCompanyGroups();

class TOPitForm : public ui::ModalForm {
 public:
  ~TOPitForm() override;

  // The left column.
  ui::LayoutGroup* LayFunkcje;
  QPushButton* cxBtnWczytaj;
  QPushButton* cxImportBtn;
  QPushButton* cxDrukujBtn;
  QPushButton* cxEDeklPIT36;  // cxEDeklPIT36L in the flat-rate window
  QPushButton* PomocBtn;
  QPushButton* cxZakonczBtn;
  // The tabs, the year grid and tab 0's groups with their five read-only boxes.
  ui::PageControl* PageControl1;
  ui::DataGrid* gvPit5T;
  ui::LayoutGroup* LayDaneSpolki;
  ui::LayoutGroup* LayWspolnik;
  ui::Edit* cxPrzychodSpolki;
  ui::Edit* cxKosztySpolki;
  ui::Edit* cxPrzychodWsp;
  ui::Edit* cxKosztyWsp;
  ui::Edit* cxUdzialWsp;
  // What to do next after a load that found no record of the month before (hidden otherwise).
  QLabel* cxLabelWskazowka;
  // The formula tab: the rows and the edit of the current row's formula, in a group captioned with the codes.
  ui::DataGrid* gvPit5FormT;
  ui::DBEdit* cxDBEditFormula;

  PitKind kind() const { return session_->kind; }
  PitSession& session() const { return *session_; }
  // The box of a record field ("cx" + field); nullptr when the window has none.
  ui::DBEdit* box(const std::string& field) const;
  // The editing tabs 1..n-1 are enabled (the month may be changed).
  bool editingEnabled() const;

  // Loads the month of the year grid's current row after the question (Enter or a double click on the grid
  // while the button is enabled, and the button).
  void BtnWczytajClick();
  // Loads `month` after the question naming it.
  void LoadMonth(int month);
  // The print command: the month lock; for the opening month the month saved and rolled; then the printout.
  void DrukujBtnClick();
  void PomocBtnClick();

 protected:
  TOPitForm(PitKind kind, const PitWindowLayout& layout, QWidget* owner);

  // The annual button of both windows (PitAnnualReturn.h): with December of the data year loaded the annual
  // return's file, then the instructions and the PDF form; otherwise the button disabled and the warning.
  void AnnualReturnClick();

  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildFunctions(const PitWindowLayout& layout);
  void BuildYearTab(const PitWindowLayout& layout);
  void BuildEditingTab(const PitPage& page);
  void BuildFormulaTab(const PitWindowLayout& layout);
  void BuildKeys();
  ui::DBEdit* AddBox(const PitBox& b, QWidget* parent);

  void PageControl1Change(int index);
  void dsPit5TDataChange();
  void cxJ46PODSTExit();
  void cxDBEditFormulaExit();
  void FocusFormulaEdit();
  // The one key-down handler of the editing boxes; true when the key was used.
  bool cxK1NIPKeyDown(ui::DBEdit* box, QKeyEvent* key);

  void SetEditing(bool on);
  void ShowTab(int index);
  void FocusFirstBox(int index);
  void FocusGrid();
  void ApplyLock(const PitLockDecision& d);
  PitLockState LockState() const;
  int RowMonth() const;
  WarningPrompt Warn() const;

  std::unique_ptr<PitSession> session_;
  ui::DataSource Pit5Source;
  ui::DataSource Pit5FormSource;
  std::map<std::string, ui::DBEdit*> boxes_;
  std::vector<ui::DBEdit*> order_;  // the editing boxes in tab order
  ui::KeyNavigation* keys_ = nullptr;
  bool opened_ = false;     // FormCreate opened the tables
  bool shown_ = false;      // FormShow ran its load once
  bool switching_ = false;  // the window itself changes the tab (no PageControl1Change)
  bool closing_ = false;    // FormClose runs
};
