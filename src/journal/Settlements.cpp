// Settlements: table creation and numbering, the rebuild from the journal in its two passes, the closing rule.
#include "Settlements.h"
#include "text/strings.h"
#include "DocumentGroups.h"

#include <cassert>
#include <cctype>
#include <cmath>
#include <exception>
#include <map>
#include <memory>

#include "BooksAgree.h"
#include "BooksReader.h"
#include "CompanyYear.h"
#include "Wfkproc.h"
#include "db/error.h"
#include "db/multiwrite.h"
#include "db/query.h"
#include "db/tablebuild.h"
#include "qjTables.h"
#include "text/encoding.h"
#include "text/numfmt.h"

namespace {

using db::Value;

// The tail of a settlement-account range: the prefix followed by this text is its highest symbol.
constexpr const char* RangeTail = "-ZZZZZZZZZZZZZZZZ";

// Sales of these types give no transaction.
bool noTransactionSaleType(std::string_view type) {
  return type == "SPIN" || type == "WNPS" || type == "WNST" || type == "ZWRK";
}

// Purchase documents made from a sale (intra-community acquisition, import, reverse charge) end in these.
bool linkedPurchaseSuffix(std::string_view suffix) {
  return suffix == "-WNT" || suffix == "-WTT" || suffix == "-IMP" || suffix == "IMPa" || suffix == "DTUn";
}

bool salesGroup(int g) { return (g >= 10 && g <= 14) || g == 70; }
bool purchaseGroup(int g) { return (g >= 20 && g <= 23) || (g >= 25 && g <= 27); }
bool invoiceGroup(int g) { return salesGroup(g) || purchaseGroup(g); }

// The last row's first column of a one-column query ordered downwards; 0 for no row.
int lastNumber(const std::string& yearFolder, const std::string& sql) {
  db::Query q(yearFolder);
  q.setSql(sql);
  q.open();
  q.first();
  return q.eof() ? 0 : static_cast<int>(q.field(0).asInteger());
}

}  // namespace

// ---- texts, filter and group ---------------------------------------------------------------------------------

std::string HeaderTableWarning(std::string_view errorText) {
  std::string t(errorText);
  t += "\r\rWystąpił poważny błąd.\rBrak lub uszkodzony podstawowy zbiór ";
  t += SettlementFiles::Rejestrqj;
  t += "\rProgram spróbuje odtworzyć bazę z kopii zapasowej.\rJeżeli kopia nie jest aktualna możesz utracić część "
       "danych.\r\rSprawdź poprawność zwłaszcza ostatnio wprowadzanych danych.";
  return t;
}

std::string RefreshQuestion(std::string_view r, std::string_view p) {
  std::string t =
      "Wczytanie zapisów rozrachunkowych.\r\rProgram zaktualizuje zapisy o nowe dane.\r\rJako TRANSAKCJE zapisy z "
      "grup 0,10 .. 14,70,20 .. 27 zgodnie z regułą:\rKonto WN zgodne z : ";
  t += r;
  t += "  SPRZEDAŻ - grupy: 10,11,12,13,14,70\rKonto MA zgodne z : ";
  t += p;
  t += "  ZAKUPY   - grupy: 20,21,22,23,25,26,27\r\rJako ROZLICZENIE transakcji zapisy zgodnie z regułą: \rKonto MA "
       "zgodne z : ";
  t += r;
  t += "  - rozliczenie transakcji SPRZEDAŻY\rKonto WN zgodne z : ";
  t += p;
  t += "  - rozliczenie transakcji ZAKUPÓW\r\rRozliczeniom program nada numer \"0\" transakcji.\rZadaniem "
       "użytkownika jest powiązanie tych rozliczeń z transakcjami.\r\rSprawdź poprawność terminu płatności "
       "transakcji.\rDla transakcji, kliknij prawą myszką - Edytuj termin płatności.\r\rCzy wykonać odświeżenie "
       "zapisów kont rozrachunkowych ?";
  return t;
}

SqlCondition SettlementLineCondition(std::string_view r, std::string_view p) {
  BooksSelection onAccounts;
  for (std::string_view prefix : {r, p})
    if (!prefix.empty()) onAccounts.accountRanges.emplace_back(prefix, std::string(prefix) + RangeTail);
  // Without prefixes no account is a settlement account.
  BooksReader::Condition c = BooksReader::LineCondition(onAccounts);
  return {std::move(c.text), std::move(c.values)};
}

// ---- the two tables -------------------------------------------------------------------------------------------

int ReadLastTransactionNo(const std::string& yearFolder) {
  return lastNumber(yearFolder, "SELECT NRTRANS FROM Transroz ORDER BY NRTRANS DESC LIMIT 1");
}

