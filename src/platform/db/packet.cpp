// XML data packets: a streaming writer and a pugixml-based reader.
#include "packet.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
#include <pugixml.hpp>
#include <unordered_map>

#include "connection.h"
#include "dataset.h"
#include "store.h"
#include "sys/files.h"
#include "stagedfile.h"
#include "sys/paths.h"
#include "text/encoding.h"
#include "text/numfmt.h"
#include "text/polish.h"

namespace db {

namespace {

// Turns a dataset or a stream of rows into an XML packet, and reads such a packet back into a
// dataset. Both writing paths put the same header and row form into a StagedFile's buffer, spill
// it after a finished row and commit at the end, so a failure part way leaves the target file
// alone. Reading parses the whole file, collects its fields, matches them to the dataset's and
// converts the rows into a separate store. The dataset is closed and given that store after the
// last row has converted, so a bad packet leaves its rows as they were.
void appendFieldMeta(std::string& out, const FieldDef& f) {
  out += "<FIELD attrname=\"";
  text::appendEscapedXml(out, f.name);
  out += "\" fieldtype=\"";
  // The quote after fieldtype is still open here, so a case must close it itself, before it adds
  // SUBTYPE or WIDTH.
  switch (f.type) {
    case FieldType::String: out += "string\" WIDTH=\"" + std::to_string(f.size) + "\""; break;
    case FieldType::Int16: out += "i2\""; break;
    case FieldType::Int32: out += "i4\""; break;
    // Written as i4 like Int32; the SUBTYPE is what lets packetField tell the two apart.
    case FieldType::AutoInc: out += "i4\" SUBTYPE=\"Autoinc\""; break;
    case FieldType::Float: out += "r8\""; break;
    case FieldType::Boolean: out += "boolean\""; break;
    case FieldType::Memo:
      out += "bin.hex\" SUBTYPE=\"Text\"";
      // A memo of size 0 goes without WIDTH, and packetField reads the missing attribute back as
      // 0.
      if (f.size > 0) out += " WIDTH=\"" + std::to_string(f.size) + "\"";
      break;
    case FieldType::Date: out += "date\""; break;
  }
  out += "/>";
}

// Writes just the text between an attribute's quotes. The caller must have skipped nulls and
// checked a date's serial, as neither is tested here.
void appendValue(std::string& out, const detail::RowLayout& layout, detail::Row row, int f) {
  char buf[64];
  switch (layout.type(f)) {
    case FieldType::String:
    case FieldType::Memo: text::appendEscapedXml(out, layout.text(row, f)); break;
    case FieldType::Float: {
      // Without a precision, to_chars gives the shortest digits that read back as the same double,
      // with a point whatever the locale. The longest such text is well under 64 bytes, so the
      // error code is not looked at.
      const auto r = std::to_chars(buf, buf + sizeof buf, layout.real(row, f));
      out.append(buf, r.ptr);
      break;
    }
    case FieldType::Boolean: out += layout.integer(row, f) ? "TRUE" : "FALSE"; break;
    case FieldType::Date: {
      const text::Date d = text::fromSerial(layout.integer(row, f));
      out += text::compactText(d);
      break;
    }
    // Int16, Int32 and AutoInc.
    default: {
      const auto r = std::to_chars(buf, buf + sizeof buf, layout.integer(row, f));
      out.append(buf, r.ptr);
    }
  }
}

// Adds the full stop itself, so `why` must come without one. Callers count on it not returning:
// they go on to use what they have just tested.
[[noreturn]] void badPacket(const std::string& file, const std::string& why) {
  throw Error(Error::Kind::BadPacket, file, "Nie można odczytać pakietu " + file + ": " + why + ".");
}

// A packet field: its definition as the packet declares it.
FieldDef packetField(const pugi::xml_node& n) {
  FieldDef f;
  f.name = n.attribute("attrname").as_string();
  // Upper case here makes the comparisons below independent of how the packet spells its types.
  const std::string type = text::upperAscii(n.attribute("fieldtype").as_string());
  const std::string subtype = text::upperAscii(n.attribute("SUBTYPE").as_string());
  const int width = n.attribute("WIDTH").as_int(0);
  // The WIDTH of STRING.UNI is halved, so 30 becomes 15, and a width below 2 gives 255 instead of
  // 0. I8 and UI4 can exceed an Int32 and are read as Float. DATETIME keeps just the date. An
  // unknown type becomes a String, so its values still load as text.
  if (type == "STRING") f = {f.name, FieldType::String, width > 0 ? width : 255};
  else if (type == "STRING.UNI") f = {f.name, FieldType::String, width > 1 ? width / 2 : 255};
  else if (type == "I2" || type == "UI1" || type == "I1") f = {f.name, FieldType::Int16, 0};
  else if (type == "I4" || type == "UI2") f = {f.name, subtype == "AUTOINC" ? FieldType::AutoInc : FieldType::Int32, 0};
  else if (type == "R8" || type == "I8" || type == "UI4" || type == "FIXED" || type == "FIXEDFMT")
    f = {f.name, FieldType::Float, 0};
  else if (type == "BOOLEAN") f = {f.name, FieldType::Boolean, 0};
  else if (type == "DATE" || type == "DATETIME") f = {f.name, FieldType::Date, 0};
  else if (type == "BIN.HEX" && subtype == "TEXT") f = {f.name, FieldType::Memo, width};
  else f = {f.name, FieldType::String, width > 0 ? width : 255};
  return f;
}

// The text of an attribute read as a value of the packet field's type.
std::optional<Value> readValue(const FieldDef& packet, std::string_view s) {
  // An empty result means that the text does not fit the declared type; loadPacket reports it with
  // the row and the field.
  switch (packet.type) {
    case FieldType::String:
    case FieldType::Memo: return Value(s);
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::AutoInc:
      if (auto n = text::parseInt(s)) return Value(*n);
      return std::nullopt;
    case FieldType::Float:
      if (auto x = text::parseNumber(s, '.')) return Value(*x);
      return std::nullopt;
    case FieldType::Boolean: {
      const std::string u = text::upperAscii(s);
      if (u == "TRUE") return Value(true);
      if (u == "FALSE") return Value(false);
      return std::nullopt;
    }
    case FieldType::Date: {
      // The compact form is rewritten with dashes for parseIso: 20100305 becomes 2010-03-05.
      // Characters after the eighth, such as a time, are ignored.
      if (s.size() >= 8 && s.find('-') == std::string_view::npos) {
        const std::string iso =
            std::string(s.substr(0, 4)) + "-" + std::string(s.substr(4, 2)) + "-" + std::string(s.substr(6, 2));
        if (auto d = text::parseIso(iso)) return Value(*d);
      }
      // The dashed form: the first 10 characters are the date, and a time after them is dropped.
      if (auto d = text::parseIso(s.substr(0, 10))) return Value(*d);
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace

void savePacket(Dataset& dataset, const std::string& path) {
  dataset.checkActive();
  // Has to come before the rows are read, so that a pending edit is posted and its values are
  // among them.
  dataset.checkBrowse();
  const detail::Store& st = *dataset.store_;
  StagedFile out(path);
  std::string& buf = out.buffer();
  buf = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
  buf += "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
  const int n = static_cast<int>(st.fields.size());
  // The text that opens a field's attribute, escaped once here instead of again for every row.
  std::vector<std::string> attrs;
  for (const auto& f : st.fields) {
    appendFieldMeta(buf, f);
    std::string a = " ";
    text::appendEscapedXml(a, f.name);
    a += "=\"";
    attrs.push_back(std::move(a));
  }
  buf += "</FIELDS><PARAMS/></METADATA><ROWDATA>";
  for (std::uint32_t r = 0; r < st.size(); ++r) {
    // A row that is not live still takes a place in the store, so it is passed over here.
    if (!st.live(r)) continue;
    const detail::Row row = st.rows[r];
    buf += "<ROW";
    for (int f = 0; f < n; ++f) {
      // A null is told by the absence of its attribute; loadPacket starts a row with all values
      // null.
      if (st.layout.isNull(row, f)) continue;
      // Nothing is written that the packet could not be read back with.
      if (st.layout.type(f) == FieldType::Date && !text::isValidSerial(st.layout.integer(row, f)))
        out.fail(": wiersz " + std::to_string(r + 1) + ", pole " + st.fields[static_cast<std::size_t>(f)].name +
                 ": data poza zakresem");
      // The prefix opens the quote that is closed after the value.
      buf += attrs[static_cast<std::size_t>(f)];
      appendValue(buf, st.layout, row, f);
      buf += '"';
    }
    buf += "/>";
    out.spill();
  }
  buf += "</ROWDATA></DATAPACKET>";
  // The file at `path` is replaced at this step, not before.
  out.commit();
}

void loadPacket(Dataset& dataset, const std::string& path) {
  const std::string file = sys::fileName(path);
  const std::string resolved = sys::resolvePath(path);
  if (!sys::fileExists(resolved))
    throw Error(Error::Kind::CannotOpen, file, "Nie można otworzyć pliku " + file + ": brak pliku.");
  std::string data;
  try {
    data = sys::readFileBytes(resolved);
  } catch (const sys::FileError&) {
    throw Error(Error::Kind::CannotOpen, file, "Nie można otworzyć pliku " + file + ".");
  }
  pugi::xml_document doc;
  // Parsing in place makes the document point into `data`, so `data` must outlive `doc` and stay
  // unchanged; declaring it first sees to that. The encoding is fixed to UTF-8 whatever the XML
  // declaration says.
  const auto parsed = doc.load_buffer_inplace(data.data(), data.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) badPacket(file, std::string(parsed.description()) + " (bajt " + std::to_string(parsed.offset) + ")");
  const pugi::xml_node packet = doc.child("DATAPACKET");
  if (!packet) badPacket(file, "brak elementu DATAPACKET");
  // A missing METADATA or FIELDS gives a null node, whose children are null too: the loop below
  // then finds no fields and needs no check of its own.
  const pugi::xml_node meta = packet.child("METADATA").child("FIELDS");

  // A field's name is read as savePacket writes it, as a value is (below): without the characters an XML 1.0
  // document cannot hold, a byte that is no UTF-8 as U+FFFD, so that the packet saved again declares the same
  // fields. A name left empty names no field. The rows' attributes are matched to the name as the packet writes
  // it (`rowNames`).
  std::vector<FieldDef> packetFields;
  std::vector<std::string> rowNames;
  for (pugi::xml_node f = meta.child("FIELD"); f; f = f.next_sibling("FIELD")) {
    FieldDef d = packetField(f);
    // Taken before the name is mended, because the row attributes carry the raw spelling.
    std::string rowName = d.name;
    if (std::any_of(d.name.begin(), d.name.end(),
                    [](char b) { return static_cast<unsigned char>(b) < 0x20 || b & 0x80; }))
      d.name = text::xmlCharacters(d.name);
    if (d.name.empty()) continue;
    packetFields.push_back(std::move(d));
    // Pushed together with packetFields, so that one index serves both lists.
    rowNames.push_back(std::move(rowName));
  }

  std::vector<FieldDef> target;
  // An open dataset's fields come first, then those set by setFields; the packet's own fields
  // count only when there are neither.
  if (dataset.isOpen()) target = dataset.store_->fields;
  else if (!dataset.definedFields_.empty()) target = dataset.definedFields_;
  else target = packetFields;
  if (target.empty()) badPacket(file, "brak pól");

  // Attribute name (upper case) -> (target field, packet field).
  std::unordered_map<std::string, std::pair<int, const FieldDef*>> map;
  for (std::size_t i = 0; i < packetFields.size(); ++i) {
    // The map keeps a pointer to this element, so packetFields must not grow or move from here on.
    const FieldDef& pf = packetFields[i];
    const int t = findField(target, pf.name);
    // emplace keeps the first entry for a key: with packet fields Lp and LP, both keyed as LP, the
    // first one supplies the type used to read the values. A field without a match in the target
    // gets no entry, and its attributes are skipped.
    if (t >= 0) map.emplace(text::upperAscii(rowNames[i]), std::make_pair(t, &pf));
  }

  // Filled aside from the dataset, which still holds its old rows if a later row turns out bad.
  auto store = std::make_shared<detail::Store>(target, dataset.tableFile());
  detail::RowBuilder builder(store->layout);
  std::vector<Value> values(target.size());
  long row = 0;
  for (pugi::xml_node r = packet.child("ROWDATA").child("ROW"); r; r = r.next_sibling("ROW")) {
    ++row;
    // The vector is reused, so without this an attribute missing from a row would take the
    // previous row's value.
    std::fill(values.begin(), values.end(), Value());
    for (pugi::xml_attribute a = r.first_attribute(); a; a = a.next_attribute()) {
      auto it = map.find(text::upperAscii(a.name()));
      if (it == map.end()) continue;
      const auto [t, pf] = it->second;
      // A value is read as savePacket would write it (a byte that is no UTF-8 as U+FFFD, no character XML cannot
      // hold), so that a packet saved again reads back the same.
      std::string_view raw = a.value();
      // Declared outside the block below because `raw` may end up viewing it.
      std::string mended;
      if (std::any_of(raw.begin(), raw.end(),
                      [](char b) { return static_cast<unsigned char>(b) < 0x20 || b & 0x80; })) {
        mended = text::xmlCharacters(raw);
        raw = mended;
      }
      // Conversion takes two steps: first by the type the packet declares, then by fieldValue to
      // the target field's type. The two types may differ when the dataset has kept its own
      // fields.
      const auto v = readValue(*pf, raw);
      if (!v)
        badPacket(file,
                  "wiersz " + std::to_string(row) + ", pole " + pf->name + ": wartość '" + std::string(raw) + "'");
      // The error of fieldValue does not know the row, so it is thrown again as a bad packet with
      // the row number in front.
      try {
        values[static_cast<std::size_t>(t)] = fieldValue(target[static_cast<std::size_t>(t)], *v, file);
      } catch (const Error& e) {
        std::string what = e.what();
        if (!what.empty() && what.back() == '.') what.pop_back();  // badPacket ends the sentence
        badPacket(file, "wiersz " + std::to_string(row) + ": " + what);
      }
    }
    builder.begin();
    // `values` is in target field order, which is the order the builder expects.
    for (const auto& v : values) builder.add(v);
    store->load(builder.finish(store->arena), 0);
  }

  // Reached when every row has converted; nothing before this changes the dataset.
  dataset.close();
  // Changes are logged just for a dataset whose source is a table; source_ may be null and is
  // tested first.
  store->logChanges = dataset.source_ && dataset.source_->kind == Dataset::Source::Kind::Table;
  dataset.openLoaded(std::move(store));
}

PacketWriter::PacketWriter(const std::string& path, std::vector<FieldDef> fields)
    : out_(std::make_unique<StagedFile>(path)), fields_(std::move(fields)) {
  // The header must stay the same as in savePacket, since both are to give the same file for the
  // same rows.
  std::string& buf = out_->buffer();
  buf = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
  buf += "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
  for (const auto& f : fields_) {
    appendFieldMeta(buf, f);
    std::string a = " ";
    text::appendEscapedXml(a, f.name);
    a += "=\"";
    attrs_.push_back(std::move(a));
  }
  buf += "</FIELDS><PARAMS/></METADATA><ROWDATA>";
}

// Defined here because packet.h only declares StagedFile, and deleting it through unique_ptr needs
// the full type.
PacketWriter::~PacketWriter() = default;

void PacketWriter::fail(const std::string& why) { out_->fail(why); }

void PacketWriter::writeRow(const std::vector<Value>& row) {
  if (out_->committed()) fail(": pakiet jest już zamknięty");
  if (row.size() != fields_.size())
    fail(": " + std::to_string(row.size()) + " wartości dla " + std::to_string(fields_.size()) + " pól");
  // Counted before the row is written, so that messages number rows from 1; the handler below
  // takes it back.
  ++rows_;
  std::string& buf = out_->buffer();
  // Where the row begins in the buffer, for cutting off a row that fails half way.
  const std::size_t start = buf.size();
  char num[64];
  try {
    buf += "<ROW";
    for (std::size_t f = 0; f < fields_.size(); ++f) {
      const FieldDef& field = fields_[f];
      const Value* v = &row[f];
      // An empty text is left out like a null, as RowBuilder::addText stores it for a dataset.
      if (v->isNull() || (v->kind() == Value::Kind::Text && v->textView().empty())) continue;
      Value converted;
      const bool text = field.type == FieldType::String || field.type == FieldType::Memo;
      // The kind of value that the field holds. A value already of that kind is written as it is;
      // another, such as a text for a Float field, goes through fieldValue first.
      const Value::Kind want = text                               ? Value::Kind::Text
                               : field.type == FieldType::Float   ? Value::Kind::Float
                               : field.type == FieldType::Boolean ? Value::Kind::Boolean
                               : field.type == FieldType::Date    ? Value::Kind::Date
                                                                  : Value::Kind::Integer;
      if (v->kind() != want) {
        converted = fieldValue(field, *v, out_->fileName());
        if (converted.isNull()) continue;
        // `converted` lives until the end of this pass, as long as `v` points to it.
        v = &converted;
      }
      if (field.type == FieldType::Date && !text::isValidSerial(v->asInteger()))
        fail(": wiersz " + std::to_string(rows_) + ", pole " + field.name + ": data poza zakresem");
      buf += attrs_[f];
      switch (field.type) {
        case FieldType::String:
        case FieldType::Memo: text::appendEscapedXml(buf, v->textView()); break;
        case FieldType::Float: {
          const auto r = std::to_chars(num, num + sizeof num, v->asFloat());
          buf.append(num, r.ptr);
          break;
        }
        case FieldType::Boolean: buf += v->asBoolean() ? "TRUE" : "FALSE"; break;
        case FieldType::Date: {
          const text::Date d = text::fromSerial(v->asInteger());
          buf += text::compactText(d);
          break;
        }
        default: {
          const auto r = std::to_chars(num, num + sizeof num, v->asInteger());
          buf.append(num, r.ptr);
        }
      }
      buf += '"';
    }
    buf += "/>";
  } catch (...) {
    // Removes the half-written row, so the next one starts on a clean boundary. If the third row
    // fails, rows_ goes back to 2 and the next row is again number 3.
    buf.resize(start);
    --rows_;
    throw;
  }
  // Kept outside the try block: `start` is an offset into the buffer as it was before spilling and
  // could not be used to cut it afterwards.
  out_->spill();
}

void PacketWriter::finish() {
  // A second call would add the closing tags again.
  if (out_->committed()) fail(": pakiet jest już zamknięty");
  out_->buffer() += "</ROWDATA></DATAPACKET>";
  out_->commit();
}

}  // namespace db
