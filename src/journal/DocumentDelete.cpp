// The deletion of a journal document.
#include "DocumentDelete.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "BooksAgree.h"
#include "DocumentGroups.h"
#include "Wfkproc.h"
#include "db/dataset.h"
#include "db/multiwrite.h"
#include "db/table.h"

namespace {

// Deletes journal documents in two stages: DeletionOf reads the current header and its lines into
// a record of keys, and DeleteDocumentsWhole turns such records into one write over the table
// files, then has the datasets read them again. DeleteDocumentWhole runs both for a single
// document. The functions around them only decide or describe: they classify lines and linked
// pairs, work out counters on a copy, compare gross amounts and build message texts, without
// writing anything. Whether a document may be deleted is for the caller to settle first, as the
// write itself only refuses pending changes.
constexpr std::array<std::string_view, 5> LinkedSaleTypes{"WNT", "WTT", "IMP", "IMPa", "DTUn"};
// Each entry is exactly four characters, the length suffixOf cuts out; an entry of another length
// could never match.
constexpr std::array<std::string_view, 5> LinkedSuffixes{"-WNT", "-WTT", "-IMP", "IMPa", "DTUn"};

template <std::size_t N>
bool oneOf(const std::array<std::string_view, N>& set, std::string_view value) {
  for (std::string_view s : set)
    if (s == value) return true;
  return false;
}

// The suffix is read at a fixed place, not from the end: "ABCDEFGHIJK-WNT" has 15 characters and
// gives "-WNT", and a longer number is still read at offsets 11 to 14. A shorter one gives an
// empty view, which is in neither set. The result points into the caller's text and must not
// outlive it.
std::string_view suffixOf(std::string_view number) { return number.size() >= 15 ? number.substr(11, 4) : ""; }

std::string amount(double x) { return FormatAmountGrouped(x); }

// The two documents of the messages M8 to M12: the one found and the one deleted.
std::string FoundAndDeleted(std::string_view found, std::string_view foundDate, std::string_view invoice,
                            std::string_view contractor, const std::string* foundGross, std::string_view number,
                            const std::string* deletedGross) {
  // One invoice line serves both documents, because the partner was found by this same contractor
  // and invoice.
  const std::string invoiceLine =
      "Faktura :  " + std::string(invoice) + "    dla kontrahenta :  " + std::string(contractor) + "\r";
  std::string t =
      "Dokument odszukany :  " + std::string(found) + "  z dnia:  " + std::string(foundDate) + "\r" + invoiceLine;
  // A null gross drops its line from the message; PartnerGroupText passes null for both, the two
  // later texts pass both amounts.
  if (foundGross) t += "Brutto = " + *foundGross + "\r\r";
  t += "Dokument usunięty :  " + std::string(number) + "\r" + invoiceLine;
  if (deletedGross) t += "Brutto = " + *deletedGross + "\r";
  return t + "\r";
}

// A record being edited is posted; a change not yet written stops the deletion before anything is touched.
void RequireNothingPending(std::initializer_list<db::Dataset*> datasets) {
  for (db::Dataset* ds : datasets) {
    // The post comes before the count, so that whatever it leaves unwritten is seen by the check
    // below. Closed datasets are passed over.
    if (ds->isOpen() && ds->editing()) ds->post();
    if (ds->isOpen() && ds->changeCount() > 0)
      throw db::Error(db::Error::Kind::WrongState, ds->tableFile(),
                      "Zbiór " + ds->tableFile() + " ma niezapisane zmiany.");
  }
}

}  // namespace

LinesState LinesStateOf(db::Dataset& lines) {
  if (!lines.isOpen() || lines.isEmpty()) return LinesState::None;
  // Several lines count as Filled whatever they hold, even if one of them has a settlement link;
  // the finer tests below are for a single line.
  if (lines.recordCount() > 1) return LinesState::Filled;
  const int row = 0;
  const auto text = [&](const char* f) { return lines.value(row, lines.fieldIndex(f)).asString(); };
  // Tested before the accounts: a single line with NRTRANS 5 and no accounts is SettlementLinked,
  // not an empty start line.
  if (lines.value(row, lines.fieldIndex("NRTRANS")).asInteger() > 0) return LinesState::SettlementLinked;
  if (text("KONTO1").empty() && text("KONTO2").empty()) return LinesState::EmptyStartLine;
  return LinesState::Filled;
}

JournalCounters CountersAfterDelete(JournalCounters counters, long long deletedNrlpData, long long deletedNrlp) {
  // The two counters are tested independently. With counters 120 and 130, deleting the header with
  // running number 120 and key 95 gives 119 and 130.
  if (counters.nrlpData == deletedNrlpData) counters.nrlpData -= 1;
  if (counters.nrlp == deletedNrlp) counters.nrlp -= 1;
  return counters;
}