int ReadLastSettlementId(const std::string& yearFolder) {
  return lastNumber(yearFolder, "SELECT IDROZL FROM Rozlicz ORDER BY IDROZL DESC LIMIT 1");
}

void CreateTransrozTable(const std::string& yearFolder) {
  db::TableBuild build(yearFolder, qjTables::Transroz());
  db::Table& t = build.table();
  t.append();
  t.setField("NRTRANS", 0);
  t.setField("CHECKROZL", false);
  t.setField("DOWOD", "TRANSAKCJA-0");
  t.setField("OPIS", "      < TRANSAKCJE NIEROZLICZONE >");
  t.post();
  (void)build.commit();  // it consumes no file
}

void CreateRozliczTable(const std::string& yearFolder) {
  (void)db::TableBuild(yearFolder, qjTables::Rozlicz()).commit();
}

std::string LostTransactionsQuestion(std::string_view fileName, std::string_view damage) {
  const std::string file(fileName);
  // Lines as short as the program's other messages: a message box does not grow wider than its longest line.
  std::string t = damage.empty() ? "Brak tabeli transakcji rozrachunkowych " + file +
                                       ",\ra zapisy księgowe mają numery transakcji."
                                 : std::string(damage) + "\rTabeli transakcji rozrachunkowych nie można odczytać.";
  t += "\r\rTransakcje i rozliczenia można odtworzyć na nowo z zapisów\r"
       "na kontach rozrachunkowych: transakcje otrzymają nowe numery,\r"
       "a rozliczenia wrócą do zapisów nierozliczonych (program powiąże sam\r"
       "tylko rozliczenia z dowodu transakcji o tej samej kwocie).\r"
       "Powiązań rozliczeń z transakcjami wprowadzonych przez użytkownika\r(zbiór ";
  t += SettlementFiles::Rozlicz;
  t += ") nie da się odtworzyć - trzeba je wprowadzić ponownie.\r\r"
       "Jeżeli masz kopię zapasową zbioru " + file + ", wybierz Nie\r"
       "i odtwórz zbiory z kopii: nic nie zostanie zmienione.\r\r"
       "Czy odtworzyć transakcje i rozliczenia z zapisów księgowych ?";
  return t;
}

// ---- the balance of a transaction ---------------------------------------------------------------------------

TransactionBalance BalanceOf(double transWn, double transMa, double sumWn, double sumMa) {
  TransactionBalance b;
  b.sumWn = sumWn;
  b.sumMa = sumMa;
  // Each amount at the grosz, the sums exact.
  const OneSidedBalance balance = SplitBalance(Money::ofAmount(sumWn) + Money::ofAmount(transWn),
                                               Money::ofAmount(sumMa) + Money::ofAmount(transMa));
  b.saldoWn = balance.DebitBalance < 0.001 ? 0 : balance.DebitBalance;
  b.saldoMa = balance.CreditBalance < 0.001 ? 0 : balance.CreditBalance;
  return b;
}

bool SettlementBalanceHolds(double transWn, double transMa, const TransactionBalance& b) {
  // In whole grosze: every amount is taken at the grosz, so the two sides agree exactly.
  const auto m = [](double x) { return Money::ofAmount(x); };
  return m(b.sumMa) - m(b.sumWn) + m(b.saldoWn) - m(b.saldoMa) == m(transWn) - m(transMa);
}

// ---- the rebuild --------------------------------------------------------------------------------------------

Settlements::Settlements(SettlementComponents components, SettlementYear y) : year(std::move(y)), c_(components) {
  MemSumarobT.setFields(
      {db::autoinc("ID"), db::flt("SUMAWN"), db::flt("SUMAMA"), db::flt("SALDOWN"), db::flt("SALDOMA")});
  for (const char* f : {"SUMAWN", "SUMAMA", "SALDOWN", "SALDOMA"}) MemSumarobT.setDisplayFormat(f, "# ### ### ##0.00 ");
}

Settlements::~Settlements() = default;

bool Settlements::onR(std::string_view account) const {
  return text::startsWithNonEmpty(account, year.receivablesPrefix);
}
bool Settlements::onP(std::string_view account) const { return text::startsWithNonEmpty(account, year.payablesPrefix); }

