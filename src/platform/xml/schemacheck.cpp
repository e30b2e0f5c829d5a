// The check of a written file against its official schema: libxml2's validation fed by a push parser (streamed),
// or of single elements of a parsed file (parts); the shipped schema sets compiled once, their imports resolved
// through their catalog only; and the Polish messages of a file that is not ready.
#include "schemacheck.h"

#include <libxml/catalog.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/SAX2.h>
#include <libxml/schemasInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <sys/stat.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "sys/files.h"
#include "sys/paths.h"
#include "text/polish.h"
#include "text/strings.h"

namespace xml {

// A schema set compiled, with the time and size of its main file when it was read.
struct Compiled {
  // Owned here and freed with the last shared_ptr to this set. A validation context made from the
  // schema points into it, so whoever validates must hold the Compiled for as long as the context
  // lives.
  xmlSchemaPtr schema = nullptr;
  long long stamp = 0, size = 0;
  ~Compiled() {
    if (schema != nullptr) xmlSchemaFree(schema);
  }
};

namespace {

// ---- libxml2 set up once: no fetching, no output of its own -----------------------------------------------------

// The catalog of the schema set being compiled on this thread; outside a compile nothing is resolved by it.
thread_local xmlCatalogPtr compilingCatalog = nullptr;

bool IsNetworkAddress(const char* url) {
  const std::string_view u(url);
  const std::size_t colon = u.find("://");
  if (colon == std::string_view::npos) return false;
  return !text::equalNoCaseAscii(u.substr(0, colon), "file");
}

// Every external file libxml2 asks for: an address the set's catalog maps is read from the set's folder; any other
// network address is refused (a schema whose import is not shipped counts as unreadable); a local file is read.
xmlParserInputPtr LoadEntity(const char* url, const char* id, xmlParserCtxtPtr ctxt) {
  // The catalog is asked by URI first and by system identifier second. The answer is a string
  // allocated by libxml2 and is released on the way out. A catalog entry that itself leads to the
  // network gives nullptr, so a catalog cannot bring fetching back in.
  if (url != nullptr && compilingCatalog != nullptr) {
    xmlChar* local = xmlACatalogResolveURI(compilingCatalog, BAD_CAST url);
    if (local == nullptr) local = xmlACatalogResolveSystem(compilingCatalog, BAD_CAST url);
    if (local != nullptr) {
      xmlParserInputPtr input = nullptr;
      if (!IsNetworkAddress(reinterpret_cast<const char*>(local)))
        input = xmlNoNetExternalEntityLoader(reinterpret_cast<const char*>(local), id, ctxt);
      xmlFree(local);
      return input;
    }
  }
  if (url != nullptr && IsNetworkAddress(url)) return nullptr;
  return xmlNoNetExternalEntityLoader(url, id, ctxt);
}

// The entity loader is one setting for the whole process, and checks may begin on several threads
// at once, so it is installed exactly once. CompiledSchema calls this before anything else touches
// libxml2.
void SetUpLibxml() {
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    xmlSetExternalEntityLoader(LoadEntity);
  });
}

// While it lives, libxml2's errors that reach no context of ours on this thread are collected here instead of
// being printed.
class QuietErrors {
 public:
  // The handler in force before is remembered and put back by the destructor, so such objects may
  // be nested as long as they end in reverse order, which scopes ensure.
  QuietErrors() {
    previous_ = xmlStructuredError;
    previousData_ = xmlStructuredErrorContext;
    xmlSetStructuredErrorFunc(this, &QuietErrors::Take);
  }
  ~QuietErrors() { xmlSetStructuredErrorFunc(previousData_, previous_); }
  // libxml2 holds the address of this object while it lives; a copy would restore the previous
  // handler a second time.
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;
  const std::string& first() const { return first_; }

 private:
  // Keeps the first real error only, as later ones tend to follow from it. Warnings are passed
  // over, and the line break libxml2 puts at the end of its messages is trimmed.
  static void Take(void* self, xmlErrorPtr e) {
    auto* q = static_cast<QuietErrors*>(self);
    if (e != nullptr && e->message != nullptr && q->first_.empty() && e->level >= XML_ERR_ERROR)
      q->first_ = std::string(text::trimmed(e->message));
  }
  xmlStructuredErrorFunc previous_;
  void* previousData_;
  std::string first_;
};

// ---- the compiled schema sets -----------------------------------------------------------------------------------

std::mutex compiledMutex;
// Keyed by the path of the main schema file. To be used only with compiledMutex held. The values
// are shared, so replacing an entry does not pull the old schema from under a check still running
// on it.
std::map<std::string, std::shared_ptr<Compiled>>& CompiledSets() {
  static std::map<std::string, std::shared_ptr<Compiled>> sets;
  return sets;
}

