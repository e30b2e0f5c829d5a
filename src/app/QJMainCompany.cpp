// The company backstage view in the main window: opening and closing it (the year parameters and the company row
// written, the program-wide company and year values and the menus that follow the VAT status), the company
// register's commands (edit only the loaded company, new company, delete, change of company or year, the
// business-register look-up), the field rules while editing and the tab changes. The controls are
// CompanyBackstage's; the rules with numbers and texts are CompanyEditing's.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QResizeEvent>
#include <QTreeView>

#include "CompanyBackstage.h"
#include "CompanyEditing.h"
#include "CompanyYear.h"
#include "CompanyYearEdge.h"
#include "Messages.h"
#include "QJMain.h"
#include "QJ_Linki.h"
#include "ShellEntryPoints.h"
#include "Wfkproc.h"
#include "qjSzuk.h"
#include "qjTyp.h"
#include "sys/paths.h"
#include "text/encoding.h"
#include "text/numfmt.h"
#include "text/strings.h"
#include "text/nip.h"
#include "ui/application.h"
#include "ui/edit.h"
#include "ui/keynavigation.h"
#include "ui/qtext.h"

namespace {

using ui::qs;

// The ribbon commands the open view disables.
const char* const JournalCommands[] = {
    "RibBtnNowy",           "RibBtnOdksieguj",       "RibBtnPopraw",           "RibBtnUsun",    "RibBtnRozrachunki",
    "RibBtnSubItemWydruki", "RibBtnSubItemSzablony", "RibBtnSubItemNarzedzia", "RibBtnZakoncz", "RibBtnUstawienia"};

// Empty on an empty or closed table, also while a first row is typed into an empty table.
std::string rowText(const db::Dataset& ds, std::string_view field) {
  return ds.isEmpty() ? std::string() : db::textOf(ds, field);
}

// ZmienUzytkownikaExecute shows this when the chosen company's lock file reads as locked. The
// symbol appears twice: as the company that may already be running, and as the one to pick from
// the list to force its opening.
std::string LockedCompanyText(const std::string& symbol) {
  return "Program blokuje możliwość wielokrotnego otwierania tej samej bazy.\rMoże to oznaczać, że program jest już "
         "uruchomiony dla : " +
         symbol + "\r" + "lub ostatnie zamknięcie programu było nieprawidłowe (np.awaria)." + "\r\r" +
         "- Zakończ program i sprawdź czy był już wcześniej uruchomiony." + "\r\r" +
         "Jeśli jest to jedyne uruchomienie programu " + "\r" + "lub chcesz obsługiwać inną firmę to :" + "\r" +
         "- Kliknij <Inne funkcje programu> " + "\r" + "- lub wciśnij klawisz <F2> <Zmień firmę>" + "\r" +
         "- z listy firm zmień firmę na : " + symbol + " i wymuś otwarcie tej firmy.";
}

// cxComboBox1Exit asks this before DataBO is touched; "no" puts the stored month back into the
// box.
const char* const OpeningBalanceQuestion =
    "Zmiana daty Bilansu Otwarcia bieżącego roku.\rWybrano inny okres rozliczeniowy niż poprzednio "
    "wprowadzony.\r\rTAK- zmiana daty BO\rNIE- anuluj zmianę";
// Shown only when MoveOpeningBalanceDocument reports that it changed the document; the registers
// take the new date once the user loads that document again.
const char* const OpeningBalanceMovedText =
    "Dokonano zmiany w zbiorze parametrów rocznych.\r\rAby zaktualizować zmianę daty w rejestrach należy \rwczytać "
    "dowód Bilansu Otwarcia \"00-00-00000-BO\"\rbez konieczności odksięgowania go.";
const char* const PartnersRefusedText =
    "Z ustawień firmy wynika inny rodzaj płatnika.\rFormularz jest dostępny tylko dla wyboru PIT-5 lub "
    "PIT-5L\r\rW zakładce <Rodzaj płatnika> - zmień rodzaj deklaracji rozliczeniowej.";

}  // namespace

// ---- the choices of the view ----------------------------------------------------------------------------------

void TfrmMain::RODZPLATChange() {
  // showingRow_ is set while code fills the combos from the row. Without this test that filling
  // would count as a user's choice and be written back to the table.
  if (showingRow_ || !companyEditing_) return;
  CompanyBackstage& c = *companyView_;
  ui::runGuarded([&] {
    // Index 1 is stored as "1"; any other index, also -1 for no selection, as "0".
    db::editText(c.UzytkowT, "RODZPLAT", c.RODZPLAT->itemIndex() == 1 ? "1" : "0");
    if (backstageShown_) c.GrOsobaFizyczna->setVisible(c.RODZPLAT->itemIndex() != 0);
  });
}

