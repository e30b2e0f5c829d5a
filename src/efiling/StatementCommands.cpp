// The e-statement commands: the per-annex rules, the checks, the texts and the sequence of "Utwórz *.XML".
#include "StatementCommands.h"

#include <cassert>
#include <initializer_list>

#include "StatementInneZ1.h"
#include "StatementMaleZ5.h"
#include "StatementMikroZ4.h"
#include "RequiredValues.h"
#include "StatementOPZ6.h"
#include "XmlText.h"
#include "sys/paths.h"
#include "text/strings.h"

namespace {

// The hyphens are dropped and the other characters kept in order, so "2024-01-31" gives
// "20240131"; an empty date gives an empty text. StatementFileName relies on it to keep the two
// dates of a name compact.
std::string WithoutDashes(std::string_view date) {
  std::string out;
  for (char c : date)
    if (c != '-') out += c;
  return out;
}

// A text that is empty once trimmed counts as empty, so a memo holding nothing but spaces does not
// pass CheckRequiredTexts.
bool IsEmptyText(std::string_view s) { return text::trimmed(s).empty(); }

// A KRS or NIP left at its default: empty, or the ten zeros of a new record.
bool IsUnsetNumber(std::string_view s) { return s.empty() || s == "0000000000"; }

// The focus value decides where the window takes the user: here the first tab, with the collapsed
// sections around the PKD editor expanded first. The last member, the field name, stays empty
// because only a RequiredText stop uses it.
StatementStop PkdStop() {
  return {"UWAGA BŁĄD",
          text::messageLines({"Brak lub niepoprawny symbol PKD.", "", "W zakładce 1 Informacje dodatkowe",
                              "wprowadź symbol PKD (5 zn). ", "oraz wprowadz informacje dodatkowe."}),
          StatementFocus::PKD,
          {}};
}

// The NIP is corrected in the company's settings and not on the workbench, so the focus goes to
// the button that closes the window.
StatementStop NipStop() {
  return {"UWAGA BŁAD",
          text::messageLines({"Błędny NIP", "", "- Zakończ procedurę", "- Zmień ustawienia w zakładce <Firma>",
                              "- <Edytuj> -> <Dane adresowe>"}),
          StatementFocus::CloseButton,
          {}};
}

StatementStop KrsStop() {
  return {"UWAGA BŁĄD",
          text::messageLines({"Brak lub niepoprawny symbol KRS.", "", "W zakładce 1 Informacje dodatkowe",
                              "wprowadź symbol KRS (10 zn). ", "oraz wprowadz informacje dodatkowe."}),
          StatementFocus::KRS,
          {}};
}

// Looks only for an unset number and for the length: nine characters stop the command, ten that
// are not all zeros pass. The same NipDigits go through RequiredValues later, in CheckCompanyData.
std::optional<StatementStop> NipCheck(const StatementCommandInput& in) {
  if (IsUnsetNumber(in.NipDigits) || in.NipDigits.size() != 10) return NipStop();
  return std::nullopt;
}

// The KRS is taken from the introduction row, not from the company row, which is why its stop can
// send the user to an editor on the first tab.
std::optional<StatementStop> KrsCheck(const StatementCommandInput& in) {
  if (IsUnsetNumber(in.notes.text("KRS"))) return KrsStop();
  return std::nullopt;
}

}  // namespace

// ---- the rules ----------------------------------------------------------------------------------------------

