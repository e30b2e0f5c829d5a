// The year tables the partners' tax-advance tests start from, as the books and the partner list leave them: the
// partner list with one partner, the tax scale of a year, the January books (revenue 10 000,00 on 700, costs
// 4 000,00 on 400) and the formulas that read them.
#pragma once

#include <string>

#include "PitTables.h"
#include "db/table.h"
#include "qjTables.h"

namespace pittest {

// The partner list of the year with the one partner `key` (company folder + "_" + NIP) of company FIRMA; `place`
// the partner's tax office town, empty for none.
inline void WritePartnerList(const std::string& yearFolder, const char* key, const char* nip,
                             const char* place = "WARSZAWA") {
  db::Table partners(yearFolder, "Kprwlas.db");
  partners.create(qjTables::Kprwlas());
  partners.open("");
  partners.append();
  partners.setField("FOLDER", "FIRMA");
  partners.setField("FOLDNIP", key);
  partners.setField("NIP", nip);
  if (*place) partners.setField("MIEJSCE", place);
  partners.post();
}

// A year's tax scale; the tests' own by default (thresholds 10 000 and 20 000 at 10, 20 and 30 %, no relief).
struct Scale {
  double prog1 = 10000, prog2 = 20000, proc1 = 10, proc2 = 20, proc3 = 30, relief = 0;
};

// Adds the year's row to the parameter folder's scale (made when missing); a year already there is left as it is.
inline void WriteTaxScale(const std::string& paramFolder, const std::string& yearText, const Scale& s = {}) {
  db::Table scale(paramFolder, "Skalapodqj.db");
  if (!scale.exists()) scale.create(qjTables::Skalapodqj());
  scale.open("");
  if (scale.findKey({db::Value(yearText)})) return;
  scale.append();
  scale.setField("ROK", yearText);
  scale.setField("PROG1", s.prog1);
  scale.setField("PROG2", s.prog2);
  scale.setField("PROC1", s.proc1);
  scale.setField("PROC2", s.proc2);
  scale.setField("PROC3", s.proc3);
  scale.setField("ULGAPOD12X", s.relief);
  scale.post();
}

// The January books of the year: revenue 10 000,00 credited to 700 and costs 4 000,00 debited to 400, on the
// 15th.
inline void WriteJanuaryBooks(const std::string& yearFolder, const std::string& yearText) {
  db::Table lines(yearFolder, "Notyqj.db");
  lines.create(qjTables::Notyqj());
  lines.open("");
  const struct {
    const char *debit, *credit;
    double amount;
  } books[] = {{"100", "700", 10000}, {"400", "100", 4000}};
  int id = 0;
  for (const auto& l : books) {
    lines.append();
    lines.setField("IDNOTY", ++id);
    lines.setField("DOWOD", "01-01-00001-FV");
    lines.setField("LP", id);
    lines.setField("DATA", yearText + "-01-15");
    lines.setField("KONTO1", l.debit);
    lines.setField("KONTO2", l.credit);
    lines.setField("KWOTA", l.amount);
    lines.post();
  }
}

// The kind's formulas reading those books: revenue the credit turnover of 700, costs the debit turnover of 400.
inline void WriteBookFormulas(const std::string& yearFolder, PitKind kind) {
  BuildMissingPitTable(yearFolder, PitFormulaLayout(kind),
                       {{{"SYMB", db::Value("C1")}, {"WIERSZ", db::Value(1)}, {"FORMULA", db::Value("[OMA700]")}},
                        {{"SYMB", db::Value("C2")}, {"WIERSZ", db::Value(2)}, {"FORMULA", db::Value("[OWN400]")}}});
}

}  // namespace pittest