bool RenumberingAdvised(long long deletedNrlpData, int nrlpDataCounterAfter) {
  // Takes the counter as CountersAfterDelete left it. Deleting 120 of 120 leaves 119, and 120 <
  // 119 is false, so there is no gap; deleting 50 leaves 120, and 50 < 120 advises renumbering.
  return deletedNrlpData < nrlpDataCounterAfter;
}

DocumentDeletion DeletionOf(db::Dataset& headers, db::Dataset& lines, const std::optional<MonthCounterDrop>& drop) {
  const HeaderFields hf(headers);
  const LineFields lf(lines);
  const DocumentHeader header(headers, hf);
  // `withPairRow` keeps its default of false here; a caller deleting a linked purchase has to set
  // it before the write.
  DocumentDeletion d{header.number(), headers.field(0), {}, drop};
  // Every line the view shows goes with the header: a line of another document there stops the deletion before
  // anything is touched.
  const std::vector<PostingLine> own = AllLines(lines, lf);
  for (const PostingLine& line : own)
    if (line.number() != d.number)
      throw db::Error(db::Error::Kind::Validation, lines.tableFile(),
                      "Dowód <" + d.number + "> nie został usunięty - wśród jego zapisów jest zapis " +
                          std::to_string(line.id()) + " dowodu <" + line.number() + ">.");
  // Checked in debug builds only, while the test of the numbers above throws in every build.
  assert(DocumentValid(header, own));
  // IDNOTY is the key by which DeleteDocumentsWhole later removes each line, so the lines need not
  // be in view any more at that time.
  for (const PostingLine& line : own) d.lineKeys.push_back(line.value(lf.IDNOTY));
  return d;
}

void DeleteDocumentsWhole(const std::string& yearFolder, db::Dataset& headers, db::Dataset& lines,
                          db::Dataset& invoices, db::Dataset& internal,
                          const std::vector<DocumentDeletion>& documents) {
  RequireNothingPending({&headers, &lines, &invoices, &internal});
  // The rows to remove by their keys (the first field of each table): nothing changes in memory before the
  // write has reached every file.
  std::vector<std::pair<db::Dataset*, db::Value>> removals;
  const auto rowOf = [&](db::Dataset& rows, const char* field, const std::string& number) {
    if (!rows.isOpen()) return;
    // The search runs on a cloned cursor, so the current row of `rows` stays where it is. A number
    // that is not found adds no removal.
    db::Dataset all;
    all.cloneCursor(rows);
    if (all.locate(field, db::Value(number))) removals.emplace_back(&rows, all.field(0));
  };
  bool counters = false;
  for (const DocumentDeletion& d : documents) {
    for (const db::Value& key : d.lineKeys) removals.emplace_back(&lines, key);
    rowOf(invoices, "Dowod", d.number);
    rowOf(internal, "Dowod", d.number);
    // The pair row names the purchase in DowodWewn, not in Dowod, so the look-up above does not
    // reach it by the purchase's number.
    if (d.withPairRow) rowOf(internal, "DowodWewn", d.number);
    removals.emplace_back(&headers, d.headerKey);
    counters = counters || d.drop.has_value();
  }
  std::vector<std::string> files;
  // Each table file is listed once, and only if a row of it is to be removed; a closed or
  // unmatched table therefore stays out of the write.
  for (const auto& [ds, key] : removals)
    if (std::find(files.begin(), files.end(), ds->tableFile()) == files.end()) files.push_back(ds->tableFile());
  if (counters) files.push_back("NrRejMc.db");
  const BooksWatch watch(yearFolder);
  {
    // The block ends the write object's life before the books are checked and the datasets
    // refreshed. An exception in here leaves before the refresh, so the datasets keep the rows
    // they showed.
    db::MultiWrite write(yearFolder, files);
    std::vector<std::pair<std::string, db::Value>> removed;
    for (const auto& [ds, key] : removals) {
      // A pair row named by both members is removed once.
      const std::pair<std::string, db::Value> row{ds->tableFile(), key};
      if (std::find(removed.begin(), removed.end(), row) != removed.end()) continue;
      write.remove(ds->tableFile(), key);
      removed.push_back(row);
    }
    for (const DocumentDeletion& d : documents)
      if (d.drop)
        write.update("NrRejMc.db", db::Value(static_cast<long long>(d.drop->group)),
                     {{RegisterCounterField(d.drop->month), db::Value(static_cast<long long>(d.drop->sequence - 1))}});
    write.commit();
  }
  watch.assertAgreeAfter("the deletion of documents");
  // The journal reads what the files now hold (nothing is pending in these datasets).
  headers.refresh();
  for (db::Dataset* ds : {&lines, &invoices, &internal})
    if (ds->isOpen()) ds->refresh();
}

