// The transfer order to a contractor, TOPrzelNewH, through the real window under the scripted host: the record
// the contractor register saved in Par_dll.XML shown in the nine edits, the keys, the lengths and masks of the
// edits, and what is printed (the preview exported as PDF and read back with pdftotext), while the file stays
// as it was written. The variables of the printout are checked on the laid-out pages too.
#include <QApplication>
#include <algorithm>
#include <cctype>
#include <functional>

#include "TransferFixture.h"
#include "TransferForms.h"
#include "TransferPrintouts.h"
#include "qjPrzelew.h"
#include "report/Render.h"
#include "report/PreviewDialog.h"
#include "ui/layoutgroup.h"
#include "ui/qtext.h"

namespace {

// The record as the contractor register writes it: its own fields, in its own order and spelling (Tytulem,
// TytulemCd), KWOTA 0 and an empty title.
void WriteContractorTransferRecord(const std::string& paramFolder) {
  using db::flt, db::i32, db::str;
  db::Dataset cdsDll;
  cdsDll.setFields({i32("NRMC"), str("NAZWAODB", 50), str("ADRESODB", 50), str("RACHODB", 35), str("NAZWAU", 50),
                    str("ADRESU", 50), str("RACHUNU", 35), flt("KWOTA"), str("SCIEZKABAZ", 250), str("SCIEZKASYS", 250),
                    str("SYMBOLU", 8), str("SYSTEM", 150), str("MIASTOSYS", 32), str("Tytulem", 50),
                    str("TytulemCd", 50)});
  cdsDll.createDataSet();
  cdsDll.append();
  cdsDll.setField("NRMC", 6);
  cdsDll.setField("NAZWAODB", "Hurtownia Źródło");
  cdsDll.setField("ADRESODB", "90-001 Łódź Żeromskiego 15 /3");
  cdsDll.setField("RACHODB", "12 1090 1014 0000 0712 1981 2874");
  cdsDll.setField("NAZWAU", "Zakład Usług Księgowych „Żuraw”");
  cdsDll.setField("ADRESU", "31-019 Kraków Floriańska 12");
  cdsDll.setField("RACHUNU", "11 1010 0000 0000 0000 0000 0001");
  cdsDll.setField("KWOTA", 0.0);
  cdsDll.post();
  db::savePacket(cdsDll, ParDllPath(paramFolder));
}

class TransferOrder : public TransferFixture {
 protected:
  TransferOrder() { WriteContractorTransferRecord(ParamFolderPath()); }

