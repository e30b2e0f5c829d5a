// A tool, not a test: shows the windows of the journal documents with the real Qt host over a year of the start
// company set up from the SYSTEM tables shipped beside the program, and saves a picture of each into the folder
// given on the command line. scripts/screenshot-journal runs it under Xvfb. Each picture is one document in the
// document window: a sale, a purchase, a group-22 purchase of 2019, a sales note, a bank document, a document of
// group 80, a posted (read-only) sale, an intra-community acquisition entered as a sale ("WNT"), the line
// editor of the bank document in use, and the purchase's header
// with the month's invoices under the invoice box, the buyer's and the seller's box with their list open on what was
// typed; then the new-number dialog of a new sale, and the posting
// templates window chosen from the sale and kept from the main window (purchases); the clone list with three
// clones and the copy dialog of a document made from a clone.
#include <QApplication>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <functional>
#include <tuple>

#include "CloneCommands.h"
#include "JournalYear.h"
#include "OpeningBalanceImport.h"
#include "PostingTemplates.h"
#include "QJ_Dowod.h"
#include "QJ_KlonujXX.h"
#include "QJ_NrRejMc.h"
#include "ScreenshotTool.h"
#include "db/packet.h"
#include "db/table.h"
#include "qjNowy.h"
#include "qjSzablV.h"
#include "qjTyp.h"
#include "ui/lookupcombo.h"

