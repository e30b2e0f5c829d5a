// The settings dialog: its tabs and buttons, the opening and closing of the year's tables, the help and the change
// of tab. The tabs' controls and handlers are in their parts (Settings*Tab); the rules themselves (rate defaults,
// bounds, scale limits, journal numbers) are in YearConstants.
#include "qjUstaw.h"

#include <QHBoxLayout>
#include <QTreeView>
#include <QVBoxLayout>
#include <functional>

#include "CompanyYear.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "QJ_Linki.h"
#include "YearConstants.h"
#include "YearSetup.h"
#include "db/error.h"
#include "qjTyp.h"
#include "ui/application.h"
#include "ui/host.h"
#include "ui/named.h"
#include "ui/qtext.h"

namespace {

const char* const SettingsCaption = "Uwaga !";

}  // namespace

TOUstawaH::TOUstawaH(QWidget* owner) : ModalForm("TOUstawaH", owner) {
  PageControl1 = new ui::PageControl(this);
  PageControl1->setObjectName("PageControl1");
  rates_ = std::make_unique<SettingsRatesTab>(PageControl1, paramSource_, scaleSource_);
  journals_ = std::make_unique<SettingsJournalsTab>(PageControl1, journalSource_, static_cast<SettingsTabSide&>(*this));
  phrases_ = std::make_unique<SettingsPhrasesTab>(PageControl1, phraseSource_, static_cast<SettingsTabSide&>(*this));
  accountTypes_ = std::make_unique<SettingsAccountTypesTab>(PageControl1);
  masks_ = std::make_unique<SettingsMasksTab>(PageControl1, maskSource_);
  buildButtons();
  connectControls();
}

TOUstawaH::~TOUstawaH() {
  // Released without having been closed (the program is ending): the tables are closed, nothing more is written.
  if (!closed_) CloseTables(false);
}

// ---- the buttons -----------------------------------------------------------------------------------------------

void TOUstawaH::buildButtons() {
  BtnPomoc = ui::button(this, "BtnPomoc", "&Pomoc  ", "System pomocy");
  BtnZakoncz = ui::button(this, "BtnZakoncz", "&Zakończ ", "Zakończenie procedury");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnPomoc);
  buttons->addWidget(BtnZakoncz);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1);
  layout->addLayout(buttons);
  resize(820, 520);
}

void TOUstawaH::connectControls() {
  // Enter belongs to the controls (next control, save, choose); no button takes it.
  setDefaultButton(nullptr);
  onClick(BtnZakoncz, {}, ui::mrOk);
  onClick(BtnPomoc, [this] { BtnPomocClick(); });
  journals_->connectControls(this);
  phrases_->connectControls(this);
  QObject::connect(PageControl1, &QTabWidget::currentChanged, this,
                   [this] { ui::runGuarded([this] { PageControl1Change(); }); });

  // The first tab: Enter and Down go on, Up goes back along the chain of the rate and scale edits.
  rates_->connectControls(this);
  masks_->connectControls(this);
}

// ---- opening and closing ----------------------------------------------------------------------------------------

bool TOUstawaH::OpenTable(db::Table& table, const std::string& folder) {
  SetTableFolder(table, folder);
  try {
    table.open("");
    return true;
  } catch (const db::Error& e) {
    ShowWarning(SettingsCaption,
                std::string(e.what()) + "\r\rProblem podczas próby otwarcia zbioru : " + table.fileName());
    return false;
  }
}

void TOUstawaH::FormCreate() {
  setWindowTitle(ui::qs(qj.SystemCaption + "    Dane stałe w: " + qj.YearText +
                        " r.     dla firmy : " + qj.CompanySymbol + " - " + qj.CompanyShortName));
  const std::string yearFolder = YearFolderPath();
  const std::string systemFolder = SystemFolderPath();
  const std::string paramFolder = ParamFolderPath();
  TDM& dm = *DM;

  // The rate slots take whole per cents up to 99; the scale's upper limit reads like the lower one.
  for (const char* rate : {"STVAT22", "STVAT07", "STVAT03", "STVAT00"})
    dm.ParamT.setValidator(rate, [](const db::Value& v, const db::RecordRef&) { return VatRateRefusal(v); });
  dm.SkalaPodT.setDisplayFormat("PROG2", "# ### ##0.00");

  // Journals and phrases of the year.
  if (OpenTable(dm.DziennikT, yearFolder)) dm.DziennikT.first();
  if (OpenTable(dm.DopisekT, yearFolder)) dm.DopisekT.first();

  // The tax scale: only the row of the year is shown and edited, never another year's.
  if (OpenTable(dm.SkalaPodT, paramFolder)) {
    dm.SkalaPodT.setRange({qj.YearText}, {qj.YearText});
    if (dm.SkalaPodT.isEmpty()) ShowWarning(SettingsCaption, "Brak danych w zbiorze : Skalapod.db");
  }

  // The year's parameters, completed with the rates of the year. A year without its row takes the row a new
  // year is set up with, so that nothing shown or stored is left empty.
  // A row that cannot be written is shown and the dialog still opens; closing tries again.
  if (OpenTable(dm.ParamT, yearFolder)) {
    dm.ParamT.setRange({qj.YearText}, {qj.YearText});
    ui::runGuarded([&] {
      if (dm.ParamT.isEmpty()) {
        ShowInformation(SettingsCaption, "Brak danych w zb. Paramqj.db");
        AppendBuiltInParamRow(dm.ParamT, qj.YearText, qj.CurrentYear);
      } else {
        dm.ParamT.first();
        dm.ParamT.edit();
        CompleteYearRates(dm.ParamT, qj.CurrentYear);
        dm.ParamT.post();
      }
    });
  }

  // Account types, masks and the mask of each class.
  OpenTable(dm.TypKont, systemFolder);
  OpenTable(dm.KontaMaskiT, systemFolder);
  OpenTable(dm.KontaMaskiGrT, yearFolder);

  paramSource_.setDataset(&dm.ParamT);
  scaleSource_.setDataset(&dm.SkalaPodT);
  journalSource_.setDataset(&dm.DziennikT);
  phraseSource_.setDataset(&dm.DopisekT);
  maskSource_.setDataset(&dm.KontaMaskiGrT);
  masks_->GridMaskiRowChanged();
}

