// The check of a written XML file against its official schema, before the program calls the file ready to send.
// The schemas ship with the program, one folder per set (the audit files', the e-statements', the annual
// return's common types) in the SYSTEM folder's "Schematy", each with its catalog.xml: the schemas import one
// another by their published web addresses, and the catalog maps those addresses onto the files beside it. Nothing
// is ever fetched: an address the catalog does not map is refused, and the schema counts as unreadable.
//
// The check is libxml2's validation, streamed: the file is parsed in pieces and validated as it is read, without a
// document tree, so that a file of a million posting lines is checked in flat memory (SchemaStream; CheckFile reads
// a file from the disk through it; a writer may feed it the pieces as it writes them). A file whose schema is not
// published whole (the annual return) has its parts checked instead: each element of the file that the schema
// declares at its top, checked on its own (CheckFileParts).
//
// What a check finds is a SchemaVerdict: valid; refused, with the first places where the schema refuses the file
// (the element as the file names it, the value as written, the line and the reason); or not checked, because the
// schema set is missing or unreadable, or the file cannot be read - never "valid" then. SchemaRefusalText and
// SchemaUncheckedText are the closing messages of a file that is not ready for either reason, the same for every
// kind of file.
//
//   xml::SchemaVerdict v = xml::CheckFile(path, {folder + "/JPK_KR_1", "Schemat_JPK_KR(1)_v1-0.xsd"});
//   if (v.state == xml::SchemaVerdict::State::Valid) ...  // the success box
//
// Compiled schemas are kept for the rest of the run (a schema set is compiled once per program run, not once per
// file); a set whose main file changed or went is read again. Checks may run on several threads at once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace xml {

// A schema set's folder and the main schema's file name in it.
struct Schema {
  std::string folder;
  std::string main;
};

// Why the schema refuses a place of the file.
enum class SchemaFaultKind {
  Empty,       // a text that must hold something is empty or blank
  TooShort,    // shorter than the schema's minimum
  TooLong,     // longer than the schema's maximum (`limit`)
  Length,      // not of the one length the schema admits (`limit`)
  Form,        // not of the form (pattern) the schema admits
  NotInList,   // not one of the schema's listed values
  NotOfType,   // not a value of its type at all (a date that is no date, a number that is none)
  OutOfRange,  // a number outside the schema's range or with too many digits
  Fixed,       // not the one value the schema fixes
  Unexpected,  // an element the schema does not admit in that place (`expected` names what it admits)
  Missing,     // an element without a child the schema requires (`expected` names it)
  Attribute,   // an attribute missing, not admitted or of a wrong value
  NotXml,      // the file is no well-formed XML from here on
  Other,       // anything else the schema says (`message`)
};

// One place of the file the schema refuses.
struct SchemaFault {
  SchemaFaultKind kind = SchemaFaultKind::Other;
  std::string element;   // the element as the file names it, its prefix included ("etd:Ulica"); its local name
  std::string local;     // "Ulica"
  std::string value;     // the element's text as written (an element of elements: empty)
  bool hasValue = false; // the element holds text only, so `value` is what the schema judged
  std::string expected;  // Unexpected, Missing: the local names the schema admits there ("Ulica, NrDomu")
  std::string limit;     // TooLong, TooShort, Length: the schema's length
  long line = 0;         // the line of the file (1 = the first)
  std::string message;   // libxml2's own text (English)
};

struct SchemaVerdict {
  enum class State {
    Valid,             // the schema admits the file
    Refused,           // the schema refuses it: `faults`
    SchemaUnreadable,  // the shipped schema set is missing or cannot be read: `reason`
    FileUnreadable,    // the file cannot be read: `reason`
  };
  State state = State::FileUnreadable;
  // The places refused, in file order, each element once (the first few; `faultCount` counts all).
  std::vector<SchemaFault> faults;
  long faultCount = 0;
  std::string reason;  // why the file was not checked, in Polish, naming the file
  bool valid() const { return state == State::Valid; }
  bool refused() const { return state == State::Refused; }
};

