// The posting templates window TOSzablH ("SZABLONY - SPRZEDAŻ" / "SZABLONY - ZAKUP"): the templates of the
// year's sales or purchase documents, kept and chosen.
//
// It is opened two ways. From the document window's template button (TemplatesFromDocument 1) it lists the
// templates with the amounts the open document gives their positions, and "&Zapisz" (or Enter or a double click
// on a template) fills the document's posting lines from the chosen template when the window closes. From the
// main window (TemplatesFromDocument 0, EditAllowed 0) it only keeps the templates: the apply button is hidden,
// the exit button reads "&Zakończ" and every amount is 0.00.
//
// Creating it makes the template tables of the year when they are missing (PostingTemplates.h). The header grid
// cxGrid1 lists the templates, the positions grid cxGrid2 the positions of the current one; the position editor
// "Edycja pozycji szablonu" edits the current position's amount kind and accounts. Template 0 "Ręczne
// księgowanie" cannot be renamed or given positions, and applying it changes nothing.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <memory>
#include <string_view>

#include "PostingTemplates.h"
#include "db/dataset.h"
#include "db/table.h"
#include "ui/datagrid.h"
#include "ui/layoutgroup.h"
#include "ui/lookupcombo.h"
#include "ui/modalform.h"

// The topic of the online help on posting templates.
inline constexpr std::string_view HelpTopicTemplates = "Szablony.html";

class QHBoxLayout;
class QVBoxLayout;

class TOSzablH : public ui::ModalForm {
 public:
  explicit TOSzablH(QWidget* owner = nullptr);
  ~TOSzablH() override;

  ui::LayoutGroup* LayLista;      // the list's caption (by side and opener) over the header grid
  ui::DataGrid* cxGrid1;          // the templates: NSZABLNR "Nr", NSZOPIS " Nazwa szablonu"
  ui::LayoutGroup* LayPozycje;    // "Edycja pozycji szablonu": the positions grid and the position editor
  ui::DataGrid* cxGrid2;          // the positions of the current template
  ui::LayoutGroup* LayEdycja;     // the position editor
  ui::LookupCombo* cxLookupBNVI;  // "Parametr :" over Szabl_bnvi.db
  ui::LookupCombo* cxLookupWN;    // "Konto WN" over the chart of accounts
  ui::LookupCombo* cxLookupMA;    // "Konto MA"
  QLabel* PanelPrefix;            // the settlement prefix of the side
  QLabel* LabUwaga;               // the note on the contractor's analytic account
  QPushButton* Dalej;             // "&Zapisz": apply
  QPushButton* NowyBtn;           // "&Nowy szablon"
  QPushButton* EdytujBtn;         // "&Edytuj nazwę"
  QPushButton* DodajBtn;          // "&Dodaj  pozycję"
  QPushButton* KasujBtn;          // "&Kasuj pozycję"
  QPushButton* WrocBtn;           // "&Wyjście" / "&Zakończ"
  QPushButton* HelpBtn;           // "&Pomoc"

  db::Table SzablBnviT;    // Szabl_bnvi.db
  db::Table SzablNaglT;    // the headers of the side
  db::Table SzablT;        // the positions of the side, the detail of the headers
  db::Dataset cdsKontaWN;  // the chart in symbol order, for the two account boxes
  db::Dataset cdsKontaMA;

  // "&Nowy szablon" (also Insert or numeric-pad + in the header grid).
  void NowyBtnClick();
  // "&Edytuj nazwę": the current template renamed; template 0 refused.
  void EdytujBtnClick();
  // "&Dodaj  pozycję" (also Insert or numeric-pad + in the positions grid).
  void DodajBtnClick();
  // "&Kasuj pozycję" (also Delete in the positions grid): after the question; the only position refused.
  void KasujBtnClick();
  // "&Zapisz" (also Enter or a double click in the header grid when opened from the document): the current
  // template chosen and the window closed.
  void DalejClick();
  // "&Pomoc" (also F1 in both grids): the help topic on templates.
  void HelpBtnClick();

  // The current template's number (NSZABLNR); -1 without one.
  int CurrentTemplateNo() const;

 protected:
  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The construction, part by part: the templates list, the positions with their editor, the note on the
  // settlement prefix and the button column; then the buttons', grids' and boxes' connections.
  ui::LayoutGroup* buildTemplateList();
  ui::LayoutGroup* buildPositions();
  void buildPositionEditor();
  QHBoxLayout* buildPrefixNote();
  QVBoxLayout* buildButtons();
  void connectControls();
  void OpenTables();
  void HeaderGridEnter();
  void PositionGridEnter();
  void HeaderGridChoose();
  void PositionGridOpen();
  bool EditorKeyDown(ui::LookupCombo& box, const QKeyEvent& key);
  // The current position's field of `box` set to `value` and written.
  void StoreBoxValue(ui::LookupCombo& box, const QString& value);
  // The editor's boxes show the current position.
  void ShowPosition();
  // A pending edit of the current position written.
  void CommitPosition();
  void FocusHeaders();
  void FocusPositions();
  TemplateHeaderAmounts DocumentAmounts() const;

  struct PositionWatch : db::DatasetObserver {
    explicit PositionWatch(TOSzablH& w) : window(w) {}
    void currentChanged() override { window.ShowPosition(); }
    void endReset() override { window.ShowPosition(); }
    TOSzablH& window;
  };
  std::unique_ptr<PositionWatch> positionWatch_;
  TemplateHeaderAmounts amounts_;
};

// The templates window opened from the main window to keep the templates: DocGroup (10 sales, 20 purchases) set
// by the caller; TemplatesFromDocument, TemplateNo and EditAllowed set to 0; shown modally over `owner` and
// released. Nothing is read back.
void ShowTOSzablH(QWidget* owner);