void DeleteDocumentWhole(const std::string& yearFolder, db::Dataset& headers, db::Dataset& lines, db::Dataset& invoices,
                         db::Dataset& internal, const std::optional<MonthCounterDrop>& drop) {
  // Repeated inside DeleteDocumentsWhole, but needed here too: DeletionOf must read its keys after
  // an edit has been posted, not before.
  RequireNothingPending({&headers, &lines, &invoices, &internal});
  DeleteDocumentsWhole(yearFolder, headers, lines, invoices, internal, {DeletionOf(headers, lines, drop)});
}

LinkedRole LinkedRoleOf(std::string_view saleType, std::string_view number) {
  // The sale type decides first, so a document of type "WNT" is a Sale even when its number ends
  // in a linked suffix. Both comparisons are exact and case-sensitive.
  if (oneOf(LinkedSaleTypes, saleType)) return LinkedRole::Sale;
  if (oneOf(LinkedSuffixes, suffixOf(number))) return LinkedRole::Purchase;
  return LinkedRole::Ordinary;
}

double PurchaseGross(const DocumentHeader& header) { return header.registerGross(); }

double SaleGross(const DocumentHeader& header) {
  // The members of a pair keep their gross in different fields: a sale in this one net and VAT
  // pair, a purchase spread over the register amounts that PurchaseGross sums.
  const RegisterAmounts a = header.registerAmounts();
  return a.otherNet + a.otherVat;
}

// The tolerance absorbs the rounding of doubles, as with 0.1 + 0.2 against 0.3, yet is below one
// hundredth: 123.00 and 123.01 do not match.
bool GrossMatches(double a, double b) { return std::fabs(a - b) < 0.001; }

bool ExpectedPartnerGroup(LinkedRole deleted, std::string_view number) {
  // `number` is the partner's, while `deleted` is the role of the document removed: after a
  // purchase, a partner starting with "10" is accepted and one starting with "20" is not. A number
  // under two characters matches no group, and Ordinary has no partner at all.
  const std::string_view group = number.substr(0, std::min<std::size_t>(2, number.size()));
  if (deleted == LinkedRole::Purchase) return group == "10" || group == "14";
  if (deleted == LinkedRole::Sale) return group == "20" || group == "23";
  return false;
}

std::string DeleteQuestionText(std::string_view number) {
  return "Kasowanie dowodu ? \r\rUsunięcie nagłówka dowodu :\r Symbol: < " + std::string(number) +
         " >\r\rCzy chcesz usunąć dowód ?";
}

std::string DeleteFailedText(std::string_view error) {
  return std::string(error) + "\r\rDowód nie został usunięty - zbiory dziennika pozostały bez zmian.";
}

// The purchase comes first here, whereas SaleOfPairText takes the sale first; both are string
// views, so the compiler does not notice a swap.
std::string PairDeletedText(std::string_view purchase, std::string_view sale) {
  return "Program usunął powiązane dokumenty.\r\rDokument wewnętrzny :  " + std::string(purchase) +
         "\rDokument powiązany   :  " + std::string(sale);
}

std::string MissingPairText(bool sale, std::string_view number, std::string_view invoice, std::string_view contractor) {
  const std::string d(number), i(invoice);
  // `sale` tells what the deleted document is, so each choice below names the opposite kind as the
  // partner. The leading std::string is needed because two character pointers cannot be joined
  // with +.
  return std::string("Nie znaleziono zapisów sprawdzających powiązanie \r") +
         (sale ? "usuwanego dokumentu sprzedaży :  " : "usuwanego dokumentu wewnętrznego :  ") + d + "\r" +
         (sale ? "z dokumentem wewnętrznym." : "z dokumentem sprzedaży.") + "\r\rFaktura : " + i +
         "    dla kontrahenta :  " + std::string(contractor) +
         "\r\rMoże to dotyczyć dokumentów dodanych we wcześniejszych \rwersjach programu.\r\r"
         "Program umożliwia usunięcie dokumentu :  " +
         d + "\r" +
         (sale ? "ale konieczne jest także usunięcie dok.wewnętrznego "
               : "ale konieczne jest także usunięcie dok.sprzedaży ") +
         "\r\rPo usunięciu  " + d + " program spróbuje odszukać \r" +
         (sale ? "dokument wewnętrzny o symbolu faktury :  " : "powiązanego dokumentu o symbolu faktury : ") + i +
         "\r\rCzy chcesz usunąć dokument ?\r\r<TAK> - usuń dok. " + d + "         <NIE> - Anuluj";
}

std::string PartnerGoneText(std::string_view number, std::string_view partner) {
  return "Dokument powiązany " + std::string(partner) +
         " nie istnieje w dzienniku - zapis kontrolny w Dok_wewn.db "
         "wskazuje na dokument usunięty.\r\rDokument " +
         std::string(number) + " zostanie usunięty bez niego.";
}