void Settlements::RefreshSettlements(const SettlementPrompts& prompts) {
  openHeaders(prompts);
  try {
    openLines();
  } catch (const db::Error& e) {
    reportFailure(prompts, e, SettlementFiles::Notyqj);
    return;
  }
  bool unread = false;
  if (!prepareTables(prompts, unread)) return;
  transactionsWritten_ = false;
  const int lastTransactionNo = counters.LastTransactionNo;
  try {
    if (!rebuildTables(prompts, unread)) return;
  } catch (const db::Error& e) {
    // The write was dropped as the error left it: nothing reached the files.
    restoreAfterFailure(lastTransactionNo);
    reportFailure(prompts, e, SettlementFiles::Notyqj);
    return;
  }
  // The transactions as the file holds them now, in their order for the window, and the settlements of the
  // current one.
  if (transactionsWritten_ && !openTransactions(prompts)) return;
  openSettlements(prompts);
  assertBalances();
}

std::unique_ptr<db::MultiWrite> Settlements::newRebuildWrite() const {
  return std::make_unique<db::MultiWrite>(
      year.yearFolder,
      std::vector<std::string>{SettlementFiles::Notyqj, SettlementFiles::Transroz, SettlementFiles::Rozlicz});
}

bool Settlements::prepareTables(const SettlementPrompts& prompts, bool& unread) {
  using State = db::Table::FileState;
  const std::string& folder = year.yearFolder;
  c_.TransRozT.setLocation(folder, SettlementFiles::Transroz);
  c_.RozliczT.setLocation(folder, SettlementFiles::Rozlicz);
  // A build a killed run left is finished or discarded before the files are looked at.
  for (const char* f : {SettlementFiles::Transroz, SettlementFiles::Rozlicz}) (void)db::TableBuild::recover(folder, f);
  const db::Table::FileLook transactions = c_.TransRozT.fileState();
  const db::Table::FileLook settlements = c_.RozliczT.fileState();
  bool missingSettlements = settlements == State::Missing;
  if (transactions == State::Damaged || (transactions == State::Missing && LinesCarryTransactions())) {
    // The transactions the lines point at are gone or cannot be read. They are made again from the journal only
    // when the user agrees; answered No, nothing changes.
    const std::string damage = transactions == State::Damaged ? transactions.error().what() : "";
    if (!prompts.askYesNo(SettlementTexts::Caption, LostTransactionsQuestion(SettlementFiles::Transroz, damage))) {
      ReportedFiles.insert(SettlementFiles::Transroz);
      return false;
    }
    if (!remakeFromJournal(prompts)) return false;
    missingSettlements = false;
  } else if (settlements == State::Damaged) {
    // The user's pairing lives only here: never made anew over it.
    ReportedFiles.insert(SettlementFiles::Rozlicz);
    prompts.warning(SettlementTexts::Caption, DamagedTableMessage(settlements.error().what(), SettlementFiles::Rozlicz));
    return false;
  } else if (transactions == State::Missing && !createTable(prompts, SettlementFiles::Transroz)) {
    return false;
  }
  // The numbers go on from the rows there are now: a transaction that the reset below drops keeps its number.
  try {
    counters.LastTransactionNo = ReadLastTransactionNo(folder);
  } catch (const db::Error& e) {
    reportFailure(prompts, e, SettlementFiles::Transroz);
    return false;
  }
  if (missingSettlements) {
    // Its lines are read again: reset first, then the table made whole. A run stopped between the two finds
    // Rozlicz.db missing still and resets again, which changes nothing more.
    try {
      resetLinesForSettlementTable(false);
    } catch (const db::Error& e) {
      reloadLines();
      reportFailure(prompts, e, SettlementFiles::Notyqj);
      return false;
    }
    if (!createTable(prompts, SettlementFiles::Rozlicz)) return false;
    unread = true;
  }
  try {
    counters.LastSettlementId = ReadLastSettlementId(folder);
  } catch (const db::Error& e) {
    reportFailure(prompts, e, SettlementFiles::Rozlicz);
    return false;
  }
  return true;
}

bool Settlements::createTable(const SettlementPrompts& prompts, const char* fileName) {
  try {
    if (std::string_view(fileName) == SettlementFiles::Transroz) CreateTransrozTable(year.yearFolder);
    else CreateRozliczTable(year.yearFolder);
  } catch (const db::Error& e) {
    prompts.warning(SettlementTexts::Caption, std::string(e.what()) + "\r" + SettlementTexts::CreationFailed + fileName);
    return false;
  }
  return true;
}

bool Settlements::remakeFromJournal(const SettlementPrompts& prompts) {
  const BooksWatch watch(year.yearFolder);
  // Rozlicz.db first, since its rows point at the transactions that are gone; then every line is read again;
  // Transroz.db last. A run stopped before the end finds Transroz.db as it is now, and the question comes again.
  if (!createTable(prompts, SettlementFiles::Rozlicz)) return false;
  try {
    db::MultiWrite w(year.yearFolder, {SettlementFiles::Notyqj});
    resetLines(w, {});
    commitWrite(w, true);
  } catch (const db::Error& e) {
    reloadLines();
    reportFailure(prompts, e, SettlementFiles::Notyqj, false);
    return false;
  }
  if (!createTable(prompts, SettlementFiles::Transroz)) return false;
  watch.assertAgreeAfter("the settlement tables made anew from the journal");
  return true;
}

