// The manual settlement update TRozrachAktualO: for each settlement account of one side (customers or
// suppliers) the untaken posting lines that can open a transaction and those that can settle one, and the
// three actions that take them in. The window only shows and asks; the lists' queries, the preparation of the
// tables and the writes are SettlementUpdate's.
#pragma once

#include <QLineEdit>
#include <QPushButton>

#include "SettlementUpdate.h"
#include "db/query.h"
#include "ui/datagrid.h"
#include "ui/layoutgroup.h"
#include "ui/modalform.h"

class TRozrachAktualO : public ui::ModalForm {
 public:
  explicit TRozrachAktualO(QWidget* owner = nullptr);
  ~TRozrachAktualO() override;

  ui::LayoutGroup* LayGlownyRozrach;
  ui::DataGrid* cxGridKonta;  // its view: gvGridKonta
  QLineEdit* edtSzukaj;
  ui::LayoutGroup* LayTrans;
  ui::DataGrid* cxGridTrans;  // its view: gvTrans
  ui::LayoutGroup* LayRozl;
  ui::DataGrid* cxGridRozl;  // its view: gvRozl
  QPushButton* DodajDoRozl;
  QPushButton* DodajTrans;
  QPushButton* DodajRozl;
  QPushButton* cxButton1;
  QPushButton* PomocBtn;
  QPushButton* LayGlownyRozrachGroup16Button0;

  db::Query QryTrans;
  db::Query QryRozl;

 protected:
  void FormCreate() override;
  void FormShow() override;
  bool FormCloseQuery() override;
  void FormClose() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The construction: the account list with its search and help buttons, the two lists of lines, their places.
  void buildAccountList();
  void buildLineLists();
  void placeControls();
  void connectControls();
  void FormResize();
  // Runs both queries for the focused account and enables the buttons, unless refreshes are stopped.
  void FillLists();
  void gvGridKontaFocusedRecordChanged();
  void DodajDoRozlClick();
  void DodajTransClick();
  void DodajRozlClick();
  void PomocBtnClick();
  void edtSzukajEnter();
  void edtSzukajKeyUp(int key);
  void edtSzukajExit();
  void resetAccountFilter();
  // Shows what an action did and brings the lists up to date.
  void finishAction(const UpdateOutcome& out);
  UpdateLine lineOf(db::Dataset& list) const;
  bool eventFilter(QObject* watched, QEvent* event) override;

  bool customers_ = true;
  std::string prefix_;
  bool refreshAllowed_ = false;
  bool prepared_ = false;
  // The loaded year and the numbers of new rows, read from the tables as the window is shown.
  SettlementYear year_;
  SettlementCounters counters_;
};

// The help topic of the settlements.
inline constexpr std::string_view HelpTopicSettlements = "Rozrachunki.html";

// Creates the window over `owner`, shows it modally and releases it (the shell's entry ShowTRozrachAktualO).
void ShowTRozrachAktualO(QWidget* owner);
