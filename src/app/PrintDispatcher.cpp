// The print dispatcher: the steps of every print code, the journal printouts' runs, the routing to the windows of
// the other folders and to the add-ons, and the commands that check something before they dispatch.
#include "PrintDispatcher.h"

#include <string>

#include "AddonLaunch.h"
#include "CompanyYear.h"
#include "JournalPrintouts.h"
#include "JournalView.h"
#include "Messages.h"
#include "ParDll.h"
#include "ParDllUi.h"
#include "PartnersEdge.h"
#include "QJMain.h"
#include "QJ_DM.h"
#include "ReportPreview.h"
#include "ShellEntryPoints.h"
#include "Wfkproc.h"
#include "WqryDaty.h"
#include "qjAdrUzytk.h"
#include "qjTyp.h"

namespace {

// Carries out the print command whose code stands in qj.PrintCode: RunPrintCode sets the month
// name, Dispatch picks the steps for the code, and Closing puts the journal view back. The steps
// share the program-wide state: they leave ranges and account bounds in qj for the windows they
// open, and they filter and reorder the header dataset of DM in place, relying on Closing to undo
// it. The commands at the end set a code and go through RunPrintCode, except RunAnnexCommand,
// which opens its window directly.
constexpr const char* Caution = "Uwaga !";
constexpr const char* Information = "Informacja !";
// Text bounds of the account range: an account such as "401-01" sorts between the two.
constexpr const char* WholeChartFrom = "000-";
constexpr const char* WholeChartTo = "999-ZZZZZZZZZZ";
constexpr const char* TurnoverLabel = "OBROTY za okres Od ... Do ";

// Pads a month to the two digits the date texts need: 3 gives "03", 11 stays "11".
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The headers of the year; the printouts read them as filtered here.
db::Dataset& Headers() { return DM->cdsNotyRejT; }

// Filters the headers (an unopened year has none) and orders them by booking date, then header.
void FilterHeaders(const std::string& filter, std::string_view order = "DATAD;NRLP") {
  db::Dataset& h = Headers();
  // Frozen once per dispatch: ApplyMonthFilter ends one freeze.
  if (!h.controlsDisabled()) h.disableControls();
  // The freeze is taken before this test, so a closed dataset is frozen as well; only the filter
  // and the order need it open.
  if (!h.isOpen()) return;
  h.setFilter(filter);
  h.setFiltered(true);
  h.setIndexFieldNames(order);
  h.first();
}

// The open test comes first, so a closed dataset counts as empty without being asked for its
// records.
bool HeadersEmpty() { return !Headers().isOpen() || Headers().recordCount() == 0; }

void NothingToPrint() { ShowInformation(Caution, NothingToPrintText); }

// Asks the date range; true when accepted.
bool AskRange(std::string_view label, bool fromYearStart) {
  // The answer comes back through qj.DialogAccepted and not as a result of the call.
  AskDateRange(label, 0, fromYearStart ? 1 : 0);
  return qj.DialogAccepted;
}

// The numbering question of the journals; true for the year's running numbers.
bool AskYearNumbers(std::string_view blanks) {
  return AskYesNo(Information,
                  "TAK -dziennik z liczbą porządkową od początku ROKU" + std::string(blanks) +
                      "\r\rNIE -dziennik z liczbą porządkową od 1 dla każdego MIESIĄCA",
                  ui::Icon::Information);
}

void Preview(report::Report r, QWidget* owner) {
  DM->BindReport(r);
  PreviewReport(r, owner);
}

// The loaded month's last day as text and the range check of the journals: DocDate and VatDate are the range
// printed; DateFrom and DateTo come back inside the loaded year.
void CheckRange() {
  qj.WorkMonthText = TwoDigits(qj.CurrentMonth);
  // Called for the DaysInMonthText it leaves in qj, which the check on the next line takes; the
  // order cannot be swapped.
  DaysInMonth(qj.CurrentMonth, qj.CurrentYear);
  const JournalRange r = CheckJournalRange(qj.YearText, qj.WorkMonthText, qj.DaysInMonthText, qj.DateFrom, qj.DateTo);
  qj.DocDate = r.docDate;
  qj.VatDate = r.vatDate;
  qj.DateFrom = r.dateFrom;
  qj.DateTo = r.dateTo;
  // The same text is shown once for each warning counted, so a count of 2 gives two boxes.
  for (int i = 0; i < r.warnings; ++i) ShowWarning(Caution, OutsideYearText);
}

// ---- the journal printouts -------------------------------------------------------------------------------

void MonthJournal(QWidget* owner) {
  FilterHeaders(MonthJournalFilter(qj.YearText, TwoDigits(qj.CurrentMonth)));
  if (HeadersEmpty()) return NothingToPrint();
  // The numbering question is an argument of the report, so it is asked only once there is
  // something to print.
  Preview(frxReport125(AskYearNumbers("  ")), owner);
}

// Tests for emptiness twice. The first test looks at the loaded month and ends the command before
// any question; the second looks at the work tables, because the range accepted in between may
// hold no documents even when the month does. The report reads those work tables and not the
// filtered headers.
void JournalWithPostings(QWidget* owner) {
  FilterHeaders(MonthFilterText(qj.YearText, TwoDigits(qj.CurrentMonth)));
  if (HeadersEmpty()) return NothingToPrint();
  if (!AskRange("DZIENNIK z poz.zapisów za okres Od ... Do", false)) return;
  CheckRange();
  const JournalWorkTables filled = FillJournalWorkTables(
      *DM, YearFolderPath(), qj.CompanyFolder, qj.DocDate, qj.VatDate,
      [](const std::string& file) { ShowWarning(Caution, "Problem podczas próby utworzenia zbioru : " + file); });
  if (filled.headers == 0) return NothingToPrint();
  const bool yearNumbers = AskYearNumbers(" ");
  // Both tables are pointed at the company folder before they are opened, the same folder that was
  // handed to the filling step.
  SetTableFolder(DM->NotyRejMasterT, qj.CompanyFolder);
  SetTableFolder(DM->NotyDetailT, qj.CompanyFolder);
  // Declared before the tables are opened, so they are closed on every way out: also when the
  // second one fails to open or the preview throws. The detail is closed before its master.
  struct CloseBoth {
    ~CloseBoth() {
      DM->NotyDetailT.close();
      DM->NotyRejMasterT.close();
    }
  } closeBoth;
  DM->NotyRejMasterT.open();
  DM->NotyDetailT.open();
  Preview(frxReport126(yearNumbers), owner);
}

void OneJournal(QWidget* owner) {
  FilterHeaders(MonthFilterText(qj.YearText, TwoDigits(qj.CurrentMonth)));
  shell::run(cmd::ShowTOWybdzH, owner);
  if (!AskRange("WYBRANY DZIENNIK za okres Od ... Do ", false)) return;
  CheckRange();
  // Replaces the month filter set above, so the accepted range may reach beyond the loaded month.
  // JournalNo is read only here, after the journal window has run.
  FilterHeaders(OneJournalFilter(qj.DocDate, qj.VatDate, qj.JournalNo));
  if (HeadersEmpty()) return NothingToPrint();
  Preview(frxReport125(false), owner);
}

// Asks nothing: the range runs from the first day of the year to the last day of the loaded month.
// For March 2024 that is 2024-01-01 to 2024-03-31.
void PostedList(QWidget* owner) {
  DaysInMonth(qj.CurrentMonth, qj.CurrentYear);
  qj.DocDate = qj.YearText + "-01-01";
  // DaysInMonthText is the one DaysInMonth has just set, so that call has to stay above.
  qj.VatDate = qj.YearText + "-" + TwoDigits(qj.CurrentMonth) + "-" + qj.DaysInMonthText;
  FilterHeaders(PostedListFilter(qj.DocDate, qj.VatDate), "Nrlpdata");
  if (HeadersEmpty()) return NothingToPrint();
  Preview(frxReport125(false), owner);
}

// ---- the windows of the other folders ---------------------------------------------------------------------

void Analytics(int code, QWidget* owner) {
  qj.AccountFrom = WholeChartFrom;
  qj.AccountTo = WholeChartTo;
  shell::run(cmd::ResetJournalFilter, owner);
  // Code 158 opens the window without asking for a range; code 253 alone has the range dialog
  // start from the beginning of the year.
  if (code != 158 && !AskRange(TurnoverLabel, code == 253)) return;
  // Cleared before the window, so that a value left earlier does not steer it, and again
  // afterwards, so that a value set meanwhile does not reach the next one.
  qj.AnalyticsAutoRun = false;
  shell::run(cmd::ShowTOAnalitH, owner);
  qj.AnalyticsAutoRun = false;
}

// Code 154: the window sees every posting line of the year, so the lines are detached from their document while
// it is open and attached again afterwards, also when it fails.
void TurnoverStatement(QWidget* owner) {
  qj.AccountFrom = WholeChartFrom;
  qj.AccountTo = WholeChartTo;
  if (!AskRange("OBROTY za okres Od ... Do", false)) return;
  db::Dataset& h = Headers();
  // This freeze of the headers is not lifted here; the month filter applied by Closing ends it.
  if (!h.controlsDisabled()) h.disableControls();
  if (h.isOpen()) h.setIndexFieldNames("DATAD;NRLP");
  db::Dataset& lines = DM->cdsNotyT;
  lines.disableControls();
  lines.setIndexFieldNames("");
  lines.setMasterSource(nullptr, "");
  // The lines are tied to their document again before the controls are enabled, so that the views
  // never show the whole year's lines in between. The destructor does it, which covers an
  // exception from the window too.
  struct Reattach {
    db::Dataset& lines;
    ~Reattach() {
      lines.setMasterSource(DM->dsCdsNotyRejT, "DOWOD");
      lines.enableControls();
    }
  } reattach{lines};
  qj.AnalyticsAutoRun = false;
  shell::run(cmd::ShowTOAnalitH, owner);
}

void CashReport(QWidget* owner) {
  // Takes PrintDate over as DocDate instead of asking for a range.
  qj.DocDate = qj.PrintDate;
  shell::run(cmd::ResetJournalFilter, owner);
  shell::run(cmd::ShowTODrukMH, owner);
}

// A cancelled range opens nothing. The dialog is asked to start from the beginning of the year.
void Statement(const shell::Entry<>& window, std::string_view label, QWidget* owner) {
  if (AskRange(label, true)) shell::run(window, owner);
}

void Addon(std::string_view label) {
  // An empty label means that no range is asked, as for code 202.
  if (!label.empty() && !AskRange(label, true)) return;
  // The add-on is found by qj.PrintCode, not by the label, so the code must still be the
  // dispatched one here. A code without a role runs nothing.
  if (const auto role = AddonRoleOfPrintCode(qj.PrintCode)) RunAddon(*role, UiAddonHost());
}

// Code 205: the partners' income tax, partner by partner through the partner list and the tax windows.
void PartnersTax(QWidget* owner) {
  PartnersTaxHooks hooks;
  hooks.showPartnerList = [owner] { ShowTOadruzH(owner); };
  hooks.inform = [](const std::string& caption, const std::string& text) { ShowInformation(caption, text); };
  hooks.askYesNo = [](const std::string& caption, const std::string& text) {
    return AskYesNo(caption, text, ui::Icon::Warning);
  };
  // The flow overwrites qj.PrintCode with 205 or 206 for each partner. Dispatch has already made
  // its choice by then, so a 206 set there does not lead to the balance-sheet add-on of the same
  // number.
  RunPartnersTax(owner, hooks);
}

// Runs after every code, also after a cancelled question or an unknown code, because the steps
// return early without restoring anything. The month filter applied here also ends the freeze that
// FilterHeaders began.
void Closing(QWidget* owner) {
  shell::run(cmd::ResetJournalFilter, owner);
  shell::run(cmd::ApplyMonthFilter, owner);
  if (frmMain != nullptr) frmMain->GridMaster->setFocus();
}

void Dispatch(QWidget* owner) {
  switch (qj.PrintCode) {
    case 125: return MonthJournal(owner);
    case 126: return JournalWithPostings(owner);
    case 127: return OneJournal(owner);
    case 210: return PostedList(owner);
    case 150:
    case 152:
    case 158:
    case 252:
    case 253: return Analytics(qj.PrintCode, owner);
    case 154: return TurnoverStatement(owner);
    case 156:
    case 157: return CashReport(owner);
    case 200: return Statement(cmd::ShowTOrzisKdr201d, "Rachunek Zysków i Strat za okres Od ... Do", owner);
    case 201: return Statement(cmd::ShowTOrzisPdr201, "Rachunek Zysków i Strat za okres Od ... Do", owner);
    case 209: return Statement(cmd::ShowTOrachwyn201c, "Rachunek wyników - uproszczony za okres Od ... Do", owner);
    case 212: return Statement(cmd::ShowTOrzisMDG, "RZiS mikrojedn.prowadz.działaln.gospod.za okres Od...Do", owner);
    case 213: return Statement(cmd::ShowTOrzisOND, "RZiS organiz.NIEprowadz.działaln.gosp.za okres Od...Do", owner);
    case 202: qj.PrintCode = 202; return Addon("");
    case 203: return Addon("BILANS za okres Od ... Do");
    case 204: return Addon("BILANS-budżet za okres Od ... Do");
    case 206: return Addon("BILANS-uproszczony za okres Od ... Do");
    case 211: return Addon("BILANS-jednostki mikro za okres Od ... Do");
    case 214: return Addon("BILANS-Organizacje za okres Od ... Do");
    case 217: return Addon("BILANS-mikro-uproszcz. za okres Od ... Do");
    // Names its add-on directly, without a range question and without the lookup by print code.
    case 208: return RunDeclarationAddon(Declaration::Cit8, UiAddonHost());
    case 205: return PartnersTax(owner);
    // Every code not listed: the closing steps only.
    default: return;
  }
}

}  // namespace

