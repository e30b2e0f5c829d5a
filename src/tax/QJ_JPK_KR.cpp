// The audit-file window TJPK_KR_O.
#include "QJ_JPK_KR.h"

#include <QHBoxLayout>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>
#include <iterator>
#include <stdexcept>

#include "CompanyYear.h"
#include "JpkKrRun.h"
#include "JpkVatWriter.h"
#include "Messages.h"
#include "ParDllUi.h"
#include "qjTyp.h"
#include "sys/environment.h"
#include "sys/paths.h"
#include "ui/datagrid.h"
#include "ui/edit.h"
#include "ui/keynavigation.h"
#include "ui/layoutgroup.h"
#include "ui/levelgrid.h"
#include "ui/qtext.h"
#include "ui/updown.h"

namespace {

// The opener's period and the loaded company, as the run takes them.
JpkRunInput InputFromProgramState() {
  JpkRunInput in;
  in.mode = qj.JpkMode;
  in.dateFrom = qj.DateFrom;
  in.dateTo = qj.DateTo;
  in.companySymbol = qj.CompanySymbol;
  in.companyFolder = qj.CompanyFolder;
  in.paramFolder = ParamFolderPath();
  in.schemaFolder = SchemaFolderPath();
  in.currentYear = qj.CurrentYear;
  in.nipDigits = qj.NipDigits;
  in.receivablesPrefix = qj.ReceivablesPrefix;
  in.payablesPrefix = qj.PayablesPrefix;
  return in;
}

// The month in characters 6..7 of a date "YYYY-MM-DD"; nothing when they are no month.
std::optional<int> MonthOf(const std::string& date) {
  int month = 0;
  if (date.size() < 7) return std::nullopt;
  const auto [end, ec] = std::from_chars(date.data() + 5, date.data() + 7, month);
  if (ec != std::errc() || end != date.data() + 7 || month < 1 || month > 12) return std::nullopt;
  return month;
}

// The columns of a review grid: every field with its caption, the amounts with their mask and the footer sums;
// document numbers, dates, accounts and amounts as wide as their longest values.
std::vector<ui::GridColumn> ReviewColumns(const std::vector<JpkReviewField>& fields, const QFontMetrics& fm) {
  const auto wide = [&fm](const char* sample) { return fm.horizontalAdvance(QString::fromUtf8(sample)) + 16; };
  std::vector<ui::GridColumn> columns;
  for (const JpkReviewField& f : fields) {
    ui::GridColumn c(f.def.name, QString::fromUtf8(f.caption));
    const std::string& n = f.def.name;
    if (n == "RDOWOD" || n == "DowodDekr") c.width = wide("99-99-99999-WWW");
    if (n == "RDATAD" || n == "RDATAR" || n == "RDATAZ" || n == "DataDekr") c.width = wide("9999-99-99");
    if (n == "KodKonta" || n == "KontoWN" || n == "KontoMA") c.width = wide("999-99-99-99999");
    if (f.def.type == db::FieldType::Float) {
      c.withFormat(JpkAmountFormat);
      c.width = wide("9 999 999 999,99");
    }
    if (c.width > 0) c.width = std::max(c.width, wide(f.caption));
    if (f.footerSum) c.withSum({}, JpkFooterFormat);
    if (f.def.name == "ID") c.hidden();
    columns.push_back(std::move(c));
  }
  return columns;
}

ui::DataGrid* ReviewGrid(const char* name, const std::vector<JpkReviewField>& fields, QWidget* parent) {
  // The grid's table view carries the view's name, as the focus and the scripts see it.
  auto* grid = new ui::DataGrid(parent);
  grid->setObjectName(QString("Grid") + name);
  grid->view()->setObjectName(name);
  grid->setColumns(ReviewColumns(fields, grid->fontMetrics()));
  grid->setReadOnly(true);
  grid->setIncrementalSearchField("RDOWOD");
  grid->setNavigatorVisible(true);
  grid->setNavigatorButtons(0);
  grid->setEmptyText(QString::fromUtf8(ui::DataGrid::EmptyText));
  grid->setColumnChooser(true);
  return grid;
}

// A read-only summary box.
ui::Edit* SummaryBox(int i, QWidget* parent) {
  auto* e = new ui::Edit(parent);
  e->setObjectName(QString("cxCalcEdit%1").arg(i + 1));
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  e->setAlignment(Qt::AlignRight);
  e->setMinimumWidth(e->fontMetrics().horizontalAdvance("9 999 999 999,99") + 16);
  return e;
}

// A read-only box of the taxpayer group: its member, object name, layout item and caption, and its width (a
// fixed width that fits a sample text, or a share of the row's spare width).
struct TaxpayerBox {
  ui::Edit* TJPK_KR_O::*box;
  const char* name;
  const char* item;
  const char* caption;
  const char* widthSample;  // nullptr: the box takes its stretch
  int stretch;
};

const TaxpayerBox TaxpayerBoxes[] = {
    {&TJPK_KR_O::cxNIP, "cxNIP", "LaycxNIP", "NIP", "9999999999", 0},
    {&TJPK_KR_O::cxNazwa, "cxNazwa", "LaycxNazwa", "Nazwa", nullptr, 3},
    {&TJPK_KR_O::cxAdres, "cxAdres", "LaycxAdres", "Adres", nullptr, 2},
};

// A push button of the window: its member, object name, caption and tool tip.
struct WindowButton {
  QPushButton* TJPK_KR_O::*button;
  const char* name;
  const char* caption;
  const char* toolTip;
};

const WindowButton CounterButton = {&TJPK_KR_O::WykonajBtn, "WykonajBtn", "&Wykonaj",
                                    "Utwórz plik JPK *xml *.csv dla wybranego numeru celu złożenia"};

// The buttons of the window's foot, right-aligned in this order.
const WindowButton FootButtons[] = {
    {&TJPK_KR_O::UtworzBtn, "UtworzBtn", "&Utwórz plik", "Utwórz plik JPK *xml *.csv dla wybranego okresu"},
    {&TJPK_KR_O::CancelBtn, "CancelBtn", "&Zakończ  ", "Zakończ procedurę"},
};

QPushButton* MakeButton(const WindowButton& b, QWidget* parent) {
  auto* button = new QPushButton(b.caption, parent);
  button->setObjectName(b.name);
  button->setToolTip(b.toolTip);
  return button;
}

}  // namespace

