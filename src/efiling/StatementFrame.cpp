// The e-statement frame: the per-annex table, the rows, the start and end of the document, the entity block and
// the amount-element rule.
#include "StatementFrame.h"

#include <cassert>
#include <cmath>

#include "Wfkproc.h"
#include "db/dataset.h"
#include "sys/paths.h"
#include "text/encoding.h"
#include "text/polish.h"
#include "text/strings.h"

namespace {

namespace S = StatementSchema;

// The result is a view into one static string, so nothing is allocated and it stays valid while
// the program runs. The price is a limit: no indent may exceed 64, and the deepest amount lines
// add 4 to an element's own indent.
std::string_view Blanks(int n) {
  static const std::string blanks(64, ' ');
  assert(n >= 0 && n <= 64);
  return std::string_view(blanks).substr(0, static_cast<std::size_t>(n));
}

}  // namespace

// The table is static, so the returned reference may be kept, as AmountTree does. Each row's
// statement, definitions and structures prefixes must be among the namespaces declared in that
// same row, or the file is not well formed for a namespace-aware parser. Prefixes have no fixed
// meaning across annexes: ns8 is the structures namespace in annex 1 but the definitions namespace
// in annexes 4, 5 and 6, so writers take them from the row.
const StatementAnnex& StatementAnnexOf(int annex) {
  // clang-format off
  static const StatementAnnex annexes[] = {
      {1, "JednostkaInna", S::JednostkaInnaWZlotych, "JednostkaInnaWZlotych(1)_v1-2.xsd",
       {{"ns8", S::JednostkaInnaStruktury}, {"ns0", S::JednostkaInnaWZlotych},
        {"ns7", S::DefinicjeTypySprawozdaniaFinansowe}},
       "ns0", "ns7", "ns8", "SFJINZ (1)", "SprFinJednostkaInnaWZlotych", "WprowadzenieDoSprawozdaniaFinansowego",
       "Bilans", "RZiS", "DodatkoweInformacjeIObjasnieniaJednostkaInna", false},
      {4, "JednostkaMikro", S::JednostkaMikroWZlotych, "JednostkaMikroWZlotych(1)_v1-2.xsd",
       {{"ns8", S::DefinicjeTypySprawozdaniaFinansowe}, {"ns7", S::JednostkaInnaStruktury},
        {"ns9", S::JednostkaMalaStruktury}, {"ns4", S::JednostkaMikroWZlotych}, {"ns10", S::JednostkaMikroStruktury}},
       "ns4", "ns8", "ns10", "SFJMIZ (1)", "SprFinJednostkaMikroWZlotych", "InformacjeOgolneJednostkaMikro",
       "BilansJednostkaMikro", "RZiSJednostkaMikro", "InformacjeUzupelniajaceDoBilansuJednostkaMikro", true},
      {5, "JednostkaMala", S::JednostkaMalaWZlotych, "JednostkaMalaWZlotych(1)_v1-2.xsd",
       {{"ns8", S::DefinicjeTypySprawozdaniaFinansowe}, {"ns7", S::JednostkaInnaStruktury},
        {"ns2", S::JednostkaMalaWZlotych}, {"ns9", S::JednostkaMalaStruktury}},
       "ns2", "ns8", "ns9", "SFJMAZ (1)", "SprFinJednostkaMalaWZlotych",
       "WprowadzenieDoSprawozdaniaFinansowegoJednostkaMala", "BilansJednostkaMala", "RZiSJednostkaMala",
       "DodatkoweInformacjeIObjasnieniaJednostkaMala", false},
      {6, "JednostkaOp", S::JednostkaOrganizacjiPozarzadowejWZlotych, "JednostkaOpWZlotych(1)_v1-2.xsd",
       {{"ns6", S::JednostkaOrganizacjiPozarzadowejWZlotych}, {"ns8", S::DefinicjeTypySprawozdaniaFinansowe},
        {"ns7", S::JednostkaInnaStruktury}, {"ns11", S::JednostkaOpStruktury}},
       "ns6", "ns8", "ns11", "SFJOPZ (1)", "SprFinOpWZlotych", "WprowadzenieDoSprawozdaniaFinansowegoJednostkaOp",
       "BilansJednostkaOp", "RZiSJednostkaOp", "InformacjaDodatkowaJednostkaOp", false},
  };
  // clang-format on
  for (const StatementAnnex& a : annexes)
    if (a.annex == annex) return a;
  assert(false && "annex 1, 4, 5 or 6");
  return annexes[0];
}

