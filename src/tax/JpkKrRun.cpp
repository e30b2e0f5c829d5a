// The JPK_KR command of the audit-file run: the input read, the file written by WriteJpkKr and put in place, the
// window's state and summary boxes taken from the summary, the closing message; and the review table filled
// from the summary when the window shows it.
#include "JpkKrRun.h"

#include <algorithm>
#include <cmath>

#include "JpkKrInput.h"
#include "JpkKrWriter.h"
#include "JpkRun.h"
#include "TaxSchemas.h"
#include "Wfkproc.h"
#include "db/error.h"
#include "sys/paths.h"
#include "text/strings.h"
#include "xml/schemacheck.h"

namespace {

// The closing message of a run: the file not written (`failure` names why); written without the data the schema
// requires: the books' (the no-data warning) or the company's (the boxes to fill), either or both; refused by the
// official schema, or not checked against it (`verdict`); or written and admitted: the success information.
void ReportKrOutcome(const JpkRun& run, const JpkPrompts& prompts, const std::string& name,
                     const std::string& failure, const xml::SchemaVerdict& verdict) {
  const JpkRunInput& in = run.input();
  if (!run.JpkFileWritten) {
    prompts.warning("Uwaga !", failure);
    return;
  }
  const bool noData = run.ZoisCount < 1 || run.JpkRowCount < 1 || run.KontoZapisCount < 1;
  if (noData)
    prompts.warning(
        "Uwaga !",
        text::messageLines({"Brak danych w rejestrach w okresie ", "od : " + in.dateFrom + "  do : " + in.dateTo, "",
                            "- Program pomija niezaksięgowane dowody", "- Sprawdź czy wszystkie dowody są zaksięgowane",
                            "- Zmień zakres dat od ... do."}));
  const RequiredValues& required = run.KrSummary().required;
  const std::string again = "Ponownie uruchom funkcję generowania pliku " + run.JpkKind;
  if (!required.Complete())
    prompts.warning(RequiredValuesCaption(run.JpkKind), RequiredValuesText(required, run.OutputFolder(), name, again));
  if (noData || !required.Complete()) return;
  if (!JpkSchemaAdmitted(verdict, run.JpkKind, run.OutputFolder(), name, again, prompts)) return;
  prompts.information("Utworzono plik " + run.JpkKind + "!", JpkFileReadyText(run.OutputFolder(), name));
}

// A text of the parameter record (empty when none is loaded).
std::string KrRecordText(const db::Dataset& dll, const char* field) {
  return dll.isOpen() ? dll.field(field).asString() : std::string();
}

}  // namespace

void WriteJpkKrHeader(JpkRun& run, const JpkPrompts& prompts) {
  const JpkRunInput& input = run.input();
  const std::string purpose = std::to_string(run.JpkPurposeNo);
  const std::string name = run.FileNameFor(purpose, ".xml");
  run.JpkFileName = sys::joinPath(run.OutputFolder(), name);
  run.JpkFileWritten = false;
  run.ZoisCount = run.JpkRowCount = run.KontoZapisCount = 0;
  run.DziennikAmountSum = 0;
  run.SummaryBoxes = {};
  run.TakeKrSummary(JpkSummary{});
  run.JpkGroupFrom = "00";
  run.JpkGroupTo = "99";
  run.JpkYearText = input.currentYear > 0 ? std::to_string(input.currentYear) : input.dateFrom.substr(0, 4);

  std::string failure;
  // The file is checked against its schema while it is written, on a thread of its own.
  xml::SchemaVerdict verdict;
  try {
    xml::XmlLineWriter out(run.JpkFileName);
    out.checkAgainst(JpkKrSchemaSet(input.schemaFolder));
    JpkKrInput in = ReadJpkKrInput(run);
    run.TakeKrSummary(WriteJpkKr(out, in, prompts));
    out.finish();
    run.JpkFileWritten = true;
    verdict = out.checked();
  } catch (const db::Error& e) {
    failure = e.what();
  }
  const JpkSummary& s = run.KrSummary();
  run.ZoisCount = s.zoisCount;
  run.JpkRowCount = s.journalCount;
  run.KontoZapisCount = s.lineCount;
  run.DziennikAmountSum = s.journalSum.amount();
  run.JpkSection = s.linesWritten ? 3 : s.journalCount > 0 ? 2 : 1;
  if (!s.docNumber.empty()) run.DocNumber = s.docNumber;
  run.SummaryBoxes = s.boxes();
  // A file written whole, with the books' data and the company's, is called ready only once its official schema
  // admits it.
  using State = JpkRun::FileState;
  if (!run.JpkFileWritten)
    run.JpkFileState = State::NotWritten;
  else if (run.ZoisCount < 1 || run.JpkRowCount < 1 || run.KontoZapisCount < 1 || !s.required.Complete())
    run.JpkFileState = State::Incomplete;
  else
    run.JpkFileState = verdict.valid() ? State::Ready : verdict.refused() ? State::Refused : State::Unchecked;
  ReportKrOutcome(run, prompts, name, failure, verdict);
}

