// A tool, not a test: the three reading windows of delimited files as the program shows them (the real Qt host)
// after the split, each with a scheme chosen - the bank statement window with Millenium (separate debit and
// credit columns), the invoice window with "Schemat 2" and the contractor window with "Schemat 1" - over files
// written in CP1250, UTF-8 and CP852; then the bank window's work grid after a conversion (its counterparties
// found in a small contractor register), the contractor picker with a filter typed, and the invoice and contractor
// windows' work grids after a conversion; saved as pictures into the
// folder given on the command line. The file dialog is answered with the prepared file and the messages with OK,
// the questions with No (their texts are printed).
// Then the three statement staging windows (bank, cash, exchange differences) and the invoice staging window over
// lists of a few items, some marked, with their sums, and the keyed-text import window before and after the import of a file of one document.
// Also the bank window over a statement with heading lines and a line cut short: each a record of its own, the
// conversion refused at the short line.
// scripts/screenshot-import runs it under Xvfb with a window manager.
#include <QApplication>
#include <QTreeView>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "CompanyYear.h"
#include "DelimitedImportForm.h"
#include "QJ_DM.h"
#include "ScreenshotTool.h"
#include "TBankImpObrobHO.h"
#include "TImpKontrahHO.h"
#include "TOImportH.h"
#include "TImpObrob1020HO.h"
#include "TImport1020HO.h"
#include "InvoiceConversion.h"
#include "TBankImpO.h"
#include "TKasaImpO.h"
#include "TNbpO.h"
#include "TOFirmySzuk.h"
#include "db/tablebuild.h"
#include "db/table.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "sys/files.h"
#include "text/encoding.h"
#include "ui/qtext.h"