// The choice belongs to the year's row in ParamT, not to the company row, and is posted at once
// instead of waiting for the save button.
void TfrmMain::CITPITChange() {
  if (showingRow_ || !companyEditing_) return;
  CompanyBackstage& c = *companyView_;
  ui::runGuarded([&] {
    // ParamT can be open with dsParamT detached: BackstageViewPopup leaves it so when the loaded
    // year has no row. A write would then land on another year's row.
    if (!c.ParamT.isOpen() || c.dsParamT.dataset() == nullptr) return;
    // The stored code is the item's index as text: the third item gives "2", and no selection (-1)
    // is raised to "0".
    db::editText(c.ParamT, "CITPIT", std::to_string(std::max(0, c.CITPIT->itemIndex())));
    c.ParamT.post();
  });
}

void TfrmMain::VATOWIECChange() {
  if (showingRow_ || !companyEditing_) return;
  CompanyBackstage& c = *companyView_;
  ui::runGuarded([&] {
    // Only "0" (a payer) and "1" (not a payer) are written.
    db::editText(c.UzytkowT, "VATOWIEC", c.VATOWIEC->itemIndex() == 1 ? "1" : "0");
    c.dsUzytkowT.post();
    // The titles and groups are set from the row's VATOWIEC, not from the combo, so the new value
    // has to be written first.
    ShowVatPayerState();
  });
}

// ---- opening and closing ---------------------------------------------------------------------------------------

void TfrmMain::ShowCompanyView() {
  // A second opening would run BackstageViewPopup over the open view, reopen its tables and end an
  // edit in progress.
  if (backstageOpen_) return;
  companyView_->View->popup();
  BackstageViewPopup();
}

// Sets the frame and the flags first, then opens the post codes and the company register, shows
// the row, and reads the year parameters last, because a missing year row ends the method early.
// ZmienUzytkownikaExecute runs it again after a company change, so each table is closed before it
// gets its folder.
void TfrmMain::BackstageViewPopup() {
  CompanyBackstage& v = *companyView_;
  v.PageAdres->setCurrentPage("TabDaneAdresowe");
  v.View->setCurrentTab("TabFirma");
  v.View->setTabEnabled("TabWspolnicy", true);
  for (const char* name : JournalCommands) Ribbon->setItemEnabled(name, false);

  // PreviousCompanySymbol stands for the loaded company while the user moves through the register.
  // The edit, delete and change commands compare the current row with it, and BackstageViewCloseUp
  // restores CompanySymbol from it.
  qj.PreviousCompanySymbol = qj.CompanySymbol;
  v.LabelFirma->setText(qs(qj.CompanySymbol));
  v.LabelFirma->setStyleSheet({});
  v.LayGlownyAdrUzCaption->setText(QString::fromUtf8("&Edytuj    "));
  v.LayGlownyAdrUz->setTitle(qs("< " + qj.CompanySymbol + " >     za rok : " + qj.YearText + "   - wczytana firma"));
  v.GrDaneAdresowe->setEnabled(false);
  companyEditing_ = false;
  // Two flags with different ends: backstageOpen_ is cleared at the start of the closing and
  // guards against a second run, backstageShown_ only at its very end.
  backstageOpen_ = true;
  backstageShown_ = true;
  v.LabelPoczta->setVisible(true);
  v.POCZTA->setVisible(false);

  const std::string yearFolder = YearFolderPath();
  v.MiastauT.close();
  v.MiastauT.setLocation(yearFolder, v.MiastauT.fileName());
  // A year folder without the post-code table leaves MiastauT closed, which is why the later steps
  // test isOpen() before they locate in it.
  if (v.MiastauT.exists()) v.MiastauT.open("");
  v.UzytkowT.close();
  v.UzytkowT.setLocation(SystemFolderPath(), v.UzytkowT.fileName());
  v.UzytkowT.open("");
  v.gvUzytkow->setDataset(&v.UzytkowT);
  // When the loaded company has no row in the register, the first row is shown;
  // ShowCompanyRowState then keeps it from being edited unless its FOLDER matches.
  if (!v.UzytkowT.findKey({db::Value(qj.CompanySymbol)})) v.UzytkowT.first();

  // The two tax-office combos need separate cursors over the same list: KodusVAT works on
  // cdsKodyUST and KodusCIT on the clone, so a choice in one does not move the row of the other.
  if (v.cdsKodyUST != nullptr && v.cdsKodyUST->isOpen()) {
    v.CloncdsKodyUST.close();
    v.CloncdsKodyUST.cloneCursor(*v.cdsKodyUST);
    v.KodusVAT->setKeyValue(qs(rowText(v.UzytkowT, "KodusVAT")));
    v.KodusCIT->setKeyValue(qs(rowText(v.UzytkowT, "KodusCIT")));
  }
  // Needs UzytkowT on its row and MiastauT open, as it also shows the post office of the row's
  // code.
  ShowCompanyRowState();
  OpenPartnerTables();

  v.ParamT.close();
  // The detached source doubles as the sign that the year's row is missing: the other methods test
  // dsParamT.dataset() before they read or write a year parameter.
  v.dsParamT.setDataset(nullptr);
  v.ParamT.setLocation(yearFolder, v.ParamT.fileName());
  bool found = false;
  if (v.ParamT.exists()) {
    v.ParamT.open("");
    found = v.ParamT.findKey({db::Value(qj.YearText)});
  }
  if (!found) {
    // The fields stay empty rather than show (and let the user change) another year's row.
    ShowWarning("Uwaga !", "Brak danych w zb. Paramqj.db");
    return;
  }
  v.dsParamT.setDataset(&v.ParamT);
  v.VATKWART->setChecked(v.ParamT.field("VATKWART").asInteger() == 1);
  qj.QuarterlyVat = v.VATKWART->isChecked();
  // The date is cut by position: "2023-07-01" puts "2023-" on the label and "07" in the month box,
  // so only the month can be chosen.
  qj.OpeningBalanceDate = rowText(v.ParamT, "DataBO");
  v.LabelBO->setText(qs(text::left(qj.OpeningBalanceDate, 4) + "-"));
  v.cxComboBox1->setCurrentText(qs(text::mid(qj.OpeningBalanceDate, 5, 2)));
  showingRow_ = true;
  // A CITPIT that is empty or not a number selects index 0.
  v.CITPIT->setItemIndex(static_cast<int>(text::parseInt(rowText(v.ParamT, "CITPIT")).value_or(0)));
  showingRow_ = false;
}