bool Settlements::rebuildTables(const SettlementPrompts& prompts, bool unread) {
  const BooksWatch watch(year.yearFolder);
  const bool yes =
      prompts.askYesNo(SettlementTexts::Caption, RefreshQuestion(year.receivablesPrefix, year.payablesPrefix));
  if (!yes || !openTransactions(prompts)) {
    // The lines of a new Rozlicz.db are marked unread whatever the answer.
    if (unread) {
      const std::unique_ptr<db::MultiWrite> w = newRebuildWrite();
      commitWrite(*w, true);
      watch.assertAgreeAfter("the settlement rebuild");
    }
    return false;
  }
  const std::unique_ptr<db::MultiWrite> w = newRebuildWrite();
  pass1(*w);
  pass2(*w);
  commitWrite(*w, unread);
  watch.assertAgreeAfter("the settlement rebuild");
  return true;
}

void Settlements::commitWrite(db::MultiWrite& w, bool unread) {
  if (unread) markUnread();
  postLines();
  w.apply(cds2NotyT);  // the lines last: their change log is complete only now
  w.commit();
}

void Settlements::restoreAfterFailure(int lastTransactionNo) {
  // The lines and the numbers go back to what the files hold.
  counters.LastTransactionNo = lastTransactionNo;
  try {
    counters.LastSettlementId = ReadLastSettlementId(year.yearFolder);
  } catch (const db::Error&) {
    // The settlements' table cannot be read either: the failure's message says what stands.
    counters.LastSettlementId = 0;
  }
  reloadLines();
}

void Settlements::assertBalances() const {
#ifndef NDEBUG
  const db::Dataset& t = c_.cdsTransRozT;
  if (!t.isOpen()) return;
  // Every row of Rozlicz.db as the file holds it now, summed by transaction.
  std::map<long long, std::pair<Money, Money>> sums;
  db::Query q(year.yearFolder);
  q.setSql("SELECT NRTRANS, KWOTAWN, KWOTAMA FROM Rozlicz WHERE NRTRANS > 0");
  q.open();
  for (q.first(); !q.eof(); q.next()) {
    auto& [wn, ma] = sums[q.field(0).asInteger()];
    wn += Money::ofAmount(q.field(1).asFloat());
    ma += Money::ofAmount(q.field(2).asFloat());
  }
  const int nrtrans = t.fieldIndex("NRTRANS"), kwotaWn = t.fieldIndex("KWOTAWN"), kwotaMa = t.fieldIndex("KWOTAMA");
  for (int row = 0; row < t.rowCount(); ++row) {
    const auto s = sums.find(t.value(row, nrtrans).asInteger());
    const double transWn = t.value(row, kwotaWn).asFloat(), transMa = t.value(row, kwotaMa).asFloat();
    const TransactionBalance b = BalanceOf(transWn, transMa, s == sums.end() ? 0 : s->second.first.amount(),
                                           s == sums.end() ? 0 : s->second.second.amount());
    assert(SettlementBalanceHolds(transWn, transMa, b));
  }
#endif
}

void Settlements::resetLinesForSettlementTable(bool unread) {
  const auto transactions = fileTransactions();
  const BooksWatch watch(year.yearFolder);
  db::MultiWrite w(year.yearFolder, {SettlementFiles::Notyqj, SettlementFiles::Transroz});
  resetLines(w, transactions);
  commitWrite(w, unread);
  watch.assertAgreeAfter("the reset of the lines for a new settlement table");
}

void Settlements::CreateSettlementTable() {
  if (!cds2NotyT.isOpen()) openLines();
  resetLinesForSettlementTable(true);
  CreateRozliczTable(year.yearFolder);
  counters.LastSettlementId = 0;
}

void Settlements::openSettlements(const SettlementPrompts& prompts) {
  db::Dataset& r = c_.cdsRozliczT;
  r.setProvider(c_.RozliczT);
  try {
    r.open();
  } catch (const db::Error& e) {
    r.close();
    ReportedFiles.insert(SettlementFiles::Rozlicz);
    prompts.warning(SettlementTexts::Caption, std::string(e.what()) + "\r\r" + SettlementTexts::DatabaseFailed + "\"" +
                                                  SettlementFiles::Rozlicz + "\"");
  }
}

