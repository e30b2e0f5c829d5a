// The second group of the contractor register's data panel, "&2. Dane adresowe": the post code with its post office,
// the town, the street (offering the year's phrases, with "+" adding the typed street to them), the house and the
// flat. The post code is kept in the year's post-code dictionary Miastau.db: the post office box edits the
// dictionary row of the contractor's code, and shows it read-only (LabelPoczta) while the panel is not edited. The
// data panel owns the group; the group asks the window only whether a contractor is being edited.
#pragma once

#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <string>

#include "db/dataset.h"
#include "db/query.h"
#include "ui/datasource.h"
#include "ui/dblookupcombo.h"
#include "ui/dbeditors.h"
#include "ui/layoutgroup.h"

class ContractorWindowSide;

class ContractorAddressGroup : public QObject {
 public:
  explicit ContractorAddressGroup(ContractorWindowSide& side) : side_(side) {}
  ~ContractorAddressGroup() override;
  ContractorAddressGroup(const ContractorAddressGroup&) = delete;
  ContractorAddressGroup& operator=(const ContractorAddressGroup&) = delete;

  // The group on `parent`, its boxes bound to `contractor`; the street's "+" adds to `phrases`. The handlers of
  // its boxes wired, the town's exit aside (the panel's).
  void build(QWidget* parent, ui::DataSource& contractor, db::Dataset& phrases);
  // The post office box's entry watched.
  void watchEvents();

  ui::LayoutGroup* GroupAdres = nullptr;  // "&2. Dane adresowe"
  ui::DBEdit* KOD = nullptr;
  ui::DBLookupCombo* POCZTA = nullptr;  // the post office of the code's Miastau.db row
  QLabel* LabelPoczta = nullptr;        // the same, read-only, while the panel is not edited
  ui::DBEdit* MIASTO = nullptr;
  ui::DBLookupCombo* ULICA = nullptr;  // offers the phrases
  QPushButton* BtnDodajUlice = nullptr;
  ui::DBEdit* NRDOM = nullptr;
  ui::DBEdit* NRLOK = nullptr;

  // The distinct post offices of the dictionary under the post office box.
  void OpenPostOffices();
  // The phrases (open) offered under the street box; released.
  void OpenStreetPhrases(db::Dataset& phrases);
  void CloseStreetPhrases();
  // The post code of the row in Miastau.db: found, or added when it is a full code; the post office box and label
  // follow.
  void EnsurePostCode();
  void ShowPostOffice();
  // An empty town filled with the post office (or "< WPISZ MIASTO >").
  void FillEmptyTown();
  // The read-only post office of the focused row (not edited).
  void ShowRowPostOffice();
  // The post office typed into its box taken into, or posted to, the dictionary row.
  void UpdateRecord() { miastaSource_.updateRecord(); }
  void PostTyped() { miastaSource_.post(); }
  // The save: the post office typed, or the post code added, written to Miastau.db; the label follows.
  void SavePostCode();
  // The post office of the contractor's code (empty without a row).
  std::string PostOffice() const;
  // The business register's post office written to the code's row (when there is one).
  void TakePostOffice(const std::string& office);
  // The post offices' list and the dictionary row released.
  void Close();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void KODExit();
  void POCZTAEnter();
  void POCZTAExit();
  void BtnDodajUliceClick();

  ContractorWindowSide& side_;
  ui::DataSource miastaSource_;  // Miastau.db on the row of the contractor's post code
  db::Dataset* phrases_ = nullptr;
  db::Dataset streetPhrases_;  // a cursor over the phrases for the street box
  db::Query qryPoczta_;        // the distinct post offices
  db::Dataset cdsPoczta_;      // their list
  std::string rememberedPostCode_;
  bool postCodeRow_ = false;  // Miastau.db stands on the row of the edited contractor's post code
  bool postOfficeChosen_ = false;
};
