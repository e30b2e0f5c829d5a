// The company list.
#include "qjUzytk.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "CompanyRegister.h"
#include "CompanyYear.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "QJ_Linki.h"
#include "qjTyp.h"
#include "sys/paths.h"
#include "ui/application.h"
#include "ui/keynavigation.h"

namespace {

// The table is looked up through DM at each call, so DM must exist whenever this is used; the
// destructor tests that first.
db::Table& UzytkowT() { return DM->UzytkowT; }

// The least number of companies that shows the list's group-by box.
constexpr int GroupByBoxFrom = 20;

}  // namespace

TOUzytkH::TOUzytkH(QWidget* owner) : ModalForm("TOUzytkH", owner) {
  setWindowTitle("Dostępne Firmy");

  GrLista = new ui::LayoutGroup("Lista obsługiwanych firm", this);
  GrLista->setObjectName("GrLista");
  HelpBtn = new QPushButton("?", this);
  HelpBtn->setObjectName("HelpBtn");
  HelpBtn->setToolTip("Pomoc");
  HelpBtn->setFocusPolicy(Qt::NoFocus);
  HelpBtn->setFixedWidth(28);

  gvUzytkow = new ui::DataGrid(this);
  gvUzytkow->setObjectName("gvUzytkow");
  gvUzytkow->setColumns({ui::GridColumn("FOLDER", "Folder", 80), ui::GridColumn("NAZWASKR", "Nazwa skrócona", 220),
                         ui::GridColumn("NIP", "NIP", 100), ui::GridColumn("MIASTO", "Miasto", 130),
                         ui::GridColumn("KOD", "Kod", 60), ui::GridColumn("ULICA", "Ulica", 140),
                         ui::GridColumn("NRDOM", "Dom", 45), ui::GridColumn("NRLOK", "Lok", 45)});
  gvUzytkow->setIncrementalSearchField("FOLDER");
  gvUzytkow->setMinimumSize(760, 280);
  GrLista->addWidget(gvUzytkow, 1);

  WybierzBtn = new QPushButton("&Wybierz", this);
  WybierzBtn->setObjectName("WybierzBtn");
  WybierzBtn->setToolTip("Wczytaj dane za rok wybranej firmy");
  CancelBtn = new QPushButton("&Anuluj ", this);
  CancelBtn->setObjectName("CancelBtn");

  StatusBar1 = new ui::StatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->addTextPanel(130);
  StatusBar1->addTextPanel(400);
  StatusBar1->setSizeGripEnabled(false);

  auto* help = new QHBoxLayout;
  help->addStretch();
  help->addWidget(HelpBtn);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(WybierzBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(help);
  layout->addWidget(GrLista, 1);
  layout->addLayout(buttons);
  layout->addWidget(StatusBar1);

  setButtonResult(WybierzBtn, ui::mrOk);
  setButtonResult(CancelBtn, ui::mrCancel);
  setCancelButton(CancelBtn);
  onClick(HelpBtn, [] { OpenHelpTopic("Firma.html"); });
  auto* keys = new ui::KeyNavigation(this);
  keys->setHelp([] { OpenHelpTopic("Firma.html"); });

  // Both grid requests set the same result as WybierzBtn, so whichever way a company is picked,
  // the choice is carried out in one place, FormClose.
  connect(gvUzytkow, &ui::DataGrid::chooseRequested, this, [this] { setModalResult(ui::mrOk); });
  connect(gvUzytkow, &ui::DataGrid::openRequested, this, [this] { setModalResult(ui::mrOk); });
  // Connected before FormCreate gives the grid its dataset, so the handler has to cope with a
  // table that is still closed.
  connect(gvUzytkow, &ui::DataGrid::currentRowChanged, this, [this] { companyRowChanged(); });
  gvUzytkow->setFocus();
}

TOUzytkH::~TOUzytkH() {
  // A form released without being shown has not been through FormClose, so the table is closed
  // here as well.
  if (DM != nullptr) UzytkowT().close();
}

void TOUzytkH::FormCreate() {
  const std::string systemFolder = SystemFolderPath();
  // The upgrade's result is stored back in RegisterFieldCount, so a count of 27 or more skips the
  // work the next time the form is created. The table is closed first because the upgrade works on
  // the register itself.
  if (qj.RegisterFieldCount <= 26) {
    UzytkowT().close();
    qj.RegisterFieldCount = UpgradeCompanyRegister(systemFolder, ShowWarning);
  }
  // FormClose overwrites CompanySymbol before it checks whether the company changed, so the old
  // symbol has to be kept here.
  qj.PreviousCompanySymbol = qj.CompanySymbol;
  SetTableFolder(UzytkowT(), systemFolder);
  // A damaged register is not opened. Its error text is kept for FormShow, and the early return
  // leaves the grid without a dataset.
  if (const db::Table::FileLook look = UzytkowT().fileState(); look == db::Table::FileState::Damaged) {
    damaged_ = look.error().what();
    return;
  }
  UzytkowT().open("");
  gvUzytkow->setDataset(&UzytkowT());
  // A symbol that is not in the register puts the list on its first row instead.
  if (!UzytkowT().findKey({db::Value(qj.CompanySymbol)})) UzytkowT().first();
  companyRowChanged();
  setWindowTitle(QString::fromStdString(qj.SystemCaption + "  " + "Wybór użytkownika"));
  if (qj.StartupCompanyChoice) CancelBtn->setText("&Zakończ");
}

void TOUzytkH::FormShow() {
  if (!damaged_.empty()) {
    // FormCreate returned before setting the title and the button text, so both are set here.
    setWindowTitle(QString::fromStdString(qj.SystemCaption + "  " + "Wybór użytkownika"));
    if (qj.StartupCompanyChoice) CancelBtn->setText("&Zakończ");
    ShowWarning("Uwaga !", DamagedTableMessage(damaged_, UzytkowT().fileName()));
    // With the grid and WybierzBtn disabled, CancelBtn is the way out, so it gets the focus.
    gvUzytkow->setEnabled(false);
    WybierzBtn->setEnabled(false);
    CancelBtn->setFocus(Qt::OtherFocusReason);
    return;
  }
  gvUzytkow->setIncrementalSearchField("NAZWASKR");
  // The group-by box only for a register of 20 companies or more.
  gvUzytkow->setGroupByBoxVisible(UzytkowT().isOpen() && UzytkowT().rowCount() >= GroupByBoxFrom);
  gvUzytkow->setFocus();
}

void TOUzytkH::companyRowChanged() {
  // Without a current row no field is read and both panels are cleared.
  const bool row = UzytkowT().isOpen() && !UzytkowT().isEmpty();
  StatusBar1->setPanelText(0, row ? QString::fromStdString(UzytkowT().field("NIP").asString()) : QString());
  StatusBar1->setPanelText(1, row ? QString::fromStdString(" " + UzytkowT().field("NAZWASKR").asString()) : QString());
}

void TOUzytkH::FormClose() {
  qj.DialogAccepted = accepted();
  if (accepted() && UzytkowT().isOpen() && !UzytkowT().isEmpty()) {
    const std::string symbol = UzytkowT().field("FOLDER").asString();
    qj.CompanySymbol = symbol;
    qj.CompanyCaption = symbol + " - " + UzytkowT().field("NAZWASKR").asString();
    // Set before the folders are made, because CommonFolderOf is given this value.
    qj.CompanyFolder = CompanyFolderOf(symbol);
    sys::forceDirectories(YearFolderPath());
    sys::forceDirectories(CommonFolderOf(qj.CompanyFolder));
    // Choosing the company that was already loaded keeps InitialisedYear and ChosenCompanySymbol
    // as they were.
    if (symbol != qj.PreviousCompanySymbol) {
      qj.InitialisedYear = 0;
      qj.ChosenCompanySymbol = symbol;
    }
  } else if (accepted()) {
    // An empty register offers nothing to choose.
    qj.DialogAccepted = false;
  }
  // Closed last, since the symbol and the name above are read from the current row; a cancelled
  // dialog closes it too.
  UzytkowT().close();
}
