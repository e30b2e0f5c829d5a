// The year generator: the chart, the contractors and the documents of each year built from one seeded random
// stream and written through the table engine, one transaction per table.
#include "YearGenerator.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "ParDll.h"
#include "YearSetup.h"
#include "db/dataset.h"
#include "db/packet.h"
#include "db/table.h"
#include "db/transaction.h"
#include "DocumentPosting.h"
#include "qjTables.h"
#include "sys/paths.h"
#include "text/dates.h"

namespace yeargen {

namespace {

// ---- the random stream: the same numbers on every platform for a seed ----------------------------------------

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  // Each call moves the state on by one fixed step and scrambles a copy of it, so the seed and the
  // number of calls so far determine the result. One draw more, one less or two swapped therefore
  // change all that the same stream yields afterwards. The additions and products wrap as unsigned
  // arithmetic does.
  std::uint64_t next() {  // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 .. n-1 (n > 0).
  long long below(long long n) {
    // Takes the high 64 bits of the 128-bit product, which scales the draw down to the range with
    // neither a division nor a retry: a draw of 2^63 with n = 100 gives 50. One call uses up
    // exactly one number of the stream, whatever n is.
    return static_cast<long long>((static_cast<unsigned __int128>(next()) * static_cast<std::uint64_t>(n)) >> 64);
  }
  // lo .. hi inclusive.
  long long between(long long lo, long long hi) { return lo + below(hi - lo + 1); }
  // With p = 30 the draws 0 to 29 count as true; 0 gives false and 100 gives true on each call,
  // and both still use up one number.
  bool percent(int p) { return below(100) < p; }
  // The vector must not be empty, as the index would then point past its end. The account lists of
  // Books meet this because accountsFor throws instead of returning an empty list.
  template <typename T>
  const T& pick(const std::vector<T>& v) {
    return v[static_cast<std::size_t>(below(static_cast<long long>(v.size())))];
  }

 private:
  std::uint64_t state_;
};

// Derives independent streams from the one seed: salt 1 serves the contractors, 1000 + year the
// documents of a year. A year thus gets the same documents whether it is generated alone or after
// others, given the same options.
std::uint64_t mix(std::uint64_t seed, std::uint64_t salt) {
  Rng r(seed ^ (salt * 0xD1B54A32D192ED03ull));
  return r.next();
}

// Fills up with zeros but does not cut: pad(7, 4) is "0007" and pad(12345, 4) stays "12345". Meant
// for numbers of zero or more, since the zeros would go in front of a minus sign.
std::string pad(long long n, int width) {
  std::string s = std::to_string(n);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
  return s;
}

// ---- the chart ---------------------------------------------------------------------------------------------

struct Account {
  std::string symbol;
  std::string name;
  std::string grp;  // account type of Konta_typ.db
  // Serves as an index into kMaskText. The generated chart sets it to the form less one, the
  // contractors' accounts to 0, and a chart file supplies its own Nrmaski value unchanged.
  int mask = 0;     // 0, 1 or 2 segments before the free tail
};

struct Synthetic {
  std::string symbol, name, grp;
};

// form 1: "SSS-NNNN"; form 2: "SSS-GG-NNNN"; form 3: "SSS-GG-HH-NNN". A count of 0 marks the contractor accounts.
struct SyntheticDef {
  const char* symbol;
  const char* name;
  const char* grp;
  int form;
  // groups1 is read for forms 2 and 3 and groups2 for form 3 only. The counts multiply: "010"
  // gives 3 * 2 * 5 = 30 accounts and "330" gives 4 * 40 = 160.
  int groups1, groups2, count;
  const char* analytic;
};

// The order of the rows is the order of the accounts, and random choices go by position, so moving
// or inserting a row changes the books of a given seed. makeBooks also needs accounts for each
// role: without the "800" row, for one, it would stop with an exception.
constexpr SyntheticDef kSynthetics[] = {
    {"010", "Środki trwałe", "02", 3, 3, 2, 5, "Środek trwały"},
    {"100", "Kasa", "02", 1, 0, 0, 3, "Kasa"},
    {"130", "Rachunki bankowe", "02", 2, 2, 0, 3, "Rachunek bankowy"},
    {"200", "Rozrachunki z odbiorcami", "01", 1, 0, 0, 0, "Odbiorca"},
    {"201", "Rozrachunki z dostawcami", "01", 1, 0, 0, 0, "Dostawca"},
    {"220", "Rozrachunki publicznoprawne", "01", 3, 3, 2, 3, "Zobowiązanie publicznoprawne"},
    {"223", "VAT naliczony i jego rozliczenie", "02", 1, 0, 0, 4, "VAT naliczony"},
    {"224", "VAT należny", "03", 1, 0, 0, 3, "VAT należny"},
    {"230", "Rozrachunki z tytułu wynagrodzeń", "01", 1, 0, 0, 30, "Pracownik"},
    {"300", "Rozliczenie zakupu", "01", 1, 0, 0, 10, "Rozliczenie zakupu"},
    {"330", "Towary", "02", 2, 4, 0, 40, "Towar handlowy"},
    {"400", "Amortyzacja", "04", 1, 0, 0, 5, "Amortyzacja"},
    {"401", "Zużycie materiałów i energii", "04", 2, 2, 0, 10, "Zużycie materiałów"},
    {"402", "Usługi obce", "04", 2, 4, 0, 10, "Usługa obca"},
    {"403", "Podatki i opłaty", "04", 1, 0, 0, 10, "Podatek lub opłata"},
    {"404", "Wynagrodzenia", "04", 1, 0, 0, 10, "Wynagrodzenia"},
    {"405", "Ubezpieczenia społeczne i inne świadczenia", "04", 1, 0, 0, 5, "Składki ZUS"},
    {"406", "Podróże służbowe", "04", 1, 0, 0, 5, "Podróż służbowa"},
    {"407", "Reklama i reprezentacja", "04", 1, 0, 0, 5, "Reklama"},
    {"408", "Koszty samochodów osobowych", "04", 1, 0, 0, 5, "Samochód osobowy"},
    {"409", "Pozostałe koszty rodzajowe", "04", 1, 0, 0, 20, "Koszt rodzajowy"},
    {"490", "Rozliczenie kosztów", "04", 1, 0, 0, 2, "Rozliczenie kosztów"},
    {"500", "Koszty działalności podstawowej", "04", 2, 4, 0, 10, "Koszt działalności"},
    {"550", "Koszty zarządu", "04", 2, 3, 0, 10, "Koszt zarządu"},
    {"700", "Sprzedaż produktów", "05", 2, 3, 0, 20, "Sprzedaż produktu"},
    {"730", "Sprzedaż towarów", "05", 2, 3, 0, 20, "Sprzedaż towaru"},
    {"750", "Przychody finansowe", "05", 1, 0, 0, 10, "Przychód finansowy"},
    {"751", "Koszty finansowe", "04", 1, 0, 0, 10, "Koszt finansowy"},
    {"800", "Kapitał podstawowy", "03", 1, 0, 0, 3, "Kapitał"},
    {"860", "Wynik finansowy", "01", 1, 0, 0, 2, "Wynik finansowy"},
};

// The mask written for each account class 0 to 9: the form most of the class's accounts take.
constexpr int kClassMask[10] = {2, 1, 0, 1, 0, 1, 0, 1, 0, 0};
// Indexed by mask number, so the entries must stay in step with kClassMask and with the form less
// one of the generated accounts.
constexpr const char* kMaskText[3] = {"999-XXXXXXXXXXXXXXXX", "999-99-XXXXXXXXXXXXX", "999-99-99-XXXXXXXXXX"};

// ---- contractors -------------------------------------------------------------------------------------------

struct Contractor {
  std::string symbol, shortName, name, nip, postCode, city, street, house;
  // Positions in Books::accounts rather than pointers, because that vector still grows while
  // contractors are added. For the same reason the accounts must not be sorted or removed once
  // contractors exist.
  int receivable = -1, payable = -1;  // account indices
};

constexpr const char* kFirmKinds[] = {
    "Przedsiębiorstwo Handlowe", "Zakład Usługowy",    "Hurtownia",        "Firma Budowlana",
    "Pracownia Projektowa",      "Spółdzielnia Pracy", "Biuro Rachunkowe", "Transport"};
constexpr const char* kSurnames[] = {"Kowalski",  "Wiśniewski", "Wójcik",    "Kamiński",   "Lewandowski", "Zieliński",
                                     "Szymański", "Woźniak",    "Dąbrowski", "Kozłowski",  "Jankowski",   "Mazur",
                                     "Krawczyk",  "Piotrowski", "Grabowski", "Nowakowski", "Pawłowski",   "Michalski",
                                     "Król",      "Wieczorek",  "Jabłoński", "Wróbel",     "Majewski",    "Olszewski"};
constexpr const char* kLegalForms[] = {"Sp. z o.o.", "S.A.", "s.c.", "Sp. j.", "Sp. k."};
// Keeps a city and its post code in one entry, so that one draw chooses both and an address stays
// consistent.
struct Town {
  const char* city;
  const char* postCode;
};
constexpr Town kTowns[] = {{"Łódź", "90-001"},         {"Kraków", "30-001"},    {"Gdańsk", "80-001"},
                           {"Poznań", "60-001"},       {"Wrocław", "50-001"},   {"Warszawa", "00-001"},
                           {"Szczecin", "70-001"},     {"Bydgoszcz", "85-001"}, {"Lublin", "20-001"},
                           {"Białystok", "15-001"},    {"Katowice", "40-001"},  {"Rzeszów", "35-001"},
                           {"Kielce", "25-001"},       {"Olsztyn", "10-001"},   {"Opole", "45-001"},
                           {"Zielona Góra", "65-001"}, {"Toruń", "87-100"},     {"Częstochowa", "42-200"}};
constexpr const char* kStreets[] = {"Długa",       "Krótka",      "Kościuszki",    "Mickiewicza",
                                    "Słowackiego", "Żeromskiego", "Piłsudskiego",  "Ogrodowa",
                                    "Łąkowa",      "Źródlana",    "Świętokrzyska", "Polna"};

// The length comes from the array type, so a new entry is picked up by itself; it also shifts
// which entries a given seed selects.
template <typename T, std::size_t N>
const T& pickOf(Rng& rng, const T (&items)[N]) {
  return items[static_cast<std::size_t>(rng.below(static_cast<long long>(N)))];
}

// A NIP with a valid check digit, written "123-456-78-90".
std::string makeNip(Rng& rng) {
  static constexpr int weights[9] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
  // The ninefold weighted sum modulo 11 is the check digit. A remainder of 10 has no digit, so the
  // whole number is drawn again. Example: 123456785 gives 6+10+21+8+15+24+35+48+35 = 202, and 202
  // % 11 = 4, hence "123-456-78-54".
  for (;;) {
    int d[10];
    // The first digit starts at 1, so no number begins with a zero.
    d[0] = static_cast<int>(rng.between(1, 9));
    for (int i = 1; i < 9; ++i) d[i] = static_cast<int>(rng.below(10));
    int sum = 0;
    for (int i = 0; i < 9; ++i) sum += d[i] * weights[i];
    d[9] = sum % 11;
    if (d[9] == 10) continue;
    std::string s;
    for (int i = 0; i < 10; ++i) {
      if (i == 3 || i == 6 || i == 8) s += '-';
      s += static_cast<char>('0' + d[i]);
    }
    return s;
  }
}

// ---- the books: accounts by the kind of posting that uses them -----------------------------------------------

struct Books {
  // Built once by makeBooks and then read by the writers of all years. The lists below hold
  // positions in accounts, so the vector's order has to be final before the first list is filled.
  std::vector<Account> accounts;
  std::vector<Synthetic> synthetics;
  std::vector<Contractor> contractors;
  // One list for each role an account can play in a posting. The lists may overlap: costsByKind
  // takes the whole "40" range and so includes the accounts of consumption, bankFees, payrollCost
  // and socialCost.
  std::vector<int> cash, bank, receivable, payable, vatDue, vatInput, fixedAssets, goods, costsByKind, consumption,
      bankFees, payrollCost, socialCost, costSettlement, costsByFunction, revenue, finRevenue, finCost, capital,
      publicLiab, payroll;
};

// A text shorter than the prefix does not match, as substr stops at its end. An empty prefix would
// match everything, which is why accountsFor skips empty ones.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The accounts of the first alternative ("|") that has any; an alternative is a union of prefixes (",").
std::vector<int> accountsFor(const Books& b, std::string_view spec, const char* what) {
  // Example: "50,55|5" first collects all accounts that begin with 50 or 55, and only when there
  // are none does it fall back to the whole class 5. This lets a chart file with another numbering
  // still fill the roles.
  std::size_t start = 0;
  while (start <= spec.size()) {
    // find gives npos after the last bar; min turns that into the end of the text, and the step to
    // bar + 1 then ends the loop.
    const std::size_t bar = std::min(spec.find('|', start), spec.size());
    const std::string_view alternative = spec.substr(start, bar - start);
    std::vector<int> found;
    for (int i = 0; i < static_cast<int>(b.accounts.size()); ++i) {
      std::size_t p = 0;
      while (p <= alternative.size()) {
        const std::size_t comma = std::min(alternative.find(',', p), alternative.size());
        const std::string_view prefix = alternative.substr(p, comma - p);
        if (!prefix.empty() && startsWith(b.accounts[static_cast<std::size_t>(i)].symbol, prefix)) {
          found.push_back(i);
          // One matching prefix is enough; going on could enter the same account twice and give it
          // a double share of the random choices.
          break;
        }
        p = comma + 1;
      }
    }
    if (!found.empty()) return found;
    start = bar + 1;
  }
  // Failing here, before any file is written, guarantees that each list handed back has at least
  // one account, which Rng::pick depends on.
  throw std::runtime_error(std::string("Plan kont nie ma konta dla: ") + what + " (" + std::string(spec) + ").");
}

void makeContractors(Books& b, Rng& rng, int count) {
  // One width for all the accounts of a run, four digits up to 9999 contractors and five beyond,
  // keeps the symbols equally long and in numeric order when sorted as text.
  const int width = count > 9999 ? 5 : 4;
  for (int i = 1; i <= count; ++i) {
    Contractor c;
    c.symbol = "KL" + pad(i, 5);
    // Drawn in a statement of its own: two draws inside one expression with + could be evaluated
    // in either order, and the same seed would then give different names from one compiler to the
    // next.
    const std::string surname = pickOf(rng, kSurnames);
    c.shortName = std::string(pickOf(rng, kFirmKinds)) + " " + surname;
    c.name = c.shortName + " " + pickOf(rng, kLegalForms);
    c.nip = makeNip(rng);
    const Town& t = pickOf(rng, kTowns);
    c.city = t.city;
    c.postCode = t.postCode;
    c.street = std::string("ul. ") + pickOf(rng, kStreets);
    c.house = std::to_string(rng.between(1, 199));
    // The size before push_back is the position the new account is about to take; the payable
    // account below works the same way. Swapping either pair of lines would make the index point
    // one too far.
    c.receivable = static_cast<int>(b.accounts.size());
    b.accounts.push_back({"200-" + pad(i, width), "Odbiorca: " + c.shortName, "01", 0});
    c.payable = static_cast<int>(b.accounts.size());
    b.accounts.push_back({"201-" + pad(i, width), "Dostawca: " + c.shortName, "01", 0});
    b.contractors.push_back(std::move(c));
  }
}

// Expands each definition into numbered accounts, for instance "100-0001", "130-02-0003" or
// "010-03-02-005". The synthetic account is entered in any case, even when its analytic accounts
// are left to makeContractors.
void makeGeneratedChart(Books& b, int contractors) {
  for (const SyntheticDef& s : kSynthetics) {
    b.synthetics.push_back({s.symbol, s.name, s.grp});
    const std::string sss = s.symbol;
    // Only 200 and 201 have a count of 0. With contractors they get no accounts here, since
    // makeContractors adds one of each per contractor; without contractors they get 20 numbered
    // ones, so that sales and purchases still find an account.
    const int count = s.count > 0 ? s.count : (contractors > 0 ? 0 : 20);
    const int mask = s.form - 1;
    if (s.form == 1) {
      for (int n = 1; n <= count; ++n)
        b.accounts.push_back(
            {sss + "-" + pad(n, 4), std::string(s.analytic) + " nr " + std::to_string(n), s.grp, mask});
    } else if (s.form == 2) {
      for (int g = 1; g <= s.groups1; ++g)
        for (int n = 1; n <= count; ++n)
          b.accounts.push_back({sss + "-" + pad(g, 2) + "-" + pad(n, 4),
                                std::string(s.analytic) + " - grupa " + pad(g, 2) + " nr " + std::to_string(n), s.grp,
                                mask});
    } else {
      for (int g = 1; g <= s.groups1; ++g)
        for (int h = 1; h <= s.groups2; ++h)
          for (int n = 1; n <= count; ++n)
            b.accounts.push_back(
                {sss + "-" + pad(g, 2) + "-" + pad(h, 2) + "-" + pad(n, 3),
                 std::string(s.analytic) + " - grupa " + pad(g, 2) + "." + pad(h, 2) + " nr " + std::to_string(n),
                 s.grp, mask});
    }
  }
}

// The accounts of a chart file that can be posted to: every symbol that no longer symbol continues ("490-" when
// the chart has no analytic account of 490); the synthetic accounts are the three-character prefixes, named by
// the chart's "SSS-" or "SSS" row when it has one.
void readChartFile(Books& b, const std::string& path) {
  const std::filesystem::path p(path);
  // The table engine wants the folder and the file name apart, hence the split of the path.
  db::Table t(p.parent_path().string(), p.filename().string());
  t.open();
  std::vector<Account> all;
  for (t.first(); !t.eof(); t.next())
    all.push_back({t.field("SYMBOL").asString(), t.field("NAZWA").asString(), t.field("GRP").asString(),
                   static_cast<int>(t.field("Nrmaski").asInteger())});
  t.close();
  // Sorting places a symbol directly before the symbols that continue it, so the test below needs
  // to look at the next row only.
  std::sort(all.begin(), all.end(), [](const Account& x, const Account& y) { return x.symbol < y.symbol; });
  // A map, so that the synthetic accounts come out ordered by symbol.
  std::map<std::string, Synthetic> synthetics;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Account& a = all[i];
    if (a.symbol.size() < 3) continue;
    const std::string sss = a.symbol.substr(0, 3);
    auto& s = synthetics[sss];
    // The first row seen under a prefix lends its name and type for the time being, and a row of
    // three or four characters replaces them. As "490" sorts before "490-", the latter wins when
    // the chart has both.
    if (s.symbol.empty() || a.symbol.size() <= 4) s = {sss, a.name, a.grp};
    // "490-" followed by "490-01" is continued and left out, while "490-01" followed by "490-02"
    // is kept. Of two equal symbols the first counts as continued, so one remains.
    const bool continued = i + 1 < all.size() && startsWith(all[i + 1].symbol, a.symbol);
    if (!continued) b.accounts.push_back(a);
  }
  for (auto& [symbol, s] : synthetics) b.synthetics.push_back(s);
}

Books makeBooks(const Options& o) {
  Books b;
  // Only makeContractors draws from this stream; the chart itself holds nothing random.
  Rng rng(mix(o.seed, 1));
  if (o.chartFile.empty()) makeGeneratedChart(b, o.contractors);
  else readChartFile(b, o.chartFile);
  // Has to run after the chart is in place, because it appends accounts and records their
  // positions.
  makeContractors(b, rng, o.contractors);
  if (!o.chartFile.empty()) {  // the contractors' accounts join the chart file's
    // Adds a synthetic account only if the chart file lacks it, so neither appears twice; the sort
    // afterwards puts the added ones in their place by symbol.
    for (const char* sss : {"200", "201"})
      if (std::none_of(b.synthetics.begin(), b.synthetics.end(), [&](const Synthetic& s) { return s.symbol == sss; }))
        b.synthetics.push_back({sss, sss[2] == '0' ? "Rozrachunki z odbiorcami" : "Rozrachunki z dostawcami", "01"});
    std::sort(b.synthetics.begin(), b.synthetics.end(),
              [](const Synthetic& x, const Synthetic& y) { return x.symbol < y.symbol; });
  }
  // With contractors, sales and purchases use the contractors' own accounts alone, even if a chart
  // file brings further 200 or 201 accounts. Without them, the accounts are found by prefix and no
  // invoice is tied to a contractor.
  if (o.contractors > 0) {
    for (const Contractor& c : b.contractors) {
      b.receivable.push_back(c.receivable);
      b.payable.push_back(c.payable);
    }
  } else {
    b.receivable = accountsFor(b, "200", "należności od odbiorców");
    b.payable = accountsFor(b, "201", "zobowiązania wobec dostawców");
  }
  // From here on each role names its usual synthetic account first and wider ranges after the bar.
  // A chart in which no alternative matches makes the generator stop with the name of the role.
  b.cash = accountsFor(b, "100|10", "kasa");
  b.bank = accountsFor(b, "130|13", "bank");
  b.vatDue = accountsFor(b, "224|221|222", "VAT należny");
  b.vatInput = accountsFor(b, "223|221|222", "VAT naliczony");
  b.fixedAssets = accountsFor(b, "010|01,02", "środki trwałe");
  b.goods = accountsFor(b, "330|33,31,30", "towary");
  b.costsByKind = accountsFor(b, "40", "koszty rodzajowe");
  b.consumption = accountsFor(b, "401|40", "zużycie materiałów");
  b.bankFees = accountsFor(b, "402|40", "usługi obce");
  b.payrollCost = accountsFor(b, "404|40", "wynagrodzenia");
  b.socialCost = accountsFor(b, "405|40", "ubezpieczenia społeczne");
  b.costSettlement = accountsFor(b, "490|49", "rozliczenie kosztów");
  b.costsByFunction = accountsFor(b, "50,55|5", "koszty według funkcji");
  b.revenue = accountsFor(b, "70,73|7", "przychody ze sprzedaży");
  // In a chart without 750 and 751 this role and the next fall back to the same ranges, and may
  // then post to the same accounts.
  b.finRevenue = accountsFor(b, "750|75,76", "przychody finansowe");
  b.finCost = accountsFor(b, "751|75,76", "koszty finansowe");
  b.capital = accountsFor(b, "800|80", "kapitał");
  b.publicLiab = accountsFor(b, "220|22", "rozrachunki publicznoprawne");
  b.payroll = accountsFor(b, "230|23", "rozrachunki z pracownikami");
  return b;
}

// ---- documents ---------------------------------------------------------------------------------------------

struct Line {
  // A line with both sides balances by itself. A line with one side relies on the other lines of
  // its document, so whoever builds such lines must make both totals equal.
  int debit = -1, credit = -1;  // account indices; -1 for an empty side
  // Whole cents, so that splitting, summing and settling stay exact; amount() turns them into a
  // double only when a row is written.
  long long cents = 0;
  std::string opis;
};

struct Document {
  int group = 0;
  std::string number, date, text, invoice, contractor;
  std::vector<Line> lines;
  // Set by YearWriter::run after the document is made. An unposted document is written like the
  // others, but stays out of the account totals and the ledger.
  bool posted = true;
  // VAT register: net and VAT in cents by rate slot
  long long net22 = 0, vat22 = 0, net07 = 0, vat07 = 0, net03 = 0, vat03 = 0, netZw = 0;
};

// An invoice or opening balance not yet fully paid: cents is what remains, and contractor is a
// position in Books::contractors. An item with nothing left is removed by settle.
struct OpenItem {
  int contractor;
  long long cents;
  std::string invoice;
};

constexpr const char* kSuffix10 = "-SPV";
constexpr const char* kSuffix20 = "-ZAV";

// The suffix depends on the group alone; groups without a case of their own, such as 80, end in
// "-NOR".
const char* suffixOf(int group) {
  switch (group) {
    case 10: return kSuffix10;
    case 20: return kSuffix20;
    case 30: return "-BNK";
    case 40: return "-INE";
    case 60: return "-KSA";
    default: return "-NOR";
  }
}

// Makes the documents of one year. It remembers the number counters and the unpaid invoices, so
// the order of the calls matters: a payment can settle only what earlier calls have opened. A new
// maker for each year starts with counters at zero and nothing open.
class DocumentMaker {
 public:
  DocumentMaker(const Books& b, Rng& rng, int year) : b_(b), rng_(rng), year_(year) {}

