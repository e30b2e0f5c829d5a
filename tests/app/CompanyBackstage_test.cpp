// The company backstage view in the running main window on the start company's real tables: closing it writes
// the year's parameter row and sets the program-wide company and year values and the menus of the VAT status;
// a year without its parameter row gets the built-in row at the close and no other year's row changes; the
// opening-balance month moves the fiscal year and the opening-balance document; an account field left short
// takes its default.
#include <gtest/gtest.h>

#include "CompanyBackstage.h"
#include "MainWindowFixture.h"
#include "QJMain.h"
#include "QJ_DM.h"
#include "db/table.h"
#include "dbtest.h"
#include "qjTyp.h"

namespace {

using namespace ui::script;

std::string fieldText(const db::Dataset& ds, const char* field) {
  const db::Value v = ds.field(field);
  return v.isNull() ? std::string() : v.asString();
}

class CompanyView : public apptest::RunningMainWindowTest {
 protected:
  CompanyView() : RunningMainWindowTest(StartedByTheTest{}) {}
  // The year's parameter rows as the file holds them.
  std::string paramField(const char* year, const char* field) {
    db::Table t(yearFolder(), "Paramqj.db");
    t.open("");
    return t.findKey({db::Value(year)}) ? fieldText(t, field) : std::string("(no row)");
  }
  CompanyBackstage& view() { return *window_->CompanyView(); }
  // The start company keeps the placeholder NIP: its save names it as no NIP (and keeps it).
  void expectPlaceholderNipWarning() {
    host_.expect({warning("Uwaga - błędny NIP !",
                          "NIP : 0000000000 firmy WZOR\rjest wartością domyślną (same zera), a nie numerem NIP.\r\r"
                          "Pliki JPK i e-sprawozdania przekazują ten NIP do urzędu skarbowego.\r- Popraw NIP lub "
                          "pozostaw go, jeżeli jest to NIP zagraniczny lub historyczny.")});
  }
};

TEST_F(CompanyView, ClosingWritesTheYearRowTheCompanyValuesAndTheMenusOfANonPayer) {
  startMainWindow();
  window_->RunCommand("BackstageView");
  EXPECT_TRUE(window_->BackstageOpen());
  EXPECT_EQ(qj.PreviousCompanySymbol, "WZOR");
  EXPECT_EQ(view().VATOWIEC->title().toStdString(), "Płatnik podatku VAT ");
  window_->RunCommand("LayGlownyAdrUzCaption");
  ASSERT_TRUE(view().GrDaneAdresowe->isEnabled());
  EXPECT_EQ(view().LayGlownyAdrUzCaption->text().toStdString(), "&Zapisz");

  // Not a VAT payer: saved at once, "1" written; the VAT groups go.
  view().VATOWIEC->setItemIndex(1);
  EXPECT_EQ(view().VATOWIEC->title().toStdString(), "Nie jest płatnikiem podatku VAT");
  EXPECT_FALSE(view().GrRozliczenieVAT->isVisibleTo(window_.get()));
  {
    db::Table file(program_.path() + "/FK/SYSTEM", "Uzytk_QJ.db");
    file.open("");
    ASSERT_TRUE(file.findKey({db::Value("WZOR")}));
    EXPECT_EQ(fieldText(file, "VATOWIEC"), "1");
  }
  view().VATKWART->setChecked(true);
  expectPlaceholderNipWarning();
  window_->RunCommand("LayGlownyAdrUzCaption");  // "&Zapisz"
  EXPECT_FALSE(view().GrDaneAdresowe->isEnabled());
  EXPECT_EQ(paramField("2019", "VATKWART"), "0");  // the quarterly box is written when the view closes

  qj.CompanyNip.clear();
  window_->RunCommand("Powrot");
  EXPECT_FALSE(window_->BackstageOpen());
  EXPECT_EQ(paramField("2019", "VATKWART"), "1");
  EXPECT_TRUE(qj.QuarterlyVat);
  EXPECT_EQ(qj.VatPayerCode, "1");
  EXPECT_EQ(qj.CompanyNip, "0000000000");
  EXPECT_EQ(qj.CompanySymbol, "WZOR");
  EXPECT_EQ(qj.PurchaseVatAccount, paramField("2019", "PZVAT"));
  // The menus of a non-payer in 2019: the group-22 entry shown with its caption, the VAT entries hidden.
  EXPECT_TRUE(window_->itemVisible("BtnNowy22"));
  EXPECT_EQ(window_->itemCaption("BtnNowy22").toStdString(),
            "22-  ZAKUPY - paliwo i inne - samochód osobowy - 20% - 75% - 100% koszt podatkowy");
  EXPECT_FALSE(window_->itemVisible("BtnNowy13"));
  EXPECT_FALSE(window_->itemVisible("gvGridMasterD1NETTO22"));
  EXPECT_TRUE(window_->itemEnabled("RibBtnNowy"));
  closeMainWindow();
}

TEST_F(CompanyView, AYearWithoutItsRowGetsTheBuiltInRowAtTheCloseAndNoOtherYearChanges) {
  startMainWindow();
  {
    db::Table t(yearFolder(), "Paramqj.db");
    t.open("");
    ASSERT_TRUE(t.findKey({db::Value("2019")}));
    t.remove();
    dbtest::appendRow(t, {{"ROK", "2018"}, {"PKASA", "109"}, {"VATKWART", 0}});
  }
  host_.expect({warning("Uwaga !", "Brak danych w zb. Paramqj.db")});
  window_->RunCommand("BackstageView");
  ASSERT_EQ(host_.finish(), "");
  view().VATKWART->setChecked(true);
  window_->RunCommand("Powrot");
  EXPECT_EQ(paramField("2018", "PKASA"), "109");
  EXPECT_EQ(paramField("2018", "VATKWART"), "0");
  EXPECT_EQ(paramField("2019", "ROK"), "2019");
  EXPECT_EQ(paramField("2019", "PKASA"), "100");
  EXPECT_EQ(paramField("2019", "PZVAT"), "223");
  EXPECT_EQ(paramField("2019", "VATKWART"), "1");
  EXPECT_EQ(qj.CashAccountPrefix, "100");
  closeMainWindow();
}

TEST_F(CompanyView, OpeningBalanceMonthMovesTheFiscalYearAndTheDocument) {
  startMainWindow();
  db::Dataset& headers = DM->cdsNotyRejT;
  headers.setFiltered(false);
  headers.append();
  headers.setField("DOWOD", db::Value("00-00-00000-BO"));
  headers.setField("DATAD", db::Value("2019-01-01"));
  headers.setField("DATAR", db::Value("2019-01-01"));
  headers.post();

  window_->RunCommand("BackstageView");
  const char* question =
      "Zmiana daty Bilansu Otwarcia bieżącego roku.\rWybrano inny okres rozliczeniowy niż poprzednio "
      "wprowadzony.\r\rTAK- zmiana daty BO\rNIE- anuluj zmianę";
  EXPECT_EQ(view().cxComboBox1->currentText().toStdString(), "01");
  EXPECT_EQ(view().LabelBO->text().toStdString(), "2019-");

  // No: the combo returns to its month.
  view().cxComboBox1->setCurrentText("07");
  host_.expect({ask(ui::Icon::Warning, "Uwaga !", question, false)});
  window_->Company().cxComboBox1Exit();
  ASSERT_EQ(host_.finish(), "");
  EXPECT_EQ(view().cxComboBox1->currentText().toStdString(), "01");
  EXPECT_EQ(qj.OpeningBalanceDate, "2019-01-01");

  // Yes: April.
  view().cxComboBox1->setCurrentText("04");
  host_.expect({ask(ui::Icon::Warning, "Uwaga !", question, true),
                warning("Uwaga !",
                        "Dokonano zmiany w zbiorze parametrów rocznych.\r\rAby zaktualizować zmianę daty w rejestrach "
                        "należy \rwczytać dowód Bilansu Otwarcia \"00-00-00000-BO\"\rbez konieczności odksięgowania "
                        "go.")});
  window_->Company().cxComboBox1Exit();
  ASSERT_EQ(host_.finish(), "");
  EXPECT_EQ(qj.OpeningBalanceDate, "2019-04-01");
  EXPECT_EQ(qj.FiscalStartMonth, 4);
  EXPECT_EQ(qj.PrevOpeningBalanceDate, "2018-04-01");
  EXPECT_FALSE(qj.CalendarFiscalYear);
  ASSERT_TRUE(headers.locate("DOWOD", db::Value("00-00-00000-BO")));
  EXPECT_EQ(fieldText(headers, "DATAD"), "2019-04-01");
  EXPECT_EQ(fieldText(headers, "DATAR"), "2019-04-01");
  window_->RunCommand("Powrot");
  EXPECT_EQ(paramField("2019", "DataBO"), "2019-04-01");

  // "01" again restores the calendar year.
  window_->RunCommand("BackstageView");
  EXPECT_EQ(view().cxComboBox1->currentText().toStdString(), "04");
  view().cxComboBox1->setCurrentText("01");
  host_.expect({ask(ui::Icon::Warning, "Uwaga !", question, true), containing(warning("Uwaga !", "Dokonano"))});
  window_->Company().cxComboBox1Exit();
  ASSERT_EQ(host_.finish(), "");
  EXPECT_EQ(qj.FiscalStartMonth, 1);
  EXPECT_EQ(qj.PrevOpeningBalanceDate, "2019-01-01");
  EXPECT_TRUE(qj.CalendarFiscalYear);
  window_->RunCommand("Powrot");
  EXPECT_EQ(paramField("2019", "DataBO"), "2019-01-01");
  // The stand-in header (no key of the register) goes before the close applies the headers.
  ASSERT_TRUE(headers.locate("DOWOD", db::Value("00-00-00000-BO")));
  headers.remove();
  closeMainWindow();
}

TEST_F(CompanyView, AnAccountFieldLeftShortTakesItsDefault) {
  startMainWindow();
  window_->RunCommand("BackstageView");
  window_->RunCommand("LayGlownyAdrUzCaption");
  expectPlaceholderNipWarning();  // as the page with the NIP is left
  view().PageAdres->setCurrentPage("TabKontaVat");
  view().PZVAT->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(view().PZVAT->hasFocus());
  view().PZVAT->setText("22");
  view().PSVAT->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(paramField("2019", "PZVAT"), "223");
  view().PSVAT->setText("2");
  view().KTOSRTRW->setFocus(Qt::BacktabFocusReason);
  EXPECT_EQ(paramField("2019", "PSVAT"), "224");
  window_->RunCommand("LayGlownyAdrUzCaption");
  window_->RunCommand("Powrot");
  EXPECT_EQ(qj.PurchaseVatAccount, "223");
  closeMainWindow();
}

TEST_F(CompanyView, ClosingTheProgramWithTheViewOpenKeepsWhatWasTyped) {
  startMainWindow();
  window_->RunCommand("BackstageView");
  window_->RunCommand("LayGlownyAdrUzCaption");
  view().UzytkowT.edit();
  view().UzytkowT.setField("ULICA", db::Value("NOWA"));
  view().VATKWART->setChecked(true);
  closeMainWindow();
  EXPECT_EQ(paramField("2019", "VATKWART"), "1");
  db::Table file(program_.path() + "/FK/SYSTEM", "Uzytk_QJ.db");
  file.open("");
  ASSERT_TRUE(file.findKey({db::Value("WZOR")}));
  EXPECT_EQ(fieldText(file, "ULICA"), "NOWA");
}

}  // namespace
