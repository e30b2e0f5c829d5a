// The company backstage view in the main window: opening and closing it (the year parameters and the company row
// written, the program-wide company and year values and the menus that follow the VAT status), the company
// register's commands (new company, delete, change of company or year, the business-register look-up), the tab
// changes and the keys. The controls are CompanyBackstage's; the editing of the row is MainCompanyEditor's, the
// partners tab MainPartnersTab's; the rules with numbers and texts are CompanyEditing's.
#include "MainCompanyPanel.h"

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
#include "MainCompanyYear.h"
#include "MainJournalView.h"
#include "QJ_DM.h"
#include "ui/ribbon.h"
#include "QJ_Linki.h"
#include "ShellEntryPoints.h"
#include "Wfkproc.h"
#include "qjSzuk.h"
#include "qjTyp.h"
#include "sys/paths.h"
#include "text/encoding.h"
#include "text/numfmt.h"
#include "text/nip.h"
#include "text/strings.h"
#include "ui/application.h"
#include "ui/edit.h"
#include "ui/keynavigation.h"
#include "ui/qtext.h"
#include "ui/skin.h"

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

// The symbol goes in twice: as the company already running and as the one to pick again from the
// list to force it open. ZmienUzytkownikaExecute shows the text when the chosen company's lock is
// held.
std::string LockedCompanyText(const std::string& symbol) {
  return "Program blokuje możliwość wielokrotnego otwierania tej samej bazy.\rMoże to oznaczać, że program jest już "
         "uruchomiony dla : " +
         symbol + "\r" + "lub ostatnie zamknięcie programu było nieprawidłowe (np.awaria)." + "\r\r" +
         "- Zakończ program i sprawdź czy był już wcześniej uruchomiony." + "\r\r" +
         "Jeśli jest to jedyne uruchomienie programu " + "\r" + "lub chcesz obsługiwać inną firmę to :" + "\r" +
         "- Kliknij <Inne funkcje programu> " + "\r" + "- lub wciśnij klawisz <F2> <Zmień firmę>" + "\r" +
         "- z listy firm zmień firmę na : " + symbol + " i wymuś otwarcie tej firmy.";
}

// Asked in cxComboBox1Exit before anything is written; any answer but yes puts the stored month
// back.
const char* const OpeningBalanceQuestion =
    "Zmiana daty Bilansu Otwarcia bieżącego roku.\rWybrano inny okres rozliczeniowy niż poprzednio "
    "wprowadzony.\r\rTAK- zmiana daty BO\rNIE- anuluj zmianę";
// Shown only when MoveOpeningBalanceDocument reports true, so not every change of the month brings
// it up.
const char* const OpeningBalanceMovedText =
    "Dokonano zmiany w zbiorze parametrów rocznych.\r\rAby zaktualizować zmianę daty w rejestrach należy \rwczytać "
    "dowód Bilansu Otwarcia \"00-00-00000-BO\"\rbez konieczności odksięgowania go.";
const char* const PartnersRefusedText =
    "Z ustawień firmy wynika inny rodzaj płatnika.\rFormularz jest dostępny tylko dla wyboru PIT-5 lub "
    "PIT-5L\r\rW zakładce <Rodzaj płatnika> - zmień rodzaj deklaracji rozliczeniowej.";

}  // namespace

// ---- construction ----------------------------------------------------------------------------------------------

MainCompanyPanel::MainCompanyPanel(CompanyPanelSide& side, ui::Ribbon& ribbon, MainCompanyYear& companyYear,
                                   MainJournalView& journal)
    : side_(side), Ribbon(&ribbon), companyYear_(companyYear), journal_(journal) {
  // The object name given to the button is also the command name that RunCommand answers by
  // opening the view.
  QToolButton* app = Ribbon->setApplicationButton("Firma");
  app->setObjectName("BackstageView");
  app->setToolTip(QString::fromUtf8("Obsługa firmy: dane firmy, parametry roku, zmiana firmy lub roku"));
  // Without a data module the view gets a null table of tax offices; BackstageViewPopup tests for
  // that before it fills the office boxes.
  companyView_ = std::make_unique<CompanyBackstage>(side_.Window(), Ribbon, DM != nullptr ? &DM->cdsKodyUST : nullptr);
  // The view must exist before its signals are connected. The handlers reach editor_ and partners_
  // through this only when a signal fires, so those two may be built afterwards, but no handler
  // that uses them may run before the constructor ends.
  connectCompanyView();
  connectCompanyRegister();
  editor_ = std::make_unique<MainCompanyEditor>(*this, *companyView_, this);
  partners_ = std::make_unique<MainPartnersTab>(*this, *companyView_, this);
}