// Writes the year parameters, then the company row, takes the loaded company's values into the
// program-wide variables, and only then closes the tables and gives the journal commands back. The
// tables must stay open until the values are taken.
void TfrmMain::BackstageViewCloseUp() {
  if (!backstageOpen_) return;
  CompanyBackstage& v = *companyView_;
  // Cleared before the work starts, so that a call coming back here through closeUp() below ends
  // at the first test.
  backstageOpen_ = false;
  companyEditing_ = false;
  v.GrDaneAdresowe->setEnabled(false);
  ClosePartnerTables();

  if (v.ParamT.isOpen()) {
    // Text still standing in a bound field is moved into the row first; otherwise the last entry
    // would be missing from what is written.
    v.dsParamT.updateRecord();
    // The returned code is kept because ParamT is closed next; it also replaces the row's CITPIT
    // wherever dsParamT has no dataset.
    citPitCode_ = WriteYearParametersOnClose(v.ParamT, v.VATKWART->isChecked());
  }
  v.dsParamT.setDataset(nullptr);
  v.ParamT.close();

  if (v.UzytkowT.isOpen()) {
    v.dsUzytkowT.post();
    // The user may have left the cursor on another company, so the loaded one is looked up again.
    // If it is not found, the program-wide values and the menus stay as they were.
    if (v.UzytkowT.findKey({db::Value(qj.PreviousCompanySymbol)})) {
      const std::string kod = rowText(v.UzytkowT, "KOD");
      TakeCompanyValues(v.UzytkowT, PostOfficeOf(v.MiastauT, kod));
      ApplyVatMenus(qj.VatPayerCode);
    }
  }
  v.gvUzytkow->setDataset(nullptr);
  v.CloncdsKodyUST.close();
  v.MiastauT.close();
  v.UzytkowT.close();
  // The symbol and its folder go back together, so that later paths point to the loaded company
  // and not to a row merely looked at.
  qj.CompanySymbol = qj.PreviousCompanySymbol;
  qj.CompanyFolder = CompanyFolderOf(qj.CompanySymbol);
  for (const char* name : JournalCommands) Ribbon->setItemEnabled(name, true);
  // ZmienUzytkownikaExecute calls this method directly while the view is still on screen; in that
  // case the view is closed from here.
  if (v.View->isOpen()) v.View->closeUp();
  GridMaster->setFocus();
  backstageShown_ = false;
}

// Carries the plans over to the ribbon items, the journal grid's rate columns and one caption. The
// deduction-ratio items are applied last, so their visibility wins for an item named in both
// plans.
void TfrmMain::ApplyVatMenus(const std::string& vatowiec) {
  const VatMenuPlan plan = PlanVatMenus(vatowiec, vatowiec, qj.CurrentYear);
  for (const MenuItemState& item : plan.items) Ribbon->setItemVisible(qs(item.name), item.visible);
  for (const std::string& field : RateColumnFields()) GridMaster->setColumnVisible(field, plan.rateColumnsVisible);
  Ribbon->setItemCaption("BtnNowy22", qs(plan.group22Caption));
  for (const MenuItemState& item : PlanDeductionRatioItems(vatowiec, qj.DeductionRatio))
    Ribbon->setItemVisible(qs(item.name), item.visible);
}

