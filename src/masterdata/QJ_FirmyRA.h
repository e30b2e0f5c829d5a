// The contractor register TFirmyORAH: the year's contractors (the data module's cached cdsKlienciT over
// Klienciqj.db) with their tax numbers, addresses, own settlement accounts and default document description. A
// ribbon form: the contractor grid gvKlienci with its incremental search, and under it a data panel of four
// groups (main data, address, accounting settings, other data) in which one contractor is edited and saved.
//
// Two openers, by the program-wide OpenMode:
//   0  the main window's "Kontrahenci <F3>": the register is browsed and kept (cmd::ShowTFirmyORAH).
//   1  the document window's contractor step: the user picks a contractor (ContractorPick below).
// A new or renamed contractor is posted into cdsKlienciT at once and reaches Klienciqj.db with the save.
//
// The window is its parts, each owning its controls and their handlers and speaking to the window through
// ContractorWindowSide: the list with its search and pop-up (ContractorGrid.h), the data panel
// (ContractorFieldsPanel.h, its address group in ContractorAddressGroup.h), the backstage view of the ribbon's
// application button with the workbook exports (ContractorBackstage.h) and the turnover, printouts and transfer
// order (ContractorPrintMenu.h). The window keeps the ribbon, opening and closing, the commands that add, rename
// and delete a contractor, and the dispatch of the ribbon's and the pop-up's items by name.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "ContractorBackstage.h"
#include "ContractorFieldsPanel.h"
#include "ContractorGrid.h"
#include "ContractorPrintMenu.h"
#include "ContractorWindowSide.h"
#include "ui/modalform.h"
#include "ui/ribbon.h"

class TFirmyORAH : public ui::ModalForm, private ContractorWindowSide {
 public:
  explicit TFirmyORAH(QWidget* owner = nullptr);
  ~TFirmyORAH() override;

  ui::Ribbon* Ribbon;
  ContractorGrid Grid;            // the list, its search bar and pop-up menu
  ContractorFieldsPanel Panel;    // the data panel of the focused contractor
  ContractorBackstage Backstage;  // the backstage view and the workbook exports
  ContractorPrintMenu Prints;     // the turnover, the printouts and the transfer order

  // Runs a ribbon item or pop-up entry by its name.
  void RunCommand(const QString& name) override;
  // A contractor is being edited in the data panel.
  bool Editing() const override { return Panel.Editing(); }

 protected:
  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;
  void reject() override;  // Esc

 private:
  void buildRibbon();

  // ---- commands ----
  void BtnWczytajClick();
  void BtnNowyClick();
  void BtnKasujClick();
  void BtnZamknijClick();
  void PopZmianaSymboluClick();
  void HelpClick() override;
  // NormalizeNewSymbol with the program's questions; the result also in InputText, a refusal in DialogAccepted.
  std::optional<std::string> NormalizeSymbol(std::string_view typed);

  // ---- what the parts ask of the window (ContractorWindowSide.h) ----
  void KeepOpen() override;
  void FocusGrid() override { Grid.FocusGrid(); }
  void ResetSearchFilter() override { Grid.ResetSearchFilter(); }
  void ScrollGridToCurrent() override { Grid.ScrollToCurrent(); }
  void SetPanelChecked(bool checked) override;
  void ShowPopup(bool backstage, const QPoint& globalPos) override { Grid.ShowPopup(backstage, globalPos); }
  void ShowExportColumns(bool shown) override { Grid.ShowExportColumns(shown); }
  void WriteContractorList(const std::string& path, bool oldFormat) override { Grid.WriteWorkbook(path, oldFormat); }
  void LeaveEdit() override;
  void PostTyped() override { Panel.PostTyped(); }
  void GridEntered() override { Panel.GridEnter(); }
  void ContractorRowChanged() override { Panel.GridRowChanged(); }
  void PanelCheckClicked(bool checked) override { Panel.CheckPanelClick(checked); }
};

// The help topic of the contractor register (F1 in the grid, the ribbon's help button).
inline constexpr std::string_view HelpTopicContractors = "Kontrahenci.html";

// ---- the entries ----------------------------------------------------------------------------------------------

// Mode 0, as the main window opens it (F3): the caller has set OpenMode := 0 and ContractorSymbol (the contractor
// to start on; empty: the document's contractor DocContractorSymbol); the window is created over `owner`, shown
// modally and released.
void ShowTFirmyORAH(QWidget* owner);

// Mode 1, for the document window's contractor step: OpenMode := 1, MainWindowReady := 0, NewContractorSymbol :=
// `newSymbol`; the window is created over `owner` (the document window), shown modally and released. A
// non-empty `newSymbol` (a symbol typed in the document that the register lacks) is offered at once as a new
// contractor. Afterwards NewContractorSymbol is emptied and the year's Miastau.db opened again when closed.
// Returns ContractorSymbol: the SYMBOLKL of the row focused when the window closed, whichever way it closed
// (Esc and "&Zamknij Kontrahentów" included); DialogAccepted tells whether the user chose it ("&Wczytaj <Enter>",
// Enter or a double click in the grid).
std::string ContractorPick(QWidget* owner, std::string_view newSymbol = {});