// The partners tab and the editor were built on *companyView_, so they are destroyed while the
// view is still alive.
MainCompanyPanel::~MainCompanyPanel() {
  partners_.reset();
  editor_.reset();
  // The view's widgets are the window's children; the view itself goes first.
  delete companyView_->View;
  companyView_.reset();
}

// The application button, the view's tabs and the address pages.
void MainCompanyPanel::connectCompanyView() {
  CompanyBackstage& v = *companyView_;
  // Handlers without arguments are wrapped by ui::guard; those whose signal carries an argument
  // call ui::runGuarded inside their own lambda.
  connect(Ribbon, &ui::Ribbon::applicationButtonClicked, this, ui::guard([this] { ShowCompanyView(); }));
  // A click on a ribbon tab only asks the view to close. The writing of the data hangs on
  // closedUp, so the different ways of closing share BackstageViewCloseUp.
  connect(Ribbon, &ui::Ribbon::tabClicked, this, [this](const QString&) {
    if (backstageOpen_) companyView_->View->closeUp();
  });
  connect(v.View, &ui::BackstageView::closedUp, this, ui::guard([this] { BackstageViewCloseUp(); }));
  connect(v.View, &ui::BackstageView::currentTabChanged, this,
          [this](const QString& tab) { ui::runGuarded([&] { BackstageViewTabChanged(tab); }); });
  // The focus moves to the new page's first field only while editing; otherwise the address group
  // is disabled.
  connect(v.PageAdres, &QTabWidget::currentChanged, this, [this](int) {
    if (editor_->Editing())
      ui::runGuarded([this] {
        if (QWidget* first = companyView_->firstFieldOf(companyView_->PageAdres->currentPage())) first->setFocus();
      });
  });
}

// The register's buttons and grid.
void MainCompanyPanel::connectCompanyRegister() {
  CompanyBackstage& v = *companyView_;
  connect(v.ZmienUzytkownika, &QPushButton::clicked, this, ui::guard([this] { ZmienUzytkownikaExecute(); }));
  connect(v.LayGlownyAdrUzCaption, &QPushButton::clicked, this,
          ui::guard([this] { editor_->LayGlownyAdrUzCaptionClick(); }));
  connect(v.NowyBtnU, &QPushButton::clicked, this, ui::guard([this] { NowyBtnUClick(); }));
  connect(v.KasujBtnU, &QPushButton::clicked, this, ui::guard([this] { KasujBtnUClick(); }));
  connect(v.ButGUS, &QToolButton::clicked, this, ui::guard([this] { ButGUSClick(); }));
  // In the button's menu only ButGUSPobierz repeats the look-up; every other item runs the
  // window's command PopVat2.
  for (QAction* a : v.ButGUS->menu()->actions()) {
    if (a->objectName() == "ButGUSPobierz") connect(a, &QAction::triggered, this, ui::guard([this] { ButGUSClick(); }));
    else connect(a, &QAction::triggered, this, [this] { side_.RunCommand("PopVat2"); });
  }
  // Choosing or opening a row in the grid starts editing without the button. OnLoadedCompany is
  // asked first, so another company's row is refused even while editing is on; on the loaded
  // company's row a second request during editing does nothing. The post code is remembered before
  // the fields are enabled.
  const auto editRow = [this] {
    if (editor_->OnLoadedCompany(false) && !editor_->Editing()) {
      editor_->EnsureCompanyPostCode();
      editor_->StartCompanyEditing();
    }
  };
  connect(v.gvUzytkow, &ui::DataGrid::chooseRequested, this, ui::guard(editRow));
  connect(v.gvUzytkow, &ui::DataGrid::openRequested, this, ui::guard(editRow));
  connect(v.gvUzytkow, &ui::DataGrid::newRequested, this, ui::guard([this] { NowyBtnUClick(); }));
  connect(v.gvUzytkow, &ui::DataGrid::deleteRequested, this, ui::guard([this] { KasujBtnUClick(); }));
  // The flag keeps the grid's row changes from touching the controls during closing:
  // BackstageViewCloseUp clears it before it moves in the register and detaches the grid.
  connect(v.gvUzytkow, &ui::DataGrid::currentRowChanged, this, [this](int) {
    if (backstageOpen_) ui::runGuarded([this] { editor_->ShowCompanyRowState(); });
  });
  // The keys go to the grid's inner view, so the filter is installed there and not on the grid
  // itself.
  v.gvUzytkow->view()->installEventFilter(this);
}