  // The opening balance: `count` pairs of an asset or liability account with the capital account.
  Document openingBalance(int count) {
    Document d;
    d.number = "00-00-00000-BO";
    d.date = std::to_string(year_) + "-01-01";
    d.text = "Bilans otwarcia";
    std::vector<const std::vector<int>*> assets = {&b_.fixedAssets, &b_.cash, &b_.bank, &b_.goods, &b_.receivable};
    std::vector<const std::vector<int>*> liabilities = {&b_.payable, &b_.publicLiab, &b_.payroll};
    for (int i = 0; i < count; ++i) {
      // Two of each three pairs are assets and the third a liability, so a count of 6 gives four
      // assets and two liabilities.
      const bool asset = i % 3 != 2;
      // A reference into Books and not a copy: the lines below compare its address with the two
      // settlement lists to learn which role was drawn.
      const auto& role =
          asset ? *assets[static_cast<std::size_t>(rng_.below(static_cast<long long>(assets.size())))]
                : *liabilities[static_cast<std::size_t>(rng_.below(static_cast<long long>(liabilities.size())))];
      const int account = rng_.pick(role);
      const long long cents = rng_.between(100, 5'000'000);
      const int capital = rng_.pick(b_.capital);
      if (asset) d.lines.push_back({account, capital, cents, "Saldo początkowe"});
      else d.lines.push_back({capital, account, cents, "Saldo początkowe"});
      // Opening balances of contractors become open items named "BO", which later payments can
      // settle. An account that belongs to no contractor yields -1 and opens nothing.
      if (&role == &b_.receivable) openReceivable(contractorOfAccount(account), cents, "BO");
      if (&role == &b_.payable) openPayable(contractorOfAccount(account), cents, "BO");
    }
    return d;
  }