// The compiled schema of `s`, or nullptr with `why` (Polish, naming the file).
std::shared_ptr<Compiled> CompiledSchema(const Schema& s, std::string& why) {
  SetUpLibxml();
  const std::string main = sys::joinPath(s.folder, s.main);
  struct stat st {};
  if (::stat(main.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    why = "Brak pliku schematu : " + main;
    return nullptr;
  }
  // The modification time in nanoseconds: 2 s and 5 ns give 2000000005. Time and size must both
  // match for a compiled set to be used again. Only the main file is compared; the catalog and the
  // imports are read when the set is compiled.
  const long long stamp = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  const long long size = static_cast<long long>(st.st_size);
  // Held through the whole compile, so two threads that want the same set compile it once: the
  // second waits and then finds it in the map.
  std::lock_guard<std::mutex> lock(compiledMutex);
  auto& sets = CompiledSets();
  if (const auto it = sets.find(main); it != sets.end() && it->second->stamp == stamp && it->second->size == size)
    return it->second;

  const std::string catalogPath = sys::joinPath(s.folder, "catalog.xml");
  if (!sys::fileExists(catalogPath)) {
    why = "Brak pliku katalogu schematów : " + catalogPath;
    return nullptr;
  }
  // Set up before the catalog is loaded, so that errors from the catalog and from imports, which
  // may not reach the parser's own handler, are collected too.
  QuietErrors quiet;
  xmlCatalogPtr catalog = xmlLoadACatalog(catalogPath.c_str());
  if (catalog == nullptr) {
    why = "Nie można odczytać katalogu schematów : " + catalogPath;
    return nullptr;
  }
  std::string first;
  xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(main.c_str());
  xmlSchemaSetParserStructuredErrors(
      parser,
      [](void* data, xmlErrorPtr e) {
        auto* text = static_cast<std::string*>(data);
        if (e != nullptr && e->message != nullptr && text->empty()) *text = std::string(text::trimmed(e->message));
      },
      &first);
  // LoadEntity sees the catalog through this variable during the parse only. It is cleared before
  // xmlFreeCatalog below, since a later load on this thread would otherwise resolve through freed
  // memory.
  compilingCatalog = catalog;
  xmlSchemaPtr schema = parser != nullptr ? xmlSchemaParse(parser) : nullptr;
  compilingCatalog = nullptr;
  if (parser != nullptr) xmlSchemaFreeParserCtxt(parser);
  xmlFreeCatalog(catalog);
  if (schema == nullptr) {
    // The schema parser's own first message is preferred; the one collected by `quiet` stands in
    // when the parser said nothing.
    if (first.empty()) first = quiet.first();
    why = "Nie można odczytać schematu : " + main + (first.empty() ? std::string() : " (" + first + ")");
    return nullptr;
  }
  // Only a success is stored. A failed compile leaves the map as it was and is tried afresh on the
  // next request, so a schema file put right later is picked up.
  auto compiled = std::make_shared<Compiled>();
  compiled->schema = schema;
  compiled->stamp = stamp;
  compiled->size = size;
  sets[main] = compiled;
  return compiled;
}

// ---- what libxml2 says, read into a fault ------------------------------------------------------------------------

// The local name of the element libxml2's message begins with ("Element '{ns}Ulica': ..." or "Element
// 'etd:Ulica'"), or "".
std::string MessageElement(std::string_view m) {
  constexpr std::string_view head = "Element '";
  const std::size_t at = m.find(head);
  if (at == std::string_view::npos) return {};
  const std::size_t from = at + head.size();
  const std::size_t to = m.find('\'', from);
  if (to == std::string_view::npos) return {};
  std::string_view name = m.substr(from, to - from);
  // Traced: "{urn:a}Ulica" loses everything up to the brace and gives "Ulica"; "etd:Ulica" has no
  // brace and is cut after its colon, giving the same name.
  if (const std::size_t brace = name.rfind('}'); brace != std::string_view::npos) name = name.substr(brace + 1);
  if (const std::size_t colon = name.rfind(':'); colon != std::string_view::npos) name = name.substr(colon + 1);
  return std::string(name);
}

// The text between `before` and the next "'" of the message ("allowed maximum length of '" -> "240").
std::string Quoted(std::string_view m, std::string_view before) {
  const std::size_t at = m.find(before);
  if (at == std::string_view::npos) return {};
  const std::size_t from = at + before.size();
  const std::size_t to = m.find('\'', from);
  return to == std::string_view::npos ? std::string() : std::string(m.substr(from, to - from));
}

// "Expected is ( {ns}A, {ns}B )." or "Expected is one of ( ... )." as local names "A, B".
std::string ExpectedNames(std::string_view m) {
  const std::size_t at = m.find("Expected is");
  if (at == std::string_view::npos) return {};
  // Both brackets are looked for after "Expected is", so an earlier bracket in the message does
  // not mislead. If either is absent, or they stand in the wrong order, no names are given and the
  // message to the user goes without them.
  const std::size_t open = m.find("( ", at), close = m.find(" )", at);
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) return {};
  std::string out;
  for (const std::string& piece : text::split(m.substr(open + 2, close - open - 2), ',')) {
    std::string_view name = text::trimmed(piece);
    if (const std::size_t brace = name.rfind('}'); brace != std::string_view::npos) name = name.substr(brace + 1);
    if (const std::size_t colon = name.rfind(':'); colon != std::string_view::npos) name = name.substr(colon + 1);
    // A wildcard is no element name the user could add, so it is left out of the list.
    if (name.empty() || name == "##other") continue;
    if (!out.empty()) out += ", ";
    out += name;
  }
  return out;
}