// ---- opening and closing ---------------------------------------------------------------------------------------

void MainCompanyPanel::ShowCompanyView() {
  // The view is shown first and filled afterwards; a second call while it is open would reload the
  // tables under the user's edits, hence the early return.
  if (backstageOpen_) return;
  companyView_->View->popup();
  BackstageViewPopup();
}

// Runs on opening and again after ZmienUzytkownikaExecute, also with the view still on screen. It
// therefore resets the tabs, the captions and the editing state, and closes each table before
// pointing it at its folder and opening it again.
void MainCompanyPanel::BackstageViewPopup() {
  CompanyBackstage& v = *companyView_;
  v.PageAdres->setCurrentPage("TabDaneAdresowe");
  // On an ordinary opening backstageOpen_ is still false here, so BackstageViewTabChanged ignores
  // this change of tab.
  v.View->setCurrentTab("TabFirma");
  // BackstageViewTabChanged may have disabled the partners tab for a company or year that is no
  // longer the loaded one.
  v.View->setTabEnabled("TabWspolnicy", true);
  for (const char* name : JournalCommands) Ribbon->setItemEnabled(name, false);

  // Keeps the loaded company's symbol while the view is open. Deletion and change of company
  // compare with it, and closing looks up the row by it and restores CompanySymbol from it.
  qj.PreviousCompanySymbol = qj.CompanySymbol;
  v.LabelFirma->setText(qs(qj.CompanySymbol));
  ui::setAlertText(*v.LabelFirma, false);
  v.LayGlownyAdrUzCaption->setText(QString::fromUtf8("&Edytuj    "));
  v.LayGlownyAdrUz->setTitle(qs("< " + qj.CompanySymbol + " >     za rok : " + qj.YearText + "   - wczytana firma"));
  v.GrDaneAdresowe->setEnabled(false);
  editor_->SetEditing(false);
  backstageOpen_ = true;
  backstageShown_ = true;
  v.LabelPoczta->setVisible(true);
  v.POCZTA->setVisible(false);

  // The postal codes and the year parameters lie in the folder of the loaded year, the company
  // register in the system folder. A missing postal table stays closed, so its users must test
  // isOpen first.
  const std::string yearFolder = YearFolderPath();
  v.MiastauT.close();
  v.MiastauT.setLocation(yearFolder, v.MiastauT.fileName());
  if (v.MiastauT.exists()) v.MiastauT.open("");
  v.UzytkowT.close();
  v.UzytkowT.setLocation(SystemFolderPath(), v.UzytkowT.fileName());
  v.UzytkowT.open("");
  v.gvUzytkow->setDataset(&v.UzytkowT);
  // The loaded company's row is focused; when the register does not hold it, the first row is.
  if (!v.UzytkowT.findKey({db::Value(qj.CompanySymbol)})) v.UzytkowT.first();

  // The office boxes work on a cloned cursor, so moving in their list leaves the position of the
  // data module's table alone.
  if (v.cdsKodyUST != nullptr && v.cdsKodyUST->isOpen()) {
    v.CloncdsKodyUST.close();
    v.CloncdsKodyUST.cloneCursor(*v.cdsKodyUST);
    v.KodusVAT->setKeyValue(qs(rowText(v.UzytkowT, "KodusVAT")));
    v.KodusCIT->setKeyValue(qs(rowText(v.UzytkowT, "KodusCIT")));
  }
  // Reads the register's current row, so it has to follow the opening of the register and the
  // search above.
  editor_->ShowCompanyRowState();
  partners_->OpenPartnerTables();

  // The data source is detached before the table moves and is attached again only when the row of
  // the loaded year has been found.
  v.ParamT.close();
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
    // dsParamT stays without a dataset. cxComboBox1Exit and BackstageViewTabChanged test for
    // exactly that: the first then does nothing, the second takes the year's CITPIT from
    // companyYear_.
    return;
  }
  v.dsParamT.setDataset(&v.ParamT);
  // Only the value 1 ticks the box. The tick is set by hand here and is handed to
  // WriteYearParametersOnClose when the view closes.
  v.VATKWART->setChecked(v.ParamT.field("VATKWART").asInteger() == 1);
  qj.QuarterlyVat = v.VATKWART->isChecked();
  qj.OpeningBalanceDate = rowText(v.ParamT, "DataBO");
  // A DataBO of 2024-03-01 puts "2024-" on the label and "03" in the month box; only the month can
  // be chosen.
  v.LabelBO->setText(qs(text::left(qj.OpeningBalanceDate, 4) + "-"));
  v.cxComboBox1->setCurrentText(qs(text::mid(qj.OpeningBalanceDate, 5, 2)));
  // An empty or non-numeric CITPIT counts as 0.
  editor_->ShowDeclarationKind(static_cast<int>(text::parseInt(rowText(v.ParamT, "CITPIT")).value_or(0)));
}

