// Layouts of the shared tables: the fields (in order, with types and widths), the unnamed primary index on
// the first field and the named secondary indexes of every table that more than one window reads or writes.
// The program creates these tables only from these definitions (year set-up, re-index, archive, company
// register, operators, years list), so the files always hold exactly the fields listed, in the listed order.
//
//   Year folder:     Rejestrqj.db, RejestrKlon.db, Notyqj.db, Kontaqj.db, Kontsyntqj.db, Klienciqj.db,
//                    Paramqj.db, Miastau.db, Dopisz.db, Dzienniqj.db, Konta_maski_gr.db, NrRejMc.db,
//                    Fakt_kontrahn.db, Dok_wewn.db, Kprwlas.db, the settlements Transroz.db, Rozlicz.db and
//                    the budget plans Bdoch.db, Bwyd.db
//   Company WSPOLNY: Lataksqj.db
//   SYSTEM:          Uzytk_QJ.db, Operator.db, Konta_typ.db, Konta_maski.db, and the templates Kontaqj1.db and
//                    Kontaqj2.db (layout of Kontaqj.db), Kontsyntqj.db and Miastau.db (their year layouts)
//   -PARAM-:         Skalapodqj.db
//
// Dates are string(10) "YYYY-MM-DD"; an empty text is stored as null. Calculated fields of the data module
// (MCREJ, CWN, Maska, ...) are not part of any layout.
#pragma once

#include <string_view>
#include <vector>

#include "db/schema.h"

namespace qjTables {

// Document headers: 40 fields, key NRLP, unique index LSTDOWX on DOWOD.
const db::TableDef& Rejestrqj();
// Document clones: the layout of Rejestrqj.db.
const db::TableDef& RejestrKlon();
// Posting lines: 10 fields, key IDNOTY, case-insensitive index DOWODX on DOWOD.
const db::TableDef& Notyqj();
// Chart of accounts (also the templates Kontaqj1.db and Kontaqj2.db): key SYMBOL.
const db::TableDef& Kontaqj();
// Synthetic accounts: key SSYMBOL.
const db::TableDef& Kontsyntqj();
// Contractors: 21 fields, key SYMBOLKL.
const db::TableDef& Klienciqj();
// Year parameters: 23 fields, key ROK (the year as text).
const db::TableDef& Paramqj();
// Postal codes: key KOD.
const db::TableDef& Miastau();
// Description phrases: key DOPISZ.
const db::TableDef& Dopisz();
// Journals: key Numer.
const db::TableDef& Dzienniqj();
// Account mask per account class: key Grkont.
const db::TableDef& Konta_maski_gr();
// Monthly counters per document group: key GrDow, then GrDow01 .. GrDow12.
const db::TableDef& NrRejMc();
// Invoice number per document: key Dowod.
const db::TableDef& Fakt_kontrahn();
// Internal documents: key Dowod.
const db::TableDef& Dok_wewn();
// Partners: 25 fields, autoinc key ID, case-insensitive index FoldNipX on FOLDNIP.
const db::TableDef& Kprwlas();
// Years of a company: key Rok (the year as an integer).
const db::TableDef& Lataksqj();
// Company register: 27 fields, key FOLDER.
const db::TableDef& Uzytk_QJ();
// Operators: key OPRSYMB.
const db::TableDef& Operator();
// Income-tax scale by year: key ROK (text).
const db::TableDef& Skalapodqj();
// Account types (shipped, read only): key GRP.
const db::TableDef& Konta_typ();
// Mask texts (shipped, read only): key NrMaski.
const db::TableDef& Konta_maski();
// Settlement transactions: key NRTRANS, no other index.
const db::TableDef& Transroz();
// Settlements: key IDROZL, case-insensitive indexes IDNOTYX on IDNOTY and NRTRANSX on NRTRANS.
const db::TableDef& Rozlicz();
// Income budget plan: autoinc key ID, SYMBOL string(20) with the case-insensitive, not unique index SymbIdx,
// KWOTAPLAN, KWOTAREAL, WN, MA.
const db::TableDef& Bdoch();
// Expense budget plan: the layout of Bdoch.db.
const db::TableDef& Bwyd();

// Every layout above, in the order listed.
const std::vector<const db::TableDef*>& AllSharedTables();

// Adds the layout of a table that a subsystem defines (the statement definition sets of src/statements), so that
// SharedTableByFileName finds it too; `def` lives for the whole run. A second layout of the same file name is
// ignored.
void RegisterSubsystemLayout(const db::TableDef& def);

// The layout of a shared table by its file name, without regard to case; the chart templates Kontaqj1.db and
// Kontaqj2.db give the chart's layout, and the layouts registered by the subsystems come after the listed ones.
// nullptr for any other name.
const db::TableDef* SharedTableByFileName(std::string_view fileName);

}  // namespace qjTables