const StatementRules& StatementRulesOf(int annex) {
  // clang-format off
  static constexpr std::string_view Valuation = "Omówienie metod wyceny aktywów i pasywów (także amortyzacji)";
  static constexpr std::string_view Result = "Ustalenie wyniku finansowego";
  static constexpr std::string_view Layout = "Ustalenie sposobu sporządzenia sprawozdania finansowego";
  static constexpr std::string_view Other = "Pozostałe zasady (polityka) rachunkowości";
  // Shared by all four annexes as their last text. CheckRequiredTexts recognises it by the name
  // "DodInfo" to leave it out while its group is hidden, so the two places must keep the same
  // name.
  static constexpr RequiredText Notes{"DodInfo", "Opis", "Dodatkowe informacje i objaśnienia"};
  // The order of the required texts matters: the first empty one is named in full and gets the
  // focus. Each field name serves twice, as the column read from the introduction row and as the
  // object name by which the window finds the memo. The table is static, so references and
  // pointers into it stay valid after the call.
  static const StatementRules rules[] = {
      {1, "INNE_Z1_", IdentifierChecks::PkdThenNip,
       {{"MetRozlPolacz", "P_6B", "Wskazanie zastosowanej metody rozliczenia połączenia (nabycia, łączenia udziałów)"},
        {"MetodaWycen", "P_7A", Valuation}, {"UstWynFinans", "P_7B", Result}, {"SposSporzSpraw", "P_7C", Layout},
        {"POolitRach", "P_7D", Other}, Notes},
       "Utworzono plik dla podmiotów INNE - ", "Zał.1 -Osoba Niefizyczna", "Zał.1 -Osoba Fizyczna", true},
      {4, "MIKRO_Z4_", IdentifierChecks::NipOrKrsByPayer,
       {{"ZasadyRach", "P_4", "Wskazanie zastosowanych zasad rachunkowości przewidzianych dla jednostek mikro"},
        {"MetodaWycen", "P_6A", Valuation}, {"UstWynFinans", "P_6B", Result}, {"SposSporzSpraw", "P_6C", Layout},
        {"POolitRach", "P_6D", Other}, Notes},
       "Utworzono plik dla podmiotów MIKRO - ", "Zał.4 -Osoba Niefizyczna", "Zał.4 -Osoba Fizyczna", true},
      {5, "MALE_Z5_", IdentifierChecks::Krs,
       {{"ZasadyUproszczen", "P_4", "Wskazanie zastosowanych uproszczeń przewidzianych dla jednostek małych"},
        {"MetodaWycen", "P_6A", Valuation}, {"UstWynFinans", "P_6B", Result}, {"SposSporzSpraw", "P_6C", Layout},
        {"POolitRach", "P_6D", Other}, Notes},
       "Utworzono plik dla podmiotów - MAŁE", "", "", true},
      // Annex 6 has one profit and loss: RZiS_v is not read.
      {6, "OP_Z6_", IdentifierChecks::Krs,
       {{"ZasadyRachunk", "P_5A", "Omówienie przyjętych zasad (polityki) rachunkowości"},
        {"MetodaWycen", "P_5B", Valuation}, {"SposSporzSpraw", "P_5C", Layout}, {"POolitRach", "P_5D", Other}, Notes},
       "Utworzono plik dla podmiotów - Organizacje Pozarządowe", "", "", false},
  };
  // clang-format on
  for (const StatementRules& r : rules)
    if (r.annex == annex) return r;
  // An unknown annex is a programming error. With asserts compiled out the rules of annex 1 are
  // returned so that the reference is valid, and WriteAnnexStatement then refuses the number
  // itself.
  assert(false && "annex 1, 4, 5 or 6");
  return rules[0];
}

std::string StatementFolder(std::string_view paramFolder) { return sys::joinPath(paramFolder, "eSprawozdania"); }

// For annex 5, symbol "ABC" and the year 2024 the name is MALE_Z5_ABC_20240101_20241231.xml.
// Nothing in it varies between runs, so a second run for the same company and period meets the
// first file and leads to the overwrite question.
std::string StatementFileName(const StatementRules& rules, std::string_view companySymbol, std::string_view dateFrom,
                              std::string_view dateTo) {
  return std::string(rules.filePrefix) + std::string(companySymbol) + "_" + WithoutDashes(dateFrom) + "_" +
         WithoutDashes(dateTo) + ".xml";
}

// Only "0" selects the legal person's caption; any other value, an empty one included, selects the
// natural person's, the same split as in CheckIdentifiers. For annexes 5 and 6 both captions are
// empty and the report caption stands alone.
std::string StatementReportCaption(const StatementRules& rules, std::string_view rodzplat) {
  return std::string(rules.reportCaption) +
         std::string(rodzplat == "0" ? rules.legalPersonCaption : rules.naturalPersonCaption);
}

// ---- checks -------------------------------------------------------------------------------------------------

std::optional<StatementStop> CheckStoredVariant(const StatementRules& rules, const StatementCommandInput& in) {
  // Before any "&RZiS" the command is disabled: there is nothing stored to compare.
  if (!rules.variantMatters || !in.storedVariant) return std::nullopt;
  // Results stored under variant 0 while the row now says 1 lead to the stop below. Its focus
  // value also makes the window disable the create button until the results are stored again.
  if (*in.storedVariant == in.notes.integer("RZiS_v")) return std::nullopt;
  return StatementStop{
      "Uwaga !",
      text::messageLines({"Wariant Rachunku Zysków i Strat zmieniono", "po zapisaniu wyników RZiS do sprawozdania.", "",
                          "- Uruchom ponownie < RZiS > i wydrukuj Rachunek Zysków i Strat",
                          "- uruchom ponownie < Utwórz *.XML >"}),
      StatementFocus::ProfitAndLoss,
      {}};
}