namespace {

// The Qt host with the file dialog answered by the prepared file and the messages by OK.
class ChosenFileHost : public ui::QtHost {
 public:
  explicit ChosenFileHost(std::string settings) : ui::QtHost(std::move(settings)) {}
  std::string file;
  std::optional<std::string> openFileName(const ui::FileRequest&) override { return file; }
  ui::Answer message(ui::Icon, ui::Buttons buttons, std::string_view caption, std::string_view text) override {
    std::printf("%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(), static_cast<int>(text.size()),
                text.data());
    return buttons == ui::Buttons::YesNo ? ui::Answer::No : ui::Answer::Ok;
  }
};

const char* const BankStatement =
    "Numer rachunku;Data transakcji;Data rozliczenia;Rodzaj transakcji;Na konto/Z konta;Odbiorca/Zleceniodawca;"
    "Opis;Obciążenia;Uznania;Saldo;Waluta\r\n"
    "PL 11 1160 2202 0000 0001 2345 6789;2019-06-03;2019-06-03;PRZELEW WYCHODZĄCY;12 1020 4391 0000 6302 0012 3456;"
    "ALFA SP. Z O.O. RZESZÓW;Czynsz za czerwiec 2019;-1500.00;;48500.00;PLN\r\n"
    "PL 11 1160 2202 0000 0001 2345 6789;2019-06-04;2019-06-04;PRZELEW PRZYCHODZĄCY;22 1140 2004 0000 3402 7654 3210;"
    "ŁUKASZ ŻÓŁW ŁÓDŹ;Zapłata za FV 7/06/2019;;246.00;48746.00;PLN\r\n"
    "PL 11 1160 2202 0000 0001 2345 6789;2019-06-05;2019-06-05;OPŁATA;;;Prowizja za przelewy;-5.00;;48741.00;PLN\r\n"
    "PL 11 1160 2202 0000 0001 2345 6789;2019-06-10;2019-06-10;PRZELEW PRZYCHODZĄCY;33 1050 1445 1000 0090 3012 "
    "4567;BUDMAX S.A. KRAKÓW;\"Faktura 12/05; korekta 1\";;12300.00;61041.00;PLN\r\n"
    "PL 11 1160 2202 0000 0001 2345 6789;2019-06-14;2019-06-14;PRZELEW WYCHODZĄCY;;URZĄD SKARBOWY RZESZÓW;"
    "VAT-7 za maj 2019;-2712.00;;58329.00;PLN\r\n";

// A statement in the PEKAO SA layout with two heading lines and a line cut short in its middle.
const char* const ShortLineStatement =
    "Wyciąg nr 6/2019\r\n"
    "Rachunek: 11 1160 2202 0000 0001 2345 6789\r\n"
    "2019-06-03;PRZELEW;PLN;-1500,00;X;Y;12 1020 4391 0000 6302 0012 3456;CZYNSZ ZA CZERWIEC;ALFA SP. Z O.O.;\r\n"
    "2019-06-04;PRZELEW;PLN;-246,00;X\r\n"
    "2019-06-05;WPŁATA;PLN;77,00;X;Y;22 1140 2004 0000 3402 7654 3210;FV 7/06/2019;ŁUKASZ ŻÓŁW;\r\n";

const char* const Invoices =
    "Lp;Numer faktury;Data wystawienia;Nabywca;NIP;Netto;VAT;Brutto\r\n"
    "1;FV 1/06/2019;2019-06-03;ALFA SP. Z O.O.;517-035-94-58;1000.00;230.00;1230.00\r\n"
    "2;FV 2/06/2019;2019-06-05;\"Łukasz Żółw, Usługi Ogólnobudowlane\";8131234567;200.00;46.00;246.00\r\n"
    "3;FV 3/06/2019;2019-06-12;BUDMAX S.A.;6762000111;10000.00;2300.00;12300.00\r\n"
    "4;FV 4/06/2019;2019-06-28;Zakład Gospodarki Komunalnej w Łańcucie;7940001122;85.37;19.63;105.00\r\n";

const char* const Contractors =
    "Symbol;NIP;Nazwa;Nazwa cd;Kod;Miejscowość;Ulica;Nr domu;Nr lokalu\r\n"
    "ALFA;517-035-94-58;ALFA SP. Z O.O.;;35-322;Rzeszów;Długa;14;3\r\n"
    "ŻÓŁW;813-123-45-67;Łukasz Żółw;Usługi Ogólnobudowlane;90-001;Łódź;Piotrkowska;120;\r\n"
    "BUDMAX;676-200-01-11;BUDMAX S.A.;;31-001;Kraków;Rynek Główny;1;\r\n";

// The CP852 bytes of a text made of ASCII and Polish letters.
std::string ToCp852(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t n = static_cast<unsigned char>(utf8[i]) < 0x80 ? 1 : 2;
    const std::string_view ch = utf8.substr(i, n);
    if (n == 1) out += ch[0];
    for (int b = 0x80; n == 2 && b <= 0xFF; ++b)
      if (text::fromCp852(std::string(1, static_cast<char>(b))) == ch) out += static_cast<char>(b);
    i += n;
  }
  return out;
}

// Shows the window, chooses the scheme as the user does and saves its picture.
template <class Window>
void Photograph(ChosenFileHost& host, const std::string& file, int scheme, const QString& name) {
  host.file = file;
  auto form = ui::create<Window>();
  const std::vector<std::function<void(Window&)>> steps = {
      [](Window& w) { w.cxComboBox1->setFocus(Qt::TabFocusReason); },
      [scheme](Window& w) {
        w.cxComboBox1->setCurrentIndex(scheme);
        Q_EMIT w.cxComboBox1->activated(scheme);
        w.cxGrid2DBTableView2->setFocus();
      },
      [name](Window& w) { shots::save(w, name); }};
  shots::takeSteps<Window>(
      steps, [](Window& w) { shots::click(w, "CancelBtn"); }, 900, 500);
  ui::host().showModal(*form);
}

// The bank window after the conversion of the statement with Millenium: the heading record deleted, the work
// grid filled.
void PhotographConversion(ChosenFileHost& host, const std::string& file) {
  host.file = file;
  auto form = ui::create<TBankImpObrobHO>();
  const std::vector<std::function<void(TBankImpObrobHO&)>> steps = {
      [](TBankImpObrobHO& w) {
        w.CDS1.first();
        w.CDS1.remove();  // the heading line
        w.cxComboBox1->setCurrentIndex(4);
        Q_EMIT w.cxComboBox1->activated(4);
      },
      [](TBankImpObrobHO& w) { w.WykonajBtnClick(); },
      [](TBankImpObrobHO& w) { shots::save(w, "TBankImpObrobHO-konwersja"); }};
  shots::takeSteps<TBankImpObrobHO>(
      steps, [](TBankImpObrobHO& w) { shots::click(w, "CancelBtn"); }, 900, 500);
  ui::host().showModal(*form);
}