  // Runs the window with these steps; "" when the script played as written.
  std::string Run(std::vector<s::Item> steps) {
    ui::ScriptHost host({s::window("TOPrzelNewH", std::move(steps))});
    ui::HostScope scope(host);
    ShowTOPrzelNewH(nullptr);
    return host.finish();
  }
};

// The text objects of a laid-out page that lie inside the box given by its caption's object (the framed
// caption object of a numbered box), in placing order.
std::vector<std::string> ValuesInBox(const report::Page& page, const std::string& caption, int nth) {
  std::vector<std::string> out;
  int seen = 0;
  for (const auto& box : page.texts) {
    if (box.plain() != caption || seen++ != nth) continue;
    for (const auto& t : page.texts)
      if (&t != &box && t.box.x >= box.box.x - 0.01 && t.box.right() <= box.box.right() + 0.01 &&
          t.box.y >= box.box.y - 0.01 && t.box.bottom() <= box.box.bottom() + 0.01)
        out.push_back(t.plain());
  }
  return out;
}

// A step that checks the laid-out printout shown in the preview.
s::Item CheckPreview(std::function<std::string(const report::Document&)> check) {
  return s::run("the printout",
                [check](QDialog& w) { return check(static_cast<report::PreviewDialog&>(w).document()); });
}

TEST_F(TransferOrder, ShowsTheRecordWithTheFocusOnThePayee) {
  EXPECT_EQ(
      Run({s::caption("Polecenie przelewu"), s::focused("cxEditANAZWA"), s::check("cxEditANAZWA", "Hurtownia Źródło"),
           s::check("cxEditAADRES", "90-001 Łódź Żeromskiego 15 /3"),
           s::check("cxEditARACH", "12 1090 1014 0000 0712 1981 2874"), s::check("cxEditAKWOTA", "0"),
           s::check("cxEditURACH", "11 1010 0000 0000 0000 0000 0001"),
           s::check("cxEditUNAZWA", "Zakład Usług Księgowych „Żuraw”"),
           s::check("cxEditUADRES", "31-019 Kraków Floriańska 12"), s::check("cxEditTYTULEM", ""),
           s::check("cxEditTYTULEMCD", ""),
           s::run("the groups",
                  [](QDialog& w) -> std::string {
                    auto& form = static_cast<TOPrzelNewH&>(w);
                    if (form.GroupOdbiorca->caption() != "Dane odbiorcy" ||
                        form.GroupZleceniodawca->caption() != "Dane zleceniodawcy")
                      return "the groups are captioned " + ui::utf8(form.GroupOdbiorca->caption()) + ", " +
                             ui::utf8(form.GroupZleceniodawca->caption());
                    return {};
                  }),
           s::click("Anuluj")}),
      "");
}

TEST_F(TransferOrder, TypedAmountIsPrintedInBothCopiesAndTheFileKeepsZero) {
  const std::string before = sys::readFileBytes(parDll());
  const std::string pdf = file("przelew.pdf");
  EXPECT_EQ(Run({s::keys("cxEditAKWOTA", "1234,56"), s::keys("cxEditTYTULEM", "Zapłata za fakturę FV 12/2019"),
                 s::click("DrukujBtn"), ExportPreview(pdf, {CheckPreview([](const report::Document& d) -> std::string {
                                                        if (d.pages.size() != 1)
                                                          return "pages: " + std::to_string(d.pages.size());
                                                        for (int copy = 0; copy < 2; ++copy)
                                                          if (ValuesInBox(d.pages[0], "05. Kwota przelewu", copy) !=
                                                              std::vector<std::string>{"1234,56"})
                                                            return "box 05 of copy " + std::to_string(copy + 1) +
                                                                   " does not hold 1234,56";
                                                        return {};
                                                      })}),
                 s::click("Anuluj")}),
            "");
  const std::string text = PdfText(pdf);
  EXPECT_EQ(CountOf(text, "1234,56"), 2) << text;
  EXPECT_EQ(CountOf(text, "05. Kwota przelewu"), 2);
  EXPECT_EQ(CountOf(text, "Zapłata za fakturę FV 12/2019"), 2);
  EXPECT_NE(text.find("Odcinek dla odbiorcy"), std::string::npos);
  EXPECT_NE(text.find("Odcinek dla zleceniodawcy"), std::string::npos);
  // Nothing was written back.
  EXPECT_EQ(sys::readFileBytes(parDll()), before);
  db::Dataset cdsDll;
  ASSERT_TRUE(LoadParDll(cdsDll, ParamFolderPath()));
  EXPECT_EQ(cdsDll.field("KWOTA").asFloat(), 0.0);
  EXPECT_TRUE(cdsDll.field("TYTULEM").isNull());
}

TEST_F(TransferOrder, CorrectedPayeeIsPrintedAsCorrectedWithoutLeavingTheEdit) {
  const std::string pdf = file("przelew.pdf");
  // Alt+D prints while the corrected name is still in the edit that has the focus.
  EXPECT_EQ(Run({s::keys("cxEditANAZWA", "Hurtownia Zdrój Sp. z o.o.{Alt+d}"), ExportPreview(pdf), s::click("Anuluj")}),
            "");
  const std::string text = PdfText(pdf);
  EXPECT_EQ(CountOf(text, "Hurtownia Zdrój Sp. z o.o."), 2) << text;
  EXPECT_EQ(CountOf(text, "Hurtownia Źródło"), 0);
  // Every box of the upper copy holds its value.
  for (const char* value :
       {"90-001 Łódź Żeromskiego 15 /3", "12 1090 1014 0000 0712 1981 2874", "11 1010 0000 0000 0000 0000 0001",
        "Zakład Usług Księgowych „Żuraw”", "31-019 Kraków Floriańska 12"})
    EXPECT_EQ(CountOf(text, value), 2) << value;
}

TEST_F(TransferOrder, TitleTakesAtMostFiftyCharacters) {
  const std::string longer = "Zapłata za fakturę 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9";
  ASSERT_GT(ui::qs(longer).size(), 50);
  const std::string fifty = ui::utf8(ui::qs(longer).left(50));
  EXPECT_EQ(Run({s::keys("cxEditTYTULEM", longer), s::check("cxEditTYTULEM", fifty),
                 s::keys("cxEditTYTULEMCD", longer + "abc"), s::check("cxEditTYTULEMCD", fifty), s::click("Anuluj")}),
            "");
}

TEST_F(TransferOrder, AccountMasksKeepTheirBlanks) {
  const std::string pdf = file("przelew.pdf");
  std::string typed;
  EXPECT_EQ(Run({s::keys("cxEditARACH", "{Home}98765432109876543210987654"),
                 s::check("cxEditARACH", "98 7654 3210 9876 5432 1098 7654"), s::keys("cxEditURACH", "{Home}2710"),
                 s::check("cxEditURACH", "27 1010 0000 0000 0000 0000 0001"),
                 s::keys("cxEditAKWOTA", "10"),  // leaves the account edit: its value is written
                 s::run("the record",
                        [&typed](QDialog& w) {
                          typed = static_cast<TOPrzelNewH&>(w).cdsDll.field("RACHODB").asString();
                          return std::string();
                        }),
                 s::click("DrukujBtn"), ExportPreview(pdf), s::click("Anuluj")}),
            "");
  EXPECT_EQ(typed, "98 7654 3210 9876 5432 1098 7654");
  const std::string text = PdfText(pdf);
  EXPECT_EQ(CountOf(text, "98 7654 3210 9876 5432 1098 7654"), 2) << text;
  EXPECT_EQ(CountOf(text, "27 1010 0000 0000 0000 0000 0001"), 2) << text;
}

TEST_F(TransferOrder, EnterAndDownGoOnAndUpGoesBackInTheOrderOfTheEdits) {
  const std::vector<std::string> order = {"cxEditANAZWA", "cxEditAADRES",  "cxEditARACH",
                                          "cxEditAKWOTA", "cxEditURACH",   "cxEditUNAZWA",
                                          "cxEditUADRES", "cxEditTYTULEM", "cxEditTYTULEMCD"};
  std::vector<s::Item> steps;
  // Up from each edit to the one before it; nothing above the payee name.
  for (std::size_t k = order.size() - 1; k > 0; --k) {
    steps.push_back(s::keys(order[k], "{Up}"));
    steps.push_back(s::focused(order[k - 1]));
  }
  steps.push_back(s::keys("cxEditANAZWA", "{Up}"));
  steps.push_back(s::focused("cxEditANAZWA"));
  // Enter and Down onwards, and after the last edit on to "&Drukuj".
  for (std::size_t k = 0; k + 1 < order.size(); ++k) {
    steps.push_back(s::keys(k % 2 == 0 ? "{Enter}" : "{Down}"));
    steps.push_back(s::focused(order[k + 1]));
  }
  steps.push_back(s::keys("{Enter}"));
  steps.push_back(s::focused("DrukujBtn"));
  steps.push_back(s::click("Anuluj"));
  EXPECT_EQ(Run(std::move(steps)), "");
}

TEST_F(TransferOrder, MissingParameterFileEndsTheProgramWithItsWarning) {
  sys::removeFile(parDll());
  ui::ScriptHost host({s::warning("Uwaga !", "Nie znaleziono zbioru Par_dll.XML")});
  ui::HostScope scope(host);
  ShowTOPrzelNewH(nullptr);  // not shown
  EXPECT_EQ(host.finish(), "");
  EXPECT_TRUE(host.terminated());
}

TEST_F(TransferOrder, VariablesAreTheRecordsCurrentValuesWithoutRegardToCase) {
  db::Dataset cdsDll;
  ASSERT_TRUE(LoadParDll(cdsDll, ParamFolderPath()));
  cdsDll.edit();
  cdsDll.setField("KWOTA", 1500.5);
  cdsDll.setField("TYTULEMCD", "druga linia");
  EXPECT_EQ(TransferOrderValue(cdsDll, "kwotaprzel"), "1500,5");
  EXPECT_EQ(TransferOrderValue(cdsDll, "NAZWAODB"), "Hurtownia Źródło");
  EXPECT_EQ(TransferOrderValue(cdsDll, "RachuOdb"), "12 1090 1014 0000 0712 1981 2874");
  EXPECT_EQ(TransferOrderValue(cdsDll, "TytulemCD"), "druga linia");
  EXPECT_EQ(TransferOrderValue(cdsDll, "Tytulem"), "");
  EXPECT_EQ(TransferOrderValue(cdsDll, "NazwaZlec"), "Zakład Usług Księgowych „Żuraw”");
  EXPECT_EQ(TransferOrderValue(cdsDll, "SystemPar"), std::nullopt);
  cdsDll.setField("KWOTA", db::Value());
  EXPECT_EQ(TransferOrderValue(cdsDll, "KwotaPrzel"), "");
}

TEST_F(TransferOrder, PrintoutIsAnA4PortraitPageWithTwoCopiesApart) {
  report::Report r = frxReportPrzelewN();
  r.onGetValue([](std::string_view) { return std::optional<report::Value>(report::Value("x")); });
  const report::Document d = report::layoutReport(r);
  ASSERT_EQ(d.pages.size(), 1u);
  EXPECT_EQ(d.page.orientation(), report::Orientation::Portrait);
  EXPECT_DOUBLE_EQ(d.page.width, 210);
  std::vector<double> heads, marks;
  std::vector<std::string> boxes;
  for (const auto& t : d.pages[0].texts) {
    if (t.plain() == "Polecenie przelewu") heads.push_back(t.box.y);
    if (t.plain().rfind("Odcinek dla", 0) == 0) marks.push_back(t.box.y);
    if (t.plain().size() >= 3 && t.plain()[2] == '.' && std::isdigit(static_cast<unsigned char>(t.plain()[0])))
      boxes.push_back(t.plain().substr(0, 3));
  }
  ASSERT_EQ(heads.size(), 2u);
  EXPECT_NEAR(heads[1] - heads[0], 107.1, 0.001);
  EXPECT_EQ(marks.size(), 2u);
  // Twelve numbered boxes in each copy, 01 to 12.
  ASSERT_EQ(boxes.size(), 24u);
  for (int k = 0; k < 24; ++k) {
    const int n = k % 12 + 1;
    EXPECT_EQ(boxes[static_cast<std::size_t>(k)], (n < 10 ? "0" : "") + std::to_string(n) + ".");
  }
}

}  // namespace