  // Documents of group 80 that post to every synthetic account of the chart: the accounts of types 01 to 05 in a
  // ring, each debited against the next one, so that each is debited once and credited once with amounts of its
  // own (its balance falls on either side); the off-balance accounts (type 06) in a ring of their own. Four
  // lines a document, spread over the twelve months.
  std::vector<Document> everySynthetic() {
    std::vector<int> onBalance, offBalance;
    for (const Synthetic& syn : b_.synthetics) {
      std::vector<int> postable;
      for (int i = 0; i < static_cast<int>(b_.accounts.size()); ++i)
        if (startsWith(b_.accounts[static_cast<std::size_t>(i)].symbol, syn.symbol)) postable.push_back(i);
      // A synthetic account with no analytic account to post to is left out of the rings.
      if (postable.empty()) continue;
      const int account = rng_.pick(postable);
      // Types are compared as two-character texts, so "01" to "05" is a plain text range. Accounts
      // of other types join neither ring.
      if (syn.grp == "06") offBalance.push_back(account);
      else if (syn.grp >= "01" && syn.grp <= "05") onBalance.push_back(account);
    }
    std::vector<Line> lines;
    // With accounts A, B and C the lines are A/B, B/C and C/A: the modulo closes the ring by
    // crediting the first account in the last line.
    for (const std::vector<int>* ring : {&onBalance, &offBalance})
      for (std::size_t i = 0; i < ring->size(); ++i)
        lines.push_back({(*ring)[i], (*ring)[(i + 1) % ring->size()], rng_.between(100, 5'000'000), "Przeksięgowanie"});
    std::vector<Document> docs;
    // Cuts the lines into groups of four; min shortens the last one, so that ten lines become
    // documents of 4, 4 and 2.
    for (std::size_t i = 0; i < lines.size(); i += 4) {
      const int month = 1 + static_cast<int>(docs.size() % 12);
      // Asking for 0 lines in group 80 gives just the number and the date; the text and the lines
      // are filled in here.
      Document d = make(80, 0, month, 15);
      d.text = "Przeksięgowanie";
      d.lines.assign(lines.begin() + static_cast<std::ptrdiff_t>(i),
                     lines.begin() + static_cast<std::ptrdiff_t>(std::min(i + 4, lines.size())));
      docs.push_back(std::move(d));
    }
    return docs;
  }