namespace {

// Shows the document in the window, does `prepare` in it once it has appeared, saves "<name>.png" (the whole
// screen when `screen`, for a list that opens beside the window) and leaves it without its close.
void photograph(JournalYear& y, const std::string& dowod, const QString& name,
                const std::function<void(TODowRRH&)>& prepare = {}, bool screen = false) {
  y.select(dowod);
  auto w = ui::create<TODowRRH>();
  if (prepare) QTimer::singleShot(300, [&w, prepare] { prepare(*w); });
  QTimer::singleShot(700, [&w, name, screen] {
    if (screen) shots::saveScreen(name);
    else shots::save(*w, name);
    w->abandon();
  });
  ui::host().showModal(*w);
}

// Shows the templates window (from the document `dowod`, or from the main window for purchases), saves
// "<name>.png" and leaves it without its close.
void photographTemplates(JournalYear& y, const std::string& dowod, const QString& name) {
  if (!dowod.empty()) {
    y.select(dowod);
    qj.TemplatesFromDocument = true;
    qj.TemplateNo = 1;
  } else {
    qj.DocGroup = 20;
    qj.TemplatesFromDocument = false;
    qj.TemplateNo = 0;
    qj.EditAllowed = false;
  }
  auto w = ui::create<TOSzablH>();
  QTimer::singleShot(300, [&w] { w->cxGrid2->view()->setFocus(); });
  QTimer::singleShot(700, [&w, name] {
    shots::save(*w, name);
    w->abandon();
  });
  ui::host().showModal(*w);
}

// Two templates of each side beside template 0.
void addTemplates(JournalYear& y) {
  struct Position {
    int no;
    const char *wn, *ma, *kind;
  };
  const auto fill = [&y](int group, std::vector<std::pair<int, const char*>> names, std::vector<Position> positions) {
    PrepareTemplateTables(y.yearFolder(), "", group);
    const bool sales = IsSalesTemplateGroup(group);
    db::Table h(y.yearFolder(), TemplateHeaderTable(sales).fileName);
    h.open("");
    for (const auto& [no, text] : names) {
      h.append();
      h.setField("NSZABLNR", db::Value(no));
      h.setField("NSZOPIS", db::Value(text));
      h.post();
    }
    db::Table p(y.yearFolder(), TemplatePositionTable(sales).fileName);
    p.open("");
    for (const Position& q : positions) {
      p.append();
      p.setField("SZABLNR", db::Value(q.no));
      p.setField("SZWN", db::Value(q.wn));
      p.setField("SZMA", db::Value(q.ma));
      p.setField("BNVI", db::Value(q.kind));
      p.post();
    }
  };
  fill(10, {{1, "SPRZEDAŻ USŁUG TRANSPORTOWYCH"}, {2, "SPRZEDAŻ ZWOLNIONA"}},
       {{1, "200", "", "00_BRUTTO"},
        {1, "", "224-01", "02_VAT"},
        {1, "", "700-01", "01_NETTO"},
        {2, "200", "700-01", "05_ZW"}});
  fill(20, {{1, "MATERIAŁY BIUROWE"}, {2, "PALIWO - SAMOCHÓD OSOBOWY"}},
       {{1, "401-01", "", "01_NETTO"},
        {1, "223-01", "", "02_VAT"},
        {1, "", "201", "00_BRUTTO"},
        {2, "401-01", "201", "01_NETTO"},
        {2, "490-", "", "04_NKUP"}});
}

void addDocuments(JournalYear& y) {
  y.addContractor("ALFA", 0, 0,
                  {{"NAZWASKR", "ALFA TRANSPORT SP. Z O.O."},
                   {"NAZWA1", "ALFA TRANSPORT SPÓŁKA Z O.O."},
                   {"KOD", "00-950"},
                   {"MIASTO", "Warszawa"},
                   {"ULICA", "Marszałkowska"},
                   {"NRDOM", "12"},
                   {"NIP", "525-000-00-00"}});
  y.addContractor("BETA", 0, 0, {{"NAZWASKR", "BETA PALIWA S.A."}, {"KOD", "30-001"}, {"MIASTO", "Kraków"}});
  y.setAccount("224-01", 0, 0);
  const auto sale = [&y](const std::string& dowod, int posted) {
    y.addHeader({{"DOWOD", dowod},
                 {"DATAD", "2019-06-12"},
                 {"DATAR", "2019-06-12"},
                 {"DATAZ", "2019-06-26"},
                 {"DSTRANSPOZ", "000"},
                 {"D1NETTO22", 1000.0},
                 {"D1VAT22", 230.0},
                 {"DSYMBOLKL", "ALFA"},
                 {"DFAKTZ", "FV 12/06/2019"},
                 {"TEKST", "SPRZEDAŻ USŁUG TRANSPORTOWYCH"},
                 {"KSIEGN", posted},
                 {"KSIEG", posted ? "+" : ""},
                 {"SUMAD", posted ? 1230.0 : 0.0}});
    y.addLine(dowod, "200-DOMYSLNY", "", 1230.0, "FV 12/06/2019 ALFA");
    y.addLine(dowod, "", "700-01", 1000.0, "SPRZEDAŻ USŁUG");
    y.addLine(dowod, "", "224-01", 230.0, "VAT NALEŻNY");
  };
  sale("10-06-00001-SPV", 0);
  y.addHeader({{"DOWOD", "20-06-00002-ZAV"},
               {"DATAD", "2019-06-14"},
               {"DATAR", "2019-06-14"},
               {"DATAZ", "2019-06-28"},
               {"DZTYP", "2"},
               {"D1NETTO22", 500.0},
               {"D1VAT22", 115.0},
               {"DSYMBOLKL", "BETA"},
               {"DFAKTZ", "12/2019/FA"},
               {"TEKST", "ZAKUP MATERIAŁÓW BIUROWYCH"}});
  y.addLine("20-06-00002-ZAV", "401-01", "", 500.0, "MATERIAŁY BIUROWE");
  y.addLine("20-06-00002-ZAV", "223-01", "", 115.0, "VAT NALICZONY");
  y.addLine("20-06-00002-ZAV", "", "201-DOMYSLNY", 615.0, "12/2019/FA BETA");
  y.addHeader({{"DOWOD", "22-06-00003-ZVP"},
               {"DATAD", "2019-06-15"},
               {"DZTYP", "2"},
               {"DSYMBOLKL", "BETA"},
               {"TEKST", "PALIWO - SAMOCHÓD OSOBOWY"}});
  y.addLine("22-06-00003-ZVP", "", "", 0.0, "PALIWO - SAMOCHÓD OSOBOWY");
  y.addHeader({{"DOWOD", "70-06-00004-NSP"},
               {"DATAD", "2019-06-18"},
               {"DSTRANSPOZ", "000"},
               {"D1NETTOZW", 250.0},
               {"DSYMBOLKL", "ALFA"},
               {"DFAKTZ", "NK 3/2019"},
               {"TEKST", "NOTA OBCIĄŻENIOWA - ODSETKI"}});
  y.addLine("70-06-00004-NSP", "200-DOMYSLNY", "700-01", 250.0, "ODSETKI ZA ZWŁOKĘ");
  y.addHeader({{"DOWOD", "30-06-00005-BNK"}, {"DATAD", "2019-06-28"}, {"TEKST", "WYCIĄG BANKOWY NR 6"}});
  y.addLine("30-06-00005-BNK", "130-01", "200-DOMYSLNY", 1230.0, "WPŁATA ALFA FV 12/06/2019");
  y.addLine("30-06-00005-BNK", "201-DOMYSLNY", "130-01", 615.0, "PRZELEW BETA 12/2019/FA");
  y.addLine("30-06-00005-BNK", "402-09", "130-01", 12.5, "OPŁATA ZA PROWADZENIE RACHUNKU");
  y.addHeader({{"DOWOD", "80-06-00006-NOR"}, {"DATAD", "2019-06-30"}, {"TEKST", "ROZLICZENIE KOSZTÓW CZERWCA"}});
  y.addLine("80-06-00006-NOR", "490-", "401-01", 500.0, "PRZENIESIENIE KOSZTÓW");
  y.addLine("80-06-00006-NOR", "490-", "402-09", 12.5, "PRZENIESIENIE KOSZTÓW");
  sale("10-06-00007-SPV", 1);
  // An intra-community acquisition entered as a sale: its amounts in the other-transactions pair.
  y.addHeader({{"DOWOD", "14-06-00010-SPV"},
               {"DATAD", "2019-06-20"},
               {"DATAR", "2019-06-20"},
               {"DATAZ", "2019-07-04"},
               {"DSTRANSPOZ", "WNT"},
               {"DSPOZOSN", 2000.0},
               {"DSPOZOSV", 460.0},
               {"DSYMBOLKL", "ALFA"},
               {"DFAKTZ", "EU 55/2019"},
               {"TEKST", "NABYCIE WEWNĄTRZWSPÓLNOTOWE"}});
  y.addLine("14-06-00010-SPV", "", "", 0.0, "NABYCIE WEWNĄTRZWSPÓLNOTOWE");
  // Two purchases after their nets were split: group 23 by the ratio of 80 %, group 22 of 2019 by half the VAT
  // and the 20 % cost share.
  y.addHeader({{"DOWOD", "23-06-00011-ZAK"},
               {"DATAD", "2019-06-20"},
               {"DZTYP", "1"},
               {"D1NETTO22", 800.0},
               {"D1VAT22", 184.0},
               {"D1NETTOZW", 246.0},
               {"DSYMBOLKL", "BETA"},
               {"DFAKTZ", "16/2019/FA"},
               {"TEKST", "ZAKUP MATERIAŁÓW - SPRZEDAŻ OPODATKOWANA I ZWOLNIONA"}});
  y.addLine("23-06-00011-ZAK", "401-01", "", 1046.0, "MATERIAŁY");
  y.addLine("23-06-00011-ZAK", "223-01", "", 184.0, "VAT NALICZONY");
  y.addLine("23-06-00011-ZAK", "", "201-DOMYSLNY", 1230.0, "16/2019/FA BETA");
  y.addHeader({{"DOWOD", "22-06-00012-ZVP"},
               {"DATAD", "2019-06-21"},
               {"DZTYP", "2"},
               {"D1NETTO22", 500.0},
               {"D1VAT22", 115.0},
               {"D1NETTOZW", -277.0},
               {"D1NETTO00", 892.0},
               {"DSYMBOLKL", "BETA"},
               {"DFAKTZ", "17/2019/FA"},
               {"TEKST", "PALIWO - SAMOCHÓD OSOBOWY"}});
  y.addLine("22-06-00012-ZVP", "401-01", "", 1115.0, "PALIWO");
  y.addLine("22-06-00012-ZVP", "223-01", "", 115.0, "VAT NALICZONY");
  y.addLine("22-06-00012-ZVP", "", "201-DOMYSLNY", 1230.0, "17/2019/FA BETA");
  db::Dataset& invoices = y.dm().cdsFakt_kontrahT;
  const std::tuple<const char*, const char*, const char*, const char*> invoiceRows[] = {
      {"10-06-00001-SPV", "2019-06-12", "ALFA", "FV 12/06/2019"},
      {"20-06-00002-ZAV", "2019-06-14", "BETA", "12/2019/FA"},
      {"20-06-00008-ZAV", "2019-06-03", "ALFA", "FT 118/2019"},
      {"20-06-00009-ZAV", "2019-06-21", "BETA", "15/2019/FA"},
      {"70-06-00004-NSP", "2019-06-18", "ALFA", "NK 3/2019"}};
  for (const auto& [dowod, date, symbol, number] : invoiceRows) {
    invoices.append();
    invoices.setField("Dowod", dowod);
    invoices.setField("DataD", date);
    invoices.setField("Symbolkl", symbol);
    invoices.setField("Faktura", number);
    invoices.post();
  }
  y.applyAll();
}

// Shows a modal window, saves "<name>.png" after `prepare` and leaves it without its close.
template <class W>
void photographWindow(const QString& name, const std::function<void(W&)>& prepare = {}) {
  auto w = ui::create<W>();
  if (prepare) QTimer::singleShot(300, [&w, prepare] { prepare(*w); });
  QTimer::singleShot(700, [&w, name] {
    shots::save(*w, name);
    w->abandon();
  });
  ui::host().showModal(*w);
}

// The clone list over three clones of the month's documents, and the copy dialog of a purchase of group 22.
void photographClones(JournalYear& y) {
  TDM& d = y.dm();
  SetTableFolder(d.KlonNotyRejT, y.yearFolder());
  d.KlonNotyRejT.setIndexName("LSTDOWX");
  d.cdsKlonNotyRejT.setIndexFieldNames("DOWOD");
  d.OpenClient(d.cdsKlonNotyRejT);
  d.cdsKlonNotyT.setMasterSource(&d.cdsKlonNotyRejT, "DOWOD");
  d.OpenClient(d.cdsKlonNotyT);
  for (const char* dowod : {"20-06-00002-ZAV", "30-06-00005-BNK", "10-06-00007-SPV"}) {
    y.select(dowod);
    AppendCloneHeader(d.cdsKlonNotyRejT, d.cdsNotyRejT, d.cdsNotyRejT.field("DATAD").asString(),
                      d.cdsNotyRejT.field("DSYMBOLKL").asString());
  }
  d.cdsKlonNotyRejT.applyUpdates(-1);
  d.cdsKlonNotyRejT.locate("DOWOD", db::Value("30-06-00005-BNK"));
  photographWindow<TNowyKlonHO>("TNowyKlonHO");
  qj.LinkedDocNumber = "22-05-00003-ZVP";
  qj.DocNumber = "22-06-00031-ZVP";
  qj.DocDate = "2019-06-14";
  qj.DocGroup = 22;
  qj.VatPayerCode = "0";
  qj.CurrentYear = 2019;
  photographWindow<TONowyH>("TONowyH");
  d.cdsKlonNotyT.setMasterSource(nullptr, "");
  d.cdsKlonNotyT.close();
  d.cdsKlonNotyRejT.close();
}

}  // namespace

