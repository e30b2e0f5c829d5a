// The period dialog.
#include "qjRok.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "CompanyYear.h"
#include "CompanyYearEdge.h"
#include "Messages.h"
#include "ProgramStart.h"
#include "QJ_DM.h"
#include "QJ_Linki.h"
#include "YearsList.h"
#include "qjTyp.h"
#include "sys/environment.h"
#include "text/numfmt.h"
#include "ui/application.h"

namespace {

// Why years before 2008 are not served.
const std::string OldYearsLines =
    "Ze względu na zmianę struktury baz danych w tej wersji programu\rminimalnym rokiem do obsługi jest rok 2008\r"
    "Dla lat wcześniejszych należy użyć starszych wersji programu,\rchyba że lata te zostały otwarte na nowszych "
    "wersjach programu.";

// The warning about a year below 2000 starts with these two lines.
const std::string WrongYearLines = " - Błędny zapis\r - Wprowadź prawidłowy rok (od roku 2000)";

db::Table& LataksT() { return DM->LataksT; }

// The close when the list could not be read and the company has no year's books to offer.
const std::string NoYearText = std::string("Brak roku do wczytania.\rZbioru ") + YearsListFile +
                               " nie można odczytać, a w folderze firmy nie ma ksiąg żadnego roku.";

}  // namespace

TORokH::TORokH(QWidget* owner) : ModalForm("TORokH", owner) {
  setWindowTitle("Okres rozliczeniowy");
  buildYearList();
  QGridLayout* fields = buildPeriodFields();
  buildNewYearRow();
  QVBoxLayout* buttons = buildButtons();

  auto* left = new QVBoxLayout;
  left->addWidget(cxLabelFolder);
  left->addWidget(cxGrid1DBTLataksT, 1);
  left->addWidget(LayRok);
  left->addLayout(fields);

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(buttons);

  connectControls();
  cxGrid1DBTLataksT->setFocus();
}

// The company's folder over the list of its years.
void TORokH::buildYearList() {
  cxLabelFolder = new QLabel(this);
  cxLabelFolder->setObjectName("cxLabelFolder");
  QFont bold = cxLabelFolder->font();
  bold.setBold(true);
  cxLabelFolder->setFont(bold);

  cxGrid1DBTLataksT = new ui::DataGrid(this);
  cxGrid1DBTLataksT->setObjectName("cxGrid1DBTLataksT");
  cxGrid1DBTLataksT->setColumns({ui::GridColumn("Rok", "Rok księgowy", 90),
                                 ui::GridColumn("Iloscdow", "Ilość dowodów", 100),
                                 ui::GridColumn("Ostdow", "Ostatni dowód", 130), ui::GridColumn("Ostdata", "Data", 90),
                                 ui::GridColumn("Transmisja", "Nr trans.", 70)});
  cxGrid1DBTLataksT->setEmptyText("<Brak danych>");
  cxGrid1DBTLataksT->setMinimumSize(520, 200);
}

// The month of the books and the date of the printouts, with their labels.
QGridLayout* TORokH::buildPeriodFields() {
  cxCombMcKsieg = new ui::ListCombo(this);
  cxCombMcKsieg->setObjectName("cxCombMcKsieg");
  for (const char* m : MonthBoxItems) cxCombMcKsieg->addItem(QString::fromUtf8(m));
  cxCombMcKsieg->setDotActsAsEnter(true);
  auto* monthLabel = new QLabel("Miesiąc księgowy", this);
  monthLabel->setBuddy(cxCombMcKsieg);

  cxDateEdit1 = new ui::DateEdit(this);
  cxDateEdit1->setObjectName("cxDateEdit1");
  cxDateEdit1->setMinimumWidth(cxDateEdit1->fontMetrics().horizontalAdvance("0000-00-00") + 48);
  auto* dateLabel = new QLabel("Data na wydrukach", this);
  dateLabel->setBuddy(cxDateEdit1);

  auto* fields = new QGridLayout;
  fields->addWidget(monthLabel, 0, 0);
  fields->addWidget(cxCombMcKsieg, 0, 1);
  fields->addWidget(dateLabel, 1, 0);
  fields->addWidget(cxDateEdit1, 1, 1);
  fields->setColumnStretch(2, 1);
  return fields;
}

// The new year's spin box, hidden until a new year is asked for.
void TORokH::buildNewYearRow() {
  LayRok = new QWidget(this);
  LayRok->setObjectName("LayRok");
  cxRok1 = new ui::YearSpin(LayRok);
  cxRok1->setObjectName("cxRok1");
  auto* yearRow = new QHBoxLayout(LayRok);
  yearRow->setContentsMargins(0, 0, 0, 0);
  auto* yearLabel = new QLabel("Nowy rok", LayRok);
  yearLabel->setBuddy(cxRok1);
  yearRow->addWidget(yearLabel);
  yearRow->addWidget(cxRok1);
  yearRow->addStretch();
  LayRok->hide();
}