TJPK_KR_O::TJPK_KR_O(QWidget* owner) : ModalForm("TJPK_KR_O", owner) {
  BuildTaxpayerGroup();
  BuildFileGroup();
  QHBoxLayout* sums = BuildSummaryGroups();
  BuildReviewGrid();
  QHBoxLayout* buttons = BuildFootButtons();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LayPodatnik);
  layout->addWidget(LayPlik);
  layout->addLayout(sums);
  layout->addWidget(cxGrid1, 1);
  layout->addLayout(buttons);
  resize(1240, 660);

  onClick(UtworzBtn, [this] { UtworzBtnClick(); });
  onClick(WykonajBtn, [this] { WykonajBtnClick(); });
  setButtonResult(CancelBtn, ui::mrCancel);
  setCancelButton(CancelBtn);
  cxLicznik->installEventFilter(this);
}

// The taxpayer's identity: every box made first, then each put in its item.
void TJPK_KR_O::BuildTaxpayerGroup() {
  LayPodatnik = new ui::LayoutGroup("Dane podatnika", this, Qt::Horizontal);
  LayPodatnik->setObjectName("LayPodatnik");
  for (const TaxpayerBox& b : TaxpayerBoxes) {
    auto* e = new ui::Edit(LayPodatnik);
    e->setObjectName(b.name);
    if (b.widthSample) e->setFixedWidth(e->fontMetrics().horizontalAdvance(b.widthSample) + 20);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    this->*b.box = e;
  }
  for (const TaxpayerBox& b : TaxpayerBoxes) LayPodatnik->addItem(b.item, b.caption, this->*b.box);
  for (int i = 0; i < std::ssize(TaxpayerBoxes); ++i)
    if (TaxpayerBoxes[i].stretch > 0) LayPodatnik->contentLayout()->setStretch(i, TaxpayerBoxes[i].stretch);
}