  // `n` lines of 9 999 999 999,99 in documents of group 80 of four lines each, spread over the twelve months: all
  // debit one cost by function and credit one account of the cost settlement, so that the turnovers of these two
  // accounts pass 10^13 (sixteen significant digits) with a thousand lines.
  std::vector<Document> largeAmounts(long long n) {
    // Both accounts are drawn once, outside the loop, since the turnover is meant to pile up on a
    // single pair. Ten lines, for example, make three documents with 4, 4 and 2 of them.
    const int debit = rng_.pick(b_.costsByFunction), credit = rng_.pick(b_.costSettlement);
    std::vector<Document> docs;
    for (long long i = 0; i < n; i += 4) {
      const int month = 1 + static_cast<int>(docs.size() % 12);
      Document d = make(80, 0, month, 20);
      d.text = "Przeksięgowanie kosztów";
      for (long long k = i; k < std::min(i + 4, n); ++k)
        d.lines.push_back({debit, credit, LargeAmountCents, "Przeksięgowanie kosztów"});
      docs.push_back(std::move(d));
    }
    return docs;
  }

  // A document of `group` with exactly `n` lines (1 to 4; 0 leaves it without lines).
  Document make(int group, int n, int month, int day) {
    Document d;
    d.group = group;
    d.date = std::to_string(year_) + "-" + pad(month, 2) + "-" + pad(day, 2);
    // Each pair of group and month counts from 1. The key for group 80 in March is 8003; as months
    // stay below 100, two pairs cannot share a key.
    const int counter = ++counters_[group * 100 + month];
    // Up to 9999 a blank takes the place of the fifth digit, so the number keeps its length:
    // "10-03- 0007-SPV" and later "10-03-10000-SPV".
    d.number = pad(group, 2) + "-" + pad(month, 2) + "-" + (counter <= 9999 ? " " + pad(counter, 4) : pad(counter, 5)) +
               suffixOf(group);
    switch (group) {
      case 10: sale(d, n, month); break;
      case 20: purchase(d, n, month); break;
      case 30: payments(d, n, b_.bank, "Wyciąg bankowy nr ", 5'000'000); break;
      case 60: payments(d, n, b_.cash, "Raport kasowy nr ", 1'500'000); break;
      case 40: exchange(d, n); break;
      default:
        if (n > 0) internal(d, n);
        break;
    }
    return d;
  }

 private:
  // Searches all contractors one by one, which is affordable because only the opening balance
  // calls it, with at most 2000 lines a year. It returns -1 when no contractor owns the account.
  int contractorOfAccount(int account) const {
    for (std::size_t i = 0; i < b_.contractors.size(); ++i)
      if (b_.contractors[i].receivable == account || b_.contractors[i].payable == account) return static_cast<int>(i);
    return -1;
  }
  // A contractor of -1 is ignored, here and in openPayable. Books without contractors therefore
  // have no open items, and their payments are all booked as advances.
  void openReceivable(int contractor, long long cents, std::string invoice) {
    if (contractor >= 0) receivables_.push_back({contractor, cents, std::move(invoice)});
  }
  void openPayable(int contractor, long long cents, std::string invoice) {
    if (contractor >= 0) payables_.push_back({contractor, cents, std::move(invoice)});
  }
  // Returns -1 without drawing when there are no contractors; receivableOf and payableOf then pick
  // any account of their list instead.
  int contractorIndex() {
    return b_.contractors.empty() ? -1 : static_cast<int>(rng_.below(static_cast<long long>(b_.contractors.size())));
  }
  int receivableOf(int contractor) {
    return contractor >= 0 ? b_.contractors[static_cast<std::size_t>(contractor)].receivable : rng_.pick(b_.receivable);
  }
  int payableOf(int contractor) {
    return contractor >= 0 ? b_.contractors[static_cast<std::size_t>(contractor)].payable : rng_.pick(b_.payable);
  }

  // Net split into `parts` amounts of at least one cent.
  std::vector<long long> split(long long total, int parts) {
    std::vector<long long> out;
    long long left = total;
    for (int i = parts; i > 1; --i) {
      // The upper limit leaves one cent for each part still to come. 1000 cents in 3 parts: the
      // first is 1 to 998; if it is 600, the second is 1 to 399 and the last takes the rest. The
      // total must be at least the number of parts, which holds for nets of 1000 cents and more.
      const long long part = rng_.between(1, left - (i - 1));
      out.push_back(part);
      left -= part;
    }
    out.push_back(left);
    return out;
  }

  struct VatAmounts {
    long long net, vat;
    int rate;  // 23, 8, 5 or 0 (exempt)
  };
  VatAmounts vatAmounts(bool exempt) {
    VatAmounts v{};
    // Drawn even if the document must be exempt, so that the stream moves on equally in both
    // cases.
    const long long r = rng_.below(100);
    // Of 100 draws 70 give the rate 23, 15 give 8, 10 give 5 and the last 5 are exempt.
    v.rate = exempt || r >= 95 ? 0 : r < 70 ? 23 : r < 85 ? 8 : 5;
    // The limit is on the gross, 50 000.00. At 23 percent the largest net is 5000000 * 100 / 123 =
    // 4065040 cents, its VAT 934959, and together they make 4999999.
    v.net = rng_.between(1000, 5'000'000 * 100 / (100 + v.rate));
    // Adding 50 before the division rounds half a cent up: a net of 1050 at 23 percent is (24150 +
    // 50) / 100 = 242.
    v.vat = (v.net * v.rate + 50) / 100;
    return v;
  }
  // The field names do not show the rates stored: 23 goes to the 22 slot, 8 to the 07 slot and 5
  // to the 03 slot. A document has a single rate, so the other slots stay zero; an exempt one
  // fills netZw and has no VAT.
  static void fillVat(Document& d, const VatAmounts& v) {
    switch (v.rate) {
      case 23: d.net22 = v.net, d.vat22 = v.vat; break;
      case 8: d.net07 = v.net, d.vat07 = v.vat; break;
      case 5: d.net03 = v.net, d.vat03 = v.vat; break;
      default: d.netZw = v.net; break;
    }
  }

  void sale(Document& d, int n, int month) {
    const int c = contractorIndex();
    d.contractor = c >= 0 ? b_.contractors[static_cast<std::size_t>(c)].symbol : std::string();
    // Sales and purchases share the counter, so the numbers within the FV or the FZ series have
    // gaps but no number is used twice in a year.
    d.invoice = "FV/" + std::to_string(++invoices_) + "/" + pad(month, 2) + "/" + std::to_string(year_);
    static constexpr const char* texts[] = {"Sprzedaż towarów", "Sprzedaż produktów", "Sprzedaż usług"};
    d.text = pickOf(rng_, texts);
    // A document of one line has no room for a VAT line, so it has to be exempt.
    const VatAmounts v = vatAmounts(n == 1);
    fillVat(d, v);
    const int customer = receivableOf(c);
    const long long gross = v.net + v.vat;
    const std::string opis = d.text + " " + d.invoice;
    // Takes the VAT line and, from three lines on, the gross line off n, so that the document has
    // exactly n lines. With VAT, n = 4 leaves 2 net lines beside gross and VAT; n = 2 leaves 1.
    // Exempt, n = 3 leaves 2 beside the gross.
    const int netLines = v.rate == 0 ? n - (n >= 3 ? 1 : 0) : n - 1 - (n >= 3 ? 1 : 0);
    const std::vector<long long> nets = split(v.net, std::max(netLines, 1));
    if (n <= 2) {  // pairs
      for (long long net : nets) d.lines.push_back({customer, rng_.pick(b_.revenue), net, opis});
      if (v.rate != 0) d.lines.push_back({customer, rng_.pick(b_.vatDue), v.vat, "VAT należny " + d.invoice});
    } else {  // one-sided: the gross on the customer, net and VAT credited on their own
      // The document balances because split returns parts that add up exactly to the net, and the
      // gross is that net plus the VAT.
      d.lines.push_back({customer, -1, gross, opis});
      for (long long net : nets) d.lines.push_back({-1, rng_.pick(b_.revenue), net, opis});
      if (v.rate != 0) d.lines.push_back({-1, rng_.pick(b_.vatDue), v.vat, "VAT należny " + d.invoice});
    }
    // Opened for the gross, which is also what the customer's account was debited with in either
    // layout.
    openReceivable(c, gross, d.invoice);
  }