// Writes the year parameters and the company row, passes the company's values to the program and
// gives the journal back its commands. The open flag is cleared first: the closeUp call near the
// end can raise closedUp again, and the nested call then returns at once.
void MainCompanyPanel::BackstageViewCloseUp() {
  if (!backstageOpen_) return;
  CompanyBackstage& v = *companyView_;
  backstageOpen_ = false;
  editor_->SetEditing(false);
  v.GrDaneAdresowe->setEnabled(false);
  partners_->ClosePartnerTables();

  if (v.ParamT.isOpen()) {
    // Text still standing in a bound field is taken into the row before the row is written. The
    // CITPIT that comes back becomes the year's code in companyYear_.
    v.dsParamT.updateRecord();
    companyYear_.SetCitPitCode(WriteYearParametersOnClose(v.ParamT, v.VATKWART->isChecked()));
  }
  v.dsParamT.setDataset(nullptr);
  v.ParamT.close();

  if (v.UzytkowT.isOpen()) {
    // The row is posted before the search moves the cursor. The search goes to the loaded company
    // because the user may have left the grid on another one, whose values must not become the
    // program's.
    v.dsUzytkowT.post();
    if (v.UzytkowT.findKey({db::Value(qj.PreviousCompanySymbol)})) {
      const std::string kod = rowText(v.UzytkowT, "KOD");
      // Needs the postal table still open for the post office, and must precede ApplyVatMenus,
      // which is given qj.VatPayerCode.
      TakeCompanyValues(v.UzytkowT, PostOfficeOf(v.MiastauT, kod));
      ApplyVatMenus(qj.VatPayerCode);
    }
  }
  v.gvUzytkow->setDataset(nullptr);
  v.CloncdsKodyUST.close();
  v.MiastauT.close();
  v.UzytkowT.close();
  // The symbol and the folder go back to the loaded company, whatever row was focused in the
  // register.
  qj.CompanySymbol = qj.PreviousCompanySymbol;
  qj.CompanyFolder = CompanyFolderOf(qj.CompanySymbol);
  for (const char* name : JournalCommands) Ribbon->setItemEnabled(name, true);
  // The view is still open when the closing was called directly, as from ZmienUzytkownikaExecute,
  // and not raised by closedUp.
  if (v.View->isOpen()) v.View->closeUp();
  journal_.GridMaster->setFocus();
  // Cleared only after the focus has gone to the journal, so during the whole closing
  // BackstageShown still answers true.
  backstageShown_ = false;
}