// The bank window over a statement whose heading lines and a line cut short stand as records of their own: after
// the split with PEKAO SA chosen, then after the conversion refused at the first heading line and, once the heading
// lines are deleted, at the short line (the split grid on it).
void PhotographShortLine(ChosenFileHost& host, const std::string& file) {
  host.file = file;
  auto form = ui::create<TBankImpObrobHO>();
  const std::vector<std::function<void(TBankImpObrobHO&)>> steps = {
      [](TBankImpObrobHO& w) {
        w.cxComboBox1->setCurrentIndex(5);
        Q_EMIT w.cxComboBox1->activated(5);
        w.cxGrid2DBTableView2->setFocus();
      },
      [](TBankImpObrobHO& w) { shots::save(w, "TBankImpObrobHO-wiersze"); },
      [](TBankImpObrobHO& w) {
        w.WykonajBtnClick();
        w.CDS1.first();
        w.CDS1.remove();
        w.CDS1.first();
        w.CDS1.remove();
        w.WykonajBtnClick();
      },
      [](TBankImpObrobHO& w) { shots::save(w, "TBankImpObrobHO-krotki-wiersz"); }};
  shots::takeSteps<TBankImpObrobHO>(
      steps, [](TBankImpObrobHO& w) { shots::click(w, "CancelBtn"); }, 900, 500);
  ui::host().showModal(*form);
}

// The invoice or contractor window after a conversion: the heading record deleted, scheme `scheme` chosen, the
// columns `columns` set when given (cxComboBox2 onwards), the work grid filled.
template <class Window>
void PhotographListConversion(ChosenFileHost& host, const std::string& file, int scheme, std::vector<int> columns,
                              const QString& name) {
  host.file = file;
  auto form = ui::create<Window>();
  const std::vector<std::function<void(Window&)>> steps = {[scheme, columns](Window& w) {
                                                             w.CDS1.first();
                                                             w.CDS1.remove();  // the heading line
                                                             w.cxComboBox1->setCurrentIndex(scheme);
                                                             Q_EMIT w.cxComboBox1->activated(scheme);
                                                             for (std::size_t i = 0; i < columns.size(); ++i)
                                                               w.ColumnCombos[i]->setCurrentIndex(columns[i]);
                                                           },
                                                           [](Window& w) { w.WykonajBtnClick(); },
                                                           [name](Window& w) { shots::save(w, name); }};
  shots::takeSteps<Window>(
      steps, [](Window& w) { shots::click(w, "CancelBtn"); }, 900, 500);
  ui::host().showModal(*form);
}

// The contractor picker for an item nobody has the account of, with "RZE" typed into its search box.
void PhotographPicker() {
  qj.StatementLineDesc1 = "BUDMAX S.A. KRAKÓW";
  qj.StatementLineDesc2 = "ZAPŁATA ZA FV 12/05/2019";
  qj.StatementLineDesc3 = "";
  qj.InputText = "      -1 500,00";
  qj.EntrySideFlag = 0;
  qj.PartnerBankAccount = "44 1050 1445 1000 0090 3012 9999";
  qj.CompanyName1 = "ŻURAW SP. Z O.O.";
  qj.CompanyAddress = "35-001 RZESZÓW KRUCZA 14";
  auto form = ui::create<TOFirmySzuk>();
  const std::vector<std::function<void(TOFirmySzuk&)>> steps = {
      [](TOFirmySzuk& w) {
        w.edtSzukaj->setFocus(Qt::TabFocusReason);
        w.edtSzukaj->setText(ui::qs("RZE"));
        w.edtSzukajKeyUp();
      },
      [](TOFirmySzuk& w) { shots::save(w, "TOFirmySzuk-filtr"); }};
  shots::takeSteps<TOFirmySzuk>(
      steps, [](TOFirmySzuk& w) { shots::click(w, "AnulujBtn"); }, 900, 500);
  ui::host().showModal(*form);
}