std::optional<StatementStop> CheckIdentifiers(const StatementRules& rules, const StatementCommandInput& in) {
  switch (rules.identifiers) {
    case IdentifierChecks::PkdThenNip: {
      // The PKD comes before the NIP, so when both are missing the user sees the PKD box first.
      // Five zeros count as not filled in.
      const std::string pkd = in.notes.text("PKD");
      if (pkd.empty() || pkd == "00000") return PkdStop();
      return NipCheck(in);
    }
    // A payer of kind "0" is checked by KRS, every other by NIP.
    case IdentifierChecks::NipOrKrsByPayer: return in.cdsDll.text("Rodzplat") != "0" ? NipCheck(in) : KrsCheck(in);
    case IdentifierChecks::Krs: return KrsCheck(in);
  }
  return std::nullopt;
}

// The dates are compared as texts, so both pairs must be written in the same form. A ticked
// limited period of 2024-01-01 to 2024-12-31 in a statement for those same dates gives true; one
// ending 2024-06-30 gives false and no question is asked.
bool LimitedPeriodIsWholePeriod(const StatementCommandInput& in) {
  return in.notes.integer("CzasOgranicz") == 1 && in.notes.text("DataOdOgr") == in.DateFrom &&
         in.notes.text("DataDoOgr") == in.DateTo;
}

// Yes here means going back to change the setting, which ends the command; No carries on to the
// file. In OverwriteText it is the other way round: Yes carries on.
std::string LimitedPeriodText() {
  return text::messageLines({"Zaznaczono pole ", "P_3 Wskazanie okresu objętego sprawozdaniem finansowym ",
                             "dotyczące czasu trwania działalności jednostki, jeżeli jest ograniczony.", "",
                             "Czy chcesz zmienić te ustawienia ?",
                             "    TAK - zmień zaznaczenie - uruchom ponownie < Utwórz *.XML >",
                             "     NIE - ograniczony czas działalności - utwórz plik *XML"});
}

std::optional<StatementStop> CheckRequiredTexts(const StatementRules& rules, const StatementCommandInput& in) {
  std::vector<const RequiredText*> empty;
  for (const RequiredText& r : rules.requiredTexts) {
    // A hidden notes group cannot be filled in by the user, so its empty text must not block the
    // file.
    if (r.field == "DodInfo" && !in.notesShown) continue;
    if (IsEmptyText(in.notes.text(r.field))) empty.push_back(&r);
  }
  if (empty.empty()) return std::nullopt;
  const RequiredText& first = *empty.front();
  std::vector<std::string> lines = {"Dodatkowe informacje i objaśnienia. ", "", "Pole nie może być puste.",
                                    "Puste pole : " + std::string(first.element) + " - " + std::string(first.caption)};
  if (empty.size() > 1) {
    std::string others = "Puste są też pola : ";
    // With P_6A, P_6B and P_6D empty, the first is named in the line above with its caption, and
    // this line lists "P_6B, P_6D".
    for (std::size_t i = 1; i < empty.size(); ++i) others += (i > 1 ? ", " : "") + std::string(empty[i]->element);
    lines.push_back(others);
  }
  lines.insert(lines.end(), {"- wpisz treść.", "- uruchom ponownie < Utwórz *.XML >"});
  std::string message = lines.front();
  for (std::size_t i = 1; i < lines.size(); ++i) message += "\r" + lines[i];
  return StatementStop{"UWAGA BŁĄD - pole wymagane", message, StatementFocus::RequiredText, std::string(first.field)};
}