// An empty text counts as blank too.
bool IsBlank(std::string_view s) { return s.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// The kind of what libxml2 reports, with what the message adds (the expected names, the length).
void Classify(const xmlError& e, SchemaFault& f) {
  const std::string_view m = f.message;
  // Decided before the codes are looked at: a file broken as XML has no reliable element to blame,
  // and State::error skips its search for one when it sees NotXml.
  if (e.domain == XML_FROM_PARSER || e.domain == XML_FROM_NAMESPACE || e.domain == XML_FROM_IO ||
      e.domain == XML_FROM_I18N) {
    f.kind = SchemaFaultKind::NotXml;
    return;
  }
  switch (e.code) {
    case XML_SCHEMAV_CVC_MINLENGTH_VALID:
      f.kind = SchemaFaultKind::TooShort;
      // The limit is taken from the wording of libxml2's message. Should the wording differ,
      // `limit` stays empty and Reason falls back to a sentence without a number.
      f.limit = Quoted(m, "allowed minimum length of '");
      return;
    case XML_SCHEMAV_CVC_MAXLENGTH_VALID:
      f.kind = SchemaFaultKind::TooLong;
      f.limit = Quoted(m, "allowed maximum length of '");
      return;
    case XML_SCHEMAV_CVC_LENGTH_VALID:
      f.kind = SchemaFaultKind::Length;
      f.limit = Quoted(m, "allowed length of '");
      return;
    case XML_SCHEMAV_CVC_PATTERN_VALID: f.kind = SchemaFaultKind::Form; return;
    case XML_SCHEMAV_CVC_ENUMERATION_VALID: f.kind = SchemaFaultKind::NotInList; return;
    case XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_1:
    case XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_2:
    case XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_3:
    case XML_SCHEMAV_CVC_TYPE_3_1_1:
    case XML_SCHEMAV_CVC_TYPE_3_1_2:
    case XML_SCHEMAV_CVC_FACET_VALID:
    case XML_SCHEMAV_VALUE: f.kind = SchemaFaultKind::NotOfType; return;
    // Bounds and digit counts share one kind, and Reason words them together: a value above the
    // maximum and one with three decimals where two are allowed read the same.
    case XML_SCHEMAV_CVC_MININCLUSIVE_VALID:
    case XML_SCHEMAV_CVC_MAXINCLUSIVE_VALID:
    case XML_SCHEMAV_CVC_MINEXCLUSIVE_VALID:
    case XML_SCHEMAV_CVC_MAXEXCLUSIVE_VALID:
    case XML_SCHEMAV_CVC_TOTALDIGITS_VALID:
    case XML_SCHEMAV_CVC_FRACTIONDIGITS_VALID: f.kind = SchemaFaultKind::OutOfRange; return;
    case XML_SCHEMAV_CVC_ELT_5_2_2_1:
    case XML_SCHEMAV_CVC_ELT_5_2_2_2_1:
    case XML_SCHEMAV_CVC_ELT_5_2_2_2_2: f.kind = SchemaFaultKind::Fixed; return;
    case XML_SCHEMAV_CVC_ELT_1:
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_2_1:
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_2_3:
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_2_4:
    case XML_SCHEMAV_ELEMENT_CONTENT:
      f.expected = ExpectedNames(m);
      // The same codes cover a child that is absent and one that stands in the wrong place; only
      // the message tells them apart. The expected names are kept for both.
      f.kind = m.find("Missing child") != std::string_view::npos ? SchemaFaultKind::Missing
                                                                   : SchemaFaultKind::Unexpected;
      return;
    default: break;
  }
  // Reached only by codes not settled above, so a bad value reported against an attribute under
  // one of those codes keeps the value's kind here. The second test relies on the numeric order of
  // libxml2's codes.
  if (m.find("attribute") != std::string_view::npos || (e.code >= XML_SCHEMAV_CVC_ATTRIBUTE_1 &&
                                                        e.code <= XML_SCHEMAV_CVC_COMPLEX_TYPE_4) ||
      e.code == XML_SCHEMAV_CVC_AU) {
    f.kind = SchemaFaultKind::Attribute;
    return;
  }
  f.kind = SchemaFaultKind::Other;
}

// What a value of blanks is refused for: the schema's minimum length of a token it collapsed to nothing.
void SettleEmpty(SchemaFault& f) {
  // Needs the element's complete text, so it is called only once the value is known. For a minimum
  // length of 3, "   " becomes Empty while "ab" stays TooShort.
  if (f.hasValue && f.kind == SchemaFaultKind::TooShort && IsBlank(f.value)) f.kind = SchemaFaultKind::Empty;
}

// At most this much of an element's text is kept for the message.
constexpr std::size_t ValueKept = 400;

// `name` := the element's name as the file writes it (its prefix, ":", its local name), in the string's own room.
void SetElementName(std::string& name, const xmlChar* prefix, const xmlChar* local) {
  // Runs for every element of the file, hence the reuse of the string's storage. Prefix "etd" and
  // local "Ulica" give "etd:Ulica"; without a prefix the name is "Ulica".
  name.clear();
  if (prefix != nullptr) {
    name += reinterpret_cast<const char*>(prefix);
    name += ':';
  }
  name += reinterpret_cast<const char*>(local);
}

std::string ElementName(const xmlChar* prefix, const xmlChar* local) {
  std::string name;
  SetElementName(name, prefix, local);
  return name;
}

}  // namespace

// ---- the streamed check ------------------------------------------------------------------------------------------

struct SchemaStream::State {
  std::string fileName;
  // Keeps the schema alive for `valid`, which points into it. The destructor's body frees `valid`
  // before this member lets go.
  std::shared_ptr<Compiled> compiled;
  std::string why;  // the schema set could not be had
  xmlSchemaValidCtxtPtr valid = nullptr;
  xmlSchemaSAXPlugPtr plug = nullptr;
  xmlParserCtxtPtr parser = nullptr;
  // A member and not a local of the constructor, because the plug goes on calling through it for
  // as long as it is in place.
  xmlSAXHandler sax{};
  bool ended = false;

  // The elements open at the parser's place, the last one closed, and what libxml2 is doing (an element's start,
  // its end, its text): the validator runs after each of our callbacks, so its error concerns the element just
  // opened, just closed, or the one open.
  struct Open {
    std::string name, text;
    bool children = false;
    // The number of this element in document order, from 1. It tells two elements of the same name
    // apart when faults are merged.
    long ordinal = 0;
  };
  // A stack whose height is `depth`, not size(): entries beyond `depth` are leftovers kept so that
  // their strings can be used again.
  std::vector<Open> open;
  std::size_t depth = 0;
  // The element last closed, with its full text, kept for the errors the validator raises right
  // after end().
  Open closed;
  long ordinals = 0;
  enum class Phase { Text, Start, End } phase = Phase::Text;

  std::vector<SchemaFault> faults;
  std::vector<long> faultOrdinals;  // the element occurrence of each fault kept
  std::vector<std::pair<std::size_t, std::size_t>> pending;  // (depth, fault): a start's fault waiting for its text
  // Counts every place found, including those beyond MaxFaultsKept that are not stored in
  // `faults`.
  long faultCount = 0;
  // The ordinal of the element last reported, or a negative number when the last fault belonged to
  // no element.
  long lastOrdinal = -1;