// ---- rows -----------------------------------------------------------------------------------------------------

StatementRow::StatementRow(std::initializer_list<std::pair<std::string_view, db::Value>> values) {
  for (const auto& [field, value] : values) set(field, value);
}

// Fields are read by position and stored by name. Two fields whose names differ only in case end
// up as one entry holding the later value.
StatementRow StatementRow::currentOf(const db::Dataset& dataset) {
  StatementRow row;
  for (int f = 0; f < dataset.fieldCount(); ++f)
    row.set(dataset.fields()[static_cast<std::size_t>(f)].name, dataset.field(f));
  return row;
}

// The key is folded to ASCII upper case here and again in find, so "Gmina" and "GMINA" are the
// same field. Setting a field twice keeps the last value, and the returned reference lets calls be
// chained.
StatementRow& StatementRow::set(std::string_view field, db::Value value) {
  values_.insert_or_assign(text::upperAscii(field), std::move(value));
  return *this;
}

// The pointer refers to a value owned by the row and must not outlive it; nullptr means the field
// was never set.
const db::Value* StatementRow::find(std::string_view field) const {
  const auto it = values_.find(text::upperAscii(field));
  return it == values_.end() ? nullptr : &it->second;
}

// This and the two readers below treat an absent field as empty text or zero. A misspelled field
// name therefore raises no error: it shows up as an empty element, an amount of zero or a flag
// that reads 0.
std::string StatementRow::text(std::string_view field) const {
  const db::Value* v = find(field);
  return v ? v->asString() : std::string();
}

double StatementRow::amount(std::string_view field) const {
  const db::Value* v = find(field);
  return v ? v->asFloat() : 0.0;
}

long long StatementRow::integer(std::string_view field) const {
  const db::Value* v = find(field);
  return v ? v->asInteger() : 0;
}

// ---- lines ----------------------------------------------------------------------------------------------------

void WriteStartTag(xml::XmlLineWriter& out, int indent, std::string_view prefix, std::string_view name) {
  out.put(Blanks(indent)).put("<").put(prefix).put(":").put(name).put(">").endLine();
}

void WriteEndTag(xml::XmlLineWriter& out, int indent, std::string_view prefix, std::string_view name) {
  out.put(Blanks(indent)).put("</").put(prefix).put(":").put(name).put(">").endLine();
}

// An empty value still produces the start and end tags. A caller that wants the element left out
// has to test the value first, as WriteNotesDescription does.
void WriteTextElement(xml::XmlLineWriter& out, int indent, std::string_view prefix, std::string_view name,
                      std::string_view value) {
  out.put(Blanks(indent)).put("<").put(prefix).put(":").put(name).put(">");
  out.putText(value);
  out.put("</").put(prefix).put(":").put(name).put(">").endLine();
}

// A zero amount is written like any other; whether an amount element appears at all is decided
// earlier, in AmountTree.
void WriteAmountText(xml::XmlLineWriter& out, int indent, std::string_view prefix, std::string_view name, double x) {
  out.put(Blanks(indent)).put("<").put(prefix).put(":").put(name).put(">");
  out.put(StatementAmountText(x));
  out.put("</").put(prefix).put(":").put(name).put(">").endLine();
}

// ---- the frame ------------------------------------------------------------------------------------------------

std::string StatementPath(std::string_view paramFolder, std::string_view fileName) {
  // The folder name has to stay the same as the one StatementFolder gives, since the command and
  // the writers must mean the same file.
  return sys::joinPath(sys::joinPath(paramFolder, "eSprawozdania"), fileName);
}