  // The mirror image of sale: goods, costs and input VAT are debited and the supplier is credited.
  // It uses the same line arithmetic, so a change to the layout in one of them usually belongs in
  // both.
  void purchase(Document& d, int n, int month) {
    const int c = contractorIndex();
    d.contractor = c >= 0 ? b_.contractors[static_cast<std::size_t>(c)].symbol : std::string();
    d.invoice = "FZ/" + std::to_string(++invoices_) + "/" + pad(month, 2) + "/" + std::to_string(year_);
    static constexpr const char* texts[] = {"Zakup towarów handlowych", "Zakup materiałów", "Usługi obce",
                                            "Zakup paliwa"};
    d.text = pickOf(rng_, texts);
    const VatAmounts v = vatAmounts(n == 1);
    fillVat(d, v);
    const int supplier = payableOf(c);
    const long long gross = v.net + v.vat;
    const std::string opis = d.text + " " + d.invoice;
    const int netLines = v.rate == 0 ? n - (n >= 3 ? 1 : 0) : n - 1 - (n >= 3 ? 1 : 0);
    const std::vector<long long> nets = split(v.net, std::max(netLines, 1));
    // Called anew for each net line, so one invoice may be spread over goods and several cost
    // accounts.
    auto costAccount = [&] { return rng_.percent(40) ? rng_.pick(b_.goods) : rng_.pick(b_.costsByKind); };
    if (n <= 2) {
      for (long long net : nets) d.lines.push_back({costAccount(), supplier, net, opis});
      if (v.rate != 0) d.lines.push_back({rng_.pick(b_.vatInput), supplier, v.vat, "VAT naliczony " + d.invoice});
    } else {
      for (long long net : nets) d.lines.push_back({costAccount(), -1, net, opis});
      if (v.rate != 0) d.lines.push_back({rng_.pick(b_.vatInput), -1, v.vat, "VAT naliczony " + d.invoice});
      d.lines.push_back({-1, supplier, gross, opis});
    }
    openPayable(c, gross, d.invoice);
  }

  // Takes up to `cap` cents of a random open item (all of it four times in five): the amount and its invoice.
  std::optional<std::pair<long long, OpenItem>> settle(std::vector<OpenItem>& items, long long cap) {
    if (items.empty()) return std::nullopt;
    const std::size_t i = static_cast<std::size_t>(rng_.below(static_cast<long long>(items.size())));
    OpenItem& item = items[i];
    // Half of a one-cent item would be 0, so at least one cent is paid. Example: from 10000 open
    // cents the half is 5000; a cap of 3000 lowers that to 3000, and 7000 remain open for a later
    // payment.
    long long pay = rng_.percent(80) ? item.cents : std::max<long long>(1, item.cents / 2);
    pay = std::min(pay, cap);
    // Copied before the item is reduced or removed, as the caller still needs the contractor and
    // the invoice. The copy's cents are the old balance; the amount paid is the first member of
    // the result.
    OpenItem paid = item;
    item.cents -= pay;
    if (item.cents <= 0) {
      // Fills the gap with the last item rather than shifting the rest, which keeps removal cheap
      // in a long list. The order of the items has no meaning, but it decides what later draws
      // hit.
      items[i] = std::move(items.back());
      items.pop_back();
    }
    return std::make_pair(pay, paid);
  }