int main(int argc, char* argv[]) {
  shots::ScreenshotTool tool(argc, argv);
  shots::fixToday({2019, 6, 15});

  JournalYear y;
  addDocuments(y);
  qj.CostSettlementAccount = "000";
  qj.DeductionRatio = 80;  // the ratio of the group-23 purchase
  const std::pair<const char*, const char*> documents[] = {
      {"10-06-00001-SPV", "TODowRRH-10-sprzedaz"},      {"20-06-00002-ZAV", "TODowRRH-20-zakup"},
      {"22-06-00003-ZVP", "TODowRRH-22-samochod-2019"}, {"70-06-00004-NSP", "TODowRRH-70-nota"},
      {"30-06-00005-BNK", "TODowRRH-30-bank"},          {"80-06-00006-NOR", "TODowRRH-80-bez-rozrachunkow"},
      {"10-06-00007-SPV", "TODowRRH-10-zaksiegowany"},  {"14-06-00010-SPV", "TODowRRH-14-sprzedaz-WNT"},
      {"23-06-00011-ZAK", "TODowRRH-23-wspolczynnik"},  {"22-06-00012-ZVP", "TODowRRH-22-samochod-podzial"},
  };
  for (const auto& [dowod, name] : documents) photograph(y, dowod, QString::fromUtf8(name));
  // The line editor in use: a new line of the bank document, its description typed with the phrases offered.
  {
    db::Table phrases(y.yearFolder(), "Dopisz.db");
    phrases.open("");
    for (const char* p : {"OPŁATA ZA PROWADZENIE RACHUNKU", "OPŁATA ZA PRZELEW", "PROWIZJA BANKOWA"}) {
      phrases.append();
      phrases.setField("DOPISZ", db::Value(p));
      phrases.post();
    }
    phrases.close();
  }
  photograph(y, "30-06-00005-BNK", "TODowRRH-30-edycja-pozycji", [](TODowRRH& w) {
    w.Lines.NowyRekBtnClick();
    w.Lines.Accounts.CBWinien->setText("402-09");
    w.Lines.edtSlowka2->setFocus();
    w.Lines.edtSlowka2->setText(QString::fromUtf8("OPŁATA ZA PRO"));
    w.Phrases.FilterPhraseList(*w.Lines.edtSlowka2, "PRO");
  });
  qj.MonthText = "06";
  photograph(y, "20-06-00002-ZAV", "TODowRRH-20-lista-faktur", [](TODowRRH& w) { w.Header.Invoices.Show(); });
  // The new-number dialog of a new sale of June in the numbering from 1 per group and month.
  {
    qj.CurrentMonth = 6;
    qj.DocGroup = 10;
    qj.DocGroupCaption = "10-  SPRZEDAŻ VAT ";
    qj.DocNumber = "10-06- 0008-SPV";
    qj.RegisterCounter = 8;
    qj.NewDocument = true;
    qj.CompanyName1 = "FIRMA STARTOWA SPÓŁKA Z O.O.";
    qj.CompanyAddress = "00-950 WARSZAWA, MARSZAŁKOWSKA 1";
    auto w = ui::create<TODowRR2H>(NewNumberRequest{"10-06- 0008-SPV", 8, "10-  SPRZEDAŻ VAT ", 10, 6});
    QTimer::singleShot(700, [&w] {
      shots::save(*w, "TODowRR2H");
      w->abandon();
    });
    ui::host().showModal(*w);
  }
  // The opening balance taken over from the closing balance of 2018 (the import's own messages left out).
  {
    const std::string file = ClosingBalanceFileName(qj.CompanyFolder, qj.CurrentYear);
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    db::PacketWriter bz(file, {db::str("Konto", 20), db::flt("Liczba3"), db::flt("Liczba4"), db::str("Tekst3", 25)});
    for (const auto& [konto, wn, ma] :
         std::initializer_list<std::tuple<const char*, double, double>>{{"100-01", 1520.40, 0},
                                                                        {"130-01", 48210.75, 0},
                                                                        {"200-DOMYSLNY", 12300.0, 0},
                                                                        {"201-DOMYSLNY", 0, 6150.0},
                                                                        {"201-01-01-KOWALSKI", 0, 881.15},
                                                                        {"800-01", 0, 55000.0}})
      bz.writeRow({db::Value(konto), db::Value(wn), db::Value(ma), db::Value("B.Z.")});
    bz.finish();
  }
  photograph(y, "00-00-00000-BO", "TODowRRH-00-bilans-otwarcia", [](TODowRRH& w) {
    const auto quiet = [](const Notice&) {};
    DeleteDocumentLines(DM->cdsNotyT, quiet);
    OpenClosingBalance(w.cdsBZ, ClosingBalanceFileName(qj.CompanyFolder, qj.CurrentYear));
    qj.LastLineNo = 0;
    ImportClosingBalanceLines(w.cdsBZ, DM->cdsNotyT, DM->cdsKontaT, {qj.DocNumber, qj.DocDate}, qj.LastLineNo,
                              qj.PostingIdCounter, quiet);
    w.cdsBZ.close();
    w.UpdateDocumentTotals();
  });
  // The buyer's and the seller's box with "BUD" typed after the register was left on BUDMAX3: the list of the
  // BUDMAX contractors open on the first of them.
  for (const char* symbol : {"BUDMAX4", "BUDMAX3", "BUDMAX1", "BUDMAX", "BUDMAX2"})
    y.addContractor(symbol, 0, 0, {{"NAZWASKR", std::string(symbol) + " S.A."}, {"KOD", "31-001"}, {"MIASTO", "Kraków"}});
  const auto typeBud = [](TODowRRH& w) {
    DM->cdsKlienciT.locate("SYMBOLKL", db::Value("BUDMAX3"));
    ui::LookupCombo& box = *w.Header.Contractor.edtSymbKl;
    box.setFocus(Qt::TabFocusReason);
    box.setText("BUD");
    emit box.textEdited(box.text());
  };
  photograph(y, "10-06-00001-SPV", "TODowRRH-10-nabywca-lista", typeBud, true);
  photograph(y, "20-06-00002-ZAV", "TODowRRH-20-sprzedawca-lista", typeBud, true);
  photographClones(y);
  addTemplates(y);
  qj.SettlementPrefix = qj.ReceivablesPrefix;
  photographTemplates(y, "10-06-00001-SPV", "TOSzablH-sprzedaz-z-dowodu");
  photographTemplates(y, "", "TOSzablH-zakup-edycja");
  return 0;
}
