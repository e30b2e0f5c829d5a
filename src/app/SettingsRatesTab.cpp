// The settings dialog's first tab: the rates, the scale and the numbering mode.
#include "SettingsRatesTab.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <vector>

#include "QJ_DM.h"
#include "SettingsControls.h"
#include "YearConstants.h"
#include "qjTyp.h"
#include "ui/qtext.h"

// Builds one settings page bound to two data sources, the year's parameters and its tax scale. The
// constructor makes every control first, because the three group builders only place controls they
// find through the member pointers. The keys, tab order and exit handlers work only after
// connectControls has run, and the second bracket's note follows the year only after showYear. The
// exit handlers bypass the edits and correct the current record of the data module's tables
// directly.
SettingsRatesTab::SettingsRatesTab(ui::PageControl* pages, ui::DataSource& params, ui::DataSource& scale) {
  QWidget* tab1 = pages->addPage("TabSheet1", QString::fromUtf8("&1 Stałe podatkowe -Inne"));
  DBEditSTVAT22 = settings::numberEdit(tab1, "DBEditSTVAT22", "STVAT22", params, 4);
  DBEditSTVAT07 = settings::numberEdit(tab1, "DBEditSTVAT07", "STVAT07", params, 4);
  DBEditSTVAT05 = settings::numberEdit(tab1, "DBEditSTVAT05", "STVAT05", params, 4);
  DBEditSTVAT03 = settings::numberEdit(tab1, "DBEditSTVAT03", "STVAT03", params, 4);
  DBLabelSTVAT00 = settings::valueLabel(tab1, "DBLabelSTVAT00", "STVAT00", params, 4);
  DBLabelSTVATZW = settings::valueLabel(tab1, "DBLabelSTVATZW", "STVATZW", params, 4);
  DBEditSTCIT = settings::numberEdit(tab1, "DBEditSTCIT", "STCIT", params, 6);
  DBEditSTCIT->setMaxChars(6);
  DBEditPROG1 = settings::numberEdit(tab1, "DBEditPROG1", "PROG1", scale, 11);
  DBEditPROC1 = settings::numberEdit(tab1, "DBEditPROC1", "PROC1", scale, 4);
  // PROG1 is bound twice, as the first bracket's editable upper limit and as this read-only lower
  // limit of the second, so the two brackets meet at one stored value.
  DBLabelPROG1 = settings::valueLabel(tab1, "DBLabelPROG1", "PROG1", scale, 11);
  DBLabelPROG2 = settings::valueLabel(tab1, "DBLabelPROG2", "PROG2", scale, 11);
  DBEditPROC2 = settings::numberEdit(tab1, "DBEditPROC2", "PROC2", scale, 4);
  DBEditULGAPOD12X = settings::numberEdit(tab1, "DBEditULGAPOD12X", "ULGAPOD12X", scale, 11);
  // These amounts are only the initial text; showYear replaces the whole label with the note for
  // qj.CurrentYear.
  LabelPROC2Opis = new QLabel(QString::fromUtf8("% nadwyżki ponad  85 528,00 zł + 15 394,04 zł"), tab1);
  LabelPROC2Opis->setObjectName("LabelPROC2Opis");
  DBComboNrRejMc = new ui::DBListCombo(tab1);
  DBComboNrRejMc->setObjectName("DBComboNrRejMc");
  DBComboNrRejMc->addItem(QString::fromUtf8("0 - Numeracja rejestrów domyślna - narastająco"));
  DBComboNrRejMc->addItem(QString::fromUtf8("1 - Każdy rejestr za miesiąc od numeru 1   ( ZALECANE )"));
  // The values pair with the items by position: the first line stands for "0" in NrRejMc and the
  // second for "1". A new item needs its value at the same place in this list.
  DBComboNrRejMc->setValues({"0", "1"});
  DBComboNrRejMc->setDataSource(&params);
  DBComboNrRejMc->setDataField("NrRejMc");

  auto* numbering = new QHBoxLayout;
  auto* top = new QHBoxLayout;
  top->addWidget(buildVatGroup(tab1));
  // Only this group has a stretch factor, so it takes the spare width of the row while the VAT
  // group keeps its natural width.
  top->addWidget(buildCitGroup(tab1), 1);
  QGroupBox* pit = buildPitGroup(tab1);
  numbering->addWidget(settings::buddyLabel("Numeracja rejestrów dziennika", DBComboNrRejMc));
  numbering->addWidget(DBComboNrRejMc);
  numbering->addStretch();
  auto* tab1Layout = new QVBoxLayout(tab1);
  tab1Layout->addLayout(top);
  tab1Layout->addWidget(pit);
  tab1Layout->addLayout(numbering);
  tab1Layout->addStretch();
}

QGroupBox* SettingsRatesTab::buildVatGroup(QWidget* tab1) {
  auto* vat = new QGroupBox(QString::fromUtf8("Stawki VAT [ % ]"), tab1);
  auto* vatGrid = new QGridLayout(vat);
  // The position in this array is the grid row: DBEditSTVAT05 is the third pair and lands in row
  // 2. The pointers are copied here, so the controls must exist by now.
  const std::pair<const char*, QWidget*> vatRows[] = {
      {"Stawka podstawowa", DBEditSTVAT22},  {"Stawka obniżona", DBEditSTVAT07}, {"Stawka dodatkowa 1", DBEditSTVAT05},
      {"Stawka dodatkowa 2", DBEditSTVAT03}, {"Stawka zerowa", DBLabelSTVAT00},  {"Zwolnione", DBLabelSTVATZW}};
  int row = 0;
  for (const auto& [text, control] : vatRows) {
    vatGrid->addWidget(settings::buddyLabel(text, control), row, 0);
    // The row advances only in this second call, which keeps a caption and its control on the same
    // row.
    vatGrid->addWidget(control, row++, 1);
  }
  // Column 2 holds nothing and takes the spare width, so the fields stay next to their captions.
  vatGrid->setColumnStretch(2, 1);
  return vat;
}

