// Layouts of the shared tables, field by field.
#include "qjTables.h"

#include "text/polish.h"

using namespace db;

namespace qjTables {

namespace {

// Rejestrqj and RejestrKlon both take this list, so a field added, moved or resized here changes
// both tables alike and they stay the same field for field.
std::vector<FieldDef> headerFields() {
  return {i32("NRLP"),       str("DOWOD", 15),     str("KSIEG", 1),      flt("SUMAD"),      str("DATAD", 10),
          str("TEKST", 60),  str("DATAR", 10),     str("DATAZ", 10),     str("DATAU", 10),  str("DFAKTZ", 25),
          str("DYSP", 2),    str("DSYMBOLKL", 14), flt("D1NETTO22"),     flt("D1NETTO07"),  flt("D1NETTO05"),
          flt("D1NETTO03"),  flt("D1NETTO00"),     flt("D1NETTOZW"),     flt("D1VAT22"),    flt("D1VAT07"),
          flt("D1VAT05"),    flt("D1VAT03"),       str("DSTRANSPOZ", 4), flt("DSPOZOSN"),   flt("DSPOZOSV"),
          flt("DZZAKZWOL"),  flt("DZWYLZW"),       flt("DZWYLOPN"),      flt("DZWYLOPV"),   flt("DZOPZWN"),
          flt("DZOPZWV"),    flt("DZPODNALWS"),    flt("DZPODNALSK"),    flt("DZPODNALKO"), flt("DZPROPORCW"),
          flt("DZPROPORCS"), str("DZTYP", 1),      i16("KSIEGN"),        i32("NRLPDATA"),   i32("TRANSR")};
}

// The layout behind Kontaqj, which SharedTableByFileName also returns for Kontaqj1.db and
// Kontaqj2.db, so a change here reaches all three files.
std::vector<FieldDef> chartFields() {
  return {str("SYMBOL", 20),  str("NAZWA", 80),  flt("STANWN"), flt("STANMA"),
          str("OSTDATA", 10), str("OSTDOW", 15), str("GRP", 2), i32("Nrmaski")};
}

}  // namespace

// The definition is built at the first call and lives until the program ends, so references to it
// and the pointers kept in AllSharedTables stay valid. The other table functions here work the
// same way. The two flags of LSTDOWX are the reverse of those on the other indexes in these
// layouts.
const TableDef& Rejestrqj() {
  static const TableDef def{"Rejestrqj.db", headerFields(), {{"LSTDOWX", {"DOWOD"}, true, false}}};
  return def;
}

const TableDef& RejestrKlon() {
  static const TableDef def{"RejestrKlon.db", headerFields(), {{"LSTDOWX", {"DOWOD"}, true, false}}};
  return def;
}

// DOWOD is 15 wide, as in headerFields, and KONTO1 and KONTO2 are 20 wide, as SYMBOL is in
// chartFields. Widening one side alone would allow values that do not fit the other.
const TableDef& Notyqj() {
  static const TableDef def{"Notyqj.db",
                            {i32("IDNOTY"), str("DOWOD", 15), i32("LP"), str("DATA", 10), str("KONTO1", 20),
                             str("KONTO2", 20), flt("KWOTA"), str("OPIS", 80), str("ROZRACH", 1), i32("NRTRANS")},
                            {{"DOWODX", {"DOWOD"}, false, true}}};
  return def;
}

// The empty last list means that the layout defines no index.
const TableDef& Kontaqj() {
  static const TableDef def{"Kontaqj.db", chartFields(), {}};
  return def;
}

const TableDef& Kontsyntqj() {
  static const TableDef def{"Kontsyntqj.db", {str("SSYMBOL", 3), str("SNAZWA", 50), str("GRP", 2)}, {}};
  return def;
}

// SYMBOLKL is 14 wide, the same as DSYMBOLKL in headerFields and Symbolkl in Fakt_kontrahn and
// Dok_wewn; keep the four widths equal.
const TableDef& Klienciqj() {
  static const TableDef def{
      "Klienciqj.db",
      {str("SYMBOLKL", 14), str("KODDE", 3),    str("IDENTYFIK", 14), str("NAZWASKR", 50),  str("NIP", 13),
       str("KOD", 6),       str("MIASTO", 30),  str("ULICA", 30),     str("NRDOM", 5),      str("NRLOK", 5),
       str("NAZWA1", 120),  str("OSTDATA", 10), str("KONTOFIRM", 20), str("KONTODBIO", 20), i32("GRUPA"),
       i32("TYPTRANS"),     i32("TYPTRANZ"),    str("PRZELNAZ1", 50), str("PRZELNAZ2", 50), str("PRZELRACH", 35),
       str("DOPISEK", 40)},
      {}};
  return def;
}

// ROK is text of 4 characters here and in Skalapodqj, while Rok in Lataksqj is an integer, so a
// year has to be converted when it passes between them.
const TableDef& Paramqj() {
  static const TableDef def{
      "Paramqj.db",
      {str("ROK", 4),     flt("STVAT22"),    flt("STVAT07"),      flt("STVAT05"),   flt("STVAT03"),
       flt("STVAT00"),    flt("STVATZW"),    flt("STCIT"),        str("KTOZAK", 3), str("KTOSRTRW", 3),
       flt("RozlNALICZ"), str("KTODOST", 3), str("KTOODBIOR", 3), str("PKASA", 3),  str("PBANK", 3),
       str("PSVAT", 3),   str("PZVAT", 3),   str("PKTO490", 3),   i32("VATKWART"),  str("CITPIT", 1),
       str("DataBO", 10), i32("MaskaKont"),  str("NrRejMc", 1)},
      {}};
  return def;
}

const TableDef& Miastau() {
  static const TableDef def{"Miastau.db", {str("KOD", 6), str("POCZTA", 30), str("POWIAT", 30), str("WOJEW", 30)}, {}};
  return def;
}

const TableDef& Dopisz() {
  static const TableDef def{"Dopisz.db", {str("DOPISZ", 40)}, {}};
  return def;
}

const TableDef& Dzienniqj() {
  static const TableDef def{"Dzienniqj.db", {i32("Numer"), str("Nazwadz", 40)}, {}};
  return def;
}

// NrMaski is an i32 here, in Konta_maski and, spelled Nrmaski, in chartFields, so the number can
// be carried between the three without conversion.
const TableDef& Konta_maski_gr() {
  static const TableDef def{"Konta_maski_gr.db", {i32("Grkont"), i32("NrMaski"), str("MaskaSchem", 30)}, {}};
  return def;
}

// The static is filled by a lambda that runs once, because twelve of the thirteen fields come from
// a loop and cannot be written as a plain initialiser.
const TableDef& NrRejMc() {
  static const TableDef def = [] {
    TableDef d{"NrRejMc.db", {i32("GrDow")}, {}};
    // Months below 10 get a leading zero, so m = 3 gives GrDow03 and m = 11 gives GrDow11. Code
    // that builds these names has to pad them the same way.
    for (int m = 1; m <= 12; ++m)
      d.fields.push_back(i32(std::string("GrDow") + (m < 10 ? "0" : "") + std::to_string(m)));
    return d;
  }();
  return def;
}

const TableDef& Fakt_kontrahn() {
  static const TableDef def{
      "Fakt_kontrahn.db", {str("Dowod", 15), str("DataD", 10), str("Symbolkl", 14), str("Faktura", 25)}, {}};
  return def;
}

const TableDef& Dok_wewn() {
  static const TableDef def{"Dok_wewn.db",
                            {str("Dowod", 15), str("DowodWewn", 15), str("DelWewn", 1), str("DataD", 10),
                             str("Symbolkl", 14), str("Faktura", 25), flt("Netto"), flt("Vat")},
                            {}};
  return def;
}

const TableDef& Kprwlas() {
  static const TableDef def{
      "Kprwlas.db",
      {autoinc("ID"),       str("FOLDER", 8),   str("FOLDNIP", 22), str("IMIE", 14),     str("NAZWISKO", 32),
       str("DATAUR", 10),   str("NAZWA1", 60),  str("MIEJSCE", 32), flt("UDZIAL"),       str("URZSKARB", 60),
       str("RACHBANK", 32), str("NAZWROD", 32), str("KRAJ", 20),    str("OBYWATEL", 20), str("NIP", 13),
       str("GMINA", 30),    str("ULICA", 32),   str("NRDOM", 10),   str("NRLOK", 5),     str("MIASTO", 32),
       str("KODPOCZT", 6),  str("PIT5L", 1),    str("KodusWSP", 4), str("KodDE", 3),     str("RegonW", 14)},
      {{"FoldNipX", {"FOLDNIP"}, false, true}}};
  return def;
}

// The period dialog reaches these fields by name, for its grid columns and when it locates or adds
// a year, so a rename must be made there too. It reads the month from the sixth and seventh
// characters of Ostdata: "2008-05-31" gives 5.
const TableDef& Lataksqj() {
  static const TableDef def{
      "Lataksqj.db", {i32("Rok"), i32("Iloscdow"), str("Ostdow", 15), str("Ostdata", 10), i32("Transmisja")}, {}};
  return def;
}

const TableDef& Uzytk_QJ() {
  static const TableDef def{
      "Uzytk_QJ.db",
      {str("FOLDER", 8),    str("NAZWASKR", 40),  str("NIP", 13),        str("REGON", 14),      str("MIASTO", 30),
       str("KOD", 6),       str("GMINA", 26),     str("ULICA", 30),      str("NRDOM", 5),       str("NRLOK", 5),
       str("NAZWA1", 60),   str("NAZWA2", 60),    str("URZSKARVAT", 50), str("URZSKARCIT", 50), str("IMIE", 15),
       str("NAZWISKO", 30), str("VATOWIEC", 1),   str("RACHBANK1", 32),  str("RACHBANK2", 32),  str("RACHBANK3", 32),
       str("RODZPLAT", 1),  str("NAZWPLATN", 32), str("IMIEPLATN", 22),  str("DATAUR", 10),     str("KodusVAT", 4),
       str("KodusCIT", 4),  str("EmailU", 50)},
      {}};
  return def;
}

// OPRPASW holds 10 characters, the same limit as the password edit of the login dialog; change
// both together.
const TableDef& Operator() {
  static const TableDef def{"Operator.db", {str("OPRSYMB", 2), str("OPRNAZWA", 35), str("OPRPASW", 10)}, {}};
  return def;
}

const TableDef& Skalapodqj() {
  static const TableDef def{
      "Skalapodqj.db",
      {str("ROK", 4), flt("PROG1"), flt("PROG2"), flt("PROC1"), flt("PROC2"), flt("PROC3"), flt("ULGAPOD12X")},
      {}};
  return def;
}

// GRP is 2 wide, as it is in chartFields and Kontsyntqj.
const TableDef& Konta_typ() {
  static const TableDef def{"Konta_typ.db", {str("GRP", 2), str("NazwaGRP", 50)}, {}};
  return def;
}

const TableDef& Konta_maski() {
  static const TableDef def{"Konta_maski.db", {i32("NrMaski"), str("Maska", 20)}, {}};
  return def;
}

const TableDef& Transroz() {
  static const TableDef def{
      "Transroz.db",
      {i32("NRTRANS"), boolean("CHECKROZL"), str("DOWOD", 15), str("DATAD", 10), str("TERMINPL", 10), flt("KWOTAWN"),
       flt("KWOTAMA"), str("OPIS", 50), str("KONTO", 20), i32("IDNOTY")},
      {}};
  return def;
}

// After its own IDROZL this layout repeats the fields of Transroz in the same order and with the
// same types and widths, so a change to one usually belongs in the other. Only this one has
// indexes, on IDNOTY and NRTRANS.
const TableDef& Rozlicz() {
  static const TableDef def{
      "Rozlicz.db",
      {i32("IDROZL"), i32("NRTRANS"), boolean("CHECKROZL"), str("DOWOD", 15), str("DATAD", 10), str("TERMINPL", 10),
       flt("KWOTAWN"), flt("KWOTAMA"), str("OPIS", 50), str("KONTO", 20), i32("IDNOTY")},
      {{"IDNOTYX", {"IDNOTY"}, false, true}, {"NRTRANSX", {"NRTRANS"}, false, true}}};
  return def;
}

namespace {

// The budget plan's layout under its file name: row number, account, planned and realised amounts and the debit
// and credit turnovers of the last printed run.
TableDef BudgetPlanLayout(const char* fileName) {
  // Bdoch and Bwyd differ only in file name, so the fields and the SymbIdx index on SYMBOL are
  // kept in one place.
  return {fileName,
          {autoinc("ID"), str("SYMBOL", 20), flt("KWOTAPLAN"), flt("KWOTAREAL"), flt("WN"), flt("MA")},
          {{"SymbIdx", {"SYMBOL"}, false, true}}};
}

}  // namespace

const TableDef& Bdoch() {
  static const TableDef def = BudgetPlanLayout("Bdoch.db");
  return def;
}

const TableDef& Bwyd() {
  static const TableDef def = BudgetPlanLayout("Bwyd.db");
  return def;
}

// A new table function has to be added to this list as well, or SharedTableByFileName will not
// find its file. Taking the addresses is sound because each function returns a static object.
const std::vector<const TableDef*>& AllSharedTables() {
  static const std::vector<const TableDef*> all{
      &Rejestrqj(),      &RejestrKlon(), &Notyqj(),        &Kontaqj(),    &Kontsyntqj(),
      &Klienciqj(),      &Paramqj(),     &Miastau(),       &Dopisz(),     &Dzienniqj(),
      &Konta_maski_gr(), &NrRejMc(),     &Fakt_kontrahn(), &Dok_wewn(),   &Kprwlas(),
      &Lataksqj(),       &Uzytk_QJ(),    &Operator(),      &Skalapodqj(), &Konta_typ(),
      &Konta_maski(),    &Transroz(),    &Rozlicz(),       &Bdoch(),      &Bwyd()};
  return all;
}

namespace {

// Keeping the list inside a function creates it at first use, so a layout can be registered even
// while other static objects are still being initialised.
std::vector<const TableDef*>& SubsystemLayouts() {
  static std::vector<const TableDef*> layouts;
  return layouts;
}

}  // namespace

// Only the address is stored, so the definition must live as long as lookups are made. The first
// registration of a file name wins: a second one that differs only in ASCII letter case is dropped
// silently.
void RegisterSubsystemLayout(const TableDef& def) {
  for (const TableDef* known : SubsystemLayouts())
    if (text::equalNoCaseAscii(known->fileName, def.fileName)) return;
  SubsystemLayouts().push_back(&def);
}

// The shared tables are searched before the registered ones, so a registered layout whose file
// name matches a shared table is never returned. Names are compared without regard to ASCII case,
// so "KONTAQJ.DB" finds Kontaqj.
const TableDef* SharedTableByFileName(std::string_view fileName) {
  // These two names share the chart layout but have no definition of their own. The result's
  // fileName is still "Kontaqj.db", so a caller that opens or creates the file must keep the name
  // it asked for.
  if (text::equalNoCaseAscii(fileName, "Kontaqj1.db") || text::equalNoCaseAscii(fileName, "Kontaqj2.db"))
    return &Kontaqj();
  for (const TableDef* def : AllSharedTables())
    if (text::equalNoCaseAscii(def->fileName, fileName)) return def;
  for (const TableDef* def : SubsystemLayouts())
    if (text::equalNoCaseAscii(def->fileName, fileName)) return def;
  // An unknown name gives a null pointer, which the caller has to check before using the layout.
  return nullptr;
}

}  // namespace qjTables