  ~State() {
    // Freeing a parser context does not free its document, so the document goes first. The parser
    // calls into the plug and the plug works on the validation context, so they are taken down in
    // that order.
    if (parser != nullptr) {
      xmlFreeDoc(parser->myDoc);
      parser->myDoc = nullptr;
      xmlFreeParserCtxt(parser);
    }
    if (plug != nullptr) xmlSchemaSAXUnplug(plug);
    if (valid != nullptr) xmlSchemaFreeValidCtxt(valid);
  }

  void start(const xmlChar* local, const xmlChar* prefix) {
    // Before `depth` grows, open[depth - 1] is still the parent. An element marked so is later
    // shown without a value, as its own text is only the blanks between its children.
    if (depth > 0) open[depth - 1].children = true;
    // The stack grows only when the file goes deeper than ever before; a sibling takes over the
    // slot of the one before it, which is why every field is reset below.
    if (open.size() <= depth) open.emplace_back();
    Open& o = open[depth++];
    SetElementName(o.name, prefix, local);
    o.text.clear();
    o.children = false;
    o.ordinal = ++ordinals;
    phase = Phase::Start;
  }

  void characters(const xmlChar* ch, int len) {
    phase = Phase::Text;
    if (depth == 0) return;
    // The parser may hand over one element's text in several pieces, so they are joined. With 390
    // bytes kept and 25 arriving, 10 are added.
    std::string& t = open[depth - 1].text;
    if (t.size() < ValueKept)
      t.append(reinterpret_cast<const char*>(ch), std::min<std::size_t>(static_cast<std::size_t>(len), ValueKept - t.size()));
  }

  void end() {
    phase = Phase::End;
    if (depth == 0) return;
    --depth;
    // Swapped rather than copied: the finished element moves to `closed` without an allocation,
    // and the slot gets the old strings, which the next start() clears.
    std::swap(closed, open[depth]);
    // Gives faults raised at this element's start the text that has been read since. A fault noted
    // at depth - 1 while the element was open matches `depth` here after the decrement. Inner
    // elements close first and their entries were pushed later, so looking at the back is enough.
    while (!pending.empty() && pending.back().first == depth) {
      SchemaFault& f = faults[pending.back().second];
      f.value = closed.text;
      f.hasValue = !closed.children;
      SettleEmpty(f);
      pending.pop_back();
    }
  }

  // The parser's and the validator's callbacks.
  static void OnStart(void* ctx, const xmlChar* local, const xmlChar* prefix, const xmlChar*, int, const xmlChar**,
                      int, int, const xmlChar**) {
    static_cast<State*>(ctx)->start(local, prefix);
  }
  static void OnEnd(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) { static_cast<State*>(ctx)->end(); }
  static void OnText(void* ctx, const xmlChar* ch, int len) { static_cast<State*>(ctx)->characters(ch, len); }
  static void OnError(void* ctx, xmlErrorPtr e) {
    if (e != nullptr) static_cast<State*>(ctx)->error(*e);
  }

  void error(const xmlError& e) {
    // Warnings do not make a file refused.
    if (e.level < XML_ERR_ERROR) return;
    SchemaFault f;
    f.message = e.message != nullptr ? std::string(text::trimmed(e.message)) : std::string();
    // The validator is fed by events and may know no line; the parser's present line is used then,
    // or 0 when there is no parser yet.
    f.line = e.line > 0 ? e.line : (parser != nullptr ? xmlSAX2GetLineNumber(parser) : 0);
    Classify(e, f);
    const std::string named = MessageElement(f.message);
    // The element the error concerns: the one just closed, the one just opened or the one open.
    const Open* element = nullptr;
    bool waits = false;
    if (f.kind != SchemaFaultKind::NotXml) {
      const auto local = [](const std::string& n) {
        const std::size_t colon = n.rfind(':');
        return colon == std::string::npos ? n : n.substr(colon + 1);
      };
      // An error at an end tag is matched with the closed element first, whose text is complete.
      // Otherwise it goes to the innermost open element, and its value has to wait for end(). A
      // name in the message must agree with the candidate; if neither agrees, the fault keeps just
      // the name from the message.
      if (phase == Phase::End && (named.empty() || local(closed.name) == named)) {
        element = &closed;
      } else if (depth > 0 && (named.empty() || local(open[depth - 1].name) == named)) {
        element = &open[depth - 1];
        waits = true;
      }
    }
    // Faults without an element get -1, -2 and so on as the count grows, so they are never taken
    // for a repetition of one another.
    const long ordinal = element != nullptr ? element->ordinal : -1 - faultCount;
    // One element, one place: libxml2 says a refused value twice (the facet, then the type).
    if (ordinal >= 0 && ordinal == lastOrdinal) return;
    lastOrdinal = ordinal;
    // Counted before the limit is applied, so that the closing message can say how many places
    // there are beyond those kept.
    ++faultCount;
    if (faults.size() >= MaxFaultsKept) return;
    if (element != nullptr) {
      f.element = element->name;
      const std::size_t colon = f.element.rfind(':');
      f.local = colon == std::string::npos ? f.element : f.element.substr(colon + 1);
      if (!waits) {
        f.value = element->text;
        f.hasValue = !element->children;
        SettleEmpty(f);
      }
    } else {
      f.local = named;
      f.element = named;
    }
    faults.push_back(std::move(f));
    // The fault is noted by its index, not its address, since `faults` may move as it grows.
    if (waits) pending.emplace_back(depth - 1, faults.size() - 1);
  }
};

