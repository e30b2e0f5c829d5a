// The year generator: books of a company written as the program keeps them, deterministic by seed, for the
// benchmarks (a million posting lines) and for tests (a few thousand). It is the one generator of the project:
// a benchmark that needs another kind of year adds an option here.
//
// Under `root` it writes the company folder FK/<company> with one year folder per year (2019, 2020, ...), each
// holding, created with the program's layouts (src/app/qjTables.h) and each filled in one transaction:
//
//   Kontaqj.db         the chart of accounts: analytic accounts only, each with a Polish name; STANWN and STANMA
//                      hold the debit and credit totals of the year's posted lines (the running totals posting
//                      keeps), OSTDATA the date of the account's last posted line
//   Kontsyntqj.db      every synthetic account of the chart, with its name and account type (GRP)
//   Konta_maski_gr.db  the account mask of every account class 0 to 9
//   Klienciqj.db       the contractors: each has a receivable account 200-NNNN (KONTODBIO) and a payable
//                      account 201-NNNN (KONTOFIRM) in the chart (NNNN: the contractor's number, four digits, five
//                      above 9,999 contractors), a valid NIP, an address in a Polish town
//   Paramqj.db         the year's built-in parameter row (VAT rates, prefixes 100/130/200/201/223/224/490,
//                      numbering per group and month)
//   Rejestrqj.db       document headers
//   Notyqj.db          posting lines
//
// The generated chart has 30 synthetic accounts: 010, 100, 130, 200, 201, 220, 223, 224, 230, 300, 330, 400 to
// 409, 490, 500, 550, 700, 730, 750, 751, 800 and 860; about 1,000 analytic accounts with 200 contractors. Each
// synthetic account uses one symbol form for all its analytic accounts: one segment ("223-0042"), two segments
// ("330-03-0042", grouped by its first 6 characters) or three segments ("220-03-01-042", grouped by 6 and 9).
//
// Documents (numbered per group and month, 15 characters: "10-03- 0007-SPV"; a group with more than 9,999
// documents in a month goes on with five digits, "10-03-10000-SPV"):
//   00  the opening balance "00-00-00000-BO" dated YYYY-01-01: pairs of an asset or a liability account with 800
//   10  sales (~30 %): contractor (DSYMBOLKL), invoice number (DFAKTZ), DSTRANSPOZ "000", net and VAT in the rate
//       slots D1NETTO22/D1VAT22 (23 %), D1NETTO07/D1VAT07 (8 %), D1NETTO03/D1VAT03 (5 %) or D1NETTOZW (exempt),
//       so that SUMNETTO, SUMVAT and SUMBRUTTO of the data module hold the document's amounts; the gross amount
//       on the contractor's 200- account, net on revenue (700, 730), VAT on 224
//   20  purchases (~30 %): as sales with DZTYP "2", net on costs or goods (40x, 330), VAT on 223, gross on 201-
//   30  bank (~15 %) and 60 cash (~8 %): receipts paying open sales invoices (full or in part, oldest first is
//       not assumed: a random open invoice), payments of open purchase invoices, fees and small expenses; the
//       line's OPIS names the invoice it pays
//   40  other (~5 %): exchange differences on contractor accounts (750, 751)
//   80  internal entries (~12 %): cost settlement (5xx/490), payroll (404/230, 405/220), consumption (401/330)
// Every document has 1 to 4 lines (2.5 on average; a 1-line sale is exempt from VAT), mostly Wn/Ma pairs and
// some one-sided lines (KONTO1 or KONTO2 empty) in documents that still balance; amounts are whole cents up to
// 50,000.00. Every header has DATAD equal to its lines' DATA, SUMAD equal to its debit total and KSIEGN 1,
// except `unposted` documents (KSIEGN 0). The number of lines of a year is exactly `lines` (whole documents,
// the last one cut to fit) unless `documents` is given.
//
// Optional outputs:
//   snapshots     the XML snapshots the company-year close writes (cdsNotyRejT.xml, cdsNotyT.xml, cdsKontaT.xml,
//                 cdsKlienciT.xml in every year folder; db::savePacket of a dataset over the table)
//   ledgerFile    the posted documents of every year as a journal in ledger's text format: one transaction per
//                 posted document dated as its header, each line as its debit account with +amount and its
//                 credit account with -amount (a one-sided line as its one posting)
//   chartFile     the analytic accounts of this chart (a file of the layout of Kontaqj.db, e.g. the shipped
//                 FK/SYSTEM/Kontaqj1.db) in place of the generated chart; the accounts each kind of posting
//                 uses are found by their synthetic prefixes (100 cash, 130 bank, 223/224 VAT, 40x costs ...),
//                 and the contractors' 200-/201- accounts are added to it
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace yeargen {

struct Options {
  std::string root;               // the program folder: the company goes to root/FK/<company>
  std::string company = "BENCH";  // the company folder's name
  int firstYear = 2019;
  int years = 1;  // year folders firstYear, firstYear + 1, ...
  std::uint64_t seed = 1;
  long long lines = 1'000'000;  // posting lines per year, the opening balance included
  long long documents = 0;      // when above 0: documents per year (the opening balance not counted)
  int contractors = 200;
  int unposted = 20;  // documents per year left unposted
  bool snapshots = false;
  std::string ledgerFile;
  std::string chartFile;
  // An audit file of the books can be made of the year: every header has an operator code (DYSP) and a
  // description, every line a description, and root/FK/-PARAM-/Par_dll.XML holds the company's complete
  // identity and address (NIP and REGON of the schema's form, a tax-office code of its list).
  bool auditReady = false;
  // Every synthetic account of the chart is posted to: documents of group 80 (taken from `lines`) debit and
  // credit each account of types 01 to 05 against the others, and the off-balance accounts (type 06) only
  // against each other.
  bool everySynthetic = false;
  // The VAT registers carry every kind of row a VAT audit file meets: sales spread over the groups 10 to 15,
  // every third with a transaction code other than "000" (DPK ... WNPS, in turn) holding the document's net and
  // VAT in DSPOZOSN/DSPOZOSV; purchases spread over the groups 20 to 23 and 25 to 27 with the purchase types 1
  // to 8 in turn, their register fields DZWYLOPN/DZWYLOPV and DZOPZWN/DZOPZWV filled by type as posting fills
  // them (types 5 to 8: the correction in DZWYLOPV, negative for type 7); every fifth contractor an EU
  // identifier in IDENTYFIK; the year's parameter row with the deduction proportion 85.
  bool vatRegisters = false;
  // Lines of 9 999 999 999,99 (LargeAmountCents), taken from `lines`: documents of group 80 of four lines each,
  // posted, spread over the months, every line debiting the same cost by function and crediting the same account
  // of the cost settlement; with a thousand lines their turnovers pass 10^13 (sixteen significant digits, where a
  // sum of doubles or a number text of fifteen digits no longer holds the grosze).
  long long largeAmountLines = 0;
};

// The amount of the large lines, in grosze: 9 999 999 999,99.
inline constexpr long long LargeAmountCents = 999'999'999'999;

struct YearSummary {
  int year = 0;
  std::string folder;        // root/FK/<company>/<year>
  long long documents = 0;   // headers, the opening balance included
  long long lines = 0;       // posting lines
  long long unposted = 0;    // headers with KSIEGN 0
  long long debitCents = 0;  // sum of the debit sides of all lines, in cents
};

struct Summary {
  std::string companyFolder;  // root/FK/<company>
  std::vector<YearSummary> years;
  int accounts = 0;  // analytic accounts in the chart
  int syntheticAccounts = 0;
  int contractors = 0;
};

// Writes the company as described above, replacing the tables it writes. Raises db::Error when a table cannot
// be written and std::runtime_error for options it cannot follow (a chart without an account for a kind of
// posting, fewer than one posting line).
Summary generate(const Options& options);

// Reads the generator's flags from a benchmark's command line: --lines N, --documents N, --seed S, --years N,
// --first-year Y, --contractors N, --unposted N, --company NAME, --root DIR, --chart FILE, --ledger FILE,
// --snapshots, --audit-ready, --every-synthetic, --vat-registers and --large-amount-lines N. Arguments it does not know are handed back in `rest` in
// their order. False with `error` set for a known flag without a valid value.
bool parseOptions(int argc, char** argv, Options& options, std::vector<std::string>& rest, std::string& error);

// The flags parseOptions reads, one per line, for a benchmark's usage text.
std::string optionsHelp();

}  // namespace yeargen