// The file: the counter row and the file name.
void TJPK_KR_O::BuildFileGroup() {
  LayPlik = new ui::LayoutGroup("Utwórz plik JPK *.xml *.csv", this);
  LayPlik->setObjectName("LayPlik");
  BuildCounterRow();
  LayPlik->addWidget(LayLicznik);
  cxLabelNazwaPliku = new QLabel(LayPlik);
  cxLabelNazwaPliku->setObjectName("cxLabelNazwaPliku");
  cxLabelNazwaPliku->setTextInteractionFlags(Qt::TextSelectableByMouse);
  LayPlik->addWidget(cxLabelNazwaPliku);
}

// The counter of the purpose number with its spin button, "&Wykonaj" and the numbers' description.
void TJPK_KR_O::BuildCounterRow() {
  LayLicznik = new QWidget(LayPlik);
  LayLicznik->setObjectName("LayLicznik");
  cxLicznik = new ui::Edit(LayLicznik);
  cxLicznik->setObjectName("cxLicznik");
  cxLicznik->setToolTip("Licznik numeru celu złożenia");
  cxLicznik->setAlignment(Qt::AlignRight);
  cxLicznik->setFixedWidth(cxLicznik->fontMetrics().horizontalAdvance("0000") + 16);
  UpDownLicznik = new ui::UpDown(LayLicznik);
  UpDownLicznik->setObjectName("UpDownLicznik");
  UpDownLicznik->setToolTip("Domyślny licznik nr celu złożenia");
  UpDownLicznik->setRange(JpkCounterMin, JpkCounterMax);
  UpDownLicznik->setAssociate(cxLicznik);
  WykonajBtn = MakeButton(CounterButton, LayLicznik);
  cxLabelOpis = new QLabel(LayLicznik);
  cxLabelOpis->setObjectName("cxLabelOpis");
  auto* counterCaption = new QLabel("Nr celu złożenia", LayLicznik);
  counterCaption->setBuddy(cxLicznik);
  auto* row = new QHBoxLayout(LayLicznik);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(counterCaption);
  row->addWidget(cxLicznik);
  row->addWidget(UpDownLicznik);
  row->addSpacing(12);
  row->addWidget(WykonajBtn);
  row->addWidget(cxLabelOpis, 1);
}

// The totals of a run: three groups of two summary boxes, captioned when a run shows them.
QHBoxLayout* TJPK_KR_O::BuildSummaryGroups() {
  auto* sums = new QHBoxLayout;
  ui::LayoutGroup** groups[3] = {&LayGrupa1, &LayGrupa2, &LayGrupa3};
  for (int g = 0; g < 3; ++g) {
    auto* group = new ui::LayoutGroup(QString(), this, Qt::Horizontal);
    group->setObjectName(QString("LayGrupa%1").arg(g + 1));
    group->setCaptionVisible(true);
    for (int k = 0; k < 2; ++k) {
      const int i = 2 * g + k;
      cxCalcEdit[i] = SummaryBox(i, group);
      group->addItem(QString("LaycxCalcEdit%1").arg(i + 1), QString(), cxCalcEdit[i]);
    }
    sums->addWidget(group);
    *groups[g] = group;
  }
  sums->addStretch();
  return sums;
}

// The review grid, one level per kind.
void TJPK_KR_O::BuildReviewGrid() {
  cxGrid1 = new ui::LevelGrid(this);
  cxGrid1->setObjectName("cxGrid1");
  gvRejKR = ReviewGrid("gvRejKR", MemRejKRFields(), cxGrid1);
  gvRejVAT = ReviewGrid("gvRejVAT", MemRejVATFields(), cxGrid1);
  cxGrid1->addLevel("JPK_KR", gvRejKR);
  cxGrid1->addLevel("JPK_VAT", gvRejVAT);
  cxGrid1->setTabsVisible(false);
  // A taxpayer's NIP shorter than ten characters and an invoice number the writer could not take stand out.
  gvRejVAT->setCellStyle([](const ui::CellContext& cell, ui::CellStyle& style) {
    const std::string& field = cell.column().field;
    if (field != "RNIP" && field != "RFAKTZ") return;
    const std::string value = cell.value().asString();
    const bool wrong = field == "RNIP" ? !value.empty() && QString::fromStdString(value).size() < 10 : value == "BŁĄD";
    if (wrong) style.text = ui::alertColour();
  });
  connect(gvRejKR, &ui::DataGrid::chooseRequested, this, [this] { CancelBtn->setFocus(); });
}