  // Bank and cash documents: receipts from customers, payments to suppliers, fees.
  void payments(Document& d, int n, const std::vector<int>& money, const char* title, long long cap) {
    d.text = title + std::to_string(++statements_[d.group]);
    // One till or bank account serves the whole document.
    const int account = rng_.pick(money);
    if (n >= 3 && rng_.percent(30)) {  // one-sided: the receipts credited one by one, their total debited once
      long long total = 0;
      // The credits are collected first, because the total debit is known only after the loop and
      // yet goes in as the first line.
      std::vector<Line> credits;
      for (int i = 0; i < n - 1; ++i) {
        // Dividing the cap keeps the total within it: with n = 4 and a cap of 5000000 each of the
        // three receipts is at most 1666666 cents.
        const long long each = cap / (n - 1);
        long long cents;
        int customer;
        std::string opis;
        if (auto s = settle(receivables_, each)) {
          cents = s->first;
          customer = receivableOf(s->second.contractor);
          opis = "Zapłata za " + s->second.invoice;
        } else {
          cents = rng_.between(100, each);
          customer = receivableOf(contractorIndex());
          opis = "Zaliczka odbiorcy";
        }
        total += cents;
        credits.push_back({-1, customer, cents, opis});
      }
      d.lines.push_back({account, -1, total, "Wpływy od odbiorców"});
      for (Line& l : credits) d.lines.push_back(std::move(l));
      return;
    }
    for (int i = 0; i < n; ++i) {
      const long long r = rng_.below(100);
      // 55 percent of the lines are receipts, 38 percent payments to suppliers and 7 percent fees.
      // When nothing is open on the side concerned, an advance of a random amount takes the place
      // of the settlement.
      if (r < 55) {
        if (auto s = settle(receivables_, cap))
          d.lines.push_back({account, receivableOf(s->second.contractor), s->first, "Zapłata za " + s->second.invoice});
        else d.lines.push_back({account, receivableOf(contractorIndex()), rng_.between(100, cap), "Zaliczka odbiorcy"});
      } else if (r < 93) {
        if (auto s = settle(payables_, cap))
          d.lines.push_back({payableOf(s->second.contractor), account, s->first, "Zapłata za " + s->second.invoice});
        else
          d.lines.push_back({payableOf(contractorIndex()), account, rng_.between(100, cap), "Zaliczka dla dostawcy"});
      } else {
        d.lines.push_back({rng_.pick(b_.bankFees), account, rng_.between(100, 20'000), "Opłata"});
      }
    }
  }

  void exchange(Document& d, int n) {
    d.text = "Różnice kursowe";
    for (int i = 0; i < n; ++i) {
      // Drawn once per line, before the kind of difference. The open items are not adjusted, so a
      // later payment still settles the invoice's own amount.
      const int c = contractorIndex();
      const long long cents = rng_.between(1, 50'000);
      switch (rng_.below(4)) {
        // A loss debits the financial costs and a gain credits the financial revenue; the other
        // side is the customer or the supplier, each with equal chance.
        case 0: d.lines.push_back({rng_.pick(b_.finCost), receivableOf(c), cents, "Ujemna różnica kursowa"}); break;
        case 1:
          d.lines.push_back({receivableOf(c), rng_.pick(b_.finRevenue), cents, "Dodatnia różnica kursowa"});
          break;
        case 2: d.lines.push_back({payableOf(c), rng_.pick(b_.finRevenue), cents, "Dodatnia różnica kursowa"}); break;
        default: d.lines.push_back({rng_.pick(b_.finCost), payableOf(c), cents, "Ujemna różnica kursowa"}); break;
      }
    }
  }

  void internal(Document& d, int n) {
    if (n >= 3 && rng_.percent(30)) {  // one-sided: costs by function debited one by one, settled in one line
      d.text = "Rozliczenie kosztów";
      long long total = 0;
      for (int i = 0; i < n - 1; ++i) {
        // The limit is shared among the n - 1 cost lines, so the settled total stays at or below
        // 5000000 cents.
        const long long cents = rng_.between(100, 5'000'000 / (n - 1));
        total += cents;
        d.lines.push_back({rng_.pick(b_.costsByFunction), -1, cents, "Przeksięgowanie kosztów"});
      }
      d.lines.push_back({-1, rng_.pick(b_.costSettlement), total, "Przeksięgowanie kosztów"});
      return;
    }
    struct Pair {
      const std::vector<int>* debit;
      const std::vector<int>* credit;
      const char* text;
    };
    const Pair pairs[] = {{&b_.costsByFunction, &b_.costSettlement, "Przeksięgowanie kosztów"},
                          {&b_.payrollCost, &b_.payroll, "Lista płac"},
                          {&b_.socialCost, &b_.publicLiab, "Składki ZUS"},
                          {&b_.payroll, &b_.publicLiab, "Podatek od wynagrodzeń"},
                          {&b_.consumption, &b_.goods, "Zużycie materiałów"}};
    // The first pair is drawn ahead of the loop because it also names the document; the first line
    // uses that same pair, while later lines draw their own.
    const Pair& first = pairs[rng_.below(5)];
    d.text = first.text;
    for (int i = 0; i < n; ++i) {
      const Pair& p = i == 0 ? first : pairs[rng_.below(5)];
      // Members of a braced list are evaluated from left to right, so debit, credit and amount are
      // drawn in this order with any compiler. As arguments in parentheses they would have no
      // fixed order.
      d.lines.push_back({rng_.pick(*p.debit), rng_.pick(*p.credit), rng_.between(100, 5'000'000), p.text});
    }
  }

  const Books& b_;
  // Shared with YearWriter, whose draws for groups come in between those made here. A new draw on
  // either side therefore changes the rest of the year.
  Rng& rng_;
  int year_;
  std::unordered_map<int, int> counters_;  // group * 100 + month -> last number
  // Keyed by group, so bank statements and cash reports are numbered separately through the year.
  std::unordered_map<int, int> statements_;
  long long invoices_ = 0;
  std::vector<OpenItem> receivables_, payables_;
};

// ---- writing -----------------------------------------------------------------------------------------------

// One table created anew and filled in one transaction.
class TableFill {
 public:
  TableFill(const std::string& folder, const db::TableDef& def) : table_(folder, def.fileName) {
    // The table must exist before it can be opened, and be open before the transaction starts on
    // it.
    table_.create(def);
    table_.open();
    tx_.emplace(table_);
  }
  // Lets the writers look a column up once and then set it by index in each of the many rows.
  int field(const char* name) const { return table_.fieldIndex(name); }
  void append() { table_.append(); }
  void set(int field, const db::Value& v) { table_.setField(field, v); }
  void set(const char* name, const db::Value& v) { table_.setField(name, v); }
  void post() { table_.post(); }
  // Ends the use of this object: the rows are committed, the transaction is let go and only then
  // is the table closed. No row can be added afterwards.
  void commit() {
    tx_->commit();
    tx_.reset();
    table_.close();
  }
  db::Table& table() { return table_; }

 private:
  db::Table table_;
  // Declared after table_ so that it is destroyed first and does not outlive the table it works
  // on.
  std::optional<db::Transaction> tx_;
};

double amount(long long cents) { return static_cast<double>(cents) / 100.0; }

// Formats from whole cents, free of rounding. The sign is written separately because -5 / 100 is 0
// and would lose it: -5 gives "-0.05".
std::string ledgerAmount(long long cents) {
  char buf[32];
  const long long a = cents < 0 ? -cents : cents;
  std::snprintf(buf, sizeof buf, "%s%lld.%02lld", cents < 0 ? "-" : "", a / 100, a % 100);
  return buf;
}

// Writes the tables that do not depend on the year's documents, each in a block of its own and
// committed before the next begins.
void writeReferenceTables(const std::string& folder, const Books& b, int year, bool vatRegisters) {
  {
    TableFill t(folder, qjTables::Paramqj());
    AppendBuiltInParamRow(t.table(), std::to_string(year), year);
    if (vatRegisters) {
      t.table().edit();
      t.table().setField("ROZLNALICZ", 85.0);
      t.table().post();
    }
    t.commit();
  }
  {
    TableFill t(folder, qjTables::Konta_maski_gr());
    for (int cls = 0; cls <= 9; ++cls) {
      t.append();
      t.set("Grkont", cls);
      t.set("NrMaski", kClassMask[cls]);
      t.set("MaskaSchem", kMaskText[kClassMask[cls]]);
      t.post();
    }
    t.commit();
  }
  {
    TableFill t(folder, qjTables::Kontsyntqj());
    for (const Synthetic& s : b.synthetics) {
      t.append();
      t.set("SSYMBOL", s.symbol);
      t.set("SNAZWA", s.name);
      t.set("GRP", s.grp);
      t.post();
    }
    t.commit();
  }
  {
    TableFill t(folder, qjTables::Klienciqj());
    for (const Contractor& c : b.contractors) {
      t.append();
      t.set("SYMBOLKL", c.symbol);
      t.set("NAZWASKR", c.shortName);
      t.set("NIP", c.nip);
      // The position is found by address arithmetic, so c has to be a reference into the vector
      // and not a copy. Positions 4, 9, 14 and so on get an identifier: position 4 gives 4 * 7919
      // = 31676, hence "DE000031676".
      if (vatRegisters && (&c - b.contractors.data()) % 5 == 4) {
        char id[16];
        std::snprintf(id, sizeof id, "DE%09d", static_cast<int>(&c - b.contractors.data()) * 7919 % 1000000000);
        t.set("IDENTYFIK", std::string(id));
      }
      t.set("KOD", c.postCode);
      t.set("MIASTO", c.city);
      t.set("ULICA", c.street);
      t.set("NRDOM", c.house);
      t.set("NAZWA1", c.name);
      t.set("KONTOFIRM", b.accounts[static_cast<std::size_t>(c.payable)].symbol);
      t.set("KONTODBIO", b.accounts[static_cast<std::size_t>(c.receivable)].symbol);
      t.set("GRUPA", 0);
      t.set("TYPTRANS", 0);
      t.set("TYPTRANZ", 0);
      t.post();
    }
    t.commit();
  }
}

struct AccountTotals {
  long long debit = 0, credit = 0;
  // Dates are written as year-month-day with leading zeros, so comparing them as text orders them
  // by time; the empty start value is below all of them.
  std::string lastDate;
};

// Must run after the last document, since it stores the finished totals. totals has one entry for
// each account, in the same order.
void writeChart(const std::string& folder, const Books& b, const std::vector<AccountTotals>& totals) {
  TableFill t(folder, qjTables::Kontaqj());
  const int fSymbol = t.field("SYMBOL"), fName = t.field("NAZWA"), fWn = t.field("STANWN"), fMa = t.field("STANMA"),
            fDate = t.field("OSTDATA"), fGrp = t.field("GRP"), fMask = t.field("Nrmaski");
  for (std::size_t i = 0; i < b.accounts.size(); ++i) {
    const Account& a = b.accounts[i];
    t.append();
    t.set(fSymbol, a.symbol);
    t.set(fName, a.name);
    t.set(fWn, amount(totals[i].debit));
    t.set(fMa, amount(totals[i].credit));
    // An account without posted lines keeps its date field unset.
    if (!totals[i].lastDate.empty()) t.set(fDate, totals[i].lastDate);
    t.set(fGrp, a.grp);
    t.set(fMask, a.mask);
    t.post();
  }
  t.commit();
}

// How many lines each document has: 1 to 4, 2.5 on average.
int drawLineCount(Rng& rng) {
  // The shares are 15, 35, 35 and 15 percent: 0.15 * 1 + 0.35 * 2 + 0.35 * 3 + 0.15 * 4 = 2.5.
  const long long r = rng.below(100);
  return r < 15 ? 1 : r < 50 ? 2 : r < 85 ? 3 : 4;
}

int drawGroup(Rng& rng) {
  // 30 percent sales, 30 purchases, 15 bank, 8 cash, 5 exchange differences and 12 internal
  // documents of group 80.
  const long long r = rng.below(100);
  return r < 30 ? 10 : r < 60 ? 20 : r < 75 ? 30 : r < 83 ? 60 : r < 88 ? 40 : 80;
}

// Writes one year folder. The running numbers and totals are members that start at zero, so one
// object serves one run; generate creates a new one for each year.
class YearWriter {
 public:
  YearWriter(const Options& o, const Books& b, int year, std::ofstream* ledger)
      : o_(o), b_(b), year_(year), ledger_(ledger), rng_(mix(o.seed, 1000 + static_cast<std::uint64_t>(year))) {}

  YearSummary run(const std::string& folder) {
    YearSummary s;
    s.year = year_;
    s.folder = folder;
    std::filesystem::create_directories(folder);
    writeReferenceTables(folder, b_, year_, o_.vatRegisters);

    // The documents over every synthetic account come out of the year's lines.
    DocumentMaker maker(b_, rng_, year_);
    // Made before the plan, because their lines are deducted from the requested number, and
    // written right after the opening balance.
    std::vector<Document> everyAccount;
    long long everyLines = 0;
    if (o_.everySynthetic) {
      everyAccount = maker.everySynthetic();
      for (const Document& d : everyAccount) everyLines += static_cast<long long>(d.lines.size());
    }
    if (o_.largeAmountLines > 0) {
      std::vector<Document> large = maker.largeAmounts(o_.largeAmountLines);
      everyLines += o_.largeAmountLines;
      for (Document& d : large) everyAccount.push_back(std::move(d));
    }

    // The plan of the year: the opening balance's size and every document's line count.
    std::vector<int> counts;
    long long boLines = 0;
    if (o_.documents > 0) {
      // Estimates 2.5 lines a document and gives one in forty to the opening balance: 1000
      // documents are 2500 lines, hence 62. In this mode the documents collected above come on top
      // of the number asked for.
      boLines = std::clamp<long long>(o_.documents * 5 / 2 / 40, 2, 2000);
      for (long long i = 0; i < o_.documents; ++i) counts.push_back(drawLineCount(rng_));
    } else {
      // The opening balance takes at least two lines, so three is the least that leaves one for an
      // ordinary document.
      if (o_.lines < 3) throw std::runtime_error("Rok musi mieć co najmniej 3 zapisy.");
      boLines = std::clamp<long long>(o_.lines / 40, 2, 2000);
      // What remains after the fixed parts is used up exactly, so the year has just the number of
      // lines asked for. For 1000000 lines the opening balance would be 25000 and is held at 2000.
      long long left = o_.lines - boLines - everyLines;
      if (left < 0) throw std::runtime_error("Za mało zapisów na wszystkie konta syntetyczne.");
      while (left > 0) {
        // The last document is cut to what is left over.
        const int n = static_cast<int>(std::min<long long>(drawLineCount(rng_), left));
        counts.push_back(n);
        left -= n;
      }
    }
    const long long docs = static_cast<long long>(counts.size());
    std::vector<bool> unposted(counts.size(), false);
    // Limited to the number of planned documents, without which the search for a free one below
    // would not end. The opening balance and the documents over every account are not in this
    // list, so they stay posted.
    for (long long k = 0; k < std::min<long long>(o_.unposted, docs); ++k) {
      long long i;
      do i = rng_.below(docs);
      while (unposted[static_cast<std::size_t>(i)]);
      unposted[static_cast<std::size_t>(i)] = true;
    }

    totals_.assign(b_.accounts.size(), AccountTotals{});
    TableFill headers(folder, qjTables::Rejestrqj());
    TableFill lines(folder, qjTables::Notyqj());
    openWriters(headers, lines);
    // Comes first, so it gets running number 1 and its lines head the table.
    write(maker.openingBalance(static_cast<int>(boLines)), s);
    for (const Document& d : everyAccount) write(d, s);
    long long i = 0;
    for (int month = 1; month <= 12; ++month) {
      // A running share of the whole rather than docs / 12 a month, so that no remainder is lost:
      // 100 documents end at 8, 16, 25 and so on up to 100.
      const long long end = docs * month / 12;
      const long long inMonth = end - i;
      const int days = text::daysInMonthOf(year_, month);
      for (long long j = 0; i < end; ++i, ++j) {
        // Spreads the month's documents evenly in rising order. With 8 documents in January the
        // days run 1, 4, 8 up to 1 + 7 * 31 / 8 = 28; as j stays below inMonth, the day cannot
        // pass the end of the month.
        const int day = 1 + static_cast<int>(j * days / std::max<long long>(inMonth, 1));
        Document d = maker.make(drawGroup(rng_), counts[static_cast<std::size_t>(i)], month, day);
        d.posted = !unposted[static_cast<std::size_t>(i)];
        write(d, s);
      }
    }
    headers.commit();
    lines.commit();
    // Has to wait for all documents, because the chart carries the turnovers they add up to.
    writeChart(folder, b_, totals_);
    // Last, as it reads the finished tables back from the folder.
    if (o_.snapshots) writeSnapshots(folder);
    return s;
  }

 private:
  // The order of these names must match the list in openWriters exactly. All are int, so the
  // compiler would not notice two swapped columns.
  struct HeaderFields {
    int nrlp, dowod, sumad, datad, tekst, datar, dfaktz, dsymbolkl, n22, n07, n05, n03, n00, nzw, v22, v07, v05, v03,
        dstranspoz, dztyp, ksiegn, nrlpdata, dysp, spozosn, spozosv, wylopn, wylopv, opzwn, opzwv;
  };
  struct LineFields {
    int idnoty, dowod, lp, data, konto1, konto2, kwota, opis;
  };

  void openWriters(TableFill& headers, TableFill& lines) {
    // Points at local objects of run, so write may be called only while run is active and before
    // the tables are committed.
    headers_ = &headers;
    lines_ = &lines;
    h_ = {
        headers.field("NRLP"),      headers.field("DOWOD"),     headers.field("SUMAD"),      headers.field("DATAD"),
        headers.field("TEKST"),     headers.field("DATAR"),     headers.field("DFAKTZ"),     headers.field("DSYMBOLKL"),
        headers.field("D1NETTO22"), headers.field("D1NETTO07"), headers.field("D1NETTO05"),  headers.field("D1NETTO03"),
        headers.field("D1NETTO00"), headers.field("D1NETTOZW"), headers.field("D1VAT22"),    headers.field("D1VAT07"),
        headers.field("D1VAT05"),   headers.field("D1VAT03"),   headers.field("DSTRANSPOZ"), headers.field("DZTYP"),
        headers.field("KSIEGN"),    headers.field("NRLPDATA"),  headers.field("DYSP"),       headers.field("DSPOZOSN"),
        headers.field("DSPOZOSV"),  headers.field("DZWYLOPN"),  headers.field("DZWYLOPV"),   headers.field("DZOPZWN"),
        headers.field("DZOPZWV")};
    l_ = {lines.field("IDNOTY"), lines.field("DOWOD"),  lines.field("LP"),    lines.field("DATA"),
          lines.field("KONTO1"), lines.field("KONTO2"), lines.field("KWOTA"), lines.field("OPIS")};
  }

  // The register group of a sale or a purchase with --vat-registers: the generated 10 or 20 spread over the
  // register's groups by the document's running number (the rest of the number stays, so it stays unique).
  std::string registerNumber(const Document& d) const {
    // write calls this before it counts nrlp_ up, so the number used is that of the document
    // before. The header with running number 12 takes 11 % 8 = 3: a sale becomes group "11", a
    // purchase "22", and "10-03- 0007-SPV" turns into "11-03- 0007-SPV".
    if (!o_.vatRegisters || (d.group != 10 && d.group != 20)) return d.number;
    static constexpr const char* sales[8] = {"10", "10", "10", "11", "12", "13", "14", "15"};
    static constexpr const char* purchases[8] = {"20", "20", "21", "22", "23", "25", "26", "27"};
    const char* group = (d.group == 10 ? sales : purchases)[nrlp_ % 8];
    return group + d.number.substr(2);
  }

  // The register fields of a sale's transaction code and of a purchase's type with --vat-registers.
  void writeRegisterKinds(TableFill& h, const Document& d) {
    const long long net = d.net22 + d.net07 + d.net03, vat = d.vat22 + d.vat07 + d.vat03;
    if (d.group == 10) {
      static constexpr const char* codes[17] = {"DPK",  "DPKa", "ZVP", "WDT",  "EXP",  "WNT",  "IMT",  "IMP", "IMPa",
                                                "SOOT", "SOOU", "WTT", "DTUn", "SPIN", "ZWRK", "WNST", "WNPS"};
      // Two of three sales keep the "000" that write has already set, so this has to run after it.
      // Running number 12 gives entry 12 / 3 = 4 of the list, "EXP".
      if (nrlp_ % 3 != 0) return;
      h.set(h_.dstranspoz, codes[(nrlp_ / 3) % 17]);
      h.set(h_.spozosn, amount(net + d.netZw));
      h.set(h_.spozosv, amount(vat));
      return;
    }
    // The type changes once every eight running numbers, while the group changes with each one, so
    // the two vary independently. Running number 20 gives 20 / 8 % 8 + 1 = 3.
    const int type = static_cast<int>((nrlp_ / 8) % 8) + 1;
    h.set(h_.dztyp, std::to_string(type));
    // Cleared beforehand because types 5 to 8 fill only one of the four fields.
    for (int f : {h_.wylopn, h_.wylopv, h_.opzwn, h_.opzwv}) h.set(f, 0.0);
    if (type >= 5) {
      h.set(h_.wylopv, amount(type == 7 ? -vat : vat));
      return;
    }
    const PurchaseBreakdown p = PurchaseBreakdownOf(type, amount(net + d.netZw), 0.0, amount(d.netZw), amount(vat));
    h.set(h_.wylopn, p.DZWYLOPN);
    h.set(h_.wylopv, p.DZWYLOPV);
    h.set(h_.opzwn, p.DZOPZWN);
    h.set(h_.opzwv, p.DZOPZWV);
  }

  // Writes one header and its lines and keeps the running numbers, the account totals and the
  // summary in step. The calls set the order of the rows in both tables.
  void write(const Document& d, YearSummary& s) {
    const std::string number = registerNumber(d);
    // The debit side alone is the document's sum; the credit side equals it, as each way of
    // building a document balances.
    long long debit = 0;
    for (const Line& l : d.lines)
      if (l.debit >= 0) debit += l.cents;
    ++nrlp_;
    TableFill& h = *headers_;
    h.append();
    h.set(h_.nrlp, nrlp_);
    h.set(h_.dowod, number);
    h.set(h_.sumad, amount(debit));
    h.set(h_.datad, d.date);
    h.set(h_.tekst, o_.auditReady && d.text.empty() ? "Dokument " + number : d.text);
    if (o_.auditReady) h.set(h_.dysp, "AD");
    if (d.group == 10 || d.group == 20) {
      h.set(h_.datar, d.date);
      h.set(h_.dfaktz, d.invoice);
      h.set(h_.dsymbolkl, d.contractor);
      // Sets the whole group to zero first; the slots a document can use are overwritten below,
      // while D1NETTO05, D1NETTO00 and D1VAT05 stay at zero.
      for (int f : {h_.n22, h_.n07, h_.n05, h_.n03, h_.n00, h_.v05}) h.set(f, 0.0);
      h.set(h_.n22, amount(d.net22));
      h.set(h_.v22, amount(d.vat22));
      h.set(h_.n07, amount(d.net07));
      h.set(h_.v07, amount(d.vat07));
      h.set(h_.n03, amount(d.net03));
      h.set(h_.v03, amount(d.vat03));
      h.set(h_.nzw, amount(d.netZw));
      if (d.group == 10) h.set(h_.dstranspoz, "000");
      else h.set(h_.dztyp, "2");
      if (o_.vatRegisters) writeRegisterKinds(h, d);
    }
    h.set(h_.ksiegn, d.posted ? 1 : 0);
    h.set(h_.nrlpdata, nrlp_);
    h.post();

    TableFill& l = *lines_;
    int lp = 0;
    for (const Line& line : d.lines) {
      // Runs on through the whole year, whereas lp starts again at 1 in each document.
      ++idnoty_;
      l.append();
      l.set(l_.idnoty, idnoty_);
      // The same text as in the header's DOWOD, register group included; it is what ties a line to
      // its document.
      l.set(l_.dowod, number);
      l.set(l_.lp, ++lp);
      l.set(l_.data, d.date);
      if (line.debit >= 0) l.set(l_.konto1, b_.accounts[static_cast<std::size_t>(line.debit)].symbol);
      if (line.credit >= 0) l.set(l_.konto2, b_.accounts[static_cast<std::size_t>(line.credit)].symbol);
      l.set(l_.kwota, amount(line.cents));
      l.set(l_.opis, o_.auditReady && line.opis.empty() ? "Dokument " + number : line.opis);
      l.post();
      // The totals follow posted documents only, so the chart's turnovers agree with sums over
      // posted headers even though unposted lines are in the table.
      if (d.posted) {
        if (line.debit >= 0) {
          totals_[static_cast<std::size_t>(line.debit)].debit += line.cents;
          // The maximum and not simply the current date, as documents are not written in order of
          // time: those over every synthetic account span twelve months and come before January's
          // ordinary ones.
          totals_[static_cast<std::size_t>(line.debit)].lastDate =
              std::max(totals_[static_cast<std::size_t>(line.debit)].lastDate, d.date);
        }
        if (line.credit >= 0) {
          totals_[static_cast<std::size_t>(line.credit)].credit += line.cents;
          totals_[static_cast<std::size_t>(line.credit)].lastDate =
              std::max(totals_[static_cast<std::size_t>(line.credit)].lastDate, d.date);
        }
      }
    }
    ++s.documents;
    s.lines += static_cast<long long>(d.lines.size());
    // The summary counts unposted documents with their lines and amounts as well, and shows how
    // many there are in a counter of its own.
    s.debitCents += debit;
    if (!d.posted) ++s.unposted;
    if (ledger_ && d.posted) writeLedger(d);
  }

  // A line with both sides becomes two rows. Credits are negative, so the amounts of a document
  // add up to zero, as a journal expects.
  void writeLedger(const Document& d) {
    std::string out = d.date + " " + d.number + " " + d.text + "\n";
    for (const Line& l : d.lines) {
      if (l.debit >= 0)
        out += "    " + b_.accounts[static_cast<std::size_t>(l.debit)].symbol + "  " + ledgerAmount(l.cents) + "\n";
      if (l.credit >= 0)
        out += "    " + b_.accounts[static_cast<std::size_t>(l.credit)].symbol + "  " + ledgerAmount(-l.cents) + "\n";
    }
    out += "\n";
    *ledger_ << out;
  }

  void writeSnapshots(const std::string& folder) {
    const std::pair<const char*, const char*> sets[] = {{"Rejestrqj.db", "cdsNotyRejT"},
                                                        {"Notyqj.db", "cdsNotyT"},
                                                        {"Kontaqj.db", "cdsKontaT"},
                                                        {"Klienciqj.db", "cdsKlienciT"}};
    for (const auto& [file, name] : sets) {
      db::Table table(folder, file);
      db::Dataset cds;
      cds.setProvider(table);
      cds.open();
      db::savePacket(cds, sys::joinPath(folder, std::string(name) + ".xml"));
    }
  }

  const Options& o_;
  const Books& b_;
  int year_;
  // Null when no ledger was asked for. The stream belongs to generate and is shared by all years,
  // whose entries follow one another in it.
  std::ofstream* ledger_;
  Rng rng_;
  TableFill* headers_ = nullptr;
  TableFill* lines_ = nullptr;
  HeaderFields h_{};
  LineFields l_{};
  long long nrlp_ = 0, idnoty_ = 0;
  std::vector<AccountTotals> totals_;
};

// Accepts a text only if the whole of it is a number that fits: "12x", "+5", an empty text and an
// overflow are all refused. out may have been changed when the result is false.
bool readNumber(const char* text, long long& out) {
  const std::string_view s(text);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

namespace {

// The parameter record of an audit file's company: a NIP and a REGON with valid check digits, a tax office of the
// schema's list and every address element.
void writeCompanyRecord(const Options& options) {
  const std::string paramFolder = sys::joinPath(sys::joinPath(options.root, "FK"), "-PARAM-");
  std::filesystem::create_directories(paramFolder);
  db::Dataset cdsDll;
  // Supplies the record that the fields below are set in; post has to close the edit before
  // SaveParDll writes it.
  NewParDllRecord(cdsDll);
  const std::pair<const char*, const char*> values[] = {{"NAZWAU", "Przedsiębiorstwo Handlowe \"Bench\" Sp. z o.o."},
                                                        {"REGONU", "123456785"},
                                                        {"KodusVAT", "1471"},
                                                        {"WOJEWU", "łódzkie"},
                                                        {"POWIATU", "Łódź"},
                                                        {"Gmina", "Łódź-Śródmieście"},
                                                        {"Ulica", "Piotrkowska"},
                                                        {"Nrdom", "100"},
                                                        {"Nrlok", "2"},
                                                        {"Miejsc", "Łódź"},
                                                        {"KODP", "90-001"},
                                                        {"POCZTAU", "Łódź"},
                                                        {"NIPU", "725-18-01-126"}};
  for (const auto& [field, value] : values) cdsDll.setField(field, std::string(value));
  cdsDll.post();
  SaveParDll(cdsDll, paramFolder);
}

}  // namespace

Summary generate(const Options& options) {
  if (options.root.empty()) throw std::runtime_error("Nie podano folderu programu.");
  if (options.contractors < 0 || options.years < 1) throw std::runtime_error("Błędne parametry generatora.");
  // One set of books for all years, so contractors and accounts stay the same from year to year;
  // only the turnovers are the year's own.
  const Books books = makeBooks(options);
  Summary summary;
  summary.companyFolder = sys::joinPath(sys::joinPath(options.root, "FK"), options.company);
  summary.accounts = static_cast<int>(books.accounts.size());
  summary.syntheticAccounts = static_cast<int>(books.synthetics.size());
  summary.contractors = static_cast<int>(books.contractors.size());
  // Opened ahead of the first year, so that a path that cannot be written stops the run before any
  // table is created.
  std::unique_ptr<std::ofstream> ledger;
  if (!options.ledgerFile.empty()) {
    ledger = std::make_unique<std::ofstream>(options.ledgerFile, std::ios::binary | std::ios::trunc);
    if (!*ledger) throw std::runtime_error("Nie można zapisać pliku " + options.ledgerFile + ".");
  }
  for (int k = 0; k < options.years; ++k) {
    const int year = options.firstYear + k;
    YearWriter writer(options, books, year, ledger.get());
    summary.years.push_back(writer.run(sys::joinPath(summary.companyFolder, std::to_string(year))));
  }
  if (options.auditReady) writeCompanyRecord(options);
  if (ledger) {
    // Flushing first matters: output is buffered, and a full disk may show up in the stream's
    // state only now.
    ledger->flush();
    if (!*ledger) throw std::runtime_error("Nie można zapisać pliku " + options.ledgerFile + ".");
  }
  return summary;
}

// Returns false with a message at the first bad value; options read up to then stay set in o, so
// the caller should not go on with it.
bool parseOptions(int argc, char** argv, Options& o, std::vector<std::string>& rest, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    // Moves i on to the value, so the loop does not take that word for an option of its own.
    auto value = [&](const char*& out) {
      if (i + 1 >= argc) {
        error = std::string(a) + ": brak wartości";
        return false;
      }
      out = argv[++i];
      return true;
    };
    auto number = [&](long long& out, long long min) {
      const char* v = nullptr;
      if (!value(v)) return false;
      if (!readNumber(v, out) || out < min) {
        error = std::string(a) + ": błędna liczba " + v;
        return false;
      }
      return true;
    };
    long long n = 0;
    const char* v = nullptr;
    if (a == "--lines") {
      if (!number(o.lines, 3)) return false;
    } else if (a == "--documents") {
      // 0 is allowed and means that the number of lines decides, since run tests for more than 0.
      if (!number(o.documents, 0)) return false;
    } else if (a == "--seed") {
      if (!number(n, 0)) return false;
      o.seed = static_cast<std::uint64_t>(n);
    } else if (a == "--years") {
      if (!number(n, 1)) return false;
      o.years = static_cast<int>(n);
    } else if (a == "--first-year") {
      if (!number(n, 2000)) return false;
      o.firstYear = static_cast<int>(n);
    } else if (a == "--contractors") {
      if (!number(n, 0)) return false;
      o.contractors = static_cast<int>(n);
    } else if (a == "--unposted") {
      if (!number(n, 0)) return false;
      o.unposted = static_cast<int>(n);
    } else if (a == "--company") {
      if (!value(v)) return false;
      o.company = v;
    } else if (a == "--root") {
      if (!value(v)) return false;
      o.root = v;
    } else if (a == "--chart") {
      if (!value(v)) return false;
      o.chartFile = v;
    } else if (a == "--ledger") {
      if (!value(v)) return false;
      o.ledgerFile = v;
    } else if (a == "--snapshots") {
      o.snapshots = true;
    } else if (a == "--audit-ready") {
      o.auditReady = true;
    } else if (a == "--large-amount-lines") {
      if (!number(o.largeAmountLines, 0)) return false;
    } else if (a == "--every-synthetic") {
      o.everySynthetic = true;
    } else if (a == "--vat-registers") {
      o.vatRegisters = true;
    } else {
      // Unknown words are no error here; they are handed back in order, so the caller can read
      // options of its own. A mistyped option ends up there too, together with its value.
      rest.emplace_back(a);
    }
  }
  return true;
}

// The defaults are plain text, so a new default or option has to be entered here by hand as well.
std::string optionsHelp() {
  return "  --lines N         posting lines per year, the opening balance included (default 1000000)\n"
         "  --documents N     documents per year instead of --lines (about 2.5 lines each)\n"
         "  --seed S          the random stream (default 1)\n"
         "  --years N         year folders from --first-year on (default 1)\n"
         "  --first-year Y    the first year (default 2019)\n"
         "  --contractors N   contractors, each with a 200- and a 201- account (default 200)\n"
         "  --unposted N      documents per year left unposted (default 20)\n"
         "  --company NAME    the company folder under FK (default BENCH)\n"
         "  --root DIR        the program folder the company is written under (default: a temporary folder)\n"
         "  --chart FILE      take the chart of this Kontaqj.db-layout file (e.g. FK/SYSTEM/Kontaqj1.db)\n"
         "  --ledger FILE     also write the posted documents as a ledger journal\n"
         "  --snapshots       also write the XML snapshots of the close in every year folder\n"
         "  --audit-ready     an operator code and a description on every document and line, and the company's\n"
         "                    parameter record FK/-PARAM-/Par_dll.XML (what an audit file of the books needs)\n"
         "  --every-synthetic post to every synthetic account of the chart (off-balance ones among themselves)\n"
         "  --vat-registers   sales and purchases of every register group, transaction code and purchase type\n"
         "  --large-amount-lines N  N lines of 9 999 999 999,99 (documents of group 80, taken from --lines)\n";
}

}  // namespace yeargen