std::string SaleOfPairText(std::string_view sale, std::string_view purchase) {
  const std::string p(purchase);
  return "Dokument sprzedaży : " + std::string(sale) + "\rjest powiązany z dokumentem wewnętrznym : " + p +
         "\r\rUsuń w pierwszej kolejności dokument wewnętrzny.\r\r- Usuń wszystkie zapisy dekretów \r"
         "- Usuń dokument : " +
         p + " z listy dokumentów\r\rPo usunięciu dok.wewnętrznego program usunie dok. " + std::string(sale);
}

std::string PartnerMissingText(bool sale, std::string_view invoice, std::string_view number) {
  const char* gap = sale ? "  " : " ";
  return std::string("Program nie znalazł powiązanego dokumentu\rz symbolem faktury:") + gap + std::string(invoice) +
         "\rjaki był w usuniętym dokumencie :" + gap + std::string(number) +
         "\r\rMoże to oznaczać, że powiązany dokument \rzostał już wcześniej usunięty.";
}

std::string PartnerGroupText(bool sale, std::string_view found, std::string_view foundDate, std::string_view invoice,
                             std::string_view contractor, std::string_view number, double deletedGross) {
  // After a purchase the text leaves out the document found, its date and the gross; only the
  // sale's text uses them.
  if (!sale)
    return "Program znalazł dokument z symbolem faktury: " + std::string(invoice) +
           "\rjaki był w usuniętym dokumencie : " + std::string(number) +
           "\rale dokument ten nie spełnia warunku \rpowiązania z tym dokumentem.\r\rSprawdź pozostałe zapisy\r"
           "Symbol faktury : " +
           std::string(invoice) + "   dla kontrahenta : " + std::string(contractor) +
           "\r\rBrak zapisów może oznaczać, że powiązany dokument\rzostał już wcześniej usunięty.";
  return FoundAndDeleted(found, foundDate, invoice, contractor, nullptr, number, nullptr) +
         "Zgodność faktur dla kontrahenta oznaczają \rbłędną numerację faktur (dublowanie faktur)\r"
         "i wskazują, że NIE jest to powiązany dokument.\r\r"
         "Sprawdź czy istnieje inny dokument wewnętrzny gr.20 lub 23\ro kwocie Brutto = " +
         amount(deletedGross) +
         "\r\rJeśli tak to usuń ten dokument \r- Odksięguj \r- Usuń wszystkie zapisy dekretów \r- Usuń z listy "
         "dokumentów";
}

std::string PartnerFoundText(bool sale, std::string_view found, std::string_view foundDate, std::string_view invoice,
                             std::string_view contractor, double foundGross, std::string_view number,
                             double deletedGross) {
  // The amounts are kept in locals because FoundAndDeleted takes them by pointer.
  const std::string gf = amount(foundGross), gd = amount(deletedGross), f(found);
  std::string t = FoundAndDeleted(found, foundDate, invoice, contractor, &gf, number, &gd) +
                  "Zgodność faktur dla kontrahenta oraz kwoty Brutto\rwskazują, że JEST to powiązany dokument.\r\r";
  // Only a deleted sale gets the steps for removing the partner by hand; the question about
  // unposting closes both texts.
  if (sale)
    t += "Jeśli tak to usuń dokument < " + f + " >\r- Odksięguj \r- Usuń wszystkie zapisy dekretów \r- Usuń < " + f +
         " > z listy dokumentów\r\r";
  return t + "Po sprawdzeniu, dokument należy usunąć samemu.\r\rCzy odksięgować dokument ?\r\r<TAK> - Odksięguj " + f +
         "        <NIE> - Anuluj";
}

std::string PartnerGrossText(bool sale, std::string_view found, std::string_view foundDate, std::string_view invoice,
                             std::string_view contractor, double foundGross, std::string_view number,
                             double deletedGross) {
  const std::string gf = amount(foundGross), gd = amount(deletedGross);
  return FoundAndDeleted(found, foundDate, invoice, contractor, &gf, number, &gd) +
         "Zgodność faktur dla kontrahenta ale RÓŻNE kwoty Brutto\roznaczają błędną numerację faktur (dublowanie "
         "faktur)\ri wskazują, że NIE jest to powiązany dokument.\r\r" +
         (sale ? "Sprawdź czy istnieje inny dokument wewnętrzny" : "Sprawdź czy istnieje inny dokument sprzedaży") +
         "\ro kwocie Brutto = " + gd + "\r\rJeśli tak to usuń ten dokument \r- Odksięguj \r" +
         (sale ? "- Usuń wszystkie zapisy dekretów \r" : "") + "- Usuń z listy dokumentów";
}