void Settlements::openHeaders(const SettlementPrompts& prompts) {
  // Only read: the number and the fields the rules take from a header, in the order of the numbers.
  BooksSelection byNumber;
  byNumber.order = BooksSelection::Order::Number;
  BooksReader(year.yearFolder)
      .HeadersQuery(headerQuery_, byNumber,
                    "DOWOD, DSTRANSPOZ, DATAZ, D1NETTO22, D1NETTO07, D1NETTO05, D1NETTO03, D1NETTO00, D1NETTOZW, "
                    "D1VAT22, D1VAT07, D1VAT05, D1VAT03, DSPOZOSN, DSPOZOSV");
  cds2NotyRejT.setProvider(headerQuery_);
  headerRows_.clear();
  linkedDocuments_.clear();
  linkedDocumentsLoaded_ = false;
  try {
    cds2NotyRejT.open();
  } catch (const db::Error& e) {
    cds2NotyRejT.close();
    prompts.warning(SettlementTexts::Caption, HeaderTableWarning(e.what()));
    return;
  }
  h_.emplace(cds2NotyRejT);
  const int dowod = h_->DOWOD;
  headerRows_.reserve(static_cast<std::size_t>(cds2NotyRejT.rowCount()));
  for (int row = 0; row < cds2NotyRejT.rowCount(); ++row)
    headerRows_.try_emplace(cds2NotyRejT.value(row, dowod).asString(), row);
}

void Settlements::openLines() {
  // Only the lines on settlement accounts are loaded, in the order of the file's key, IDNOTY.
  lineTable_.setLocation(year.yearFolder, SettlementFiles::Notyqj);
  SqlCondition onAccounts = SettlementLineCondition(year.receivablesPrefix, year.payablesPrefix);
  cds2NotyT.setProvider(lineTable_, std::move(onAccounts.text), std::move(onAccounts.values));
  cds2NotyT.open();
  l_.emplace(cds2NotyT);
  lineChanges_.assign(static_cast<std::size_t>(cds2NotyT.rowCount()), LineChange{});
}

bool Settlements::LinesCarryTransactions() {
  if (!cds2NotyT.isOpen()) openLines();
  for (int row = 0; row < cds2NotyT.rowCount(); ++row)
    if (nrtrans(row).asInteger() > 0) return true;
  return false;
}

std::map<int, std::pair<long long, bool>> Settlements::fileTransactions() const {
  std::map<int, std::pair<long long, bool>> transactions;
  db::Query q(year.yearFolder);
  q.setSql("SELECT NRTRANS, IDNOTY, CHECKROZL FROM Transroz WHERE NRTRANS > 0");
  q.open();
  for (q.first(); !q.eof(); q.next())
    transactions[static_cast<int>(q.field(0).asInteger())] = {q.field(1).asInteger(), q.field(2).asBoolean()};
  return transactions;
}

void Settlements::resetLines(db::MultiWrite& w, const std::map<int, std::pair<long long, bool>>& transactions) {
  // Every settlement line is read afresh, except the own line of a transaction that still carries its number:
  // it keeps the transaction, which opens again so that its settlements, read again, can close it. A
  // transaction whose line no longer carries its number goes, since its line is read again. An empty NRTRANS
  // reads as -1 already; such a line is marked -1 once the passes are done with it (markUnread), so that it is
  // written once.
  std::unordered_map<long long, int> lineRows;
  for (int row = 0; row < cds2NotyT.rowCount(); ++row) {
    const long long id = cds2NotyT.value(row, l_->IDNOTY).asInteger();
    lineRows.try_emplace(id, row);
    const Value nr = nrtrans(row);
    const long long n = nr.asInteger();
    if (nr.isNull() || n < 0) continue;
    const auto t = transactions.find(static_cast<int>(n));
    if (n > 0 && t != transactions.end() && t->second.first == id) continue;
    setLine(row, -1, nullptr);
  }
  for (const auto& [no, t] : transactions) {
    const auto line = lineRows.find(t.first);
    if (line == lineRows.end()) continue;  // its line is no longer on a settlement account: left as it is
    if (nrtrans(line->second).asInteger() != no) {
      w.remove(SettlementFiles::Transroz, no);
      transactionsWritten_ = true;
    } else if (t.second) {
      w.update(SettlementFiles::Transroz, no, {{"CHECKROZL", false}});
      transactionsWritten_ = true;
    }
  }
}