// The root element is left open on return. The caller writes the body and then calls
// WriteStatementEnd with the same annex row, so that the closing name and prefix match.
void WriteStatementStart(xml::XmlLineWriter& out, const StatementAnnex& frame, std::string_view dateFrom,
                         std::string_view dateTo, std::string_view preparationDate) {
  // Only annex 4 sets declarationBlank, which puts one blank after the XML declaration.
  out.put(xml::XmlDeclaration).put(frame.declarationBlank ? " " : "").endLine();
  out.put("<").put(frame.statementPrefix).put(":").put(frame.root).put(" ").endLine();
  // The attribute value runs over two lines: the namespace, then the schema's location. An XML
  // parser turns the line break inside an attribute into a blank, so the two still read as a pair.
  // The xsi prefix may be used before its declaration below because attribute order within a tag
  // has no meaning.
  out.put("xsi:schemaLocation=\"").put(frame.statementNamespace).put(" ").endLine();
  out.put(StatementSchema::SchemaFolder).put(frame.schemaFile).put("\" ").endLine();
  for (const NamespaceDeclaration& ns : frame.namespaces)
    out.put("xmlns:").put(ns.prefix).put("=\"").put(ns.uri).put("\" ").endLine();
  // This line carries the ">" that ends the root's start tag, so further attributes must go above
  // it.
  out.put("xmlns:xsi=\"").put(StatementSchema::XmlSchemaInstance).put("\">").endLine();

  const std::string_view d = frame.definitionsPrefix;
  WriteStartTag(out, 2, frame.statementPrefix, "Naglowek");
  WriteTextElement(out, 6, d, "OkresOd", dateFrom);
  WriteTextElement(out, 6, d, "OkresDo", dateTo);
  WriteTextElement(out, 6, d, "DataSporzadzenia", preparationDate);
  const std::string_view s = frame.structuresPrefix;
  // Built by hand because WriteTextElement cannot carry attributes. Unlike the dates above, this
  // element and the next one take the structures prefix.
  out.put("      <").put(s).put(":KodSprawozdania kodSystemowy=\"").put(frame.kodSystemowy);
  out.put("\" wersjaSchemy=\"1-2\">").put(frame.reportCode).put("</").put(s).put(":KodSprawozdania>").endLine();
  out.put("      <").put(s).put(":WariantSprawozdania>1</").put(s).put(":WariantSprawozdania>").endLine();
  WriteEndTag(out, 2, frame.statementPrefix, "Naglowek");
}

// Both an empty number and the all-zero one count as no number, and WriteEntityNipAndKrs then
// leaves P_1D out instead of writing it empty.
bool KrsIsWritten(std::string_view krs) { return !krs.empty() && krs != "0000000000"; }

void WriteDateRange(xml::XmlLineWriter& out, const StatementAnnex& frame, std::string_view name,
                    std::string_view dateFrom, std::string_view dateTo) {
  WriteStartTag(out, 4, frame.statementPrefix, name);
  WriteTextElement(out, 8, frame.definitionsPrefix, "DataOd", dateFrom);
  WriteTextElement(out, 8, frame.definitionsPrefix, "DataDo", dateTo);
  WriteEndTag(out, 4, frame.statementPrefix, name);
}

// WriteEntityBlock opens P_1 and leaves it open, so the identifiers land inside it and the end tag
// is written here. Calling only one half of this pair would unbalance the document.
void WriteEntityNipAndKrs(xml::XmlLineWriter& out, const StatementAnnex& frame, const StatementRow& cdsDll,
                          std::string_view nipDigits, std::string_view krs) {
  const std::string_view p = frame.statementPrefix;
  WriteEntityBlock(out, frame, cdsDll);
  WriteTextElement(out, 7, p, "P_1C", nipDigits);
  if (KrsIsWritten(krs)) WriteTextElement(out, 7, p, "P_1D", krs);
  WriteEndTag(out, 4, p, "P_1");
}