QGroupBox* SettingsRatesTab::buildCitGroup(QWidget* tab1) {
  auto* cit = new QGroupBox(QString::fromUtf8("CIT / PIT-5L"), tab1);
  auto* citGrid = new QGridLayout(cit);
  citGrid->addWidget(settings::buddyLabel("Stawka podatkowa &CIT-8 (%) / PIT-5L", DBEditSTCIT), 0, 0);
  citGrid->addWidget(DBEditSTCIT, 0, 1);
  citGrid->addWidget(settings::buddyLabel("  wg ustawień w zakładce Firma -  Rodzaj deklaracji rozliczeniowej"), 1, 0,
                     1, 3);
  citGrid->setColumnStretch(2, 1);
  // Row 2 is empty and takes the extra height, which this group gets when the VAT group beside it
  // is taller.
  citGrid->setRowStretch(2, 1);
  return cit;
}

QGroupBox* SettingsRatesTab::buildPitGroup(QWidget* tab1) {
  auto* pit = new QGroupBox(QString::fromUtf8("PIT"), tab1);
  auto* pitGrid = new QGridLayout(pit);
  pitGrid->addWidget(settings::buddyLabel("ponad"), 0, 0, Qt::AlignRight);
  pitGrid->addWidget(settings::buddyLabel("do"), 0, 1, Qt::AlignRight);
  pitGrid->addWidget(settings::buddyLabel("% podatku"), 0, 2);
  auto* zero = new QLabel(QStringLiteral("0,00"), pit);
  zero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  zero->setMargin(2);
  // The constant zero takes its width from the label below it in column 0, so that the two
  // right-aligned amounts line up. DBLabelPROG1 must have its width set before this line.
  zero->setFixedWidth(DBLabelPROG1->maximumWidth());
  // Each bracket is one row: lower limit, upper limit, rate, note. With PROG1 at 85 528,00, row 1
  // runs from 0,00 to 85 528,00 at PROC1, and row 2 from 85 528,00 to PROG2 at PROC2.
  pitGrid->addWidget(zero, 1, 0);
  pitGrid->addWidget(DBEditPROG1, 1, 1);
  pitGrid->addWidget(DBEditPROC1, 1, 2);
  pitGrid->addWidget(settings::buddyLabel("[ % ] podstawy obliczenia minus ulga podatkowa"), 1, 3);
  pitGrid->addWidget(DBLabelPROG1, 2, 0);
  pitGrid->addWidget(DBLabelPROG2, 2, 1);
  pitGrid->addWidget(DBEditPROC2, 2, 2);
  pitGrid->addWidget(LabelPROC2Opis, 2, 3);
  auto* relief = settings::buddyLabel("                    Ulga podatkowa", DBEditULGAPOD12X);
  relief->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  pitGrid->addWidget(relief, 3, 0);
  pitGrid->addWidget(DBEditULGAPOD12X, 3, 1);
  pitGrid->addWidget(settings::buddyLabel("[ zł / rok ]  Roczna kwota ulgi podatkowej (np za 2017r=556,02)"), 3, 2, 1,
                     2);
  pitGrid->setColumnStretch(3, 1);
  return pit;
}

// One list feeds both the key navigation and the tab chain, so Enter and Tab walk the same way,
// starting at the CIT rate although the VAT group stands first. A new edit must be added to this
// list to be reached in turn. Call this once: each call makes another KeyNavigation and keys_
// remembers only the last.
void SettingsRatesTab::connectControls(QWidget* window) {
  const std::vector<QWidget*> order = {DBEditSTCIT, DBEditSTVAT22, DBEditSTVAT07, DBEditSTVAT05,    DBEditSTVAT03,
                                       DBEditPROG1, DBEditPROC1,   DBEditPROC2,   DBEditULGAPOD12X, DBComboNrRejMc};
  keys_ = new ui::KeyNavigation(window);
  keys_->setOrder(order);
  ui::setTabChain(order);
  // Both exit handlers capture this, so the tab object must live as long as these edits can be
  // left.
  DBEditSTCIT->setOnExit([this] { DBEditSTCITExit(); });
  DBEditPROG1->setOnExit([this] { DBEditPROG1Exit(); });
}

void SettingsRatesTab::showYear() { LabelPROC2Opis->setText(ui::qs(SecondBracketNote(qj.CurrentYear))); }

// Works on the stored STCIT, not on the edit's text. A rate equal to MaxCitRate is kept; a higher
// one is replaced by DefaultCitRate, not cut down to the maximum, and posted at once. A closed
// table or one without a current record is left alone.
void SettingsRatesTab::DBEditSTCITExit() {
  db::Table& p = DM->ParamT;
  if (!p.isOpen() || p.recNo() == 0 || p.field("STCIT").asFloat() <= MaxCitRate) return;
  p.edit();
  p.setField("STCIT", DefaultCitRate);
  p.post();
}

// Acts only in years for which ScaleLimitsFixed holds; in other years the typed limit stays.
// FixScaleLimits changes the current record, so it has to stand between edit and post.
void SettingsRatesTab::DBEditPROG1Exit() {
  db::Table& s = DM->SkalaPodT;
  if (!ScaleLimitsFixed(qj.CurrentYear) || !s.isOpen() || s.recNo() == 0) return;
  s.edit();
  FixScaleLimits(s);
  s.post();
}
