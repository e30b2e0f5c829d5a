// The XML line writer: the one writer through which every XML file of the program is written (the e-statements,
// the annual return, the audit files JPK_KR and JPK_VAT). Each writer holds the fixed parts of its lines (tags,
// attributes, leading blanks) as literal texts and puts its values between them; there is no document tree.
//
// What every file gets from here:
//   - the file is streamed through a buffer into a temporary file beside the target and put in place by one
//     rename in finish() (db::StagedFile): a writer dropped before finish(), or failing on the way, leaves the
//     previous file byte for byte as it was and no half-written file under its name;
//   - UTF-8 throughout, no byte-order mark, CR LF after every line, the last one included;
//   - every value is escaped by the one escape of the text layer (text::appendEscapedXml): "&", "<", ">" and
//     the double quote as entities, a memo's line breaks as character references inside its element, broken
//     UTF-8 mended and characters XML 1.0 cannot carry left out;
//   - amounts as plain decimals with a full stop and without an exponent (NumberText).
//
//   xml::XmlLineWriter out(path);
//   out.line(xml::XmlDeclaration);
//   out.line("    <ns4:P_1C>", nip, "</ns4:P_1C>");
//   out.put("      <ns8:KwotaA>").putNumber(x).put("</ns8:KwotaA>").endLine();
//   out.finish();                               // the target is replaced only now
//
// A file that must pass its official schema before it is called ready may be checked while it is written
// (checkAgainst, then checked() after finish()): each piece that goes to the disk goes to a check on a thread of
// its own too (xml/schemacheck.h), so that a big file is checked in about the time it takes to write it.
//
// The writer keeps no state outside itself: two files may be written at once.
#pragma once

#include <string>
#include <string_view>

#include <memory>

#include "db/stagedfile.h"
#include "text/money.h"
#include "xml/schemacheck.h"

namespace xml {

// The first line of every XML file the program writes (the annex-4 statement adds one blank after it).
inline constexpr std::string_view XmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// The number text of an amount: rounded to 15 significant digits, then written in full with a full stop, no
// exponent, no group separators and no trailing zeros of the fraction ("1500", "1234.5", "-0.3", "0.000001",
// "25000000000000000"); zero, negative zero included, is "0". From 10^13 to the amount limit a value that is the
// double of a whole number of grosze is written to the grosz ("12345678901234.56"). It does not depend on the system's locale.
// A value that is not a number gives "Nan", "+Inf" or "-Inf", as the text layer writes them.
std::string NumberText(double x);
void AppendNumberText(std::string& out, double x);

// The number text of a whole number of grosze, exact at any size (Money::appendXmlText): "-12.3" for -1230,
// "0.05" for 5, "1500" for 150000; the same text NumberText gives for cents / 100.0 wherever that quotient has
// at most 15 significant digits.
void AppendCentsText(std::string& out, long long cents);

// "true" or "false".
inline std::string_view TruthText(bool value) { return value ? "true" : "false"; }

class XmlLineWriter {
 public:
  // Opens the temporary file beside `path`; the target is untouched until finish(). db::Error(WriteFailed)
  // naming the file when the folder is missing or refuses the file.
  explicit XmlLineWriter(const std::string& path);
  // Without finish(): the temporary file is removed, a file at `path` stays as it was.
  ~XmlLineWriter() = default;
  XmlLineWriter(const XmlLineWriter&) = delete;
  XmlLineWriter& operator=(const XmlLineWriter&) = delete;

  // Pieces of the current line: fixed text as it stands (tags, attributes, blanks), a value escaped, the number
  // text of an amount.
  XmlLineWriter& put(std::string_view fixed);
  XmlLineWriter& putText(std::string_view value);
  XmlLineWriter& putNumber(double x);
  // A whole number; an amount given in whole grosze (AppendCentsText); an amount (Money::appendXmlText).
  XmlLineWriter& putInteger(long long n);
  XmlLineWriter& putCents(long long cents);
  XmlLineWriter& putMoney(Money m);
  // Ends the line with CR LF. db::Error(WriteFailed) when the disk refuses; nothing written after it counts.
  void endLine();

  // Whole lines: a fixed line; a value between two fixed texts; an amount between two fixed texts.
  void line(std::string_view fixed);
  void line(std::string_view before, std::string_view value, std::string_view after);
  void numberLine(std::string_view before, double x, std::string_view after);

  // Lines made elsewhere (by a section formatted apart): `lines` is appended as it stands and must end with
  // CR LF.
  void putLines(std::string_view lines);

  // Writes out what is buffered and puts the file in place of the target (flushed and synced first).
  // db::Error(WriteFailed) naming the file; the target then stays as it was.
  void finish();
  // Writes out what is buffered without putting the file in place (db::StagedFile::prepare): for a file that is
  // put in place together with another one.
  void prepare();

  // Has the file checked against `schema` while it is written (SchemaCheckThread). Before the first line.
  void checkAgainst(const Schema& schema);
  // The verdict of that check on the whole file, after finish() or prepare() (waits for the check to end). Once.
  SchemaVerdict checked();

  // The target's path and its last component (the name errors carry).
  const std::string& path() const { return file_.target(); }
  const std::string& fileName() const { return file_.fileName(); }

 private:
  // Writes the buffer out once it is big enough, handing it to the check first.
  void spill();
  // Hands what is buffered to the check, before the file's last write.
  void handOverRest();

  db::StagedFile file_;
  std::string& buf_;
  std::unique_ptr<SchemaCheckThread> check_;
};

// What a writer did with its file: `written` when the whole file was put in place; otherwise the target is as
// it was and `error` says why, naming the file ("Nie można zapisać pliku X.").
struct XmlFileResult {
  bool written = false;
  std::string error;
};

}  // namespace xml
