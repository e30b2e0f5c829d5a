// The company backstage view of the main window (the application button "Firma"): opening it over the journal
// and closing it ("Powrót", Esc, a ribbon tab), the year parameters and the company row written when it closes,
// the menus that follow the company's VAT status, the company register's commands ("&Nowa    ", "&Usuń",
// "Zmień Firmę / Rok", "&GUS"), the opening-balance month and the view's keys. The controls are
// CompanyBackstage's; the part owns them with their handlers, the editing of the row (MainCompanyEditor.h) and
// the partners tab (MainPartnersTab.h), and speaks to the window through CompanyPanelSide.
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <string>

#include "MainCompanyEditor.h"
#include "MainPartnersTab.h"

class CompanyBackstage;
class MainCompanyYear;
class MainJournalView;
class QWidget;
namespace ui {
class Ribbon;
}

// What the company panel asks of its window.
class CompanyPanelSide {
 public:
  // The window: the parent of the view and the owner of the business-register look-up.
  virtual QWidget* Window() = 0;
  // Runs the window's command of an item by its name.
  virtual void RunCommand(const QString& name) = 0;
  // The window names the loaded company; the status line shows the current document.
  virtual void ShowLoadedCompany() = 0;
  virtual void UpdateStatusLine() = 0;
  // The window's caption names the loaded period and company (CompanyCaption).
  virtual void ShowPeriodCaption() = 0;
  // The change routine of the company-year (MainCompanyYear.h).
  virtual void WybrZmianauytkownika1Click() = 0;

 protected:
  ~CompanyPanelSide() = default;
};

class MainCompanyPanel : public QObject, public CompanyEditorSide, public PartnersTabSide {
 public:
  // Adds the application button "Firma" to the ribbon and builds the view over the window.
  MainCompanyPanel(CompanyPanelSide& side, ui::Ribbon& ribbon, MainCompanyYear& companyYear, MainJournalView& journal);
  ~MainCompanyPanel() override;

  CompanyBackstage* CompanyView() const { return companyView_.get(); }
  MainCompanyEditor& Editor() const { return *editor_; }
  MainPartnersTab& Partners() const { return *partners_; }

  // The company backstage view is open: the journal grid's keys are ignored while it is.
  bool BackstageOpen() const override { return backstageOpen_; }
  void SetBackstageOpen(bool open) { backstageOpen_ = open; }

  // The view shown over the journal and filled, as the application button "Firma" opens it; nothing while it is
  // open already.
  void ShowCompanyView();
  void BackstageViewPopup();    // the view's controls filled as it opens
  void BackstageViewCloseUp();  // the view closes ("Powrót", Esc)
  void BackstageViewTabChanged(const QString& tab);
  void NowyBtnUClick();            // "&Nowa    "
  void KasujBtnUClick();           // "&Usuń"
  void ZmienUzytkownikaExecute();  // "Zmień Firmę / Rok"
  void ButGUSClick();              // "&GUS": the business-register look-up
  void cxComboBox1Exit();          // leaving the opening-balance month
  // The view's NIP field takes the focus (the view is opened first).
  void FocusCompanyNip();
  // A command of the view by its name (BackstageView, Powrot, the buttons by their handlers without "Click");
  // false when the name is none of them.
  bool RunCommand(const QString& name);
  // The register grid's columns fill its width in a maximized window, once the view has been opened.
  void FitColumns(bool maximized);

  // ---- what the editor and the partners tab ask of the panel ----
  bool BackstageShown() const override { return backstageShown_; }
  const std::string& CitPitCode() const override;
  void ShowLoadedCompany() override;
  void UpdateStatusLine() override;
  void ShowPeriodCaption() override;

 protected:
  // The view's keys and the opening-balance month's exit; true when the event was used.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void connectCompanyView();
  void connectCompanyRegister();
  // The menus and journal columns by the company's VAT status and the year.
  void ApplyVatMenus(const std::string& vatowiec);

  CompanyPanelSide& side_;
  ui::Ribbon* Ribbon;
  MainCompanyYear& companyYear_;
  MainJournalView& journal_;
  std::unique_ptr<CompanyBackstage> companyView_;
  std::unique_ptr<MainCompanyEditor> editor_;
  std::unique_ptr<MainPartnersTab> partners_;
  bool backstageOpen_ = false;
  bool backstageShown_ = false;  // opened since the journal grid last had the focus
};
