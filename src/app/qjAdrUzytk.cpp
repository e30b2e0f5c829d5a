// The partner list: the register row and the partners read when it is created, their hand-over when it closes.
#include "qjAdrUzytk.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "CompanyYear.h"
#include "Messages.h"
#include "Partners.h"
#include "PartnersEdge.h"
#include "QJ_DM.h"
#include "qjTyp.h"
#include "ui/qtext.h"
#include "ui/skin.h"

using ui::qs;

// Builds and wires the controls but touches no table: the grid stays without a dataset until
// FormCreate opens the partners. Every way out ends in a modal result, which FormClose later reads
// through accepted().
TOadruzH::TOadruzH(QWidget* owner) : ui::ModalForm("TOadruzH", owner) {
  setWindowTitle(qs("Lista WSPÓLNIKÓW - PIT-5 / PIT-5L"));
  gvWlascT = new ui::DataGrid(this);
  gvWlascT->setObjectName("gvWlascT");
  gvWlascT->setColumns({ui::GridColumn("NAZWISKO", qs("Nazwisko"), 170),
                        ui::GridColumn("IMIE", qs("Imię"), 120).withCount(qs("Suma ")),
                        ui::GridColumn("UDZIAL", qs("Udział %"), 80).withFormat("#00.00 %").withSum(),
                        ui::GridColumn("NIP", "NIP", 100), ui::GridColumn("RegonW", "REGON", 100),
                        ui::GridColumn("MIASTO", qs("Miasto"), 130), ui::GridColumn("FOLDER", "FOLDER", 70)});
  gvWlascT->setReadOnly(true);
  gvWlascT->setUserView(0);  // no column filtering or sorting by the user
  gvWlascT->setFooterVisible(true);
  gvWlascT->setEmptyText(qs("< Brak danych >"));
  gvWlascT->setFixedSize(800, 260);

  LabelUdzialy = new QLabel(this);
  LabelUdzialy->setObjectName("LabelUdzialy");
  ui::setAlertText(*LabelUdzialy, true);
  LabelUdzialy->setVisible(false);

  WybierzBtn = new QPushButton(qs("&Wybierz"), this);
  WybierzBtn->setObjectName("WybierzBtn");
  WybierzBtn->setToolTip(qs("Wczytaj dane dla wybranego wspólnika"));
  CancelBtn = new QPushButton(qs("&Anuluj "), this);
  CancelBtn->setObjectName("CancelBtn");
  CancelBtn->setToolTip(qs("Zakończ procedurę"));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(WybierzBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(gvWlascT);
  layout->addWidget(LabelUdzialy);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  setButtonResult(WybierzBtn, ui::mrOk);
  setButtonResult(CancelBtn, ui::mrCancel);
  setCancelButton(CancelBtn);
  // The grid's two signals give the same result as WybierzBtn, so FormClose cannot tell a choice
  // made in the grid from one made with the button.
  connect(gvWlascT, &ui::DataGrid::chooseRequested, this, [this] { setModalResult(ui::mrOk); });
  connect(gvWlascT, &ui::DataGrid::openRequested, this, [this] { setModalResult(ui::mrOk); });
}

// The tables belong to the data module and the grid is deleted only after this body, by the base
// class, so the grid is detached before the tables close. FormClose takes the same steps;
// repeating them covers a window released without having been shown.
TOadruzH::~TOadruzH() {
  gvWlascT->setDataset(nullptr);
  closeTables();
}

void TOadruzH::closeTables() {
  if (DM == nullptr) return;
  DM->UzytkowT.close();
  DM->KprWlasT.close();
}

void TOadruzH::FormCreate() {
  db::Table& companies = DM->UzytkowT;
  db::Table& partners = DM->KprWlasT;
  // The component is shared through the data module and may still be open on another folder, so it
  // is closed before it is pointed at the system folder.
  companies.close();
  SetTableFolder(companies, SystemFolderPath());
  companies.open("");
  // The search also leaves the table on the company's row. The caption below reads NAZWASKR from
  // that row, and FormClose hands its values over, so nothing may move the cursor in between.
  if (!companies.findKey({db::Value(qj.CompanySymbol)})) {
    ShowWarning("Uwaga !", "Błąd odczytu bazy : " + companies.fileName());
    // Nothing to choose from: the window closes at once, cancelled.
    companies.close();
    qj.DialogAccepted = false;
    // ShowTOadruzH shows the window only while the result is still mrNone, so setting it during
    // creation is what keeps the dialog from appearing.
    setModalResult(ui::mrCancel);
    return;
  }
  partners.close();
  SetTableFolder(partners, YearFolderPath());
  // A year without a partner file is no error: the table stays closed, the grid gets no dataset
  // and shows its empty text. The index FoldNipX gives the rows their order.
  if (partners.exists()) partners.open("FoldNipX");
  gvWlascT->setDataset(partners.isOpen() ? &partners : nullptr);
  if (partners.isOpen()) partners.first();
  // No value means there is nothing to say about the shares: the label then gets an empty text and
  // is hidden.
  const auto note = PartnerSharesNote(partners);
  LabelUdzialy->setText(qs(note.value_or(std::string())));
  LabelUdzialy->setVisible(note.has_value());
  setWindowTitle(qs("Lista WSPÓLNIKÓW - PIT-5 / PIT-5L wg.ustawień : Folder: " + qj.CompanySymbol + "  " +
                    companies.field("NAZWASKR").asString()));
}

void TOadruzH::FormShow() { gvWlascT->setFocus(); }

// The hand-over reads the rows current in both tables, so it has to come before the grid is
// detached and the tables are closed. It runs after a cancel too; accepted() tells it which case
// it is.
void TOadruzH::FormClose() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  setUpdatesEnabled(false);
  // Stands in for the partners when their table was never opened, so that the hand-over still
  // receives a dataset without rows.
  const db::Dataset empty;
  const db::Table& partners = DM->KprWlasT;
  TakePartnerHandOver(DM->UzytkowT, partners.isOpen() ? static_cast<const db::Dataset&>(partners) : empty, qj.OpenMode,
                      accepted());
  gvWlascT->setDataset(nullptr);
  closeTables();
  setUpdatesEnabled(true);
  QApplication::restoreOverrideCursor();
}

// FormCreate has already run when create returns, so a company missing from the register shows
// here as a result other than mrNone. The window is released at the end of the scope.
void ShowTOadruzH(QWidget* owner) {
  auto window = ui::create<TOadruzH>(owner);
  if (window->modalResult() == ui::mrNone) ui::host().showModal(*window);
}