// Each failure on the way returns with `parser` still null and `why` filled in. feed() then does
// nothing and finish() reports SchemaUnreadable, so the caller need not test anything after
// construction.
SchemaStream::SchemaStream(const Schema& schema, std::string fileName) : s_(std::make_unique<State>()) {
  State& s = *s_;
  s.fileName = std::move(fileName);
  s.compiled = CompiledSchema(schema, s.why);
  if (!s.compiled) return;
  s.valid = xmlSchemaNewValidCtxt(s.compiled->schema);
  if (s.valid == nullptr) {
    s.why = "Nie można przygotować sprawdzenia schematem : " + sys::joinPath(schema.folder, schema.main);
    return;
  }
  xmlSchemaSetValidStructuredErrors(s.valid, State::OnError, &s);
  // Marks the table as SAX2 with namespaces; without it the plug refuses the handler.
  s.sax.initialized = XML_SAX2_MAGIC;
  s.sax.startElementNs = State::OnStart;
  s.sax.endElementNs = State::OnEnd;
  s.sax.characters = State::OnText;
  // Text in a CDATA section is part of the value like any other.
  s.sax.cdataBlock = State::OnText;
  s.sax.serror = State::OnError;
  xmlSAXHandlerPtr sax = &s.sax;
  void* user = &s;
  // Replaces both `sax` and `user` with its own. Its handlers call ours first and validate
  // afterwards, which is the order State relies on to know the element an error concerns. The
  // parser below must be made with the replaced pair, or nothing would be validated.
  s.plug = xmlSchemaSAXPlug(s.valid, &sax, &user);
  if (s.plug == nullptr) {
    s.why = "Nie można przygotować sprawdzenia schematem : " + sys::joinPath(schema.folder, schema.main);
    return;
  }
  // Opens nothing: the name serves only to identify the input, and the bytes come through feed().
  s.parser = xmlCreatePushParserCtxt(sax, user, nullptr, 0, s.fileName.c_str());
  if (s.parser == nullptr) {
    s.why = "Nie można przygotować odczytu pliku " + s.fileName;
    return;
  }
  xmlCtxtUseOptions(s.parser, XML_PARSE_NONET);
}

SchemaStream::~SchemaStream() = default;

void SchemaStream::feed(std::string_view bytes) {
  State& s = *s_;
  if (s.parser == nullptr || s.ended || bytes.empty()) return;
  // A file that is no XML any more is not read on: its first fault says where it broke.
  if (s.parser->disableSAX != 0 || s.parser->wellFormed == 0) return;
  QuietErrors quiet;
  // xmlParseChunk takes its length as an int, so larger input is cut into pieces of 2^30 bytes:
  // 2.5 GiB goes in as 1, 1 and 0.5 GiB.
  constexpr std::size_t Piece = std::size_t{1} << 30;
  for (std::size_t at = 0; at < bytes.size(); at += Piece) {
    const std::size_t n = std::min(Piece, bytes.size() - at);
    xmlParseChunk(s.parser, bytes.data() + at, static_cast<int>(n), 0);
  }
}

SchemaVerdict SchemaStream::finish() {
  State& s = *s_;
  SchemaVerdict v;
  if (s.parser == nullptr) {
    v.state = SchemaVerdict::State::SchemaUnreadable;
    v.reason = s.why;
    return v;
  }
  if (!s.ended) {
    QuietErrors quiet;
    s.ended = true;
    // The empty last chunk tells the parser that the file has ended, which is when an element left
    // open becomes an error. `ended` keeps this from happening twice and makes later feed() calls
    // do nothing.
    if (s.parser->wellFormed != 0) xmlParseChunk(s.parser, nullptr, 0, 1);
  }
  const bool wellFormed = s.parser->wellFormed != 0;
  // A file that is no XML must say so even if no kept fault does; the parser's last error then
  // supplies the message and the line.
  if (!wellFormed && std::none_of(s.faults.begin(), s.faults.end(),
                                  [](const SchemaFault& f) { return f.kind == SchemaFaultKind::NotXml; })) {
    SchemaFault f;
    f.kind = SchemaFaultKind::NotXml;
    const xmlError* e = xmlCtxtGetLastError(s.parser);
    if (e != nullptr) {
      f.message = e->message != nullptr ? std::string(text::trimmed(e->message)) : std::string();
      f.line = e->line;
    }
    ++s.faultCount;
    if (s.faults.size() < MaxFaultsKept) s.faults.push_back(std::move(f));
  }
  // Guards against a verdict of Valid when the validator did not confirm it: xmlSchemaIsValid
  // gives 1 only for a valid document, 0 or a negative value otherwise.
  if (s.faults.empty() && xmlSchemaIsValid(s.valid) != 1) {
    SchemaFault f;
    f.kind = SchemaFaultKind::Other;
    f.message = "the validation failed without a report";
    ++s.faultCount;
    s.faults.push_back(std::move(f));
  }
  v.faults = s.faults;
  v.faultCount = s.faultCount;
  v.state = v.faults.empty() ? SchemaVerdict::State::Valid : SchemaVerdict::State::Refused;
  return v;
}

// ---- the check on a thread of its own --------------------------------------------------------------------------

struct SchemaCheckThread::Shared {
  // Guards the queue, its byte count, the flags and the verdict. `thread` is handled only by the
  // owner of the check.
  std::mutex mutex;
  // One condition for both sides: the checking thread waits on it for a piece or a flag, the
  // writer for room in the queue. Hence notify_all with each change.
  std::condition_variable changed;
  std::deque<std::string> pieces;
  std::size_t waiting = 0;  // the bytes of `pieces`
  // `ended`: no more pieces will come; `givenUp`: the owner left without wanting a verdict;
  // `done`: `verdict` is set.
  bool ended = false, givenUp = false, done = false;
  SchemaVerdict verdict;
  std::thread thread;
};

namespace {

// At most this much of a file waits for the check; the writer waits beyond it.
constexpr std::size_t MostWaiting = std::size_t{8} << 20;

}  // namespace