// A small contractor register in the year folder, open in the data module: the counterparties of the statement.
void OpenContractors() {
  std::filesystem::create_directories(YearFolderPath());
  db::Table t(YearFolderPath(), "Klienciqj.db");
  t.create(qjTables::Klienciqj());
  t.open("");
  const char* const rows[][6] = {
      {"ALFA", "ALFA SP. Z O.O.", "RZESZÓW", "12 1020 4391 0000 6302 0012 3456", "201-ALFA", "200-ALFA"},
      {"BUDMAX", "BUDMAX S.A.", "KRAKÓW", "33 1050 1445 1000 0090 3012 4567", "201-BUDMAX", "200-BUDMAX"},
      {"DOMYSLNY", "NAZWA DOMYŚLNA", "RZESZÓW", "", "", ""},
      {"RZEMPOL", "RZEMPOL S.C.", "RZESZÓW", "", "", ""},
      {"ZOLW", "ŁUKASZ ŻÓŁW", "ŁÓDŹ", "22 1140 2004 0000 3402 7654 3210", "201-ZOLW", "200-ZOLW"},
  };
  for (const auto& r : rows)
    shots::addRow(t, {{"SYMBOLKL", db::Value(r[0])},
                      {"NAZWASKR", db::Value(r[1])},
                      {"NAZWA1", db::Value(r[1])},
                      {"MIASTO", db::Value(r[2])},
                      {"PRZELRACH", db::Value(r[3])},
                      {"KONTOFIRM", db::Value(r[4])},
                      {"KONTODBIO", db::Value(r[5])}});
  t.close();
  SetTableFolder(DM->KlienciT, YearFolderPath());
  DM->OpenClient(DM->cdsKlienciT);
}

// The three staging lists in the company folder: the bank list as the conversion exports it, the cash and
// exchange lists as their files are read.
void WriteStagingLists() {
  const db::TableDef bankLayout = imports::StagingTableLayout();
  db::TableBuild bank(qj.CompanyFolder, bankLayout);
  struct BankItem {
    const char *date, *opis1, *opis2;
    double amount;
    const char *wn, *ma;
  };
  const BankItem bankItems[] = {
      {"2019-06-03", "CZYNSZ ZA CZERWIEC 2019", "ALFA SP. Z O.O. RZESZÓW", 1500, "201-ALFA", "130-"},
      {"2019-06-04", "ZAPŁATA ZA FV 7/06/2019", "ŁUKASZ ŻÓŁW ŁÓDŹ", 246, "130-", "200-ZOLW"},
      {"2019-06-05", "PROWIZJA ZA PRZELEWY", "", 5, "201-", "130-"},
      {"2019-06-10", "FAKTURA 12/05 KOREKTA 1", "BUDMAX S.A. KRAKÓW", 12300, "130-", "200-BUDMAX"},
      {"2019-06-14", "VAT-7 ZA MAJ 2019", "URZĄD SKARBOWY RZESZÓW", 2712, "222-", "130-"}};
  int id = 0;
  for (const BankItem& r : bankItems) {
    imports::StatementItem item;
    item.dataTr = r.date;
    item.opis1 = r.opis1;
    item.opis2 = r.opis2;
    item.kwota = r.amount;
    item.wnPrzychod = r.wn;
    item.maRozchod = r.ma;
    if (id == 1) item.rachBnk = "22 1140 2004 0000 3402 7654 3210";
    std::vector<db::Value> row = imports::ItemRow(++id, item, bankLayout);
    (void)bank.appendRow(row);
  }
  (void)bank.commit();
  const std::string cashFile =
      "KP 1/06;03-06-2019;Wpłata utargu dziennego;1250,00;sklep nr 1;\r\n"
      "KW 1/06;04-06-2019;Zakup znaczków pocztowych;45,50;poczta;\r\n"
      "KW 2/06;05-06-2019;Zaliczka na podróż służbową;800,00;Żółw Łukasz;\r\n"
      "KP 2/06;06-06-2019;Zwrot niewykorzystanej zaliczki;123,45;Żółw Łukasz;\r\n"
      "KW 3/06;07-06-2019;Wpłata gotówki do banku;5000,00;bank;\r\n";
  const std::string exchangeFile =
      "NBP 1/06;28-06-2019;Różnica kursowa EUR faktura 12/05;-12,50;;\r\n"
      "NBP 2/06;28-06-2019;Różnica kursowa USD faktura 3/06;7,25;;\r\n"
      "NBP 3/06;30-06-2019;Różnica kursowa GBP wyciąg 14;0,004;;\r\n";
  for (const auto& [kind, text] :
       {std::pair{imports::StagingKind::Cash, cashFile}, std::pair{imports::StagingKind::Exchange, exchangeFile}}) {
    const std::string prefix = kind == imports::StagingKind::Cash ? "100" : "130";
    const imports::FileRead read =
        imports::ReadStatementFile(sys::splitTextLines(text, sys::Encoding::Utf8), "X.CSV", kind, prefix, ',');
    imports::ReplaceStagingList(qj.CompanyFolder, kind, read.items);
  }
}

