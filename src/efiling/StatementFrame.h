// The frame shared by the four e-statement writers (annexes 1, 4, 5 and 6 of the accounting act, schema version
// 1-2 of 2018-07-09): the output path, the XML declaration, the root start tag with the schema location and the
// namespace declarations, the header, the entity's name, seat and address block, the rule by which an amount
// element and its sub-elements are written, and the closing. What each annex puts into the frame is its own
// writer's (StatementMikroZ4 for annex 4).
//
// The writers read plain rows (StatementRow): the parameter record cdsDll, the annex's notes row, the balance
// rows Bil_rokT (end of the year, the current column, KwotaA) and Bil_poczT (start of the year, KwotaB) with
// their calculated totals, and the annex's profit-and-loss result row, whose fields are "A" + position (current
// year) and "B" + position (previous year).
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "XmlText.h"
#include "db/value.h"

namespace db {
class Dataset;
}

// ---- the schema -------------------------------------------------------------------------------------------

// The namespaces of the schema's modules (the targetNamespace of each published schema file; the definitions'
// one ends with "/", the others do not) and the folder the ministry publishes the schema files in, which the
// schemas' own imports name as well. The one place to change them.
namespace StatementSchema {
inline constexpr std::string_view DefinicjeTypySprawozdaniaFinansowe =
    "http://www.mf.gov.pl/schematy/SF/DefinicjeTypySprawozdaniaFinansowe/2018/07/09/"
    "DefinicjeTypySprawozdaniaFinansowe/";
inline constexpr std::string_view JednostkaInnaWZlotych =
    "http://www.mf.gov.pl/schematy/SF/DefinicjeTypySprawozdaniaFinansowe/2018/07/09/JednostkaInnaWZlotych";
inline constexpr std::string_view JednostkaMikroWZlotych =
    "http://www.mf.gov.pl/schematy/SF/DefinicjeTypySprawozdaniaFinansowe/2018/07/09/JednostkaMikroWZlotych";
inline constexpr std::string_view JednostkaMalaWZlotych =
    "http://www.mf.gov.pl/schematy/SF/DefinicjeTypySprawozdaniaFinansowe/2018/07/09/JednostkaMalaWZlotych";
inline constexpr std::string_view JednostkaOrganizacjiPozarzadowejWZlotych =
    "http://www.mf.gov.pl/schematy/SF/DefinicjeTypySprawozdaniaFinansowe/2018/07/09/"
    "JednostkaOrganizacjiPozarzadowejWZlotych";
inline constexpr std::string_view JednostkaInnaStruktury =
    "http://www.mf.gov.pl/schematy/SF/DefinicjeTypySprawozdaniaFinansowe/2018/07/09/JednostkaInnaStruktury";
inline constexpr std::string_view JednostkaMikroStruktury =
    "http://www.mf.gov.pl/schematy/SF/DefinicjeTypySprawozdaniaFinansowe/2018/07/09/JednostkaMikroStruktury";
inline constexpr std::string_view JednostkaMalaStruktury =
    "http://www.mf.gov.pl/schematy/SF/DefinicjeTypySprawozdaniaFinansowe/2018/07/09/JednostkaMalaStruktury";
inline constexpr std::string_view JednostkaOpStruktury =
    "http://www.mf.gov.pl/schematy/SF/DefinicjeTypySprawozdaniaFinansowe/2018/07/09/JednostkaOpStruktury";
// A statement's schema location is this folder + the annex's schema file.
inline constexpr std::string_view SchemaFolder = "https://www.gov.pl/documents/2034621/2182793/";
inline constexpr std::string_view XmlSchemaInstance = "http://www.w3.org/2001/XMLSchema-instance";
}  // namespace StatementSchema

struct NamespaceDeclaration {
  std::string_view prefix;
  std::string_view uri;
};

