// A tool, not a test: the three reading windows of delimited files as the program shows them (the real Qt host)
// after the split, each with a scheme chosen - the bank statement window with Millenium (separate debit and
// credit columns), the invoice window with "Schemat 2" and the contractor window with "Schemat 1" - over files
// written in CP1250, UTF-8 and CP852, saved as pictures into the folder given on the command line. The file
// dialog is answered with the prepared file and the messages with OK (their texts are printed).
// scripts/screenshot-import runs it under Xvfb with a window manager.
#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "DelimitedImportForm.h"
#include "ScreenshotTool.h"
#include "TBankImpObrobHO.h"
#include "TImpKontrahHO.h"
#include "TImpObrob1020HO.h"
#include "qjTyp.h"
#include "sys/files.h"
#include "text/encoding.h"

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
  shots::takeSteps<Window>(steps, [](Window& w) { shots::click(w, "CancelBtn"); }, 900, 500);
  ui::host().showModal(*form);
}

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
  qj.DocGroup = 10;
  Photograph<TImpObrob1020HO>(host, param + "FAKTURY_06.CSV", 2, "TImpObrob1020HO-Schemat-2");
  Photograph<TImpKontrahHO>(host, param + "KONTRAHENCI.CSV", 1, "TImpKontrahHO-Schemat-1");
  return shots::saved() == 3 ? 0 : 1;
}