bool Settlements::openTransactions(const SettlementPrompts& prompts) {
  db::Dataset& t = c_.cdsTransRozT;
  t.setProvider(c_.TransRozT);
  t.setFiltered(false);
  t.setIndexFieldNames("DOWOD");
  firstTransaction_.clear();
  try {
    t.open();
  } catch (const db::Error& e) {
    t.close();
    ReportedFiles.insert(SettlementFiles::Transroz);
    prompts.warning(SettlementTexts::Caption, std::string(e.what()) + "\r\r" + SettlementTexts::DatabaseFailed + "\"" +
                                                  SettlementFiles::Transroz + "\"");
    return false;
  }
  const int nrtrans = t.fieldIndex("NRTRANS"), dowod = t.fieldIndex("DOWOD"), konto = t.fieldIndex("KONTO"),
            wn = t.fieldIndex("KWOTAWN"), ma = t.fieldIndex("KWOTAMA");
  firstTransaction_.reserve(static_cast<std::size_t>(t.rowCount()));
  for (int row = 0; row < t.rowCount(); ++row) {
    firstTransaction_.try_emplace(t.value(row, dowod).asString(),
                                  TransactionKey{t.value(row, nrtrans), t.value(row, konto).asString(),
                                                 t.value(row, wn).asFloat() + t.value(row, ma).asFloat()});
  }
  return true;
}

int Settlements::headerRow(const std::string& docNumber) const {
  const auto it = headerRows_.find(docNumber);
  return it == headerRows_.end() ? -1 : it->second;
}

void Settlements::loadLinkedDocuments() {
  if (linkedDocumentsLoaded_) return;
  linkedDocumentsLoaded_ = true;
  db::Table t(year.yearFolder, "Dok_wewn.db");
  if (!t.exists()) return;
  try {
    t.open();
  } catch (const db::Error&) {
    return;  // no internal documents to look at: the line's own amount serves
  }
  const int dowod = t.fieldIndex("Dowod"), wewn = t.fieldIndex("DowodWewn");
  for (int row = 0; row < t.rowCount(); ++row)
    linkedDocuments_.try_emplace(t.value(row, wewn).asString(), t.value(row, dowod).asString());
}

double Settlements::transactionAmount(int group, const std::string& docNumber, double kwota, int hdr) {
  if (year.vatPayerCode != "0" || group == 0) return kwota;
  // The header amounts in their order: the six nets, the four VAT amounts, DSPOZOSN and DSPOZOSV; each sum
  // is rounded to the cent.
  const auto sum = [this](int row, std::size_t nets, std::size_t others) {
    Money total;
    const DocumentHeader header(cds2NotyRejT, *h_, row);
    const RegisterAmounts a = header.registerAmounts();
    const double other[] = {a.vat[0], a.vat[1], a.vat[2], a.vat[3], a.otherNet, a.otherVat};
    for (std::size_t i = 0; i < nets; ++i) total += Money::ofAmount(a.net[i]);
    for (std::size_t i = 0; i < others; ++i) total += Money::ofAmount(other[i]);
    return total.amount();
  };
  if (purchaseGroup(group) && linkedPurchaseSuffix(text::mid(docNumber, 11, 4))) {
    if (year.deductionRatio >= 100) return hdr < 0 ? kwota : sum(hdr, 6, 0);
    loadLinkedDocuments();
    const auto linked = linkedDocuments_.find(docNumber);
    if (linked == linkedDocuments_.end()) return kwota;
    LinkedDocNumber = linked->second;
    const int sale = headerRow(LinkedDocNumber);
    if (sale < 0) return kwota;
    return RoundAmount(-2, DocumentHeader(cds2NotyRejT, *h_, sale).registerAmounts().otherNet);
  }
  if (hdr < 0) return kwota;
  return purchaseGroup(group) ? sum(hdr, 6, 4) : sum(hdr, 6, 6);
}

std::string Settlements::dueDate(int group, const std::string& data, int hdr) const {
  if (group == 0 || group == 70 || hdr < 0) return data;
  return DocumentHeader(cds2NotyRejT, *h_, hdr).paymentDate();
}

void Settlements::markUnread() {
  for (int row = 0; row < cds2NotyT.rowCount(); ++row)
    if (nrtrans(row).isNull()) setLine(row, -1, nullptr);
}

db::Value Settlements::nrtrans(int row) const {
  const LineChange& c = lineChanges_[static_cast<std::size_t>(row)];
  return c.changed ? Value(c.nrtrans) : cds2NotyT.value(row, l_->NRTRANS);
}

void Settlements::setLine(int row, long long nrtrans, const char* rozrach) {
  LineChange& c = lineChanges_[static_cast<std::size_t>(row)];
  c.changed = true;
  c.nrtrans = nrtrans;
  if (rozrach) c.rozrach = rozrach;
}