void TfrmMain::BackstageViewTabChanged(const QString& tab) {
  // On a fresh opening BackstageViewPopup selects the tab before it sets backstageOpen_, so that
  // change is ignored here, while the tables are not yet ready.
  if (!qj.MainWindowReady || !backstageOpen_) return;
  CompanyBackstage& v = *companyView_;
  if (tab == "TabFirma") {
    v.PageAdres->setCurrentPage("TabDaneAdresowe");
    v.LabelPoczta->setVisible(true);
    v.POCZTA->setVisible(false);
  } else if (tab == "TabWspolnicy") {
    // The row's current choice counts before the code kept from the last closing. With "0" or an
    // empty code the partners tab is disabled and the view returns to TabFirma; with "1" it stays
    // open.
    const std::string citpit = v.dsParamT.dataset() != nullptr ? rowText(v.ParamT, "CITPIT") : citPitCode_;
    if (citpit.empty() || citpit == "0") {
      v.View->setTabEnabled("TabWspolnicy", false);
      ShowWarning("Uwaga ", PartnersRefusedText);
      v.View->setCurrentTab("TabFirma");
    } else {
      v.View->setTabEnabled("TabWspolnicy", true);
    }
  }
}

// ---- the register row ------------------------------------------------------------------------------------------

bool TfrmMain::OnLoadedCompany(bool fromButton) {
  const CompanyBackstage& v = *companyView_;
  // ParamT holds the loaded company's year, so editing another company's row would mix the data of
  // two companies in one form.
  if (rowText(v.UzytkowT, "FOLDER") == qj.PreviousCompanySymbol) return true;
  ShowWarning("Uwaga ", OtherCompanyEditText(qj.PreviousCompanySymbol, fromButton));
  return false;
}

// Brings the controls in line with the current register row. On a company other than the loaded
// one it hides the partners tab, disables the edit button and ends editing.
void TfrmMain::ShowCompanyRowState() {
  CompanyBackstage& v = *companyView_;
  const bool loaded = v.UzytkowT.isOpen() && rowText(v.UzytkowT, "FOLDER") == qj.PreviousCompanySymbol;
  v.View->setTabVisible("TabWspolnicy", loaded);
  v.LayGlownyAdrUzCaption->setEnabled(loaded);
  if (!loaded) {
    v.GrDaneAdresowe->setEnabled(false);
    companyEditing_ = false;
    v.LayGlownyAdrUzCaption->setText(QString::fromUtf8("&Edytuj    "));
  }
  showingRow_ = true;
  v.RODZPLAT->setItemIndex(rowText(v.UzytkowT, "RODZPLAT") == "1" ? 1 : 0);
  v.VATOWIEC->setItemIndex(rowText(v.UzytkowT, "VATOWIEC") == "1" ? 1 : 0);
  showingRow_ = false;
  // A row with no RODZPLAT is treated like "0": the group for natural persons stays hidden.
  v.GrOsobaFizyczna->setVisible(rowText(v.UzytkowT, "RODZPLAT") != "0" && !rowText(v.UzytkowT, "RODZPLAT").empty());
  ShowVatPayerState();
  // During editing the post-code row is handled by EnsureCompanyPostCode, so it is left alone
  // here.
  if (!companyEditing_) {
    const std::string kod = rowText(v.UzytkowT, "KOD");
    v.LabelPoczta->setText(qs(PostOfficeOf(v.MiastauT, kod)));
    // With a code that is not in the table the source is detached, so the bound fields go blank
    // instead of showing the details of whatever row is current.
    if (v.MiastauT.isOpen() && !v.MiastauT.locate("KOD", db::Value(kod))) v.dsMiastauT.setDataset(nullptr);
    else v.dsMiastauT.setDataset(&v.MiastauT);
  }
}

void TfrmMain::ShowVatPayerState() {
  CompanyBackstage& v = *companyView_;
  // Only "1" means not a payer; an empty value counts as a payer.
  const bool payer = rowText(v.UzytkowT, "VATOWIEC") != "1";
  v.VATOWIEC->setTitle(QString::fromUtf8(payer ? "Płatnik podatku VAT " : "Nie jest płatnikiem podatku VAT"));
  v.GrRozliczenieVAT->setVisible(payer);
  v.RozlNALICZItem->setVisible(payer);
}

// Remembers the row's post code as the value companyFieldExit compares with, then has the free
// function of the same name see to the code's row in MiastauT and binds the fields to it.
void TfrmMain::EnsureCompanyPostCode() {
  CompanyBackstage& v = *companyView_;
  // KOD is read from the row, so the text on screen has to be moved there first.
  v.dsUzytkowT.updateRecord();
  editedPostCode_ = rowText(v.UzytkowT, "KOD");
  if (!v.MiastauT.isOpen()) return;
  ::EnsureCompanyPostCode(v.MiastauT, editedPostCode_);
  v.dsMiastauT.setDataset(v.MiastauT.locate("KOD", db::Value(editedPostCode_)) ? &v.MiastauT : nullptr);
}