// The column of buttons: "Dalej" apart at the top, "Zakończ" at the bottom.
QVBoxLayout* TORokH::buildButtons() {
  const struct {
    QPushButton** button;
    const char* name;
    const char* caption;
  } buttons[] = {{&DalejBtn, "DalejBtn", "&Dalej"},
                 {&NowyRokBtn, "NowyRokBtn", "&Nowy rok"},
                 {&KasujRokBtn, "KasujRokBtn", "&Kasuj  rok  "},
                 {&CancelBtn, "CancelBtn", "&Zakończ"}};
  for (const auto& b : buttons) {
    *b.button = new QPushButton(b.caption, this);
    (*b.button)->setObjectName(b.name);
  }

  auto* column = new QVBoxLayout;
  column->addWidget(DalejBtn);
  column->addSpacing(12);
  column->addWidget(NowyRokBtn);
  column->addWidget(KasujRokBtn);
  column->addStretch();
  column->addWidget(CancelBtn);
  return column;
}

void TORokH::connectControls() {
  onClick(DalejBtn, {}, ui::mrOk);
  onClick(NowyRokBtn, [this] { NowyRokBtnClick(); });
  onClick(KasujRokBtn, [this] { KasujRokBtnClick(); });
  setButtonResult(CancelBtn, ui::mrCancel);
  setCancelButton(CancelBtn);

  keys_ = new ui::KeyNavigation(this);
  keys_->setOrder({cxRok1, cxCombMcKsieg, cxDateEdit1, DalejBtn});
  keys_->setHelp([] { OpenHelpTopic("wstep.html"); });

  connect(cxGrid1DBTLataksT, &ui::DataGrid::currentRowChanged, this,
          [this] { ui::runGuarded([this] { yearRowChanged(); }); });
  connect(cxGrid1DBTLataksT, &ui::DataGrid::chooseRequested, this, [this] {
    if (cxCombMcKsieg->isEnabled()) cxCombMcKsieg->setFocus();
  });
  connect(cxGrid1DBTLataksT, &ui::DataGrid::openRequested, this, [this] { setModalResult(ui::mrOk); });
  connect(cxGrid1DBTLataksT, &ui::DataGrid::newRequested, this,
          [this] { ui::runGuarded([this] { NowyRokBtnClick(); }); });
  connect(cxGrid1DBTLataksT, &ui::DataGrid::deleteRequested, this,
          [this] { ui::runGuarded([this] { KasujRokBtnClick(); }); });
  connect(cxRok1, &QAbstractSpinBox::editingFinished, this, [this] { ui::runGuarded([this] { cxRok1Exit(); }); });
}

TORokH::~TORokH() {
  cxGrid1DBTLataksT->setDataset(nullptr);
  if (DM != nullptr) LataksT().close();
}

void TORokH::FormCreate() {
  const std::string common = CommonFolderOf(qj.CompanyFolder);
  SetTableFolder(LataksT(), common);
  YearsListPrompts prompts;
  prompts.warning = ShowWarning;
  prompts.information = ShowInformation;
  CreateYearsList(common, qj.CompanyFolder, qj.CompanySymbol, prompts, sys::today().year);

  // A list that cannot be read was named above and stays as it is: the dialog offers the years whose books the
  // company has, and adds or removes no year.
  listReadable_ = LataksT().fileState() == db::Table::FileState::Present;
  if (listReadable_) {
    LataksT().open("");
  } else {
    FillYearsOfFolders(folderYears_, YearFoldersOf(qj.CompanyFolder));
    NowyRokBtn->setEnabled(false);
    KasujRokBtn->setEnabled(false);
  }
  db::Dataset& y = years();
  cxGrid1DBTLataksT->setDataset(&y);
  qj.MainWindowReady = true;
  const auto wanted = text::parseInt(qj.SettlementYearText);
  if (!wanted || !y.locate("Rok", db::Value(*wanted))) y.last();
  yearRowChanged();

  cxRok1->setValue(qj.CurrentYear);
  if (qj.CurrentYear < 2000)
    ShowWarning("Uwaga !", "Sprawdź datę systemową w komputerze.\rProgram wskazuje na rok :" +
                               std::to_string(qj.CurrentYear) + "\r" + OldYearsLines);

  const text::Date today = sys::today();
  qj.DateYearFirst = DateFormatOf(sys::formatShortDate(today, sys::locale())).yearFirst;
  cxDateEdit1->setDateOrder(qj.DateYearFirst);
  cxDateEdit1->setDate(today);
}

void TORokH::FormShow() {
  setWindowTitle(QString::fromStdString(qj.SystemCaption + "  " + "Okres rozliczeniowy dla " + qj.CompanyCaption));
  CancelBtn->setVisible(qj.InitialisedYear == 0);
  cxGrid1DBTLataksT->setFocus();
}

db::Dataset& TORokH::years() { return listReadable_ ? static_cast<db::Dataset&>(LataksT()) : folderYears_; }