void Settlements::postLines() {
  // In the order of the lines, so that the file's pages are written in one sweep.
  for (int row = 0; row < cds2NotyT.rowCount(); ++row) {
    const LineChange& c = lineChanges_[static_cast<std::size_t>(row)];
    if (!c.changed) continue;
    cds2NotyT.moveTo(row);
    cds2NotyT.edit();
    cds2NotyT.setField(l_->NRTRANS, c.nrtrans);
    if (c.rozrach) cds2NotyT.setField(l_->ROZRACH, c.rozrach);
    cds2NotyT.post();
  }
  lineChanges_.assign(lineChanges_.size(), LineChange{});
}

void Settlements::reloadLines() {
  try {
    cds2NotyT.close();
    cds2NotyT.open();
  } catch (const db::Error&) {
    // The lines cannot be read again: left closed, the window works without them and the failure is reported.
    cds2NotyT.close();
  }
  lineChanges_.assign(cds2NotyT.isOpen() ? static_cast<std::size_t>(cds2NotyT.rowCount()) : 0, LineChange{});
}

void Settlements::pass1(db::MultiWrite& w) {
  for (int row = 0; row < cds2NotyT.rowCount(); ++row) {
    if (nrtrans(row).asInteger() >= 1) continue;  // empty, 0 or negative: not a transaction yet
    const double kwota = cds2NotyT.value(row, l_->KWOTA).asFloat();
    if (kwota == 0) continue;
    const std::string dowod = cds2NotyT.value(row, l_->DOWOD).asString();
    const std::string konto1 = cds2NotyT.value(row, l_->KONTO1).asString();
    const std::string konto2 = cds2NotyT.value(row, l_->KONTO2).asString();
    const int group = DocumentGroupOrNone(dowod);
    const int hdr = headerRow(dowod);
    bool debit;
    if (group == 0 && onR(konto1)) {
      debit = true;
    } else if (group == 0 && onP(konto2)) {
      debit = false;
    } else if (salesGroup(group) && onR(konto1) && hdr >= 0 &&
               !noTransactionSaleType(DocumentHeader(cds2NotyRejT, *h_, hdr).saleType())) {
      debit = true;
    } else if (purchaseGroup(group) && onP(konto2)) {
      debit = false;
    } else {
      continue;
    }
    const double amount = transactionAmount(group, dowod, kwota, hdr);
    const std::string data = cds2NotyT.value(row, l_->DATA).asString();
    const std::string& account = debit ? konto1 : konto2;
    const int no = ++counters.LastTransactionNo;
    w.append(SettlementFiles::Transroz, {{"NRTRANS", no},
                                         {"CHECKROZL", false},
                                         {"DOWOD", dowod},
                                         {"DATAD", data},
                                         {"TERMINPL", dueDate(group, data, hdr)},
                                         {"KWOTAWN", debit ? amount : 0.0},
                                         {"KWOTAMA", debit ? 0.0 : amount},
                                         {"OPIS", cds2NotyT.value(row, l_->OPIS)},
                                         {"KONTO", account},
                                         {"IDNOTY", cds2NotyT.value(row, l_->IDNOTY)}});
    transactionsWritten_ = true;
    // Pass 2 finds the document's first transaction: one already in the file comes before a new one.
    firstTransaction_.try_emplace(dowod, TransactionKey{Value(no), account, amount});
    setLine(row, no, debit ? "1" : "2");
  }
}

void Settlements::pass2(db::MultiWrite& w) {
  for (int row = 0; row < cds2NotyT.rowCount(); ++row) {
    const Value nr = nrtrans(row);
    if (!nr.isNull() && nr.asInteger() >= 0) continue;  // read before
    const std::string dowod = cds2NotyT.value(row, l_->DOWOD).asString();
    const int group = DocumentGroupOrNone(dowod);
    if (group == 15 || group == 80) continue;
    const std::string konto1 = cds2NotyT.value(row, l_->KONTO1).asString();
    const std::string konto2 = cds2NotyT.value(row, l_->KONTO2).asString();
    const double kwota = cds2NotyT.value(row, l_->KWOTA).asFloat();
    lineRow_ = row;
    linkNo_ = 0;
    bool linked = false;
    bool settles = true;
    if (invoiceGroup(group)) {
      // A line on the side opposite to the document's transaction: paid within the same document when it
      // matches the transaction's amount.
      if (onR(konto2) || onP(konto1)) {
        const auto t = firstTransaction_.find(dowod);
        if (t != firstTransaction_.end() && !t->second.nrtrans.isNull() && t->second.nrtrans.asInteger() > 0 &&
            (t->second.konto == konto1 || t->second.konto == konto2) && std::fabs(t->second.amount - kwota) < 0.001) {
          linkNo_ = t->second.nrtrans.asInteger();
          linked = true;
          w.update(SettlementFiles::Transroz, linkNo_, {{"CHECKROZL", true}});
          transactionsWritten_ = true;
        }
        side_ = onR(konto2) ? Side{false, konto2} : Side{true, konto1};
      } else {
        settles = false;  // on the transaction's own side, yet no transaction (a "SPIN" sale, an amount of 0)
      }
    } else if (onR(konto2)) {
      side_ = {false, konto2};
    } else if (onR(konto1)) {
      side_ = {true, konto1};
    } else if (onP(konto1)) {
      side_ = {true, konto1};
    } else if (onP(konto2)) {
      side_ = {false, konto2};
    } else {
      settles = false;
    }
    if (settles) AppendSettlement(w, linked);
    setLine(row, linkNo_, nullptr);
  }
}