// The invoice staging list as the converter exports it: four sales invoices of June.
void WriteInvoiceList() {
  db::TableBuild list(qj.CompanyFolder, imports::InvoiceTableLayout(imports::InvoiceStagingTableName));
  struct Row {
    const char *symbol, *nip, *name, *invoice, *date;
    double netto, vat, brutto;
  };
  const Row rows[] = {
      {"ALFA-", "5170359458", "ALFA SP. Z O.O.", "FV 1/06/2019", "2019-06-03", 1000, 230, 1230},
      {"ZOLW-", "8131234567", "ŁUKASZ ŻÓŁW, USŁUGI OGÓLNOBUDOWLANE", "FV 2/06/2019", "2019-06-05", 200, 46, 246},
      {"BUDMAX", "6762000111", "BUDMAX S.A.", "FV 3/06/2019", "2019-06-12", 10000, 2300, 12300},
      {"ZGK-LANCUT", "7940001122", "ZAKŁAD GOSPODARKI KOMUNALNEJ W ŁAŃCUCIE", "FV 4/06/2019", "2019-06-28", 85.37,
       19.63, 105}};
  int id = 0;
  for (const Row& r : rows) {
    imports::InvoiceRow row;
    row.symbolKl = r.symbol;
    row.nip = r.nip;
    row.nazwa1 = r.name;
    row.kodP = "35-001";
    row.miasto = "RZESZÓW";
    row.faktura = r.invoice;
    row.dataWyst = r.date;
    row.terminPlatn = r.date;
    row.dataRozlVat = r.date;
    row.netto = r.netto;
    row.vat = r.vat;
    row.brutto = r.brutto;
    std::vector<db::Value> values = imports::InvoiceTableRow(++id, row);
    (void)list.appendRow(values);
  }
  (void)list.commit();
}

// A staging window with its first and third items marked.
template <class Window>
void PhotographStaging(const QString& name) {
  auto form = ui::create<Window>();
  const std::vector<std::function<void(Window&)>> steps = {[](Window& w) {
                                                             w.ListT.first();
                                                             w.OdznaczBtnClick();
                                                             w.ListT.next();
                                                             w.ListT.next();
                                                             w.OdznaczBtnClick();
                                                             w.cxGridKontaPrT->view()->setFocus();
                                                           },
                                                           [name](Window& w) { shots::save(w, name); }};
  shots::takeSteps<Window>(
      steps, [](Window& w) { shots::click(w, "CancelBtn"); }, 900, 500);
  ui::host().showModal(*form);
}

// The keyed-text import window as it opens and after the import of `file` (its boxes answered by the host).
void PhotographKeyedImport(ChosenFileHost& host, const std::string& file) {
  for (const bool after : {false, true}) {
    auto form = ui::create<TOImportH>();
    const std::vector<std::function<void(TOImportH&)>> steps = {
        [after, &host, file](TOImportH& w) {
          if (!after) return;
          host.file = file;
          w.ZrobImportBtn->click();
        },
        [after](TOImportH& w) { shots::save(w, after ? "TOImportH-po-imporcie" : "TOImportH"); }};
    shots::takeSteps<TOImportH>(
        steps, [](TOImportH& w) { shots::click(w, "BitBtn1"); }, 720, 460);
    ui::host().showModal(*form);
  }
}