// What differs between the four statements in their frame.
struct StatementAnnex {
  int annex;                                     // 1, 4, 5 or 6
  std::string_view root;                         // root element, without its prefix: "JednostkaMikro"
  std::string_view statementNamespace;           // namespace of the statement module (the schema location's)
  std::string_view schemaFile;                   // "JednostkaMikroWZlotych(1)_v1-2.xsd"
  std::vector<NamespaceDeclaration> namespaces;  // in the order the root declares them, xmlns:xsi after them
  std::string_view statementPrefix;              // the root, the header and the sections: "ns4"
  std::string_view definitionsPrefix;            // dates, amounts, name and address: "ns8"
  std::string_view structuresPrefix;             // report code and the amount elements: "ns10"
  std::string_view kodSystemowy;                 // "SFJMIZ (1)"
  std::string_view reportCode;                   // "SprFinJednostkaMikroWZlotych"
  std::string_view introduction;                 // the sections' elements
  std::string_view balanceSheet;
  std::string_view profitAndLoss;
  std::string_view notes;
  bool declarationBlank;  // the declaration line ends with one blank (annex 4)
};

// The frame values of annex 1, 4, 5 or 6; any other number is a programming error.
const StatementAnnex& StatementAnnexOf(int annex);

// ---- the rows the writers read ------------------------------------------------------------------------------

// One record of a table or of the parameter file, by field name, found without regard to case as a dataset
// finds its fields. A field the row does not have reads as empty text and as 0, as an empty field does.
class StatementRow {
 public:
  StatementRow() = default;
  StatementRow(std::initializer_list<std::pair<std::string_view, db::Value>> values);
  // Every field of the dataset's current record, calculated ones included.
  static StatementRow currentOf(const db::Dataset& dataset);

  StatementRow& set(std::string_view field, db::Value value);
  std::string text(std::string_view field) const;
  double amount(std::string_view field) const;
  long long integer(std::string_view field) const;

 private:
  const db::Value* find(std::string_view field) const;
  std::map<std::string, db::Value, std::less<>> values_;  // keys upper-cased
};

// ---- the frame ----------------------------------------------------------------------------------------------

// ParamFolder + "/eSprawozdania/" + the file name.
std::string StatementPath(std::string_view paramFolder, std::string_view fileName);

// The declaration, the root start tag over its lines and the header with the period and the preparation date
// (written as held, "YYYY-MM-DD").
void WriteStatementStart(xml::XmlLineWriter& out, const StatementAnnex& frame, std::string_view dateFrom,
                         std::string_view dateTo, std::string_view preparationDate);

// "    <P_1>" and the entity's block P_1A (name and seat) and P_1B (address) from the parameter record; the
// annex's writer goes on with the rest of P_1.
void WriteEntityBlock(xml::XmlLineWriter& out, const StatementAnnex& frame, const StatementRow& cdsDll);

// The KRS number of an introduction is written only when it names an entity: an empty one, and the ten zeros a
// natural person's record holds by default, are left out (the schemas have the element optional and refuse both).
bool KrsIsWritten(std::string_view krs);

// "    <P_2>" or "    <P_3>": a period of the introduction, its DataOd and DataDo eight blanks in, and its end tag.
void WriteDateRange(xml::XmlLineWriter& out, const StatementAnnex& frame, std::string_view name,
                    std::string_view dateFrom, std::string_view dateTo);

// The end of P_1 in annexes 4, 5 and 6: the entity block, P_1C with the NIP, P_1D with the KRS when it is written,
// and the end tag of P_1.
void WriteEntityNipAndKrs(xml::XmlLineWriter& out, const StatementAnnex& frame, const StatementRow& cdsDll,
                          std::string_view nipDigits, std::string_view krs);

// The periods of the introduction: P_2 with the notes row's DataOdOgr and DataDoOgr when the entity's activity is
// limited in time (CzasOgranicz 1), then P_3 with the statement's period.
void WritePeriods(xml::XmlLineWriter& out, const StatementAnnex& frame, const StatementRow& notes,
                  std::string_view dateFrom, std::string_view dateTo);

// The going-concern group `name` ("P_5", annex 6's "P_4"): name + "A" and name + "B" as the truth texts of
// KontDzial and ZagrKontDzial being 0, name + "C" with OpisZagrKontDzial when the going concern is threatened and
// the description is filled.
void WriteGoingConcern(xml::XmlLineWriter& out, const StatementAnnex& frame, const StatementRow& notes,
                       std::string_view name);

