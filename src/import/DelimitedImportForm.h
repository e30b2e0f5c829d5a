// The frame of the three windows that read a delimited text file - bank statements (TBankImpObrobHO), invoices
// (TImpObrob1020HO) and contractors (TImpKontrahHO) - built once here, each window giving its Kind. The window
// passes three stages, always in this order and never back:
//
//   1. lines read: FormCreate asks for the file and reads it into the list of lines MemObrob (Cancel in the file
//      dialog sets the modal result Cancel, and the opener does not show the window); a file in which the reader
//      finds no separator is refused at once - the message says what is wrong (a line with too few columns: at
//      least 6) - and the window is not shown either;
//   2. records split: FormShow finds the separator and splits the lines into the records of CDS1, shown in the
//      split grid, beside the scheme combo and the column combos in which the user picks a work column for every
//      target field; a scheme chosen loads its columns from the window's scheme table;
//   3. lines converted: the conversion of the window (its own work) fills the work grid.
//
// The reading itself is imports::ReadDelimited's; the scheme tables are imports::OpenSchemeTable's. The window
// reads only DataRoot, CompanyFolder and what its Kind names of the program-wide state.
#pragma once

#include <QPushButton>
#include <QStackedWidget>
#include <optional>
#include <string>
#include <vector>

#include "DelimitedReader.h"
#include "ImportFile.h"
#include "ImportSchemes.h"
#include "db/dataset.h"
#include "db/table.h"
#include "ui/busy.h"
#include "ui/datagrid.h"
#include "ui/layoutgroup.h"
#include "ui/listcombo.h"
#include "ui/modalform.h"

class DelimitedImportForm : public ui::ModalForm {
 public:
  // What a reading window is made of beside the shared frame.
  struct Kind {
    const char* formName = "";
    std::string caption;
    imports::ReaderOptions options;
    const imports::SchemeTable* schemes = nullptr;
    std::string schemeCaption;                // the scheme combo's caption
    std::vector<std::string> comboCaptions;   // the column combos' captions, cxComboBox2 onwards
    std::string exportCaption, exportHint;    // the export button
    const char* separatorSearch = "";         // the message before the split
    const char* deleteQuestion = "";          // the question before a split record is deleted
    bool reportFewLines = false;              // a file of at most one line is reported (invoices, contractors)
    bool escCloses = true;                    // Esc clicks "&Zakończ  " (not in the invoice and contractor windows)
    std::vector<ui::GridColumn> workColumns;  // the work grid's columns
  };

  enum class Stage { LinesRead, RecordsSplit, Converted };

  // The column combo's items: "Brak", then "Kol. 1" to "Kol. 25".
  static QStringList ColumnItems();

  // ---- components (object names as the windows are described with) -----------------------------------------
  QStackedWidget* cxGrid2;                        // the list of lines, then the split records
  ui::DataGrid* cxGrid2DBListaView1;              // MemObrob: " Nr", " Wiersz"
  ui::DataGrid* cxGrid2DBTableView2;              // CDS1: ID, Kol1 .. Kol25
  ui::DataGrid* cxGridKontaPrT;                   // the work grid of the conversion
  ui::LayoutGroup* LayComboBox;                   // "Wybór kolumn": the scheme combo and the column combos
  ui::ListCombo* cxComboBox1;                     // the scheme
  std::vector<ui::ListCombo*> ColumnCombos;       // cxComboBox2 onwards
  std::vector<ui::LayoutItem*> ColumnComboItems;  // their captioned items, "LaycxComboBox2" onwards
  QPushButton* TabelaBtn;
  QPushButton* UsunPozBut;
  QPushButton* WykonajBtn;
  QPushButton* cxOKBtn;
  QPushButton* CancelBtn;
  ui::WaitLabel* LabCzekac;

  // ---- data ---------------------------------------------------------------------------------------------------
  db::Dataset MemObrob;  // ID, the line field, NrWiersza (the line's number in the file)
  db::Dataset CDS1;      // ID, Kol1 .. Kol25, NrWiersza (the file's line number of the record's first line)
  db::Table SchemeT;     // the scheme table, open in ID order while the window uses it

  // The form-level variables the conversion reads: the scheme and each column combo's choice (0 = "Brak").
  int SchemeNo = 0;
  std::vector<int> ColumnChoice;
  // The export block of the work grid (cleared when the window is created).
  bool ExportBlock = false;

  Stage stage() const { return stage_; }
  // The path of the file read.
  const std::string& filePath() const { return filePath_; }
  const Kind& kind() const { return kind_; }

  // ---- handlers -----------------------------------------------------------------------------------------------
  void ZrobImportBtnClick();
  void TabelaBtnClick();
  void cxComboBox1Enter();
  void cxComboBox1PropertiesCloseUp();
  void UsunPozButClick();
  void WykonajBtnClick();
  // Writes the column choices into the chosen scheme's row; the conversion calls it first. False, after the
  // table's message, when the row cannot be written.
  bool SaveCurrentScheme();

 protected:
  DelimitedImportForm(Kind kind, QWidget* owner);

  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

  // A scheme was chosen (SchemeNo set, the combos loaded): what the window shows for it.
  virtual void SchemeChosen() {}
  // The conversion of the window (stage 3); the scheme has been saved.
  virtual void Convert() {}
  // A conversion has filled the work grid (stage 3).
  void MarkConverted() { stage_ = Stage::Converted; }
  // The text of the current split record's work column chosen in column combo `combo` (0 = cxComboBox2); "" for
  // "Brak".
  std::string ChosenText(std::size_t combo) const;
  // Where the current split record's field of column combo `combo` stands, for the messages.
  imports::InputPlace PlaceOf(std::size_t combo) const;
  // Why the current split record cannot be converted (a line cut at the list's width, too few columns, a quoted
  // field that does not close): the message, or std::nullopt for a whole record. The place is the record's line.
  std::optional<std::string> RecordRefusal() const;

 private:
  // The parts of the frame, built in this order.
  void buildGrids();
  void buildCombos();
  void buildButtons();
  void layOut();
  void makeData();
  void connectHandlers();
  void setKeyOrder();
  void fillCombos();
  void showStage2();

  Kind kind_;
  Stage stage_ = Stage::LinesRead;
  std::optional<imports::Separator> separator_;  // the file's separator, found at the split
  std::string filePath_;
};