void TfrmMain::StartCompanyEditing() {
  CompanyBackstage& v = *companyView_;
  // Each new edit may show the NIP warning once again, even for a number already warned about.
  nipWarned_.clear();
  // Enabled before the focus is set below, since a disabled Qt widget does not accept focus.
  v.GrDaneAdresowe->setEnabled(true);
  companyEditing_ = true;
  v.LabelPoczta->setVisible(false);
  v.POCZTA->setVisible(true);
  v.LayGlownyAdrUzCaption->setText(QString::fromUtf8("&Zapisz"));
  if (QWidget* first = v.firstFieldOf(v.PageAdres->currentPage())) first->setFocus(Qt::OtherFocusReason);
}

// One button serves both steps: outside editing it starts the edit, during editing it saves. The
// post code is brought up to date in either case.
void TfrmMain::LayGlownyAdrUzCaptionClick() {
  if (!OnLoadedCompany(true)) return;
  EnsureCompanyPostCode();
  if (!companyEditing_) StartCompanyEditing();
  else EdytujBtnUClick();
}

// Saves the edited company. A failed update or a NIP rejected as a duplicate returns before the
// defaults are saved and leaves the form in edit mode, so the user can correct the entry.
void TfrmMain::EdytujBtnUClick() {
  CompanyBackstage& v = *companyView_;
  // CheckCompanyNipUnique gives its result through this member; it is reset so that an earlier
  // rejection cannot block this save.
  nipRejected_ = false;
  if (!v.dsUzytkowT.updateRecord()) return;
  CheckCompanyNipUnique();
  if (nipRejected_) {
    v.NIP->setFocus(Qt::OtherFocusReason);
    return;
  }
  SaveCompanyRowDefaults(v.UzytkowT, qj.CompanySymbol);
  if (v.MiastauT.isOpen() && v.MiastauT.editing()) v.MiastauT.post();
  // An account or opening-balance date still pending in the year's row is posted with the company.
  if (v.ParamT.isOpen() && v.ParamT.editing()) v.dsParamT.post();
  v.GrDaneAdresowe->setEnabled(false);
  // Must be false before ShowCompanyRowState runs, because that refreshes the post office only
  // outside editing.
  companyEditing_ = false;
  v.LabelPoczta->setVisible(true);
  v.POCZTA->setVisible(false);
  v.View->setCurrentTab("TabFirma");
  v.gvUzytkow->view()->setFocus(Qt::OtherFocusReason);
  v.LayGlownyAdrUzCaption->setText(QString::fromUtf8("&Edytuj    "));
  const std::string citpit = v.dsParamT.dataset() != nullptr ? rowText(v.ParamT, "CITPIT") : citPitCode_;
  v.View->setTabEnabled("TabWspolnicy", !citpit.empty() && citpit != "0");
  ShowCompanyRowState();
  // The loaded company's short name as saved: the header and the status line show it at once.
  if (rowText(v.UzytkowT, "FOLDER") == qj.CompanySymbol) {
    qj.CompanyShortName = rowText(v.UzytkowT, "NAZWASKR");
    ShowLoadedCompany();
    UpdateStatusLine();
  }
}

// Two tests of different weight: a duplicate NIP is rejected and stops the save, while a doubtful
// one only brings a warning. It runs on leaving the field and again on saving.
void TfrmMain::CheckCompanyNipUnique() {
  CompanyBackstage& v = *companyView_;
  v.dsUzytkowT.updateRecord();
  const NipCheckResult r = ::CheckCompanyNipUnique(v.UzytkowT, qj.CompanySymbol, ShowWarning);
  nipRejected_ = r.rejected;
  if (r.rejected) return;
  // A NIP whose check digit fails, or the placeholder, is told once while it stands (the user may keep it).
  const std::string nip(text::trimmed(rowText(v.UzytkowT, "NIP")));
  // A number already warned about stays silent, and so does an entry equal to the company symbol.
  if (nip == nipWarned_ || nip == qj.CompanySymbol) return;
  if (const auto warning = text::nipWarning(nip, "firmy " + qj.CompanySymbol)) {
    // Stored before the box opens, so that a check started by the focus change does not show the
    // same warning twice.
    nipWarned_ = nip;
    ShowWarning(text::NipWarningCaption, *warning);
  }
}