QHBoxLayout* TJPK_KR_O::BuildFootButtons() {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (const WindowButton& b : FootButtons) this->*b.button = MakeButton(b, this);
  for (const WindowButton& b : FootButtons) buttons->addWidget(this->*b.button);
  return buttons;
}

TJPK_KR_O::~TJPK_KR_O() { RestoreMonth(); }

void TJPK_KR_O::FormCreate() {
  run_ = std::make_unique<JpkRun>(InputFromProgramState());
  JpkRun& run = *run_;
  // 1-2: the parameter record; without it the program ends.
  if (!OpenParDll(run.cdsDll)) {
    setModalResult(ui::mrCancel);
    return;
  }
  run.TakeParameterRecord();
  // 3: the month of the period's start while the window is open.
  if (const auto month = MonthOf(qj.DateFrom)) {
    foundMonth_ = qj.CurrentMonth;
    qj.CurrentMonth = *month;
  }
  // 4-5: the creation stamp, and a period that ends after it.
  run.StampCreation(sys::now());
  if (run.DateToAfterStamp()) ShowWarning(JpkDateWarningCaption, JpkDateWarningText(qj.DateTo, run.JpkCreatedStamp));
  // 6: the kind.
  cxGrid1->setActiveLevel(run.isKr() ? 0 : 1);
  setWindowTitle(ui::qs(run.WindowCaption()));
  cxLabelNazwaPliku->setText(ui::qs(run.FileNamePreview()));
  // 7: the taxpayer; the file and the totals wait for "&Utwórz plik" and "&Wykonaj".
  cxNIP->setText(ui::qs(qj.NipDigits));
  cxNazwa->setText(ui::qs(run.CompanyName()));
  cxAdres->setText(ui::qs(qj.CompanyAddress));
  LayPodatnik->show();
  LayPlik->hide();
  for (ui::LayoutGroup* g : {LayGrupa1, LayGrupa2, LayGrupa3}) g->hide();
  // Until a run the grids are empty because nothing was written yet, not because the books are.
  for (ui::DataGrid* grid : {gvRejKR, gvRejVAT}) grid->setEmptyText(ui::qs(JpkNotMadeYetText));
}

void TJPK_KR_O::FormShow() {
  if (!run_) return;
  gvRejKR->setDataset(&run_->MemRejKR);
  gvRejVAT->setDataset(&run_->MemRejVAT);
  UtworzBtn->setFocus();
}

void TJPK_KR_O::FormClose() {
  gvRejKR->setDataset(nullptr);
  gvRejVAT->setDataset(nullptr);
  if (run_) run_->Close();
  RestoreMonth();
}

void TJPK_KR_O::RestoreMonth() {
  if (!foundMonth_) return;
  qj.CurrentMonth = *foundMonth_;
  foundMonth_.reset();
}

void TJPK_KR_O::SetCounterRowEnabled(bool on) {
  for (QWidget* w :
       {static_cast<QWidget*>(cxLicznik), static_cast<QWidget*>(UpDownLicznik), static_cast<QWidget*>(WykonajBtn)})
    w->setEnabled(on);
}

void TJPK_KR_O::UtworzBtnClick() {
  if (!run_) return;
  LayPodatnik->show();
  LayPlik->show();
  SetCounterRowEnabled(true);
  for (ui::LayoutGroup* g : {LayGrupa1, LayGrupa2, LayGrupa3}) g->hide();
  cxLicznik->setText(QString::number(run_->PresetPurposeNo()));
  cxLabelOpis->setText(ui::qs(run_->CounterDescription()));
  WykonajBtn->setFocus();
}