const char* const KeyedFile =
    "[UZYTKOWNIK]\r\n[01 NIP]5170359458;\r\n[02 rok]2019;\r\n[KONIEC UZYTKOWNIK]\r\n"
    "[NOWY]\r\n[10 grupa]10;\r\n[12 numer]123;\r\n[13 sufiks]SPI;\r\n[14 faktura]FV 123/2019;\r\n"
    "[15 data]20190603;\r\n[30 symbol]Żuraw;\r\n[32 skrót]ŻURAW;\r\n[33 nazwa]Żuraw;\r\n[34 nazwa]Sp. z o.o.;\r\n"
    "[50 kod]31-019;\r\n[51 poczta]Kraków;\r\n[60 netto]100000;\r\n[61 vat]23000;\r\n[KONIEC NOWY]\r\n[KONIEC]\r\n";

}  // namespace

int main(int argc, char* argv[]) {
  shots::ScreenshotTool tool(argc, argv);
  ChosenFileHost host(tool.temp().file("qjp.ini"));
  ui::HostScope scope(host);
  shots::useCompanyYear(tool.temp().path());
  qj.CompanyCaption = "FIRMA - ŻURAW SP. Z O.O.";
  const std::string param = qj.DataRoot + "-PARAM-/";
  std::filesystem::create_directories(param);
  std::filesystem::create_directories(qj.CompanyFolder);
  sys::writeFileBytes(param + "WYCIAG_06.CSV", text::toCp1250(BankStatement));
  sys::writeFileBytes(param + "FAKTURY_06.CSV", Invoices);
  sys::writeFileBytes(param + "KONTRAHENCI.CSV", ToCp852(Contractors));

  Photograph<TBankImpObrobHO>(host, param + "WYCIAG_06.CSV", 4, "TBankImpObrobHO-Millenium");
  sys::writeFileBytes(param + "WYCIAG_KROTKI.CSV", text::toCp1250(ShortLineStatement));
  PhotographShortLine(host, param + "WYCIAG_KROTKI.CSV");
  qj.DocGroup = 10;
  Photograph<TImpObrob1020HO>(host, param + "FAKTURY_06.CSV", 2, "TImpObrob1020HO-Schemat-2");
  Photograph<TImpKontrahHO>(host, param + "KONTRAHENCI.CSV", 1, "TImpKontrahHO-Schemat-1");

  DataModuleScope dataModule;
  OpenContractors();
  qj.PayablesPrefix = "201";
  qj.ReceivablesPrefix = "200";
  qj.BankAccountPrefix = "130";
  PhotographConversion(host, param + "WYCIAG_06.CSV");
  PhotographPicker();
  qj.DocGroup = 10;
  PhotographListConversion<TImpObrob1020HO>(host, param + "FAKTURY_06.CSV", 2, {}, "TImpObrob1020HO-konwersja");
  PhotographListConversion<TImpKontrahHO>(host, param + "KONTRAHENCI.CSV", 1, {1, 2, 3, 4, 5, 6, 7, 8, 9},
                                          "TImpKontrahHO-konwersja");
  DM->cdsKlienciT.close();

  WriteStagingLists();
  PhotographStaging<TBankImpO>("TBankImpO-lista");
  PhotographStaging<TKasaImpO>("TKasaImpO-lista");
  PhotographStaging<TNbpO>("TNbpO-lista");
  WriteInvoiceList();
  qj.DocGroup = 10;
  qj.SystemCaption = " QJ1 19.11 ";
  PhotographStaging<TImport1020HO>("TImport1020HO-lista");

  // The keyed-text import over a year set up from the shipped tables.
  shots::copyShippedSystem(qj.DataRoot);
  qj.SystemFolderName = "SYSTEM";
  shots::setUpYear(false);
  qj.CompanyNip = "517-035-94-58";
  sys::writeFileBytes(param + "FIRMA_F_IMP.TXT", text::toCp1250(KeyedFile));
  PhotographKeyedImport(host, param + "FIRMA_F_IMP.TXT");
  return shots::saved() == 13 ? 0 : 1;
}