// Applies the rule of the field being left; most rules only fill an empty neighbour and leave an
// existing entry alone.
void TfrmMain::companyFieldExit(QWidget* field) {
  CompanyBackstage& v = *companyView_;
  if (!companyEditing_) return;
  db::Dataset& row = v.UzytkowT;
  if (field == v.NIP) {
    CheckCompanyNipUnique();
  } else if (field == v.KOD) {
    // With "00-950" remembered and "30-001" typed, town and commune are cleared and "30-001"
    // becomes the remembered code; leaving the field again finds them equal and keeps the town
    // typed since.
    if (rowText(row, "KOD") != editedPostCode_) {
      // A new post code: town and commune are typed again, as county and voivodeship of the code's row are.
      db::editText(row, "MIASTO", "");
      db::editText(row, "GMINA", "");
      EnsureCompanyPostCode();
    }
  } else if (field == v.POCZTA) {
    // The post office's name serves as the town only when none is entered and the code has a row.
    if (rowText(row, "MIASTO").empty() && v.dsMiastauT.dataset() != nullptr)
      db::editText(row, "MIASTO", rowText(v.MiastauT, "POCZTA"));
  } else if (field == v.NAZWASKR) {
    if (rowText(row, "NAZWA1").empty()) db::editText(row, "NAZWA1", rowText(row, "NAZWASKR"));
  } else if (field == v.URZSKARVAT) {
    if (rowText(row, "URZSKARCIT").empty()) db::editText(row, "URZSKARCIT", rowText(row, "URZSKARVAT"));
  } else if (field == v.RACHBANK1 || field == v.RACHBANK2) {
    // Leaving either account field fills an empty second account from the first, so clearing
    // RACHBANK2 alone brings the first number back.
    if (text::trimmed(rowText(row, "RACHBANK2")).empty()) db::editText(row, "RACHBANK2", rowText(row, "RACHBANK1"));
  } else if (field == v.KodusVAT || field == v.KodusCIT) {
    db::Dataset* list = field == v.KodusVAT ? v.cdsKodyUST : &v.CloncdsKodyUST;
    auto* combo = static_cast<ui::LookupCombo*>(field);
    // The typed text has to match a code in the list, because the office name is then read from
    // the list's current row.
    if (list != nullptr && list->isOpen() && combo->setKeyValue(combo->text())) {
      db::editText(row, field == v.KodusVAT ? "URZSKARVAT" : "URZSKARCIT", rowText(*list, "Nazwaurzskarb"));
      v.dsUzytkowT.post();
    }
  } else if (v.dsParamT.dataset() != nullptr) {
    for (ui::DBEdit* account : v.accountFields()) {
      if (field != account) continue;
      const std::string name = account->dataField();
      const std::string value = rowText(v.ParamT, name);
      // The account is rewritten only when the rule changes it, but the row is posted either way.
      const std::string kept = AccountFieldValue(name, value);
      if (kept != value) db::editText(v.ParamT, name, kept);
      v.dsParamT.post();
    }
  }
}

// ---- commands --------------------------------------------------------------------------------------------------

void TfrmMain::NowyBtnUClick() {
  CompanyBackstage& v = *companyView_;
  // AskText answers through this variable; clearing it keeps text from an earlier dialog from
  // being taken for a new symbol.
  qj.InputText.clear();
  AskText(4, "Nowa firma", "&Folder-Symbol", 112, 8, "");
  const std::string typed(text::trimmed(qj.InputText));
  if (!typed.empty()) {
    v.dsUzytkowT.updateRecord();
    AddCompany(v.UzytkowT, typed, ShowWarning);
  }
  v.gvUzytkow->view()->setFocus(Qt::OtherFocusReason);
}

void TfrmMain::KasujBtnUClick() {
  CompanyBackstage& v = *companyView_;
  const std::string folder = rowText(v.UzytkowT, "FOLDER");
  // The refusal is tested before the question, so the user is not asked about a row that may not
  // be deleted. With an empty FOLDER neither box appears.
  if (const auto refusal = CompanyDeletionRefusal(folder, qj.PreviousCompanySymbol)) {
    ShowWarning("Uwaga !", *refusal);
  } else if (!folder.empty() &&
             AskYesNo("Uwaga !", CompanyDeletionQuestion(folder, rowText(v.UzytkowT, "NAZWASKR")), ui::Icon::Warning)) {
    // The register row only: the company's folders and tables stay.
    if (v.UzytkowT.editing()) v.UzytkowT.cancel();
    v.UzytkowT.remove();
  }
  v.gvUzytkow->view()->setFocus(Qt::OtherFocusReason);
}

