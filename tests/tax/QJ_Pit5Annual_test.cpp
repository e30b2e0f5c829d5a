// The annual button of the partners' tax-advance windows on real widgets over real year tables, opened through
// their entries of the shell's command table under the scripted host: December 2018 loaded writes the file and
// shows the two instruction boxes verbatim (scale and flat rate, one partner and several), then the PDF form's
// dialog, cancelled (nothing opened) or answered (the shell given the path as chosen, its failure reported);
// a partner record without required values names their boxes in place of the instructions; November loaded and
// the year 2019 warn, write nothing and disable the button.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "AnnualPitXml.h"
#include "ParDll.h"
#include "PitForm.h"
#include "PitMonth.h"
#include "PitYearTables.h"
#include "ShellEntryPoints.h"
#include "TaxCommands.h"
#include "TempFolder.h"
#include "WidgetTestApp.h"
#include "Wfkproc.h"
#include "db/table.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "sys/files.h"
#include "ui/pagecontrol.h"
#include "ui/scripthost.h"

namespace {

namespace fs = std::filesystem;
namespace s = ui::script;

constexpr const char* kNipQJPit5Annual = "1234567890";
constexpr const char* kKeyQJPit5Annual = "FIRMA_1234567890";

const char* QJPit5AnnualWindowName(PitKind kind) { return kind == PitKind::Pit5 ? "OPit5H" : "OPit5LH"; }
const char* ButtonName(PitKind kind) { return kind == PitKind::Pit5 ? "cxEDeklPIT36" : "cxEDeklPIT36L"; }

class PitAnnualWindowTest : public testing::Test, public uitest::WithApplication {
 protected:
  void SetUp() override {
    ResetProgramState();
    ResetPitStates();
    shell::clearCommands();
    RegisterTaxCommands();
    qj.ProgramFolder = dir.path() + "/Program/";
    qj.DataRoot = qj.ProgramFolder + "FK/";
    qj.CompanySymbol = "FIRMA";
    qj.CompanyFolder = qj.DataRoot + "FIRMA";
    qj.PartnerCount = 1;
    qj.PartnerCity = "KRAKÓW";
    fs::create_directories(ParamFolderPath());
  }
  void TearDown() override { shell::clearCommands(); }

  // The year's tables: the partner, the scale, the books (10000 revenue, 4000 costs in January), the formulas,
  // and the partner's records of January up to `lastMonth` with 10 * month to pay each.
  void Year(int year, PitKind kind, int lastMonth) {
    qj.CurrentYear = year;
    qj.YearText = std::to_string(year);
    yearFolder = qj.CompanyFolder + "/" + qj.YearText;
    fs::create_directories(yearFolder);
    pittest::WritePartnerList(yearFolder, kKeyQJPit5Annual, kNipQJPit5Annual);
    pittest::WriteTaxScale(ParamFolderPath(), qj.YearText);
    Records(kind, lastMonth);
  }

  void Records(PitKind kind, int lastMonth) {
    pittest::WriteJanuaryBooks(yearFolder, qj.YearText);
    pittest::WriteBookFormulas(yearFolder, kind);
    BuildMissingPitTable(yearFolder, PitRecordLayout(kind), {});
    db::Table t(yearFolder, PitRecordLayout(kind).fileName);
    t.open("");
    for (int m = 1; m <= lastMonth; ++m) {
      t.append();
      t.setField("FOLDNIPMC", std::string(kKeyQJPit5Annual) + (m < 10 ? "_0" : "_") + std::to_string(m));
      t.setField("NRMC", m);
      t.setField("K1NIP", kNipQJPit5Annual);
      t.setField("K1UDZIAL", 50.0);
      if (m < 12) t.setField("J61REMLIKW", 10.0 * m);
      t.post();
    }
    // The partner record of the program's month.
    qj.CurrentMonth = lastMonth;
    db::Dataset cdsDll;
    NewParDllRecord(cdsDll);
    const auto set = [&](const char* f, const db::Value& v) { cdsDll.setField(f, v); };
    set("NRMC", lastMonth);
    set("NAZWWSP", "KOWALSKI  JAN");
    set("FOLDERNIP", kKeyQJPit5Annual);
    set("NIPWSP", kNipQJPit5Annual);
    set("RegonWsp", "123456785");
    set("UDZIAL", 50.0);
    set("STCIT", 19.0);
    set("SCIEZKABAZ", yearFolder);
    set("NAZWAU", "FIRMA HANDLOWA SPÓŁKA JAWNA");
    set("NIPU", "1112223344");
    set("Miejsc", "WARSZAWA");
    set("KodusCIT", "1207");
    set("ImieOsFizPar", "JAN");
    set("NazwiskoOsFizPar", "KOWALSKI");
    set("DataUrOsFizPar", "1965-03-01");
    set("KodKraju", "PL");
    set("WOJEWU", "MAZOWIECKIE");
    set("POWIATU", "WARSZAWA");
    set("Gmina", "WARSZAWA");
    set("Nrdom", "3");
    set("KODP", "00-950");
    set("POCZTAU", "WARSZAWA");
    for (const auto& [field, value] : recordChanges) set(field.c_str(), value);
    SaveParDll(cdsDll, ParamFolderPath());
  }