std::optional<StatementStop> CheckCompanyData(const StatementCommandInput& in) {
  // The same rules, and the same boxes, as every other file's check of the company's values.
  const StatementRow& r = in.cdsDll;
  // The values are collected before anything is shown, so one box lists all that is missing. This
  // is also where the NIP is checked for annexes 5 and 6, whose identifier check looks at the KRS
  // alone.
  RequiredValues values;
  values.Nip(in.NipDigits, valueboxes::CompanyNip);
  values.Text(CompanyNameText(r.text("NAZWAU")), valueboxes::CompanyName);
  // The address parts are passed by position; a changed order would report the wrong field.
  values.CompanyAddress({r.text("WOJEWU"), r.text("POWIATU"), r.text("Gmina"), r.text("Nrdom"), r.text("Miejsc"),
                         r.text("KODP"), r.text("POCZTAU")});
  if (values.Complete()) return std::nullopt;
  return StatementStop{
      "UWAGA BŁĄD",
      text::messageLines({values.AnyRefused() ? "Brak lub błąd w danych firmy :" : "Brak w danych firmy :",
                          RequiredValuesLines(values), "Plik *.XML bez tych danych nie zostanie przyjęty.", "",
                          "- Zakończ procedurę", "- Uzupełnij wymienione pola"}),
      StatementFocus::CloseButton,
      {}};
}

// ---- the other texts ----------------------------------------------------------------------------------------

std::string OverwriteText(std::string_view paramFolder, std::string_view fileName) {
  const std::string folder = StatementFolder(paramFolder);
  return text::messageLines(
      {"Plik w lokalizacji : ", folder, "", "o nazwie : ", fileName, "", "dla tego samego okresu Od..Do",
       "już istnieje i zostanie nadpisany.", "", "Jeżeli plik był już podpisany elektronicznie",
       "należy ponownie wykonać procedurę podpisania.", "",
       "- Pomiń to ostrzeżenie w sytuacji braku wysyłki sprawozdania.", "", "Czy chcesz utworzyć nowy plik *.XML ?",
       "    TAK - utwórz nowy plik", "     NIE - pomiń "});
}

std::string ReportText(std::string_view paramFolder, std::string_view fileName) {
  const std::string folder = StatementFolder(paramFolder);
  const std::string load = "- Wczytaj utworzony plik " + std::string(fileName);
  // clang-format off
  return text::messageLines({"Lokalizacja : ", folder, "", "Plik o nazwie :  ", fileName, "",
                "Zapamiętaj lokalizację i nazwę tego pliku.", "",
                "Wczytaj ten plik w aplikacji umożliwiającej import plików *.XML ",
                "z możliwością uzupełnienia i zweryfikowania wymaganych pól.", "", "- Otwórz sprawozdanie",
                "- Wybierz plik XML ze sprawozdaniem", load, "- z lokalizacji ", folder, "",
                "Brak błędów umożliwia wygenerowanie pliku sprawozdania, który ",
                "następnie należy podpisać elektronicznie i wysłać.", "",
                "Prosimy o przesyłanie nam informacji o ewentualnych błędach,",
                "których wyeliminowanie usprawni funkcjonalność programu."});
  // clang-format on
}

// The reason is the writer's own error text, for example the window's request to correct an amount
// in the balance sheet. The last sentence promises that an earlier file is untouched, so a writer
// that reports failure has to keep to that.
std::string WriteFailedText(std::string_view reason) {
  return text::messageLines(
      {reason, "", "Plik *.XML nie został utworzony.", "Poprzedni plik o tej nazwie, jeżeli był, pozostał bez zmian."});
}

std::string SignText(std::string_view paramFolder) {
  return text::messageLines(
      {"Program kieruje do lokalizacji strony internetowej", "Ministerstwa Finansów PL",
       "umożliwiającej podpisanie pliku *.XML np.Profilem Zaufanym.", "", " - Wczytaj sprawozdanie",
       " - Wybierz plik XML ze sprawozdaniem", " - z lokalizacji ", StatementFolder(paramFolder),
       " - Uzupełnij i zweryfikuj wymagane pola", "", "Brak błędów umożliwia wygenerowanie sprawozdania, który należy ",
       " - Zapisać w innej lokalizacji", " - Podpisać elektronicznie", " - Wysłać", "",
       "Czy chcesz podpisać plik *.XML ", "      TAK - podpisz Profilem Zaufanym", "      NIE - anuluj "});
}

// ---- the command --------------------------------------------------------------------------------------------