// How many refused places a verdict keeps.
inline constexpr std::size_t MaxFaultsKept = 20;

// The check of one file read in pieces, as they come. Compiles the schema (or takes it compiled) when made; a
// schema that cannot be had leaves every later call a no-op and finish() gives SchemaUnreadable.
class SchemaStream {
 public:
  // `fileName` names the file in the verdict's reasons.
  SchemaStream(const Schema& schema, std::string fileName);
  ~SchemaStream();
  SchemaStream(const SchemaStream&) = delete;
  SchemaStream& operator=(const SchemaStream&) = delete;

  // The next piece of the file. Cheap to call with any size of piece; once the file is no XML any more the rest
  // is not read.
  void feed(std::string_view bytes);
  // The end of the file: the verdict.
  SchemaVerdict finish();

 private:
  struct State;
  std::unique_ptr<State> s_;
};

// The same check on a thread of its own, fed by a writer as it writes: each piece the writer hands over (copied) is
// checked while the writer goes on; at most a few MiB wait, and a writer that runs ahead waits for the check, so
// that writing and checking a big file take about as long as the slower of the two, in flat memory. The schema is
// compiled on that thread too. XmlLineWriter::checkAgainst hands over what it writes.
class SchemaCheckThread {
 public:
  SchemaCheckThread(const Schema& schema, std::string fileName);
  // A check not finished is given up (the thread stops at its next piece).
  ~SchemaCheckThread();
  SchemaCheckThread(const SchemaCheckThread&) = delete;
  SchemaCheckThread& operator=(const SchemaCheckThread&) = delete;

  // The next piece of the file, copied.
  void feed(std::string_view bytes);
  // The end of the file: waits for the check to read the rest, and gives its verdict. Once.
  SchemaVerdict finish();

 private:
  struct Shared;
  std::shared_ptr<Shared> s_;
};

// The whole file at `path`, read in pieces of 1 MiB.
SchemaVerdict CheckFile(const std::string& path, const Schema& schema);

// The parts of the file at `path` that the schema declares: every element in the schema's target namespace whose
// local name is one of `parts`, each checked on its own against the schema's element of that name; the rest of the
// file only has to be well-formed XML. A part that is not in the file at all is refused as Missing.
SchemaVerdict CheckFileParts(const std::string& path, const Schema& schema, const std::vector<std::string>& parts);

// ---- the messages of a file that is not ready ----------------------------------------------------------------------

// Where the user fills the value of a refused place: the box's caption, "  :  " and the way to it ("\"Ulica\"  :
// Firma -> OBSŁUGA FIRMY -> Edytuj -> Dane adresowe"), or "" when the program does not know it.
using SchemaBoxLine = std::function<std::string(const SchemaFault&)>;

// The caption of the warning of a refused file: "Uwaga - plik JPK_KR niezgodny ze schematem !".
std::string SchemaRefusalCaption(std::string_view kind);
// Its text: the file and its folder, the first three refused places (element, line, value as written, the reason in
// Polish and the box where the value is filled, where `boxLine` knows it) and how many more there are, that the
// file must not be sent, and `again`: how to make it anew.
std::string SchemaRefusalText(const SchemaVerdict& verdict, std::string_view folder, std::string_view fileName,
                              const SchemaBoxLine& boxLine, std::string_view again);
// The warning of a file that could not be checked (the schema set missing or unreadable, the file unreadable):
// caption and text; the file is not called ready.
std::string SchemaUncheckedCaption(std::string_view kind);
std::string SchemaUncheckedText(const SchemaVerdict& verdict, std::string_view folder, std::string_view fileName);

// One refused place as the message lists it (without the box line): "- element <etd:Ulica> (wiersz 17)", the
// value and the reason on the lines after it.
std::string SchemaFaultLines(const SchemaFault& fault);

}  // namespace xml