void TfrmMain::ZmienUzytkownikaExecute() {
  if (qj.CriticalDataFlag) return;
  CompanyBackstage& v = *companyView_;
  // Symbol and caption are read now, because BackstageViewCloseUp closes the register before the
  // change routine uses them.
  qj.ChosenCompanySymbol = rowText(v.UzytkowT, "FOLDER");
  if (qj.ChosenCompanySymbol.empty()) return;
  qj.CompanyCaption = qj.ChosenCompanySymbol + " - " + rowText(v.UzytkowT, "NAZWASKR");
  companyLocked_ = false;
  // The loaded company skips the lock test, as its own lock would otherwise refuse it.
  if (qj.ChosenCompanySymbol != qj.PreviousCompanySymbol) {
    const std::string folder = CompanyFolderOf(qj.ChosenCompanySymbol);
    sys::forceDirectories(folder);
    sys::forceDirectories(CommonFolderOf(folder));
    // A company without a lock file gets one with the free line before the state is read, so a
    // first opening is not taken for a locked one.
    if (!sys::fileExists(sys::resolvePath(LockFilePath(folder)))) WriteLockFile(folder, LockFreeLine, ShowWarning);
    companyLocked_ = ReadLockState(folder, qj.TodayText) == LockState::Locked;
  }
  if (companyLocked_) {
    ShowWarning("Uwaga - Baza " + qj.ChosenCompanySymbol + " jest już otwarta.",
                LockedCompanyText(qj.ChosenCompanySymbol));
  } else {
    // The old company's entries are written while it is still the loaded one; only then may the
    // change routine close its year.
    BackstageViewCloseUp();
    v.LayGlownyAdrUz->setVisible(false);
    WybrZmianauytkownika1Click();
  }
  v.LayGlownyAdrUz->setVisible(true);
  if (!v.View->isOpen()) v.View->popup();
  // Runs after a refusal too, and after a change it reopens the tables for the company now loaded.
  BackstageViewPopup();
  // BackstageViewPopup clears this style, so the red has to be set after it.
  v.LabelFirma->setStyleSheet("color: red;");
  v.gvUzytkow->view()->setFocus(Qt::OtherFocusReason);
  ShowLoadedCompany();
}

// Sends the row's present data along with the request and changes the tables only when a result
// comes back.
void TfrmMain::ButGUSClick() {
  CompanyBackstage& v = *companyView_;
  v.dsUzytkowT.updateRecord();
  const db::Dataset& row = v.UzytkowT;
  CompanyLookupRequest request;
  request.caller = CompanyLookupRequest::Caller::CompanyData;
  // Dashes and spaces are dropped: "123-456-78-90" is sent as "1234567890".
  request.nip = DropChars(rowText(row, "NIP"), "-", " ", "");
  CompanyRegisterData& current = request.current;
  current.Regon = rowText(row, "REGON");
  current.Name = rowText(row, "NAZWA1") + rowText(row, "NAZWA2");
  current.PostCode = rowText(row, "KOD");
  // When the code has no row, post office, county and voivodeship are sent empty instead of being
  // read from an unrelated row.
  const bool codeRow = v.MiastauT.isOpen() && v.MiastauT.locate("KOD", db::Value(current.PostCode));
  current.PostOffice = codeRow ? rowText(v.MiastauT, "POCZTA") : std::string();
  current.District = codeRow ? rowText(v.MiastauT, "POWIAT") : std::string();
  current.Province = codeRow ? rowText(v.MiastauT, "WOJEW") : std::string();
  current.City = rowText(row, "MIASTO");
  current.Street = rowText(row, "ULICA");
  current.HouseNo = rowText(row, "NRDOM");
  current.FlatNo = rowText(row, "NRLOK");
  current.Commune = rowText(row, "GMINA");
  const std::optional<CompanyRegisterData> fetched = shell::run(cmd::LookUpCompany, this, request);
  if (fetched && v.MiastauT.isOpen()) {
    ApplyFetchedCompanyData(v.UzytkowT, v.MiastauT, *fetched);
    // The fetched code becomes the remembered one; otherwise leaving the post-code field would
    // clear the town and commune just filled in.
    editedPostCode_ = rowText(v.UzytkowT, "KOD");
    v.dsMiastauT.setDataset(v.MiastauT.locate("KOD", db::Value(editedPostCode_)) ? &v.MiastauT : nullptr);
  }
  v.NIP->setFocus(Qt::OtherFocusReason);
}

void TfrmMain::cxComboBox1Exit() {
  CompanyBackstage& v = *companyView_;
  if (v.dsParamT.dataset() == nullptr) return;
  const std::string stored = rowText(v.ParamT, "DataBO");
  const std::string date = OpeningBalanceDateFor(stored, v.cxComboBox1->currentText().toStdString());
  // An unchanged date ends here, so merely passing through the box asks nothing.
  if (date == stored) return;
  if (!AskYesNo("Uwaga !", OpeningBalanceQuestion, ui::Icon::Warning)) {
    qj.OpeningBalanceDate = stored;
    v.cxComboBox1->setCurrentText(qs(text::mid(stored, 5, 2)));
    return;
  }
  // The row stays in edit mode; it is posted when the view closes.
  db::editText(v.ParamT, "DataBO", date);
  qj.DocNumber = "00-00-00000-BO";
  if (DM != nullptr && MoveOpeningBalanceDocument(DM->cdsNotyRejT, date))
    ShowWarning("Uwaga !", OpeningBalanceMovedText);
  // The fiscal-year variables follow the confirmed date even when no opening-balance document was
  // changed.
  SetFiscalYearVariables(date);
}