// P_2 appears only when CzasOgranicz is exactly 1; a missing field reads as 0 and leaves it out.
// P_3 is written in either case and comes after P_2.
void WritePeriods(xml::XmlLineWriter& out, const StatementAnnex& frame, const StatementRow& notes,
                  std::string_view dateFrom, std::string_view dateTo) {
  if (notes.integer("CzasOgranicz") == 1)
    WriteDateRange(out, frame, "P_2", notes.text("DataOdOgr"), notes.text("DataDoOgr"));
  WriteDateRange(out, frame, "P_3", dateFrom, dateTo);
}

// The stored flags are inverted: 0 gives a true answer. With KontDzial 0 and ZagrKontDzial 1, A is
// true, B is false and C holds the description. With ZagrKontDzial 0 there is no C, even if an old
// description is still in the row.
void WriteGoingConcern(xml::XmlLineWriter& out, const StatementAnnex& frame, const StatementRow& notes,
                       std::string_view name) {
  const std::string_view p = frame.statementPrefix;
  // A string copy is needed because a string_view cannot be joined with "A", "B" or "C" by +.
  const std::string n(name);
  WriteStartTag(out, 4, p, n);
  WriteTextElement(out, 8, p, n + "A", xml::TruthText(notes.integer("KontDzial") == 0));
  WriteTextElement(out, 8, p, n + "B", xml::TruthText(notes.integer("ZagrKontDzial") == 0));
  if (const std::string v = notes.text("OpisZagrKontDzial"); notes.integer("ZagrKontDzial") != 0 && !v.empty())
    WriteTextElement(out, 8, p, n + "C", v);
  WriteEndTag(out, 4, p, n);
}

void WriteNotesDescription(xml::XmlLineWriter& out, const StatementAnnex& frame, const StatementRow& notes,
                           std::string_view container) {
  const std::string v = notes.text("DodInfo");
  // Returning before the start tag keeps an empty container out of the file.
  if (v.empty()) return;
  WriteStartTag(out, 4, frame.statementPrefix, container);
  WriteTextElement(out, 8, frame.definitionsPrefix, "Opis", v);
  WriteEndTag(out, 4, frame.statementPrefix, container);
}

// Lower-cases the whole name, then raises the first letter: "MAZOWIECKIE" becomes "mazowieckie"
// and then "Mazowieckie". The Polish-aware case functions are needed for letters outside ASCII.
std::string VoivodeshipText(std::string_view wojewu) {
  const std::string lower = text::lowerPl(wojewu);
  if (lower.empty()) return lower;
  return UpperCasePolish(text::left(lower, 1)) + text::mid(lower, 1);
}

// Writes the name with the seat (P_1A) and the address (P_1B), each closed here, but leaves the
// outer P_1 open. The caller adds its identifiers and must write the end tag of P_1, as
// WriteEntityNipAndKrs does.
void WriteEntityBlock(xml::XmlLineWriter& out, const StatementAnnex& frame, const StatementRow& cdsDll) {
  const std::string_view p = frame.statementPrefix;
  const std::string_view d = frame.definitionsPrefix;
  WriteStartTag(out, 4, p, "P_1");
  WriteStartTag(out, 7, p, "P_1A");
  WriteTextElement(out, 11, d, "NazwaFirmy", CompanyNameText(cdsDll.text("NAZWAU")));
  WriteStartTag(out, 11, d, "Siedziba");
  WriteTextElement(out, 15, d, "Wojewodztwo", VoivodeshipText(cdsDll.text("WOJEWU")));
  WriteTextElement(out, 15, d, "Powiat", cdsDll.text("POWIATU"));
  WriteTextElement(out, 15, d, "Gmina", cdsDll.text("Gmina"));
  WriteTextElement(out, 15, d, "Miejscowosc", cdsDll.text("Miejsc"));
  WriteEndTag(out, 11, d, "Siedziba");
  WriteEndTag(out, 7, p, "P_1A");
  WriteStartTag(out, 7, p, "P_1B");
  WriteStartTag(out, 11, d, "Adres");
  WriteTextElement(out, 15, d, "KodKraju", "PL");
  WriteTextElement(out, 15, d, "Wojewodztwo", VoivodeshipText(cdsDll.text("WOJEWU")));
  WriteTextElement(out, 15, d, "Powiat", cdsDll.text("POWIATU"));
  WriteTextElement(out, 15, d, "Gmina", cdsDll.text("Gmina"));
  // The optional elements are left out when they hold nothing but blanks, as when they are empty.
  if (const std::string v = cdsDll.text("Ulica"); !text::trimmed(v).empty()) WriteTextElement(out, 15, d, "Ulica", v);
  // Trimming serves only the test; the value itself is written as stored, outer blanks included.
  if (const std::string v = cdsDll.text("Nrdom"); !text::trimmed(v).empty()) WriteTextElement(out, 15, d, "NrDomu", v);
  if (const std::string v = cdsDll.text("Nrlok"); !text::trimmed(v).empty())
    WriteTextElement(out, 15, d, "NrLokalu", v);
  // From here on the elements are written even when empty. CheckCompanyData is what asks the user
  // for these fields before a file is made.
  WriteTextElement(out, 15, d, "Miejscowosc", cdsDll.text("Miejsc"));
  WriteTextElement(out, 15, d, "KodPocztowy", cdsDll.text("KODP"));
  WriteTextElement(out, 15, d, "Poczta", cdsDll.text("POCZTAU"));
  WriteEndTag(out, 11, d, "Adres");
  WriteEndTag(out, 7, p, "P_1B");
}