// The rules come as plans from CompanyEditing and are only applied here. The deduction-ratio items
// are set last, so for an item named in both plans their visibility would decide.
void MainCompanyPanel::ApplyVatMenus(const std::string& vatowiec) {
  const VatMenuPlan plan = PlanVatMenus(vatowiec, vatowiec, qj.CurrentYear);
  for (const MenuItemState& item : plan.items) Ribbon->setItemVisible(qs(item.name), item.visible);
  for (const std::string& field : RateColumnFields())
    journal_.GridMaster->setColumnVisible(field, plan.rateColumnsVisible);
  Ribbon->setItemCaption("BtnNowy22", qs(plan.group22Caption));
  for (const MenuItemState& item : PlanDeductionRatioItems(vatowiec, qj.DeductionRatio))
    Ribbon->setItemVisible(qs(item.name), item.visible);
}

// Changes of tab made while the main window is being built, or while the view is closed, are
// ignored.
void MainCompanyPanel::BackstageViewTabChanged(const QString& tab) {
  if (!qj.MainWindowReady || !backstageOpen_) return;
  CompanyBackstage& v = *companyView_;
  if (tab == "TabFirma") {
    v.PageAdres->setCurrentPage("TabDaneAdresowe");
    v.LabelPoczta->setVisible(true);
    v.POCZTA->setVisible(false);
  } else if (tab == "TabWspolnicy") {
    // The open row is preferred because a declaration kind chosen in the view reaches companyYear_
    // only when the view closes.
    const std::string citpit =
        v.dsParamT.dataset() != nullptr ? rowText(v.ParamT, "CITPIT") : companyYear_.CitPitCode();
    // An empty code or "0" refuses the partners tab: it is disabled, the warning is shown and the
    // view returns to TabFirma. Any other code, such as "1", leaves it enabled.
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

// ---- commands --------------------------------------------------------------------------------------------------

void MainCompanyPanel::NowyBtnUClick() {
  CompanyBackstage& v = *companyView_;
  // The answer comes back in qj.InputText; clearing it first keeps an earlier answer from being
  // taken for the new symbol. An answer of blanks only adds nothing.
  qj.InputText.clear();
  AskText(4, "Nowa firma", "&Folder-Symbol", 112, 8, "");
  const std::string typed(text::trimmed(qj.InputText));
  if (!typed.empty()) {
    // Pending field text is put into the current row before AddCompany works on the register.
    v.dsUzytkowT.updateRecord();
    AddCompany(v.UzytkowT, typed, ShowWarning);
  }
  v.gvUzytkow->view()->setFocus(Qt::OtherFocusReason);
}

void MainCompanyPanel::KasujBtnUClick() {
  CompanyBackstage& v = *companyView_;
  const std::string folder = rowText(v.UzytkowT, "FOLDER");
  // The refusal is judged against the loaded company, not the focused one. With no refusal and an
  // empty FOLDER nothing is asked or removed.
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

// Checks the lock of the chosen company, then closes the view, which saves its data, and runs the
// window's change routine. Whether the company was locked or not, the view ends up open and filled
// afresh.
void MainCompanyPanel::ZmienUzytkownikaExecute() {
  if (qj.CriticalDataFlag) return;
  CompanyBackstage& v = *companyView_;
  qj.ChosenCompanySymbol = rowText(v.UzytkowT, "FOLDER");
  if (qj.ChosenCompanySymbol.empty()) return;
  qj.CompanyCaption = qj.ChosenCompanySymbol + " - " + rowText(v.UzytkowT, "NAZWASKR");
  // Choosing the loaded company again skips the lock check below, so the program's own lock does
  // not stop a change of year only.
  companyYear_.SetCompanyLocked(false);
  if (qj.ChosenCompanySymbol != qj.PreviousCompanySymbol) {
    const std::string folder = CompanyFolderOf(qj.ChosenCompanySymbol);
    // The folders must exist before the lock file can be written. A company without a lock file
    // gets one with the free line, and the lock is read only after that.
    sys::forceDirectories(folder);
    sys::forceDirectories(CommonFolderOf(folder));
    if (!sys::fileExists(sys::resolvePath(LockFilePath(folder)))) WriteLockFile(folder, LockFreeLine, ShowWarning);
    companyYear_.SetCompanyLocked(ReadLockState(folder, qj.TodayText) == LockState::Locked);
  }
  if (companyYear_.CompanyLocked()) {
    ShowWarning("Uwaga - Baza " + qj.ChosenCompanySymbol + " jest już otwarta.",
                LockedCompanyText(qj.ChosenCompanySymbol));
  } else {
    // The close comes before the change routine, so the old company's row and year parameters are
    // written while its tables are still in place.
    BackstageViewCloseUp();
    v.LayGlownyAdrUz->setVisible(false);
    side_.WybrZmianauytkownika1Click();
  }
  v.LayGlownyAdrUz->setVisible(true);
  // BackstageViewPopup is called directly because ShowCompanyView does nothing while the view
  // counts as open, as it does after a locked company was refused.
  if (!v.View->isOpen()) v.View->popup();
  BackstageViewPopup();
  // Has to follow BackstageViewPopup, which switches the alert look of this label off.
  ui::setAlertText(*v.LabelFirma, true);
  v.gvUzytkow->view()->setFocus(Qt::OtherFocusReason);
  side_.ShowLoadedCompany();
}

void MainCompanyPanel::ButGUSClick() {
  CompanyBackstage& v = *companyView_;
  // Brings text still being typed into the row, so the request carries what the user sees, the NIP
  // above all.
  v.dsUzytkowT.updateRecord();
  const db::Dataset& row = v.UzytkowT;
  CompanyLookupRequest request;
  request.caller = CompanyLookupRequest::Caller::CompanyData;
  request.nip = text::nipKey(rowText(row, "NIP"));
  CompanyRegisterData& current = request.current;
  current.Regon = rowText(row, "REGON");
  // The name is stored in two fields and joined with nothing between them.
  current.Name = rowText(row, "NAZWA1") + rowText(row, "NAZWA2");
  current.PostCode = rowText(row, "KOD");
  // The locate also positions the postal table for the three reads below. With an unknown code or
  // a closed table the post office, district and province are sent empty.
  const bool codeRow = v.MiastauT.isOpen() && v.MiastauT.locate("KOD", db::Value(current.PostCode));
  current.PostOffice = codeRow ? rowText(v.MiastauT, "POCZTA") : std::string();
  current.District = codeRow ? rowText(v.MiastauT, "POWIAT") : std::string();
  current.Province = codeRow ? rowText(v.MiastauT, "WOJEW") : std::string();
  current.City = rowText(row, "MIASTO");
  current.Street = rowText(row, "ULICA");
  current.HouseNo = rowText(row, "NRDOM");
  current.FlatNo = rowText(row, "NRLOK");
  current.Commune = rowText(row, "GMINA");
  const std::optional<CompanyRegisterData> fetched = shell::run(cmd::LookUpCompany, side_.Window(), request);
  // No result, or a closed postal table, leaves the row as it was.
  if (fetched && v.MiastauT.isOpen()) {
    ApplyFetchedCompanyData(v.UzytkowT, v.MiastauT, *fetched);
    const std::string code = rowText(v.UzytkowT, "KOD");
    // The editor is told the new code, which it keeps as the row's edited post code.
    editor_->SetEditedPostCode(code);
    // The bound postal fields show a row only when the code is found; otherwise the source is
    // detached rather than left on another town's row.
    v.dsMiastauT.setDataset(v.MiastauT.locate("KOD", db::Value(code)) ? &v.MiastauT : nullptr);
  }
  v.NIP->setFocus(Qt::OtherFocusReason);
}

void MainCompanyPanel::cxComboBox1Exit() {
  CompanyBackstage& v = *companyView_;
  // No dataset means the year has no parameter row, so there is nothing to change.
  if (v.dsParamT.dataset() == nullptr) return;
  const std::string stored = rowText(v.ParamT, "DataBO");
  const std::string date = OpeningBalanceDateFor(stored, v.cxComboBox1->currentText().toStdString());
  // Leaving the box without a change of date asks nothing and writes nothing.
  if (date == stored) return;
  if (!AskYesNo("Uwaga !", OpeningBalanceQuestion, ui::Icon::Warning)) {
    qj.OpeningBalanceDate = stored;
    v.cxComboBox1->setCurrentText(qs(text::mid(stored, 5, 2)));
    return;
  }
  // The row stays in edit mode; it is posted when the view closes.
  db::editText(v.ParamT, "DataBO", date);
  // The opening-balance document is moved only after the user's yes and when the data module
  // exists; the fiscal-year variables follow the new date in either case.
  qj.DocNumber = "00-00-00000-BO";
  if (DM != nullptr && MoveOpeningBalanceDocument(DM->cdsNotyRejT, date))
    ShowWarning("Uwaga !", OpeningBalanceMovedText);
  SetFiscalYearVariables(date);
}

// An already open view is not filled again by ShowCompanyView, so the tab and the address page are
// chosen here in any case.
void MainCompanyPanel::FocusCompanyNip() {
  ShowCompanyView();
  CompanyBackstage& v = *companyView_;
  v.View->setCurrentTab("TabFirma");
  v.PageAdres->setCurrentPage("TabDaneAdresowe");
  v.NIP->setFocus(Qt::OtherFocusReason);
}

// True means the name is known, not that something was done: Powrot with the view closed still
// returns true. Names not listed here are offered to the partners tab, whose answer is returned.
bool MainCompanyPanel::RunCommand(const QString& name) {
  CompanyBackstage& v = *companyView_;
  if (name == "BackstageView") {
    ShowCompanyView();
  } else if (name == "Powrot") {
    if (backstageOpen_) v.View->closeUp();
  } else if (name == "LayGlownyAdrUzCaption") {
    editor_->LayGlownyAdrUzCaptionClick();
  } else if (name == "NowyBtnU") {
    NowyBtnUClick();
  } else if (name == "KasujBtnU") {
    KasujBtnUClick();
  } else if (name == "ZmienUzytkownika") {
    ZmienUzytkownikaExecute();
  } else if (name == "ButGUS") {
    ButGUSClick();
  } else {
    return partners_->RunCommand(name);
  }
  return true;
}

// ---- keys and size ---------------------------------------------------------------------------------------------

void MainCompanyPanel::FitColumns(bool maximized) {
  // While the view has been opened, its grid's columns fill its width in a maximized window.
  if (backstageShown_ && companyView_) companyView_->gvUzytkow->setColumnsFitWidth(maximized);
}

const std::string& MainCompanyPanel::CitPitCode() const { return companyYear_.CitPitCode(); }

// This and the next two only pass the request on: the editor knows the panel as its side, and the
// panel knows the window.
void MainCompanyPanel::ShowLoadedCompany() { side_.ShowLoadedCompany(); }

void MainCompanyPanel::UpdateStatusLine() { side_.UpdateStatusLine(); }

void MainCompanyPanel::ShowPeriodCaption() { side_.ShowPeriodCaption(); }

// With the view closed nothing is filtered. A key goes to the partners tab first and to the editor
// only when the partners tab has not used it; returning true stops Qt from delivering it to the
// widget.
bool MainCompanyPanel::eventFilter(QObject* watched, QEvent* event) {
  if (!backstageOpen_) return false;
  CompanyBackstage& v = *companyView_;
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    bool used = false;
    ui::runGuarded([&] {
      used = partners_->KeyDown(watched, key->key(), key->modifiers()) ||
             editor_->companyKeyDown(watched, key->key(), key->modifiers());
    });
    return used;
  }
  // The full name the short name's exit copied is offered selected when entered: typing replaces it.
  if (watched == v.NAZWA1 && event->type() == QEvent::FocusIn && editor_->Editing() && !v.NAZWA1->text().isEmpty() &&
      v.NAZWA1->text() == v.NAZWASKR->text())
    ui::selectPrefilled(*v.NAZWA1);
  // The reason of the focus change is tested so that only a move within the window counts as
  // leaving the month box and may bring up the question.
  if (watched == v.cxComboBox1 && event->type() == QEvent::FocusOut &&
      ui::movesWithinWindow(static_cast<QFocusEvent*>(event)->reason()))
    ui::runGuarded([this] { cxComboBox1Exit(); });
  // Focus events are only watched: the widgets still have to receive them.
  return false;
}