void TORokH::yearRowChanged() {
  db::Dataset& y = years();
  if (!qj.MainWindowReady || !y.isOpen() || y.isEmpty()) return;
  cxLabelFolder->setText(QString::fromStdString(" " + y.field("Rok").asString() + "    firma : " + qj.CompanyCaption));
  const std::string lastDate = y.field("Ostdata").asString();
  if (!lastDate.empty()) {
    qj.LastDocMonth = lastDate.size() >= 7 ? static_cast<int>(text::parseInt(lastDate.substr(5, 2)).value_or(0)) : 0;
    if (qj.LastDocMonth >= 1 && qj.LastDocMonth <= 12) cxCombMcKsieg->setCurrentIndex(qj.LastDocMonth - 1);
  } else {
    cxCombMcKsieg->setCurrentIndex(0);
  }
}

void TORokH::NowyRokBtnClick() {
  if (!listReadable_) return;
  // The year after the company's last one (a new company: the calendar year), which is no year it has already.
  cxRok1->setValue(ProposedNewYear(LataksT(), sys::today().year));
  LayRok->show();
  cxRok1->setFocus();
  cxRok1->selectAll();
}

void TORokH::cxRok1Exit() {
  if (LayRok->isHidden()) return;  // the year edit reports its end once
  LayRok->hide();
  const int year = cxRok1->value();
  if (LataksT().isOpen() && LataksT().locate("Rok", db::Value(year))) {
    ShowWarning("Uwaga BŁĄD !", "Istniejący zapis.");
  } else if (year < MinimumLoadedYear) {
    ShowWarning("Uwaga BŁĄD !", WrongYearLines + "\r" + OldYearsLines);
  } else if (AskYesNo("UWAGA !!! - Nowy rok ", "Czy chcesz dodać nowy rok ?", ui::Icon::Information)) {
    LataksT().append();
    LataksT().setField("Rok", year);
    LataksT().setField("Transmisja", 0);
    LataksT().post();
    yearRowChanged();
  }
  cxGrid1DBTLataksT->setFocus();
}

void TORokH::reject() {
  // Esc in the year edit drops the new year (its end then asks nothing) and closes the dialog as "&Zakończ" does;
  // while "&Zakończ" is hidden the dialog stays, back on the years list.
  if (!LayRok->isHidden()) {
    LayRok->hide();
    cxGrid1DBTLataksT->setFocus();
  }
  ModalForm::reject();
}

void TORokH::KasujRokBtnClick() {
  if (listReadable_ && LataksT().isOpen() && !LataksT().isEmpty()) {
    const std::string year = LataksT().field("Rok").asString();
    if (AskYesNo("UWAGA !!! - Kasowanie zapisu ",
                 "Usuwany jest tylko zapis z listy.\r\rProcedura nie usuwa baz danych i jest przeznaczona do \r"
                 "usunięcia np.błędnie dodanego roku do listy.\r\rCzy chcesz usunąć rok " +
                     year + " z listy ?",
                 ui::Icon::Information)) {
      LataksT().remove();
      yearRowChanged();
    }
  }
  cxGrid1DBTLataksT->setFocus();
}

void TORokH::FormClose() {
  qj.DialogAccepted = accepted();
  db::Dataset& y = years();
  const bool hasRow = y.isOpen() && !y.isEmpty();
  // A list that cannot be read never leads to a year made for it: without a year's books to offer, no year is
  // chosen and the caller stops.
  yearChosen_ = hasRow || listReadable_;
  if (!yearChosen_) {
    qj.DialogAccepted = false;
    ShowWarning("Uwaga !", NoYearText);
    LataksT().close();
    return;
  }
  qj.CurrentYear = hasRow ? static_cast<int>(y.field("Rok").asInteger()) : 0;
  qj.NrlpDataCounter = hasRow ? static_cast<int>(y.field("Iloscdow").asInteger()) : 0;
  qj.LastDocNumber = hasRow ? y.field("Ostdow").asString() : std::string();
  qj.LastDocDate = hasRow ? y.field("Ostdata").asString() : std::string();
  if (qj.CurrentYear < MinimumLoadedYear) {
    qj.CurrentYear = ProgramYear;
    qj.YearText = std::to_string(qj.CurrentYear);
    ShowWarning("Uwaga BŁĄD !",
                WrongYearLines + "\r - Program wczyta dane za rok " + qj.YearText + "\r\r" + OldYearsLines);
  } else {
    qj.YearText = std::to_string(qj.CurrentYear);
  }
  SetCurrentMonth(cxCombMcKsieg->currentIndex() + 1);

  // A print date left empty prints today.
  const text::Date printDate = cxDateEdit1->date().value_or(sys::today());
  qj.PrintDate = RejoinedDate(sys::formatShortDate(printDate, sys::locale()), qj.DateYearFirst, qj.DateSeparatorText);
  qj.PrintDateValue = static_cast<double>(text::toSerial(printDate));
  LataksT().close();
}