void Settlements::AppendSettlement(db::MultiWrite& w, bool linked) {
  const double kwota = cds2NotyT.value(lineRow_, l_->KWOTA).asFloat();
  const Value data = cds2NotyT.value(lineRow_, l_->DATA);
  w.append(SettlementFiles::Rozlicz, {{"IDROZL", ++counters.LastSettlementId},
                                      {"NRTRANS", linkNo_},
                                      {"CHECKROZL", linked},
                                      {"DOWOD", cds2NotyT.value(lineRow_, l_->DOWOD)},
                                      {"DATAD", data},
                                      {"TERMINPL", data},
                                      {"KWOTAWN", side_.debit ? kwota : 0.0},
                                      {"KWOTAMA", side_.debit ? 0.0 : kwota},
                                      {"OPIS", cds2NotyT.value(lineRow_, l_->OPIS)},
                                      {"KONTO", side_.account},
                                      {"IDNOTY", cds2NotyT.value(lineRow_, l_->IDNOTY)}});
}

void Settlements::reportFailure(const SettlementPrompts& prompts, const db::Error& e, const std::string& file,
                                bool unchanged) {
  const std::string named = e.tableFile().empty() ? file : e.tableFile();
  ReportedFiles.insert(named);
  std::string text = std::string(e.what()) + "\r\r" + SettlementTexts::DatabaseFailed + "\"" + named + "\"";
  if (unchanged) text += std::string("\r") + SettlementTexts::NothingChanged;
  prompts.warning(SettlementTexts::Caption, text);
}

// ---- the closing rule -----------------------------------------------------------------------------------------

void Settlements::RecalcTransactionBalance() {
  db::Dataset& t = c_.cdsTransRozT;
  db::Dataset& s = c_.cdsRozliczT;
  Money sumsWn, sumsMa;
  if (s.isOpen()) {
    const int wn = s.fieldIndex("KWOTAWN"), ma = s.fieldIndex("KWOTAMA");
    for (int row = 0; row < s.rowCount(); ++row) {
      sumsWn += Money::ofAmount(s.value(row, wn).asFloat());
      sumsMa += Money::ofAmount(s.value(row, ma).asFloat());
    }
  }
  const double sumWn = sumsWn.amount(), sumMa = sumsMa.amount();
  const bool current = t.isOpen() && t.currentRow() >= 0;
  const double transWn = current ? t.field("KWOTAWN").asFloat() : 0;
  const double transMa = current ? t.field("KWOTAMA").asFloat() : 0;
  const TransactionBalance balance = BalanceOf(transWn, transMa, sumWn, sumMa);
  assert(SettlementBalanceHolds(transWn, transMa, balance));
  const double saldoWn = balance.saldoWn;
  const double saldoMa = balance.saldoMa;

  if (!MemSumarobT.isOpen()) MemSumarobT.createDataSet();
  if (MemSumarobT.isEmpty()) {
    MemSumarobT.append();
  } else {
    MemSumarobT.first();
    MemSumarobT.edit();
  }
  MemSumarobT.setField("SUMAWN", sumWn);
  MemSumarobT.setField("SUMAMA", sumMa);
  MemSumarobT.setField("SALDOWN", saldoWn);
  MemSumarobT.setField("SALDOMA", saldoMa);
  MemSumarobT.post();

  if (current) {
    const Value nrtrans = t.field("NRTRANS");
    const bool balanced = std::fabs(saldoWn) < 0.001 && std::fabs(saldoMa) < 0.001;
    if (!nrtrans.isNull() && nrtrans.asInteger() > 0 && balanced && AutoClose && !t.field("CHECKROZL").asBoolean()) {
      t.edit();
      t.setField("CHECKROZL", true);
      t.post();
    }
  }
  if (BalanceChanged) BalanceChanged();
}