// The notes' description: the element `container` holding the definitions' Opis with DodInfo, left out when
// DodInfo is empty.
void WriteNotesDescription(xml::XmlLineWriter& out, const StatementAnnex& frame, const StatementRow& notes,
                           std::string_view container);

// The voivodeship as written: lower case, the first letter upper case ("MAZOWIECKIE" and "mazowieckie" give
// "Mazowieckie", "ŁÓDZKIE" gives "Łódzkie"); an empty text stays empty.
std::string VoivodeshipText(std::string_view wojewu);

// "    <InformacjaDodatkowaDotyczacaPodatkuDochodowego>" (statement prefix) with the eleven income-tax positions
// P_ID_1 to P_ID_11 of the notes row and its end tag: P_ID_1, P_ID_10 and P_ID_11 with RB (the year, field + "A")
// and RP (the previous year, field + "B"), P_ID_2 to P_ID_9 with Kwota/RB/KwotaA; every position written, at 0
// when its field is empty.
void WriteIncomeTaxBlock(xml::XmlLineWriter& out, const StatementAnnex& frame, const StatementRow& notes);

// The root's end tag.
void WriteStatementEnd(xml::XmlLineWriter& out, const StatementAnnex& frame);

// A line of n blanks and a start tag, an end tag, or an element with a value (escaped) between its tags.
void WriteStartTag(xml::XmlLineWriter& out, int indent, std::string_view prefix, std::string_view name);
void WriteEndTag(xml::XmlLineWriter& out, int indent, std::string_view prefix, std::string_view name);
void WriteTextElement(xml::XmlLineWriter& out, int indent, std::string_view prefix, std::string_view name,
                      std::string_view value);
// An element holding an e-statement amount (StatementAmountText).
void WriteAmountText(xml::XmlLineWriter& out, int indent, std::string_view prefix, std::string_view name, double x);

// ---- amount elements ------------------------------------------------------------------------------------------

// When an amount element is written.
enum class AmountWritten {
  Tested,      // when its own amounts, or those of an element below it, pass the test
  Required,    // always: the schema requires it (the balance sheet's totals, the profit and loss's last position)
  WithParent,  // whenever its parent is, whatever its amounts
};

// An element of the balance sheet or of the profit and loss holding a pair of amounts (KwotaA, KwotaB), in
// document order: its parent is named before it.
struct AmountElement {
  std::string_view name;  // without its prefix (the annex's structures prefix)
  int indent;
  std::string_view field;   // the balance rows' field, or the result row's position
  std::string_view parent;  // empty at the top
  AmountWritten written = AmountWritten::Tested;
  int endIndent = -1;  // the end tag's leading blanks where they differ from the start tag's; -1: the same
};

// The parent of an element by the name rule: its name without the last underscore and what follows it
// ("Aktywa_A_II_1_A" lies inside "Aktywa_A_II_1", "G_I_A_1" inside "G_I_A"); empty for a name without one.
// The view points into `name`.
std::string_view ParentByName(std::string_view name);

// Where the amounts come from: KwotaA from current[currentPrefix + field], KwotaB from previous[previousPrefix +
// field] (the balance sheet: Bil_rokT and Bil_poczT with no prefix; the profit and loss: the result row with
// "A" and "B").
struct AmountSource {
  const StatementRow& current;
  const StatementRow& previous;
  std::string_view currentPrefix;
  std::string_view previousPrefix;
  double a(std::string_view field) const;
  double b(std::string_view field) const;
};

// The test of an amount pair: |a| + |b| > 0.001, added and compared in extended precision, so that a field
// holding 0.001 (a double a little above it) passes and 0.0009 does not.
bool AmountPairPasses(double a, double b);

// Writes the elements of the list that are to be written, each with its KwotaA and KwotaB lines (rounded to
// cents, in the definitions prefix, four blanks further in) and its written sub-elements: an element is tested
// only when its parent is written, siblings are tested independently of each other.
void WriteAmountElements(xml::XmlLineWriter& out, const StatementAnnex& frame, std::span<const AmountElement> elements,
                         const AmountSource& source);