  void Play(PitKind kind, s::Items steps, ui::ScriptHost& host) {
    host.expect({s::window(QJPit5AnnualWindowName(kind), std::move(steps))});
    ui::HostScope scope(host);
    shell::run(kind == PitKind::Pit5 ? cmd::ShowPit5 : cmd::ShowPit5L, nullptr);
    EXPECT_EQ(host.finish(), "");
  }

  static s::Item Question(PitKind kind, const std::string& year, const char* month) {
    return s::ask(ui::Icon::Information, "Uwaga ! ",
                  std::string("Wybór miesiąca.\rWczytać dane do ") + PitVariantOf(kind).formName +
                      " za miesiąc : " + year + " " + month + " ?",
                  true);
  }

  std::string FormsFolder() const { return qj.ProgramFolder + "Formularze/PIT/PIT-36/2018"; }

  TempFolder dir;
  std::string yearFolder;
  // Values of the partner record other than the complete ones above.
  std::map<std::string, std::string> recordChanges;
};

std::string A(double x) { return FormatAmountGrouped(x); }

// The instruction boxes as the user reads them, spelt out for each variant.
struct InstructionCase {
  PitKind kind;
  int partners;
  const char* pdf;
  const char* file;
  std::string middle;  // the positions to fill by hand
  const char* break1;
  const char* break2;
};

TEST_F(PitAnnualWindowTest, DecemberWritesTheFileAndShowsTheInstructionsOfEachVariant) {
  // 3000 of the partner's income: 300 on the scale, 570 at 19 %; January to November 10 * month (660).
  const std::string tail = "\r\r- Uzupełnić niezbędne dane i powrócić do głównego formularza.\r\r";
  const InstructionCase cases[] = {
      {PitKind::Pit5, 1, "pit-36-26-_v1-0e", "2018_FIRMA_KOWALSKI  JAN_PIT-36(26).xml",
       "- poz.10 wpisać " + A(5000) + "  Przychód\r- poz.11 wpisać " + A(2000) + "  Koszty uzyskania przychodu" + tail +
           "- poz. 57 " + A(960) + "  należną zaliczkę.\r- poz.165 " + A(0) + "  składki na ub.społeczne\r- poz.207 " +
           A(0) + "  składki na ub.zdrowotne\r- poz.328 suma zaliczek wpłaconych przez podatnika \r\r",
       "\r\r", "\r"},
      {PitKind::Pit5, 3, "pit-36-26-_v1-0e", "2018_FIRMA_KOWALSKI  JAN_PIT-36(26).xml",
       "- poz.20 wpisać " + A(50) + " %\r- poz.24 wpisać " + A(10000) + "  Przychód spółki \r- poz.26 wpisać " +
           A(4000) + "  Koszty uzyskania przychodu spółki" + tail + "- poz. 57 wpisać " + A(960) +
           "  należną zaliczkę.\r- poz.165 wpisać " + A(0) + "  składki na ub.społeczne\r- poz.207 wpisać" + A(0) +
           "  składki na ub.zdrowotne\r- poz.328 suma zaliczek wpłaconych przez podatnika \r\r",
       "\r", "\r\r"},
      {PitKind::Pit5L, 1, "pit-36l-15-_v1-0e_2018", "2018_FIRMA_KOWALSKI  JAN_PIT-36L(15).xml",
       "- poz.10 wpisać " + A(5000) + "  Przychód\r- poz.11 wpisać " + A(2000) + "  Koszty uzyskania przychodu" + tail +
           "- poz.17 " + A(1230) + "  należną zaliczkę.\r- poz.24 " + A(0) + "  składki na ub.społeczne\r- poz.43 " +
           A(0) + "  składki na ub.zdrowotne\r- poz.51  suma zaliczek wpłaconych przez podatnika \r\r",
       "\r\r", "\r"},
      {PitKind::Pit5L, 2, "pit-36l-15-_v1-0e_2018", "2018_FIRMA_KOWALSKI  JAN_PIT-36L(15).xml",
       "- poz.20 wpisać " + A(50) + " %\r- poz.24 wpisać " + A(10000) + "  Przychód spółki \r- poz.26 wpisać " +
           A(4000) + "  Koszty uzyskania przychodu spółki" + tail + "- poz.17 wpisać " + A(1230) +
           "  należną zaliczkę.\r- poz.24 wpisać " + A(0) + "  składki na ub.społeczne\r- poz.43 wpisać " + A(0) +
           "  składki na ub.zdrowotne\r- poz.51 suma zaliczek wpłaconych przez podatnika \r\r",
       "\r\r", "\r"},
  };
  for (const InstructionCase& c : cases) {
    SCOPED_TRACE(std::string(QJPit5AnnualWindowName(c.kind)) + " partners " + std::to_string(c.partners));
    fs::remove_all(qj.DataRoot + "FIRMA");
    fs::remove_all(qj.ProgramFolder + "Formularze");
    ResetPitStates();
    Year(2018, c.kind, 12);
    qj.PartnerCount = c.partners;
    const std::string pdf = std::string(c.pdf) + ".pdf";
    const std::string first =
        "W lokalizacji \r" + FormsFolder() + "\r\rwczytaj formularz  < " + pdf +
        " > a następnie kliknąć :\r\rDla Adobe Reader v11 lub starsza :\r<Rozszerzone> -> Funkcje rozszerzone -> "
        "Formularze -> Importuj dane\r\rDla Adobe Reader DC :\r<Edycja> -> Opcje formularza -> Importuj "
        "dane\r\rFormularz pamięta ostatnio używaną lokalizację przy imporcie danych.\rMoże ona nie dotyczyć tego "
        "formularza. Zmień lokalizację jak wyżej.\r- ustawić się na pliku : \r\r" +
        c.file +
        "\r\r- kliknij <Otwórz>\r\rProblemy z uruchomieniem formularza E-deklaracji mogą oznaczać :\r-brak pliku "
        "formularza " +
        pdf +
        " w w/w lokalizacji \r-konieczność zmian ustawień programu Adobe Reader \r-konieczność zmian ustawień "
        "przeglądarki internetowej.\r\rPomoc-> Przydatne linki -> E-Deklaracje";
    const std::string second =
        std::string("Po zaimportowaniu pliku : \r") + c.file +
        "\r\r- Ignorować wyświetlane komunikaty i wygenerować załącznik PIT/B\r" + c.middle +
        "- U góry formularza kliknąć <Sprawdź poprawność>\r- Jeśli brak błędów to wykonaj :" + c.break1 +
        "Dla Adobe Reader v11 lub starsza :\r<Rozszerzone>-> E-Deklaracje-> Podpisz i wyślij\r\rDla Adobe Reader "
        "DC :\r<Widok>-> <Narzędzia>-> <E-deklaracje>-> Otwórz-> Podpisz i wyślij" +
        c.break2 +
        "- wpisać PIN podpisu elektronicznego \r\r  Numery referencyjne dla każdej wysyłki sprawdzaj w : "
        "\r<Rozszerzone> -> E-Deklaracje -> Rejestr wysyłek";
    ui::ScriptHost host;
    Play(c.kind,
         {Question(c.kind, "2018", "GRUDZIEŃ"), s::enabled(ButtonName(c.kind)), s::click(ButtonName(c.kind)),
          s::info("Uwaga - zapamiętaj lokalizację !", first), s::info("Uwaga !", second), s::openFile(std::nullopt),
          s::focused("gvPit5T"), s::click("cxZakonczBtn")},
         host);
    const std::string path = FormsFolder() + "/" + c.file;
    ASSERT_TRUE(fs::exists(path));
    for (const std::string& line : host.shown()) EXPECT_EQ(line.rfind("shell-open", 0), std::string::npos) << line;
    ASSERT_EQ(host.fileRequests().size(), 1u);
    const ui::FileRequest& r = host.fileRequests()[0];
    EXPECT_EQ(r.folder, FormsFolder());
    EXPECT_EQ(r.fileName, pdf);
    EXPECT_EQ(r.defaultExtension, "pdf");
    EXPECT_EQ(r.filter, "Nazwa pliku|*.pdf");
    EXPECT_TRUE(r.mustExist);
    EXPECT_EQ(PitStateOf(c.kind).YearAdvanceSum, c.kind == PitKind::Pit5 ? 960 : 1230);
    EXPECT_EQ(PitStateOf(c.kind).PdfFormName, c.pdf);
  }
}

// The PDF form chosen: the shell is given the path as chosen, and when it cannot open it the user is told.
TEST_F(PitAnnualWindowTest, TheChosenPdfFormIsHandedToTheShellAsChosen) {
  for (bool opens : {true, false}) {
    // The window hands back only the month and the amount: each run starts from the partner record.
    fs::remove_all(qj.DataRoot + "FIRMA");
    ResetPitStates();
    Year(2018, PitKind::Pit5, 12);
    const std::string chosen = FormsFolder() + "/Pit-36-26-_V1-0e.PDF";
    ui::ScriptHost host;
    host.setShellOpenResult(opens);
    s::Items steps{Question(PitKind::Pit5, "2018", "GRUDZIEŃ"), s::click("cxEDeklPIT36"),
                   s::containing(s::info("Uwaga - zapamiętaj lokalizację !", "")),
                   s::containing(s::info("Uwaga !", "")), s::openFile(chosen)};
    if (!opens) steps.push_back(s::info("Uwaga !", "Wystąpił błąd przy otwieraniu pliku : " + chosen));
    steps.push_back(s::click("cxZakonczBtn"));
    Play(PitKind::Pit5, steps, host);
    EXPECT_NE(std::find(host.shown().begin(), host.shown().end(), "shell-open " + s::quoted(chosen)),
              host.shown().end());
  }
}

// A return that cannot be written (a file stands where the forms' folder should be) is reported with its name;
// no instructions and no dialog follow.
TEST_F(PitAnnualWindowTest, AReturnThatCannotBeWrittenIsReportedAndThePdfStepSkipped) {
  Year(2018, PitKind::Pit5L, 12);
  fs::create_directories(qj.ProgramFolder);
  { std::ofstream(qj.ProgramFolder + "Formularze") << "not a folder"; }
  ui::ScriptHost host;
  Play(PitKind::Pit5L,
       {Question(PitKind::Pit5L, "2018", "GRUDZIEŃ"), s::click("cxEDeklPIT36L"),
        s::warning("Uwaga !", "Nie można zapisać pliku 2018_FIRMA_KOWALSKI  JAN_PIT-36L(15).xml."),
        s::check("PageControl1", "0"), s::focused("gvPit5T"), s::click("cxZakonczBtn")},
       host);
  EXPECT_TRUE(host.fileRequests().empty());
}

// A partner with a tax-office code not in the ministry's list, without a house number and without a town of his own
// (the record's Miejsc is the company's WARSZAWA): the file is written, but in place of the instructions one warning
// names the boxes of the partner's data to mend, the code refused with it, and says how to make the file again; no
// PDF form is offered, and the company's town is not put in the partner's address.
TEST_F(PitAnnualWindowTest, AReturnWithoutRequiredValuesNamesTheirBoxesInsteadOfTheInstructions) {
  recordChanges = {{"KodusCIT", "147"}, {"Nrdom", ""}};
  qj.PartnerCity = "";
  Year(2018, PitKind::Pit5, 12);
  ui::ScriptHost host;
  Play(PitKind::Pit5,
       {Question(PitKind::Pit5, "2018", "GRUDZIEŃ"), s::click("cxEDeklPIT36"),
        s::warning("Uwaga - brak danych wymaganych w pliku PIT-36(26) !",
                   "Lokalizacja : \r" + FormsFolder() +
                       "\r\rPlik o nazwie :  \r2018_FIRMA_KOWALSKI  JAN_PIT-36(26).xml\r\r"
                       "Brak lub błąd danych wymaganych w pliku :\r"
                       "- \"Kod US PIT\" (błędna wartość \"147\") :\r"
                       "   Firma -> WSPÓLNICY -> Edytuj -> Dane adresowe do PIT\r"
                       "- \"Dom\" :\r   Firma -> WSPÓLNICY -> Edytuj -> Dane adresowe do PIT\r"
                       "- \"Miejscowość\" :\r   Firma -> WSPÓLNICY -> Edytuj -> Dane adresowe do PIT\r\r"
                       "Plik zostanie odrzucony podczas weryfikacji,\r"
                       "dopóki te pola nie zostaną uzupełnione,\r"
                       "a plik utworzony ponownie. Nie wysyłaj tego pliku.\r\r"
                       "- Zakończ pracę tego modułu\r- Uzupełnij wymienione pola\r"
                       "- Ponownie otwórz okno zaliczek wspólnika\r- Kliknij <E-Deklar.-PIT-36>"),
        s::check("PageControl1", "0"), s::focused("gvPit5T"), s::click("cxZakonczBtn")},
       host);
  const std::string written = sys::readFileBytes(FormsFolder() + "/2018_FIRMA_KOWALSKI  JAN_PIT-36(26).xml");
  EXPECT_NE(written.find("><etd:Miejscowosc\r\n></etd:Miejscowosc"), std::string::npos) << written;
  EXPECT_TRUE(host.fileRequests().empty());
}

// Outside December of 2018 the button warns, writes nothing and is disabled; tab 0 and the year grid in every case.
TEST_F(PitAnnualWindowTest, NovemberOrAnotherYearWarnsAndWritesNothing) {
  const std::string lead =
      "Wersja programu przeznaczona jest dla deklaracji za rok : 2018\rpo wczytaniu danych za miesiąc : "
      "GRUDZIEŃ\r\r";
  {
    Year(2018, PitKind::Pit5L, 11);
    ui::ScriptHost host;
    Play(PitKind::Pit5L,
         {Question(PitKind::Pit5L, "2018", "LISTOPAD"), s::click("cxEDeklPIT36L"),
          s::warning("Uwaga ! ", lead + "-Wczytaj dane za miesiąc : GRUDZIEŃ"), s::disabled("cxEDeklPIT36L"),
          s::check("PageControl1", "0"), s::focused("gvPit5T"), s::click("cxZakonczBtn")},
         host);
  }
  fs::remove_all(qj.DataRoot + "FIRMA");
  ResetPitStates();
  {
    Year(2019, PitKind::Pit5, 12);
    ui::ScriptHost host;
    Play(PitKind::Pit5,
         {Question(PitKind::Pit5, "2019", "GRUDZIEŃ"), s::click("cxEDeklPIT36"),
          s::warning("Uwaga ! ", lead + "Poprzednie lata można obsłużyć poza programem wczytując odpowiedni formularz "
                                        "\rw lokalizacji ../Formularze/PIT/PIT-36/rrrr \ri zaimportowaniu "
                                        "wygenerowanego w tamtym czasie pliku *.xml"),
          s::disabled("cxEDeklPIT36"), s::check("PageControl1", "0"), s::focused("gvPit5T"), s::click("cxZakonczBtn")},
         host);
  }
  EXPECT_FALSE(fs::exists(qj.ProgramFolder + "Formularze"));
}

}  // namespace