void RunPrintCode(QWidget* owner) {
  // A month outside the table leaves the previous MonthName in place; the test also keeps the
  // index within bounds.
  if (qj.CurrentMonth >= 0 && qj.CurrentMonth < static_cast<int>(MonthNames.size()))
    qj.MonthName = MonthNames[static_cast<std::size_t>(qj.CurrentMonth)];
  try {
    Dispatch(owner);
  } catch (...) {
    // The journal view is put back before the error goes on to be shown.
    Closing(owner);
    throw;
  }
  Closing(owner);
}

// Goes through the year's documents for unposted ones before it starts the analytics printout,
// code 150. The headers are borrowed for the scan, then the order and the month filter are set
// again before the last question.
void RunAnalyticsWithDataCheck(QWidget* owner) {
  shell::run(cmd::ResetJournalFilter, owner);
  db::Dataset& h = Headers();
  h.disableControls();
  bool unposted = false;
  if (h.isOpen()) {
    h.setIndexFieldNames("DATAD;NRLP");
    // The scan has to see every document of the year, not just those of the month on view.
    h.setFiltered(false);
  }
  if (!h.isOpen() || h.recordCount() < 2) {
    ShowInformation(Caution, "Brak wprowadzonych danych.");
  } else if (AskYesNo(Caution,
                      "Wstępna weryfikacja poprawności danych.\r\rCzy chcesz sprawdzić główne bazy programu ?  ",
                      ui::Icon::Error)) {
    for (h.first(); !h.eof(); h.next()) {
      // KSIEGN 0 marks a document as not posted; each such document gets its own message.
      if (h.field("KSIEGN").asInteger() != 0) continue;
      ShowWarning(Caution, "Dokument niezaksięgowany.\r" + h.field("DOWOD").asString() + "  z dnia " +
                               h.field("DATAD").asString() + "\rNie zostanie uwzględniony na wydruku.");
      unposted = true;
    }
  }
  if (h.isOpen()) {
    h.last();
    h.setIndexFieldNames("Nrlpdata");
  }
  h.enableControls();
  shell::run(cmd::ResetJournalFilter, owner);
  shell::run(cmd::ApplyMonthFilter, owner);
  // Asked only when the scan found something; a No here ends the command before the print code is
  // changed.
  if (unposted &&
      !AskYesNo(Information,
                "Weryfikacja danych zakończona.\rZnaleziono niepoprawne dane.\r\rCzy mimo to, chcesz uruchomić "
                "wydruk analityki ?  ",
                ui::Icon::Error))
    return;
  qj.PrintCode = 150;
  RunPrintCode(owner);
}