namespace {

// P_ID_n with RB and RP (positions 1, 10 and 11).
void WriteTaxPair(xml::XmlLineWriter& out, std::string_view d, std::string_view name, double rb, double rp) {
  WriteStartTag(out, 8, d, name);
  WriteAmountText(out, 12, d, "RB", rb);
  WriteAmountText(out, 12, d, "RP", rp);
  WriteEndTag(out, 8, d, name);
}

}  // namespace

// Positions 1, 10 and 11 read two columns each, A into RB and B into RP: P_ID_10 takes P_ID_10A
// and P_ID_10B. Positions 2 to 9 read one column. No threshold applies, so all eleven positions
// are written, with zero where the notes row has no value.
void WriteIncomeTaxBlock(xml::XmlLineWriter& out, const StatementAnnex& frame, const StatementRow& notes) {
  const std::string_view p = frame.statementPrefix;
  const std::string_view d = frame.definitionsPrefix;
  WriteStartTag(out, 4, p, "InformacjaDodatkowaDotyczacaPodatkuDochodowego");
  WriteTaxPair(out, d, "P_ID_1", notes.amount("P_ID_1A"), notes.amount("P_ID_1B"));
  // Each string serves both as the element name and as the column name in the notes row, so the
  // two cannot be renamed separately. The single amount sits three levels down, in Kwota, RB and
  // KwotaA.
  for (const char* position : {"P_ID_2", "P_ID_3", "P_ID_4", "P_ID_5", "P_ID_6", "P_ID_7", "P_ID_8", "P_ID_9"}) {
    WriteStartTag(out, 8, d, position);
    WriteStartTag(out, 12, d, "Kwota");
    WriteStartTag(out, 16, d, "RB");
    WriteAmountText(out, 20, d, "KwotaA", notes.amount(position));
    WriteEndTag(out, 16, d, "RB");
    WriteEndTag(out, 12, d, "Kwota");
    WriteEndTag(out, 8, d, position);
  }
  WriteTaxPair(out, d, "P_ID_10", notes.amount("P_ID_10A"), notes.amount("P_ID_10B"));
  WriteTaxPair(out, d, "P_ID_11", notes.amount("P_ID_11A"), notes.amount("P_ID_11B"));
  WriteEndTag(out, 4, p, "InformacjaDodatkowaDotyczacaPodatkuDochodowego");
}

// Closes the root opened by WriteStatementStart, so it has to be the last thing written.
void WriteStatementEnd(xml::XmlLineWriter& out, const StatementAnnex& frame) {
  WriteEndTag(out, 0, frame.statementPrefix, frame.root);
}

// ---- amount elements ------------------------------------------------------------------------------------------