void TfrmMain::FocusCompanyNip() {
  // The opening comes first because it resets the pages; the two selections below matter when the
  // view was already open on another tab.
  ShowCompanyView();
  CompanyBackstage& v = *companyView_;
  v.View->setCurrentTab("TabFirma");
  v.PageAdres->setCurrentPage("TabDaneAdresowe");
  v.NIP->setFocus(Qt::OtherFocusReason);
}

// Returns true for a name handled here; an unknown name goes to RunPartnerCommand, whose answer
// tells the caller whether to look further.
bool TfrmMain::RunCompanyCommand(const QString& name) {
  CompanyBackstage& v = *companyView_;
  if (name == "BackstageView") {
    ShowCompanyView();
  } else if (name == "Powrot") {
    if (backstageOpen_) v.View->closeUp();
  } else if (name == "LayGlownyAdrUzCaption") {
    LayGlownyAdrUzCaptionClick();
  } else if (name == "NowyBtnU") {
    NowyBtnUClick();
  } else if (name == "KasujBtnU") {
    KasujBtnUClick();
  } else if (name == "ZmienUzytkownika") {
    ZmienUzytkownikaExecute();
  } else if (name == "ButGUS") {
    ButGUSClick();
  } else {
    return RunPartnerCommand(name);
  }
  return true;
}

// ---- keys and size ---------------------------------------------------------------------------------------------

bool TfrmMain::companyKeyDown(QObject* watched, int key, Qt::KeyboardModifiers modifiers) {
  CompanyBackstage& v = *companyView_;
  // Shift is not tested, so Shift+Enter counts as plain Enter.
  const bool plain = !(modifiers & (Qt::AltModifier | Qt::ControlModifier));
  const bool enterOrDown = ui::isEnterKey(key) || key == Qt::Key_Down;
  if (watched == v.gvUzytkow->view() && key == Qt::Key_F1) {
    OpenHelpTopic(HelpTopicCompany);
    return true;
  }
  // While the month list is dropped down, Enter is left to the list, where it picks the month.
  if (watched == v.cxComboBox1 && ui::isEnterKey(key) && !v.cxComboBox1->view()->isVisible()) {
    // Alt+Enter follows the usual key order; Enter alone jumps to the payer type.
    if (modifiers & Qt::AltModifier) v.Keys->moveNext(v.cxComboBox1);
    else v.RODZPLAT->setFocus(Qt::TabFocusReason);
    return true;
  }
  // Enter or Down on the last field leads back to the company list, after the typed text has been
  // moved into its row.
  if (auto* w = qobject_cast<QWidget*>(watched); w != nullptr && plain && enterOrDown && v.isLastField(w)) {
    if (auto* link = dynamic_cast<ui::DataLink*>(w); link != nullptr && link->dataSource() != nullptr)
      link->dataSource()->updateRecord();
    v.gvUzytkow->view()->setFocus(Qt::TabFocusReason);
    return true;
  }
  return false;
}

bool TfrmMain::companyEventFilter(QObject* watched, QEvent* event) {
  if (!backstageOpen_) return false;
  CompanyBackstage& v = *companyView_;
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    bool used = false;
    ui::runGuarded([&] {
      // The partner grid's keys are asked first; the company keys are tried only when those did
      // not use the key.
      used = partnerKeyDown(watched, key->key(), key->modifiers()) ||
             companyKeyDown(watched, key->key(), key->modifiers());
    });
    return used;
  }
  // The full name the short name's exit copied is offered selected when entered: typing replaces it.
  if (watched == v.NAZWA1 && event->type() == QEvent::FocusIn && companyEditing_ && !v.NAZWA1->text().isEmpty() &&
      v.NAZWA1->text() == v.NAZWASKR->text())
    ui::selectPrefilled(*v.NAZWA1);
  // The date question is tied to focus moves inside the window, so switching to another program
  // does not raise it.
  if (watched == v.cxComboBox1 && event->type() == QEvent::FocusOut &&
      ui::movesWithinWindow(static_cast<QFocusEvent*>(event)->reason()))
    ui::runGuarded([this] { cxComboBox1Exit(); });
  // Focus events are only observed; returning false lets the control handle them as usual.
  return false;
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
  // A resize can arrive while the window is still being built, hence the companyView_ test below.
  QMainWindow::resizeEvent(event);
  // While the company view has been opened, its grid's columns fill its width in a maximized window.
  if (backstageShown_ && companyView_) companyView_->gvUzytkow->setColumnsFitWidth(isMaximized());
}