SchemaCheckThread::SchemaCheckThread(const Schema& schema, std::string fileName) : s_(std::make_shared<Shared>()) {
  // The schema and the name are copied into the thread, so the caller's may go away. The stream is
  // built on the thread itself, so compiling the schema does not hold up the writer.
  s_->thread = std::thread([s = s_, schema, fileName = std::move(fileName)] {
    SchemaStream stream(schema, fileName);
    for (;;) {
      std::string piece;
      {
        std::unique_lock<std::mutex> lock(s->mutex);
        s->changed.wait(lock, [&] { return !s->pieces.empty() || s->ended || s->givenUp; });
        // Tested before the queue, so pieces still waiting are dropped when nobody wants the
        // verdict.
        if (s->givenUp) return;
        // An empty queue here means `ended`. The pieces are taken first, so everything fed before
        // finish() is checked before the loop ends.
        if (s->pieces.empty()) break;
        piece = std::move(s->pieces.front());
        s->pieces.pop_front();
        s->waiting -= piece.size();
      }
      // Wakes a writer waiting for room. The piece is parsed without the lock, so the writer can
      // queue the next one meanwhile.
      s->changed.notify_all();
      stream.feed(piece);
    }
    SchemaVerdict verdict = stream.finish();
    std::lock_guard<std::mutex> lock(s->mutex);
    s->verdict = std::move(verdict);
    s->done = true;
    s->changed.notify_all();
  });
}

SchemaCheckThread::~SchemaCheckThread() {
  {
    std::lock_guard<std::mutex> lock(s_->mutex);
    // Without a finish() the thread is told to stop; it completes the piece in hand and leaves.
    // The join is needed because destroying a joinable std::thread ends the program.
    if (!s_->done) s_->givenUp = true;
  }
  s_->changed.notify_all();
  if (s_->thread.joinable()) s_->thread.join();
}

void SchemaCheckThread::feed(std::string_view bytes) {
  if (bytes.empty()) return;
  std::unique_lock<std::mutex> lock(s_->mutex);
  // Waits until less than the limit is queued, then takes the piece whole. With 7 MiB waiting, a
  // piece of 2 MiB brings the queue to 9 MiB. An empty queue accepts a piece of any size, so a
  // very large one cannot block for good.
  s_->changed.wait(lock, [&] { return s_->waiting < MostWaiting; });
  // Copied, since the bytes are read on the other thread after the caller has gone on to reuse its
  // buffer.
  s_->pieces.emplace_back(bytes);
  s_->waiting += bytes.size();
  lock.unlock();
  s_->changed.notify_all();
}

SchemaVerdict SchemaCheckThread::finish() {
  {
    std::lock_guard<std::mutex> lock(s_->mutex);
    s_->ended = true;
  }
  s_->changed.notify_all();
  if (s_->thread.joinable()) s_->thread.join();
  // Read without the lock: after the join no other thread writes it.
  return s_->verdict;
}

// ---- a file on the disk ------------------------------------------------------------------------------------------

SchemaVerdict CheckFile(const std::string& path, const Schema& schema) {
  const std::string name = sys::fileName(path);
  SchemaStream check(schema, name);
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    // Finished without input only to learn whether the schema could be had; an unreadable schema
    // is reported ahead of an unreadable file. Any other verdict on the empty input is discarded.
    SchemaVerdict v = check.finish();
    if (v.state == SchemaVerdict::State::SchemaUnreadable) return v;
    return {SchemaVerdict::State::FileUnreadable, {}, 0, "Nie można odczytać pliku : " + path};
  }
  std::string buffer(std::size_t{1} << 20, '\0');
  bool readFailed = false;
  for (;;) {
    const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), f);
    if (n > 0) check.feed(std::string_view(buffer.data(), n));
    // A short read means the end of the file or an error, and ferror tells which. A file of
    // exactly 2 MiB takes a third read that returns 0.
    if (n < buffer.size()) {
      readFailed = std::ferror(f) != 0;
      break;
    }
  }
  std::fclose(f);
  SchemaVerdict v = check.finish();
  // A verdict on part of a file says nothing about the whole, so it gives way to FileUnreadable,
  // unless the schema was at fault already.
  if (readFailed && v.state != SchemaVerdict::State::SchemaUnreadable)
    return {SchemaVerdict::State::FileUnreadable, {}, 0, "Nie można odczytać pliku : " + path};
  return v;
}

// ---- the parts of a file -----------------------------------------------------------------------------------------

namespace {

struct PartErrors {
  std::vector<SchemaFault> faults;
  long count = 0;
  // The element last reported, used to merge the several errors libxml2 gives for one element.
  const xmlNode* last = nullptr;
};

// The counterpart of State::error for a parsed tree: the error names its node, so the element and
// its value are read straight from there and nothing has to wait.
void OnPartError(void* ctx, xmlErrorPtr e) {
  if (e == nullptr || e->level < XML_ERR_ERROR) return;
  auto& errors = *static_cast<PartErrors*>(ctx);
  const xmlNode* node = static_cast<const xmlNode*>(e->node);
  bool attribute = false;
  // A fault in an attribute is put down to the element that carries it, and takes the Attribute
  // kind below whatever Classify made of the code.
  if (node != nullptr && node->type == XML_ATTRIBUTE_NODE) {
    node = node->parent;
    attribute = true;
  }
  // Errors without a node are not merged with each other.
  if (node != nullptr && node == errors.last) return;
  errors.last = node;
  ++errors.count;
  if (errors.faults.size() >= MaxFaultsKept) return;
  SchemaFault f;
  f.message = e->message != nullptr ? std::string(text::trimmed(e->message)) : std::string();
  f.line = e->line;
  Classify(*e, f);
  if (attribute) f.kind = SchemaFaultKind::Attribute;
  if (node != nullptr && node->type == XML_ELEMENT_NODE) {
    f.local = reinterpret_cast<const char*>(node->name);
    f.element = ElementName(node->ns != nullptr ? node->ns->prefix : nullptr, node->name);
    f.line = xmlGetLineNo(node);
    bool children = false;
    for (const xmlNode* c = node->children; c != nullptr; c = c->next)
      if (c->type == XML_ELEMENT_NODE) children = true;
    if (!children) {
      xmlChar* content = xmlNodeGetContent(node);
      if (content != nullptr) {
        f.value = reinterpret_cast<const char*>(content);
        // The cut may fall inside a character, but 400 bytes hold at least 99 whole characters
        // even at four bytes each, and ShownValue stops after 60, so the broken end is not shown.
        if (f.value.size() > ValueKept) f.value.resize(ValueKept);
        xmlFree(content);
      }
      f.hasValue = true;
    }
    SettleEmpty(f);
  } else {
    f.local = f.element = MessageElement(f.message);
  }
  errors.faults.push_back(std::move(f));
}

// Walks the siblings from `node` on and everything below them, adding matches in document order.
void CollectParts(xmlNode* node, const xmlChar* ns, const std::vector<std::string>& parts, std::vector<xmlNode*>& out) {
  for (; node != nullptr; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    // When both namespaces are known they must be equal. A schema without a target namespace
    // accepts an element by its name alone; one with a target namespace passes over elements that
    // have none.
    const bool inNs = node->ns != nullptr && ns != nullptr ? xmlStrEqual(node->ns->href, ns) != 0 : ns == nullptr;
    if (inNs && std::find(parts.begin(), parts.end(), reinterpret_cast<const char*>(node->name)) != parts.end()) {
      out.push_back(node);
      // A part is not searched for further parts, since its validation covers its content.
      continue;
    }
    CollectParts(node->children, ns, parts, out);
  }
}

}  // namespace