void TOUstawaH::FormShow() {
  PageControl1->setCurrentIndex(0);
  rates_->showYear();
  rates_->DBEditSTCIT->setFocus(Qt::OtherFocusReason);
}

void TOUstawaH::FormClose() {
  qj.DialogAccepted = accepted();
  CloseTables(true);
}

void TOUstawaH::CloseTables(bool write) {
  closed_ = true;
  TDM& dm = *DM;
  // Each step on its own: a failure is shown and the next table is still closed.
  const auto step = [](const std::function<void()>& fn) { ui::runGuarded(fn); };
  const auto drop = [](db::Table& t) {
    t.cancel();
    t.close();
  };
  const auto save = [&](db::Table& t, ui::DataSource& source) {
    if (!t.isOpen()) return;
    step([&] {
      if (write) source.post();
    });
    drop(t);
  };

  // The masks (a chosen mask not yet stored is stored first), the mask list and the account types.
  if (write && dm.KontaMaskiGrT.editing()) step([&] { dm.KontaMaskiGrT.post(); });
  for (db::Table* t : {&dm.KontaMaskiGrT, &dm.KontaMaskiT, &dm.TypKont}) drop(*t);

  // The year's row: ROK of the year, posted; its income-tax rate and numbering mode for the rest of the run.
  if (dm.ParamT.isOpen()) {
    if (write) {
      step([&] {
        if (!paramSource_.updateRecord()) return;
        if (dm.ParamT.isEmpty() && !dm.ParamT.editing()) AppendBuiltInParamRow(dm.ParamT, qj.YearText, qj.CurrentYear);
        dm.ParamT.edit();
        dm.ParamT.setField("ROK", qj.YearText);
        dm.ParamT.post();
        qj.YearCitRate = dm.ParamT.field("STCIT").asFloat();
        qj.CitRate = qj.YearCitRate;
        const std::string mode = dm.ParamT.field("NrRejMc").asString();
        qj.NumberingMode = mode.empty() ? "0" : mode;
      });
    }
    dm.ParamT.cancelRange();
    drop(dm.ParamT);
  }

  // The scale row of the year, then the phrases and the journals.
  if (dm.SkalaPodT.isOpen()) {
    if (write) {
      step([&] {
        if (!scaleSource_.updateRecord() || dm.SkalaPodT.isEmpty()) return;
        dm.SkalaPodT.edit();
        dm.SkalaPodT.post();
      });
    }
    dm.SkalaPodT.cancelRange();
    drop(dm.SkalaPodT);
  }
  save(dm.DopisekT, phraseSource_);
  save(dm.DziennikT, journalSource_);
}

// ---- the window ---------------------------------------------------------------------------------------------------

void TOUstawaH::BtnPomocClick() { OpenHelpTopic(HelpTopicSettings); }

void TOUstawaH::PageControl1Change() {
  QWidget* first = nullptr;
  const QString page = PageControl1->currentPage();
  if (page == "TabSheet1") first = rates_->DBEditSTCIT;
  else if (page == "TabSheet2") first = journals_->GridDziennik->view();
  else if (page == "TabSheet3") first = phrases_->GridDopisz->view();
  else if (page == "TabSheet4") first = accountTypes_->GridTypKont->view();
  else if (page == "TabSheet5") first = masks_->GridMaski->view();
  if (first != nullptr) first->setFocus(Qt::OtherFocusReason);
}

void ShowTOUstawaH(QWidget* owner) {
  auto form = ui::create<TOUstawaH>(owner);
  ui::host().showModal(*form);
}