std::string_view ParentByName(std::string_view name) {
  // Cuts the name at its last underscore: "A_B_2" gives "A_B". A name without an underscore gives
  // an empty view, and an empty parent is what marks a top element in AmountTree. The result
  // points into the argument's characters and must not outlive them.
  const std::size_t at = name.rfind('_');
  return at == std::string_view::npos ? std::string_view() : name.substr(0, at);
}

// The column name is the row's prefix followed by the element's field, so one element list can
// serve rows whose columns differ only by prefix. A column the row lacks counts as zero.
double AmountSource::a(std::string_view field) const {
  return current.amount(std::string(currentPrefix) + std::string(field));
}

double AmountSource::b(std::string_view field) const {
  return previous.amount(std::string(previousPrefix) + std::string(field));
}

// Absolute values are added so that opposite signs cannot cancel: 100 and -100 give 200 and pass,
// while 0 and 0 fail. The limit ignores rounding residue yet lets a single 0.01 through.
bool AmountPairPasses(double a, double b) {
  return std::fabs(static_cast<long double>(a)) + std::fabs(static_cast<long double>(b)) > 0.001L;
}

namespace {

// Treats a flat list as a tree linked by parent names. Children are searched only after their
// parent's position, so a parent must come before its children or they are never written; this
// also guarantees that the recursion ends. Names should be unique, because two elements of one
// name would both claim the same children. The object holds references to its inputs and lives
// only for one WriteAmountElements call.
class AmountTree {
 public:
  AmountTree(xml::XmlLineWriter& out, const StatementAnnex& frame, std::span<const AmountElement> elements,
             const AmountSource& source)
      : out_(out), frame_(frame), elements_(elements), source_(source) {}

  void writeTop() {
    // At the top only Required escapes the amount test, whereas below the top everything except
    // Tested does. A new AmountWritten value has to be considered in both places.
    for (std::size_t i = 0; i < elements_.size(); ++i)
      if (elements_[i].parent.empty() && (elements_[i].written == AmountWritten::Required || passes(i))) write(i);
  }

 private:
  // The element's own amounts, or those of an element below it, pass the test.
  bool passes(std::size_t i) const {
    // A parent with 0 and 0 still passes if a child has 0 and 50; otherwise the child would have
    // no element to sit in. How a child is marked plays no part here: one that is written
    // regardless of its amounts does not bring in a parent whose whole branch is zero.
    if (AmountPairPasses(source_.a(elements_[i].field), source_.b(elements_[i].field))) return true;
    for (std::size_t c = i + 1; c < elements_.size(); ++c)
      if (elements_[c].parent == elements_[i].name && passes(c)) return true;
    return false;
  }

  // Once an element is chosen, both its amounts are written, zeros included: KwotaA from the
  // current row, KwotaB from the previous one. The children follow inside it in list order.
  void write(std::size_t i) {
    const AmountElement& e = elements_[i];
    WriteStartTag(out_, e.indent, frame_.structuresPrefix, e.name);
    WriteAmountText(out_, e.indent + 4, frame_.definitionsPrefix, "KwotaA", source_.a(e.field));
    WriteAmountText(out_, e.indent + 4, frame_.definitionsPrefix, "KwotaB", source_.b(e.field));
    for (std::size_t c = i + 1; c < elements_.size(); ++c) {
      const AmountElement& child = elements_[c];
      // Deeper descendants are skipped here too, since their parent is another element; they are
      // written by the call for that parent.
      if (child.parent != e.name) continue;
      if (child.written != AmountWritten::Tested || passes(c)) write(c);
    }
    // A negative endIndent means that the end tag lines up with the start tag. Any other value
    // only moves the end tag in the text and does not affect the nesting.
    WriteEndTag(out_, e.endIndent < 0 ? e.indent : e.endIndent, frame_.structuresPrefix, e.name);
  }

  xml::XmlLineWriter& out_;
  const StatementAnnex& frame_;
  std::span<const AmountElement> elements_;
  const AmountSource& source_;
};

}  // namespace

void WriteAmountElements(xml::XmlLineWriter& out, const StatementAnnex& frame, std::span<const AmountElement> elements,
                         const AmountSource& source) {
  AmountTree(out, frame, elements, source).writeTop();
}