// Parses the whole file into a tree, picks out the elements named in `parts` and validates each by
// itself, so the rest of the file need not fit the schema. The tree must stay until the missing
// parts have been reported, as both steps read its nodes.
SchemaVerdict CheckFileParts(const std::string& path, const Schema& schema, const std::vector<std::string>& parts) {
  SchemaVerdict v;
  const std::shared_ptr<Compiled> compiled = CompiledSchema(schema, v.reason);
  if (!compiled) {
    v.state = SchemaVerdict::State::SchemaUnreadable;
    return v;
  }
  if (!sys::fileExists(path)) {
    v.state = SchemaVerdict::State::FileUnreadable;
    v.reason = "Nie można odczytać pliku : " + path;
    return v;
  }
  QuietErrors quiet;
  xmlParserCtxtPtr parser = xmlNewParserCtxt();
  if (parser == nullptr) {
    v.state = SchemaVerdict::State::FileUnreadable;
    v.reason = "Nie można odczytać pliku : " + path;
    return v;
  }
  xmlDocPtr doc = xmlCtxtReadFile(parser, path.c_str(), nullptr, XML_PARSE_NONET);
  if (doc == nullptr) {
    SchemaFault f;
    f.kind = SchemaFaultKind::NotXml;
    // The error belongs to the parser context, so it is copied out before the context is freed.
    if (const xmlError* e = xmlCtxtGetLastError(parser); e != nullptr) {
      f.message = e->message != nullptr ? std::string(text::trimmed(e->message)) : std::string();
      f.line = e->line;
    }
    xmlFreeParserCtxt(parser);
    v.state = SchemaVerdict::State::Refused;
    v.faults.push_back(std::move(f));
    v.faultCount = 1;
    return v;
  }
  // The document does not depend on the context that read it and is freed separately at the end.
  xmlFreeParserCtxt(parser);
  std::vector<xmlNode*> found;
  CollectParts(xmlDocGetRootElement(doc), compiled->schema->targetNamespace, parts, found);
  PartErrors errors;
  xmlSchemaValidCtxtPtr valid = xmlSchemaNewValidCtxt(compiled->schema);
  xmlSchemaSetValidStructuredErrors(valid, OnPartError, &errors);
  for (xmlNode* node : found) xmlSchemaValidateOneElement(valid, node);
  xmlSchemaFreeValidCtxt(valid);
  // A part the file should hold and does not.
  for (const std::string& part : parts) {
    // One occurrence anywhere in the file is enough. A part not found is reported against the root
    // element, with the part's name as the expected one.
    const bool there = std::any_of(found.begin(), found.end(), [&part](const xmlNode* n) {
      return part == reinterpret_cast<const char*>(n->name);
    });
    if (there) continue;
    ++errors.count;
    if (errors.faults.size() >= MaxFaultsKept) continue;
    SchemaFault f;
    f.kind = SchemaFaultKind::Missing;
    const xmlNode* root = xmlDocGetRootElement(doc);
    if (root != nullptr) {
      f.local = reinterpret_cast<const char*>(root->name);
      f.element = ElementName(root->ns != nullptr ? root->ns->prefix : nullptr, root->name);
      f.line = xmlGetLineNo(root);
    }
    f.expected = part;
    errors.faults.push_back(std::move(f));
  }
  xmlFreeDoc(doc);
  std::stable_sort(errors.faults.begin(), errors.faults.end(),
                   [](const SchemaFault& a, const SchemaFault& b) { return a.line < b.line; });
  v.faults = std::move(errors.faults);
  v.faultCount = errors.count;
  v.state = v.faults.empty() ? SchemaVerdict::State::Valid : SchemaVerdict::State::Refused;
  return v;
}

// ---- the messages ------------------------------------------------------------------------------------------------

namespace {

// A value as the message shows it: in quotes, line breaks and tabs as blanks, a long one cut.
std::string ShownValue(std::string_view value) {
  std::string v;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(value[i]);
    // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
    // skipped, so "ż" counts once. Exactly 60 characters are shown whole; the 61st is replaced by
    // the ellipsis.
    if ((c & 0xC0) != 0x80 && ++characters > 60) {
      v += "…";
      break;
    }
    v += c == '\r' || c == '\n' || c == '\t' ? ' ' : static_cast<char>(c);
  }
  return "\"" + v + "\"";
}