void FillKrReview(JpkRun& run) {
  CreateMemRejKR(run.MemRejKR);
  if (!run.JpkFileWritten) return;
  db::Dataset& rev = run.MemRejKR;
  const auto f = [&](const char* name) { return rev.fieldIndex(name); };
  rev.disableControls();
  // The accounts, from the summary.
  {
    const int grupa = f("Grupa"), lp = f("Lp"), kod = f("KodKonta"), opis = f("OpisKonta"), typ = f("TypKonta"),
              zesp = f("KodZespolu"), opisZesp = f("OpisZespolu"), kat = f("KodKategorii"),
              opisKat = f("OpisKategorii");
    const int amounts[8] = {f("BOWn"),     f("BOMa"),     f("ObrWn"), f("ObrMA"),
                            f("ObrNarWN"), f("ObrNarMA"), f("SalWN"), f("SalMA")};
    int n = 0;
    for (const JpkKrAccountRow& a : run.KrSummary().accounts) {
      rev.append();
      rev.setField(grupa, 1);
      rev.setField(lp, ++n);
      rev.setField(kod, a.key);
      rev.setField(opis, a.name);
      rev.setField(typ, a.type);
      rev.setField(zesp, a.key.substr(0, 1));
      rev.setField(opisZesp, a.classText);
      rev.setField(kat, a.category);
      rev.setField(opisKat, a.categoryText);
      for (int i = 0; i < 8; ++i) rev.setField(amounts[i], a.amounts[i].amount());
      rev.post();
    }
  }
  JpkKrInput in = ReadJpkKrInput(run);
  // The journal's documents.
  {
    const int grupa = f("Grupa"), lpz = f("LpZ"), nr = f("NrZapisuDz"), dowod = f("RDOWOD"), rodz = f("RodzDow"),
              datar = f("RDATAR"), datad = f("RDATAD"), dataz = f("RDATAZ"), oper = f("KodOper"), tekst = f("RTEKST"),
              kwota = f("KwotaOper");
    int n = 0;
    for (const std::uint32_t k : in.journal) {
      const JpkKrDocument d = in.document(k);
      const JpkKrJournalRow row = JpkKrJournalRowOf(d);
      rev.append();
      rev.setField(grupa, 2);
      rev.setField(lpz, ++n);
      rev.setField(nr, d.number);
      rev.setField(dowod, std::string(d.dowod));
      rev.setField(rodz, row.kind);
      rev.setField(datar, row.operationDate);
      rev.setField(datad, std::string(d.datad));
      rev.setField(dataz, std::string(d.datad));
      rev.setField(oper, row.operator_);
      rev.setField(tekst, row.description);
      rev.setField(kwota, row.amount.amount());
      rev.post();
    }
  }
  // The posting lines, read again in the file's order.
  if (!in.journal.empty() && in.lines) {
    const int grupa = f("Grupa"), lp3 = f("Lp3"), lp = f("LpZapisu"), nr = f("NrZapisu"), dowod = f("DowodDekr"),
              data = f("DataDekr");
    const int konto[2] = {f("KontoWN"), f("KontoMA")}, kwota[2] = {f("KwotaWN"), f("KwotaMA")},
              opis[2] = {f("OpisWN"), f("OpisMA")};
    JpkKrLines& q = *in.lines;
    q.open();
    std::string cleaned;
    int n = 0;
    while (q.next()) {
      if (!JpkKrLineCounts(q.amount())) continue;
      const double amount = Money::ofAmount(q.amount()).amount();
      rev.append();
      rev.setField(grupa, 3);
      rev.setField(lp3, ++n);
      rev.setField(lp, q.lp());
      rev.setField(nr, q.number());
      rev.setField(dowod, std::string(q.dowod()));
      rev.setField(data, std::string(q.data()));
      const std::string_view accounts[2] = {q.debitAccount(), q.creditAccount()};
      bool blank = false;
      const std::string description(JpkKrLineDescription(q.description(), cleaned, blank));
      for (int side = 0; side < 2; ++side) {
        if (accounts[side].empty()) {
          rev.setField(kwota[side], 0.0);
          continue;
        }
        rev.setField(konto[side], std::string(accounts[side]));
        rev.setField(kwota[side], amount);
        rev.setField(opis[side], description);
      }
      rev.post();
    }
  }
  rev.enableControls();
  rev.first();
}

