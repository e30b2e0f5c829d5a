// The partners tab "WSPÓLNICY" of the company backstage view in the main window: the partner grid over the
// loaded year's Kprwlas.db, editing and saving a partner, a new partner with the company's defaults, the
// deletion (never of the only partner), the partner's postal code and post office, the tax-office look-up and
// the keys. The controls are CompanyBackstage's; the rules with numbers and texts are Partners.h's. The part
// owns the tab's handlers and its editing state; it speaks to the company panel through PartnersTabSide.
#pragma once

#include <QObject>
#include <QString>
#include <string>

class CompanyBackstage;
class QWidget;

// What the partners tab asks of the company panel.
class PartnersTabSide {
 public:
  // The company backstage view is open.
  virtual bool BackstageOpen() const = 0;

 protected:
  ~PartnersTabSide() = default;
};

class MainPartnersTab : public QObject {
 public:
  // Connects the tab's controls in `view`; the keys of its grid and last fields go to `keyFilter` (the company
  // panel, which asks KeyDown first).
  MainPartnersTab(PartnersTabSide& side, CompanyBackstage& view, QObject* keyFilter);

  void LayGlownyUstawWspolnicyCaptionClick();  // "&Edytuj    " / "&Zapisz"
  void EdytujBtnNowyUdzClick();                // "&Nowy " (also Ins and numeric + in the grid)
  void EdytujBtnKasujUdzClick();               // "&Usun" (also Del in the grid)
  void gvKprWlasTFocusedRecordChanged();       // the post office and the declaration kind of the row
  // A command of the partners tab by its handler's name without "Click"; false when the name is none of them.
  bool RunCommand(const QString& name);
  // The partner tables opened on the loaded year when the view opens; closed (a pending edit posted) when it
  // closes.
  void OpenPartnerTables();
  void ClosePartnerTables();
  // A key in the tab's grid or last fields; true when the tab has used it.
  bool KeyDown(QObject* watched, int key, Qt::KeyboardModifiers modifiers);

 private:
  void StartPartnerEditing(bool addressTab);
  void StopPartnerEditing();
  // Editing stopped, the grid and boxes let go of the partner tables, which are closed.
  void ReleasePartnerTables();
  void partnerFieldExit(QWidget* field);

  PartnersTabSide& side_;
  CompanyBackstage& view_;
  bool partnerEditing_ = false;       // the partner group is enabled
  bool showingRow_ = false;           // the radio shows the row: its change handler does not write
  std::string EditedPartnerPostCode;  // the partner's postal code when its row was focused
};