void TJPK_KR_O::WykonajBtnClick() {
  if (!run_) return;
  JpkRun& run = *run_;
  // The counter through its spin button (0..255). An empty box reaches the program's error handling, with
  // nothing written and the window left open.
  const std::optional<int> number = UpDownLicznik->position();
  if (!number)
    throw std::runtime_error("Nr celu złożenia : '" + cxLicznik->text().toStdString() +
                             "' nie jest poprawną liczbą całkowitą.");
  UpDownLicznik->setPosition(*number);
  if (!JpkPurposeAccepted(run.mode(), *number)) {
    ShowWarning("Uwaga !", JpkKrPurposeRefusedText);
    cxLicznik->setFocus();
    return;
  }
  const std::string folder = run.OutputFolder();
  if (!sys::forceDirectories(folder)) {
    ShowWarning("Uwaga !", "Nie można utworzyć folderu plików JPK : \r" + folder);
    return;
  }
  run.JpkPurposeNo = *number;
  run.JpkFileName = run.FileNameFor(std::to_string(*number), ".xml");
  cxLabelNazwaPliku->setText(ui::qs(run.FileNameLabel()));
  if (sys::fileExists(sys::joinPath(folder, run.JpkFileName)))
    ShowInformation("Uwaga - nadpisanie pliku !", JpkOverwriteNoticeText(folder, run.JpkFileName));

  run.EmptyReviewTable();
  const JpkPrompts prompts{[](const std::string& caption, const std::string& text) { ShowWarning(caption, text); },
                           [](const std::string& caption, const std::string& text) { ShowInformation(caption, text); },
                           [](const std::string& caption, const std::string& text) {
                             return AskYesNo(caption, text, ui::Icon::Information);
                           }};
  if (run.isKr()) {
    WriteJpkKrHeader(run, prompts);
    FillKrReview(run);
    qj.DocNumber = run.DocNumber;
  } else {
    JpkVatRun vat(run);
    WriteJpkVatHeader(vat, prompts);
    // The last register row's working values stay in the program-wide state.
    qj.DocNumber = run.DocNumber;
    qj.VatDate = run.VatDate;
    qj.ContractorSymbol = run.ContractorSymbol;
    qj.SettlementYearText = run.SettlementYearText;
  }

  for (ui::DataGrid* grid : {gvRejKR, gvRejVAT}) grid->setEmptyText(QString::fromUtf8(ui::DataGrid::EmptyText));
  ShowSummaryGroups();
  SetCounterRowEnabled(false);
  // After the audit file the user is done: the focus waits on "&Zakończ  ".
  CancelBtn->setFocus();
}

void TJPK_KR_O::ShowSummaryGroups() {
  const JpkRun& run = *run_;
  struct Group {
    const char* caption;
    const char* items[2];
  };
  static const Group vat[2] = {{"1. Razem SPRZEDAŻ - JPK_VAT", {"Ilość pozycji", "Podatek należny"}},
                               {"2. Razem ZAKUPY - JPK_VAT", {"Ilość pozycji", "Podatek naliczony"}}};
  static const Group kr[3] = {{"1. Obroty kont Narastająco", {"Winien", "MA"}},
                              {"2. Dziennik - lista dowodów", {"Ilość pozycji", "Suma dowodów"}},
                              {"3. Dekrety dziennika JPK_KR", {"      Winien", "MA"}}};
  ui::LayoutGroup* groups[3] = {LayGrupa1, LayGrupa2, LayGrupa3};
  const Group* shown = run.isKr() ? kr : vat;
  const int count = run.isKr() ? 3 : 2;
  for (int g = 0; g < 3; ++g) {
    groups[g]->setVisible(g < count);
    if (g >= count) continue;
    groups[g]->setCaption(QString::fromUtf8(shown[g].caption));
    for (int k = 0; k < 2; ++k) {
      auto* item = groups[g]->findChild<ui::LayoutItem*>(QString("LaycxCalcEdit%1").arg(2 * g + k + 1));
      item->setCaption(QString::fromUtf8(shown[g].items[k]));
    }
  }
  for (int i = 0; i < 6; ++i) cxCalcEdit[i]->setText(ui::qs(run.SummaryBoxes[static_cast<std::size_t>(i)]));
  if (run.isKr()) LayPodatnik->hide();
  // The file group says what the closing message said: "Utworzono" only of a file called ready.
  LayPlik->setCaption(ui::qs(run.FileGroupCaption()));
}

bool TJPK_KR_O::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cxLicznik && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Digits and Backspace type; Enter, and any other typed character in its place, moves on to "&Wykonaj".
    const QString typed = key->text();
    const bool character =
        typed.size() == 1 && typed[0].isPrint() && (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0;
    const bool digit = character && typed[0] >= QLatin1Char('0') && typed[0] <= QLatin1Char('9');
    if (ui::isEnterKey(*key) || (character && !digit)) {
      WykonajBtn->setFocus();
      return true;
    }
  }
  return ModalForm::eventFilter(watched, event);
}
