// The staging-list window: a list of imported items kept in a table of the company folder, which the user reads
// from outside, marks item by item or all at once, deletes and imports. The statement windows (TBankImpO,
// TKasaImpO, TNbpO) are made on it; a window gives the list's table, columns and captions and does its own
// reading (ZrobImportBtnClick) and import (cxOKBtnClick).
//
// Marking: "&Odznacz <spacja>" and Space toggle the current item's Wyb and save it at once; a click in the Wyb
// column toggles it and the grid saves it when it leaves the row. The select-all box cxCheckBox1 marks or unmarks
// every item only once the user has touched it (its arming flag, set when it gets the focus or a mouse press and
// cleared when the window is shown): a box unticked by the window's own steps changes no item. Keys in the grid:
// Enter imports, Space toggles (with Ctrl then the next item, with Shift the previous), Delete deletes the marked
// items. A click on the grid's navigator blocks the import (the double click it produces imports nothing) until
// the next mouse press in the grid.
#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <QWidget>
#include <string>
#include <vector>

#include "StagingList.h"
#include "db/error.h"
#include "db/table.h"
#include "ui/datagrid.h"
#include "ui/modalform.h"

class StagingListForm : public ui::ModalForm {
 public:
  // ---- components ----------------------------------------------------------------------------------------------
  ui::DataGrid* cxGridKontaPrT;  // the list
  QPushButton* ZrobImportBtn;    // read
  QWidget* LayOdznacz;           // the marking button and the select-all box
  QPushButton* OdznaczBtn;       // "&Odznacz <spacja>"
  QCheckBox* cxCheckBox1;        // select all
  QPushButton* cxOKBtn;          // "&Importuj do dowodu"
  QPushButton* UsunPozBut;       // "&Kasuj "
  QPushButton* CancelBtn;        // "&Zakończ  "

  // The list's table (BankImpT, KasaImpT, NBPImpT), open from creation to close.
  db::Table ListT;

  // Set by a click on the grid's navigator, cleared by a mouse press in the grid and when the window is created.
  bool ImportBlock = false;
  // Set when the select-all box gets the focus or a mouse press; cleared when the window is shown.
  bool SelectAllArmed = false;

  // ---- handlers ------------------------------------------------------------------------------------------------
  virtual void ZrobImportBtnClick() = 0;
  // The import; `fromButton`: "&Importuj do dowodu" itself (the window then closes in any case).
  virtual void cxOKBtnClick(bool fromButton) = 0;
  void OdznaczBtnClick();
  void cxGridKontaPrTCellClick(const QString& field);
  void cxCheckBox1Click();
  void UsunPozButClick();

 protected:
  // The grid shows nothing of a walk over the list until its end.
  class ListFrozen {
   public:
    explicit ListFrozen(db::Dataset& ds) : ds_(ds) { ds_.disableControls(); }
    ~ListFrozen() { ds_.enableControls(); }
    ListFrozen(const ListFrozen&) = delete;
    ListFrozen& operator=(const ListFrozen&) = delete;

   private:
    db::Dataset& ds_;
  };

  struct ListLayout {
    const char* formName;
    std::string caption;
    std::string readCaption;
    std::string selectAllCaption;
    std::vector<imports::StagingColumn> columns;
    std::string searchField;  // incremental search
  };
  StagingListForm(const ListLayout& layout, QWidget* owner);

  // Opens (making it when missing) the list's table on its last item; raises db::Error.
  virtual void OpenList() = 0;
  // The file name shown when the list cannot be made.
  virtual std::string ListFileName() const = 0;

  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

  // The list cannot be made or opened (or its file is damaged): the message, and the window closes with Cancel.
  void ListFailed(const db::Error& error);
  // After a reading: the window stays open, the buttons follow the list.
  void AfterReading();
  // The buttons when the list has become empty (after deleting or importing).
  void ListEmptied();
  // Writes the current item's pending mark.
  void PostPendingMark();
  // Unticks the select-all box by program (a box never touched by the user changes no item).
  void UntickSelectAll() { cxCheckBox1->setChecked(false); }

 private:
  void spaceKey(Qt::KeyboardModifiers modifiers);
};