std::string Reason(const SchemaFault& f) {
  switch (f.kind) {
    case SchemaFaultKind::Empty: return "wartość pusta (same spacje) - schemat wymaga treści";
    case SchemaFaultKind::TooShort:
      return f.limit.empty() ? "wartość za krótka" : "wartość za krótka - schemat wymaga co najmniej " + f.limit + " zn.";
    case SchemaFaultKind::TooLong:
      return f.limit.empty() ? "wartość za długa" : "wartość za długa - schemat przyjmuje najwyżej " + f.limit + " zn.";
    case SchemaFaultKind::Length:
      return f.limit.empty() ? "wartość o niewłaściwej długości"
                             : "wartość o niewłaściwej długości - wymagane " + f.limit + " zn.";
    case SchemaFaultKind::Form: return "wartość w postaci, której schemat nie przyjmuje";
    case SchemaFaultKind::NotInList: return "wartość spoza listy wartości, które przyjmuje schemat";
    case SchemaFaultKind::NotOfType: return "wartość niezgodna z typem danych (np. data, liczba)";
    case SchemaFaultKind::OutOfRange: return "wartość spoza zakresu lub o zbyt wielu cyfrach";
    case SchemaFaultKind::Fixed: return "wartość inna niż jedyna, którą przyjmuje schemat";
    case SchemaFaultKind::Unexpected:
      return f.expected.empty() ? "element, którego schemat nie przewiduje w tym miejscu"
                                : "element, którego schemat nie przewiduje w tym miejscu" + std::string(text::CR) +
                                      "   oczekiwany element : " + f.expected;
    case SchemaFaultKind::Missing:
      return f.expected.empty() ? "brak elementu wymaganego przez schemat"
                                : "brak elementu wymaganego przez schemat : " + f.expected;
    case SchemaFaultKind::Attribute: return "błędny lub brakujący atrybut elementu";
    case SchemaFaultKind::NotXml: return "plik nie jest poprawnym plikiem XML";
    case SchemaFaultKind::Other: break;
  }
  // For a fault of no known kind libxml2's own message is shown, as there is nothing more exact to
  // say.
  return "niezgodność ze schematem (" + f.message + ")";
}

// The file and its folder, as the other closing messages begin.
std::vector<std::string> FileLines(std::string_view folder, std::string_view fileName) {
  return {"Lokalizacja : ", std::string(folder), "", "Plik o nazwie :  ", std::string(fileName), ""};
}

// The break stands between lines only, so an empty entry makes a blank line and the text has no
// break at its end.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += text::CR;
    out += lines[i];
  }
  return out;
}

}  // namespace

// Two or more lines: the place, the value if there is one, and the reason. A fault without an
// element is put down to the file itself, and an unknown line number is left out.
std::string SchemaFaultLines(const SchemaFault& f) {
  std::string first = "- ";
  if (!f.element.empty()) first += "element <" + f.element + ">";
  else first += "plik";
  if (f.line > 0) first += " w wierszu " + std::to_string(f.line);
  std::string out = first;
  if (f.hasValue && f.kind != SchemaFaultKind::Missing && f.kind != SchemaFaultKind::NotXml)
    out += std::string(text::CR) + "   wartość : " + ShownValue(f.value);
  out += std::string(text::CR) + "   " + Reason(f);
  return out;
}

std::string SchemaRefusalCaption(std::string_view kind) {
  return "Uwaga - plik " + std::string(kind) + " niezgodny ze schematem !";
}

std::string SchemaRefusalText(const SchemaVerdict& verdict, std::string_view folder, std::string_view fileName,
                              const SchemaBoxLine& boxLine, std::string_view again) {
  // Three places at most, so that the box stays within the screen; the rest are counted.
  constexpr std::size_t Shown = 3;
  std::vector<std::string> lines = FileLines(folder, fileName);
  lines.push_back("Plik nie jest zgodny ze schematem Ministerstwa Finansów :");
  for (std::size_t i = 0; i < verdict.faults.size() && i < Shown; ++i) {
    const SchemaFault& f = verdict.faults[i];
    lines.push_back(SchemaFaultLines(f));
    // The box on two lines: its caption, then the way to it.
    const std::string box = boxLine ? boxLine(f) : std::string();
    if (box.empty()) continue;
    // The separator is five characters long, hence way + 5 for what follows it. Without one the
    // whole text is the caption and the "gdzie" line is left out.
    const std::size_t way = box.find("  :  ");
    lines.push_back("   uzupełnij : " + box.substr(0, way));
    if (way != std::string::npos) lines.push_back("   gdzie : " + box.substr(way + 5));
  }
  // Taken from the full count, not from the faults kept: with 10 places found the box shows 3 and
  // speaks of 7 more; with 2 it shows both and this line is absent.
  const long more = verdict.faultCount - static_cast<long>(std::min(verdict.faults.size(), Shown));
  if (more > 0) lines.push_back("- oraz " + std::to_string(more) + " innych miejsc niezgodnych ze schematem");
  lines.insert(lines.end(), {"", "Plik zostanie odrzucony podczas weryfikacji. Nie wysyłaj tego pliku.", "",
                             "- Zakończ pracę tego modułu", "- Popraw wskazane wartości", "- " + std::string(again)});
  return Joined(lines);
}

std::string SchemaUncheckedCaption(std::string_view kind) {
  return "Uwaga - nie sprawdzono pliku " + std::string(kind) + " !";
}

std::string SchemaUncheckedText(const SchemaVerdict& verdict, std::string_view folder, std::string_view fileName) {
  std::vector<std::string> lines = FileLines(folder, fileName);
  lines.push_back("Nie można sprawdzić pliku ze schematem Ministerstwa Finansów :");
  lines.push_back(verdict.reason);
  lines.insert(lines.end(), {"", "Plik, którego nie sprawdzono, nie jest gotowy do wysyłki. Nie wysyłaj go."});
  // Reinstalling helps only when the schema set is at fault; for a file that could not be read the
  // reason above stands alone.
  if (verdict.state == SchemaVerdict::State::SchemaUnreadable)
    lines.insert(lines.end(), {"", "- Zainstaluj program ponownie, aby odtworzyć schematy w folderze SYSTEM",
                               "- Ponownie utwórz plik"});
  return Joined(lines);
}

}  // namespace xml