JpkKrInput ReadJpkKrInput(const JpkRun& run) {
  const JpkRunInput& in = run.input();
  const db::Dataset& dll = run.cdsDll;
  JpkKrInput r;
  r.kind = run.JpkKind;
  r.systemCode = run.JpkSystemCode;
  r.schemaVersion = run.JpkSchemaVersion;
  r.variant = run.JpkVariant;
  r.purpose = std::to_string(run.JpkPurposeNo);
  r.createdStamp = run.JpkCreatedStamp;
  r.dateFrom = in.dateFrom;
  r.dateTo = in.dateTo;
  r.nipDigits = in.nipDigits;
  r.receivablesPrefix = in.receivablesPrefix;
  r.payablesPrefix = in.payablesPrefix;
  JpkKrCompany& c = r.company;
  c.taxOffice = KrRecordText(dll, "KodusVAT");
  c.name = KrRecordText(dll, "NAZWAU");
  c.regon = KrRecordText(dll, "REGONU");
  c.province = KrRecordText(dll, "WOJEWU");
  c.district = KrRecordText(dll, "POWIATU");
  c.commune = KrRecordText(dll, "Gmina");
  c.street = KrRecordText(dll, "Ulica");
  c.house = KrRecordText(dll, "Nrdom");
  c.flat = KrRecordText(dll, "Nrlok");
  c.city = KrRecordText(dll, "Miejsc");
  c.postCode = KrRecordText(dll, "KODP");
  c.postOffice = KrRecordText(dll, "POCZTAU");

  const std::string yearText = in.currentYear > 0 ? std::to_string(in.currentYear) : in.dateFrom.substr(0, 4);
  const std::string folder = run.YearFolder(yearText);
  // The journal: the posted documents of the whole group range ("00".."99" as texts) by their document date, in
  // the journal's order.
  r.headers = std::make_shared<const JpkKrHeaders>(folder);
  const JpkKrHeaders& h = *r.headers;
  for (std::size_t i = 0; i < h.size(); ++i) {
    const JpkKrDocument d = h.at(i);
    if (d.dowod > "00" && d.dowod < "99" && d.datad >= in.dateFrom && d.datad <= in.dateTo)
      r.journal.push_back(static_cast<std::uint32_t>(i));
  }
  std::stable_sort(r.journal.begin(), r.journal.end(),
                   [&h](std::uint32_t a, std::uint32_t b) { return h.number(a) < h.number(b); });
  {
    db::ForwardQuery q(folder);
    q.setSql("SELECT SSYMBOL, SNAZWA FROM Kontsyntqj");
    q.open();
    while (q.next()) r.syntheticNames.emplace(std::string(q.text(0)), std::string(q.text(1)));
  }
  r.trialBalance.setFolder(in.companyFolder);
  r.trialBalance.setSql("SELECT KONTO, TEKST1, TEKST3, LICZBA1, LICZBA2, LICZBA3, LICZBA4 FROM Reja ORDER BY ID");

  r.lines = std::make_unique<JpkKrLines>(r.headers, folder, in.dateFrom, in.dateTo);
  return r;
}