StatementOutcome RunCreateStatement(StatementCommandSide& side) {
  // 2: the P_3 state is kept whatever follows.
  side.SaveLimitedPeriod();
  // Read after SaveLimitedPeriod, so the row can carry the P_3 state just stored. All checks below
  // work on this one snapshot, while Write takes the rows from the window afresh.
  const StatementCommandInput in = side.Read();
  const StatementRules& rules = StatementRulesOf(in.annex);
  // Shows the stop, if there is one, and tells the caller to return. The checks therefore run one
  // by one and a run shows at most one stop box.
  const auto stopped = [&](const std::optional<StatementStop>& stop) {
    if (stop) side.Stop(*stop);
    return stop.has_value();
  };
  // Results of the other variant would be filed under this one.
  if (stopped(CheckStoredVariant(rules, in))) return StatementOutcome::Stopped;
  // 3-5.
  if (stopped(CheckIdentifiers(rules, in))) return StatementOutcome::Stopped;
  if (LimitedPeriodIsWholePeriod(in) && side.AskWarning(LimitedPeriodCaption, LimitedPeriodText())) {
    side.ShowLimitedPeriod();
    return StatementOutcome::Stopped;
  }
  if (stopped(CheckRequiredTexts(rules, in))) return StatementOutcome::Stopped;
  // A file without the company's NIP, name or address would be refused where it is filed.
  if (stopped(CheckCompanyData(in))) return StatementOutcome::Stopped;
  // 6-7.
  const std::string name = StatementFileName(rules, in.CompanySymbol, in.DateFrom, in.DateTo);
  // Shown before the overwrite question, so the name stays on the label even when the user answers
  // No.
  side.ShowFileName(name);
  const std::string path = StatementPath(in.ParamFolder, name);
  if (side.FileExists(path) && !side.AskWarning(OverwriteCaption, OverwriteText(in.ParamFolder, name))) {
    side.ShowFirstTab();
    return StatementOutcome::Stopped;
  }
  // 8: a file that could not be written is said to be so; the previous one is as it was.
  const xml::XmlFileResult result = side.Write(name);
  if (!result.written) {
    side.Warning(WriteFailedCaption, WriteFailedText(result.error));
    return StatementOutcome::WriteFailed;
  }
  // 9-10.
  side.Information(StatementReportCaption(rules, in.cdsDll.text("Rodzplat")), ReportText(in.ParamFolder, name));
  side.ShowFile(path);
  return StatementOutcome::Written;
}

// ---- the writers ---------------------------------------------------------------------------------------------

xml::XmlFileResult WriteAnnexStatement(const AnnexStatementRows& r, const WarningPrompt& warning) {
  // Variant 0 puts the results into the _PT row and any other value into the _KT row; the row not
  // chosen stays empty. This concerns annexes 1 and 5, since 4 and 6 take a single results row.
  const bool comparative = r.notes.integer("RZiS_v") == 0;
  switch (r.annex) {
    case 1: {
      // The members are filled by position, and the two empty rows at the end are the results of
      // the two variants, one of which is set next.
      InneZ1Statement s{r.ParamFolder, r.XmlFileName, r.NipDigits, r.DateFrom,  r.DateTo, r.PrepDate,
                        r.cdsDll,      r.notes,       r.Bil_rokT,  r.Bil_poczT, {},       {}};
      (comparative ? s.RZiS_Inne_Z1_PT : s.RZiS_Inne_Z1_KT) = r.results;
      return WriteStatementXml(s, warning);
    }
    case 4:
      return WriteStatementXml(MikroZ4Statement{r.ParamFolder, r.XmlFileName, r.NipDigits, r.DateFrom, r.DateTo,
                                                r.PrepDate, r.cdsDll, r.notes, r.Bil_rokT, r.Bil_poczT, r.results});
    case 5: {
      MaleZ5Statement s{r.ParamFolder, r.XmlFileName, r.NipDigits, r.DateFrom,  r.DateTo, r.PrepDate,
                        r.cdsDll,      r.notes,       r.Bil_rokT,  r.Bil_poczT, {},       {}};
      (comparative ? s.RZiS_Male_Z5_PT : s.RZiS_Male_Z5_KT) = r.results;
      return WriteStatementXml(s);
    }
    case 6:
      return WriteStatementXml(OPZ6Statement{r.ParamFolder, r.XmlFileName, r.NipDigits, r.DateFrom, r.DateTo,
                                             r.PrepDate, r.cdsDll, r.notes, r.Bil_rokT, r.Bil_poczT, r.results});
    // The failure returned here reaches the user through WriteFailedText, like any other error of
    // a writer.
    default: assert(false && "annex 1, 4, 5 or 6"); return {false, "Nieznany załącznik " + std::to_string(r.annex)};
  }
}