// Lets only "0" through; a company with "1" or "2", taxed through its partners, gets the warning
// and the print code stays as it was.
void RunCit2Command(std::string_view citPitCode, QWidget* owner) {
  if (citPitCode != "0") {
    ShowWarning(Caution, "Sprawdź ustawienia firmy.\rProcedura dostępna dla wybrania CIT jako rozliczenia");
    return;
  }
  qj.PrintCode = 202;
  RunPrintCode(owner);
}

void RunCit8Command(std::string_view citPitCode, QWidget* owner) {
  // "0" leads to the declaration add-on, any other value to the partners' tax: "2" gives 205.
  qj.PrintCode = citPitCode == "0" ? 208 : 205;
  RunPrintCode(owner);
}

// Looks the annex up by its number; a number not in the table, such as 2, only moves the focus to
// the grid. It does not go through RunPrintCode, so neither PrintCode nor the journal filter is
// touched here.
void RunAnnexCommand(int annexNo, QWidget* owner) {
  struct Annex {
    int no;
    const char* label;
    const shell::Entry<>* window;
  };
  static const Annex annexes[] = {{1, "BILANS INNE Zał.1 za okres Od ... Do", &cmd::ShowTOBilansInneZal1},
                                  {4, "BILANS-mikro-Zał.4 za okres Od ... Do", &cmd::ShowTOBilansMikroZal4},
                                  {5, "BILANS-małe-Zał.5 za okres Od ... Do", &cmd::ShowTOBilansMaleZ5},
                                  {6, "BILANS-OP Zał.6 za okres Od ... Do", &cmd::ShowTOBilansOPZal6}};
  for (const Annex& a : annexes) {
    if (a.no != annexNo) continue;
    if (AskRange(a.label, true)) {
      // Without the parameter file of this range the window would read the one of an earlier command.
      if (WriteAddonParams([](const std::string& caption, const std::string& text) { ShowWarning(caption, text); })) {
        // Set before the window opens and only once the parameters are written, so a cancelled
        // range leaves the previous AnnexNo.
        qj.AnnexNo = annexNo;
        shell::run(*a.window, owner);
      }
    }
  }
  if (frmMain != nullptr) frmMain->GridMaster->setFocus();
}
