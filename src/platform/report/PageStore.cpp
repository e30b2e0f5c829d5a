// Page stores: a Document read as one, and the spool of pages in a temporary file.
//
// The spool's page record: the fills (box, colour), the texts (style number, top, lines of runs: bold flag,
// length, bytes) and the rules (two points, width); numbers in the machine's own byte order, counts and lengths
// as 7-bit groups. A style holds everything of a text object but its top and its lines.
#include "report/PageStore.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "report/Csv.h"
#include "text/polish.h"

namespace report {

namespace {

// Writes pages and CSV rows to two temporary files and reads them back on demand, so that memory
// holds only page offsets, the distinct styles and the work buffers. begin empties both files,
// addPage and addCsvRow append, and page and csvText read what has been appended so far. Reads and
// writes may alternate: each read marks its file as moved, and the next write then seeks back to
// the end. The search and text functions at the bottom work on any store through its page method.
constexpr const char* SpoolName = "temporary file";

template <typename T>
void put(std::string& out, const T& v) {
  // Copies the object's bytes as they lie in memory, so T must be trivially copyable, and
  // Reader::get must be called with the same type.
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Seven bits a byte, lowest first, the high bit meaning that more follow: 300 becomes 0xAC 0x02,
// and a value below 128 takes one byte.
void putCount(std::string& out, std::uint64_t n) {
  while (n >= 0x80) {
    out += static_cast<char>((n & 0x7F) | 0x80);
    n >>= 7;
  }
  out += static_cast<char>(n);
}

// Takes values off the front of a page record in the order they were put. It views the string
// without copying it, so the string must outlive the reader; running past the end throws.
class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}
  template <typename T>
  T get() {
    T v;
    need(sizeof v);
    std::memcpy(&v, s_.data() + pos_, sizeof v);
    pos_ += sizeof v;
    return v;
  }
  std::uint64_t count() {
    std::uint64_t n = 0;
    for (int shift = 0;; shift += 7) {
      const auto b = static_cast<unsigned char>(get<char>());
      // For 0xAC 0x02 this adds 44, then 2 << 7 = 256, giving 300.
      n |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return n;
    }
  }
  std::string bytes(std::size_t n) {
    need(n);
    std::string v(s_.substr(pos_, n));
    pos_ += n;
    return v;
  }

 private:
  void need(std::size_t n) const {
    if (pos_ + n > s_.size()) throw ReportError(SpoolName, "the spooled page is damaged");
  }
  std::string_view s_;
  std::size_t pos_ = 0;
};

std::FILE* openSpoolFile() {
  std::FILE* f = std::tmpfile();
  if (!f) throw ReportError(SpoolName, std::string("cannot be created: ") + std::strerror(errno));
  return f;
}

void truncate(std::FILE* f) {
  // Buffered bytes must go out before the cut, or they would land in the emptied file later.
  std::fflush(f);
  if (::ftruncate(::fileno(f), 0) != 0) throw ReportError(SpoolName, std::strerror(errno));
  std::rewind(f);
}

void readAt(std::FILE* f, std::uint64_t offset, std::size_t n, std::string& out) {
  out.resize(n);
  // Rows may still sit in the write buffer, and a C stream needs a flush or a seek between writing
  // and reading.
  std::fflush(f);
  if (::fseeko(f, static_cast<off_t>(offset), SEEK_SET) != 0 || std::fread(out.data(), 1, n, f) != n)
    throw ReportError(SpoolName, std::string("cannot be read: ") + std::strerror(errno));
}

}  // namespace

// ---- a Document as a store

void DocumentPages::csvText(const std::function<void(std::string_view)>& out) const {
  for (const std::vector<std::string>& row : doc_->csvRows) out(csvLine(row));
}

void DocumentSink::begin(const std::string& title, const PageSetup& page) {
  doc = Document{};
  doc.title = title;
  doc.page = page;
}

// ---- the spool

struct PageSpool::Style {
  double x, w, h, fontSize, lineHeight;
  Align align;
  VAlign valign;
  Frame frame;
  std::optional<std::uint32_t> fill;
};

PageSpool::PageSpool() : pages_(openSpoolFile()), csv_(openSpoolFile()) {}

PageSpool::~PageSpool() {
  // A file from tmpfile is removed when it is closed.
  std::fclose(pages_);
  std::fclose(csv_);
}

void PageSpool::begin(const std::string& title, const PageSetup& page) {
  title_ = title;
  setup_ = page;
  truncate(pages_);
  truncate(csv_);
  // Makes the first write to each file seek to its new end, 0. The styles are kept from one report
  // to the next, so numbers already given out stay valid.
  pagesMoved_ = csvMoved_ = true;
  offsets_.clear();
  end_ = 0;
  csvEnd_ = 0;
}

void PageSpool::write(std::FILE* f, const std::string& bytes) {
  const bool pages = f == pages_;
  bool& moved = pages ? pagesMoved_ : csvMoved_;
  std::uint64_t& end = pages ? end_ : csvEnd_;
  // Seeking flushes the file's buffer: only after a read, so that rows are written in large blocks.
  if ((moved && ::fseeko(f, static_cast<off_t>(end), SEEK_SET) != 0) ||
      std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
    throw ReportError(SpoolName, std::string("cannot be written: ") + std::strerror(errno));
  moved = false;
  end += bytes.size();
}

std::uint32_t PageSpool::styleOf(const PlacedText& t) {
  // The key is the raw bytes of the style's fields, so texts share a style only if these match bit
  // for bit. The top is left out, which lets the rows of a table column share one.
  std::string key;
  put(key, t.box.x);
  put(key, t.box.w);
  put(key, t.box.h);
  put(key, t.fontSize);
  put(key, t.lineHeight);
  key += static_cast<char>(t.align);
  key += static_cast<char>(t.valign);
  // Bit 16 records whether there is a fill at all; without it, no fill and a fill of colour 0
  // would give the same key.
  key += static_cast<char>((t.frame.left ? 1 : 0) | (t.frame.top ? 2 : 0) | (t.frame.right ? 4 : 0) |
                           (t.frame.bottom ? 8 : 0) | (t.fill ? 16 : 0));
  put(key, t.frame.width);
  put(key, t.fill.value_or(0));
  const auto [it, added] = styleIndex_.try_emplace(std::move(key), static_cast<std::uint32_t>(styles_.size()));
  if (added)
    styles_.push_back(Style{t.box.x, t.box.w, t.box.h, t.fontSize, t.lineHeight, t.align, t.valign, t.frame, t.fill});
  return it->second;
}

void PageSpool::addPage(Page&& page) {
  std::string& b = buffer_;
  b.clear();
  putCount(b, page.fills.size());
  for (const PlacedFill& f : page.fills) {
    put(b, f.box);
    put(b, f.colour);
  }
  putCount(b, page.texts.size());
  for (const PlacedText& t : page.texts) {
    putCount(b, styleOf(t));
    put(b, t.box.y);
    putCount(b, t.lines.size());
    for (const TextLine& l : t.lines) {
      putCount(b, l.runs.size());
      for (const TextRun& r : l.runs) {
        b += r.bold ? '\1' : '\0';
        putCount(b, r.text.size());
        b += r.text;
      }
    }
  }
  putCount(b, page.lines.size());
  for (const PlacedLine& l : page.lines) put(b, l);
  // Taken before the write, while end_ is still where this page's record begins.
  offsets_.push_back(end_);
  write(pages_, b);
}

void PageSpool::addCsvRow(std::vector<std::string>&& row) { write(csv_, csvLine(row)); }

const Page& PageSpool::page(std::size_t index, Page& p) const {
  const std::uint64_t from = offsets_.at(index);
  // A record's length is not stored: it ends where the next one begins, or at the end of the file
  // for the last page.
  const std::uint64_t to = index + 1 < offsets_.size() ? offsets_[index + 1] : end_;
  pagesMoved_ = true;
  readAt(pages_, from, static_cast<std::size_t>(to - from), readBuffer_);
  Reader r(readBuffer_);
  p = Page{};
  p.fills.resize(r.count());
  for (PlacedFill& f : p.fills) {
    f.box = r.get<Rect>();
    f.colour = r.get<std::uint32_t>();
  }
  p.texts.resize(r.count());
  for (PlacedText& t : p.texts) {
    const std::uint64_t n = r.count();
    if (n >= styles_.size()) throw ReportError(SpoolName, "the spooled page is damaged");
    const Style& s = styles_[n];
    // The braces evaluate from left to right, and the top is the only part of the box read from
    // the record.
    t.box = Rect{s.x, r.get<double>(), s.w, s.h};
    t.fontSize = s.fontSize;
    t.lineHeight = s.lineHeight;
    t.align = s.align;
    t.valign = s.valign;
    t.frame = s.frame;
    t.fill = s.fill;
    t.lines.resize(r.count());
    for (TextLine& l : t.lines) {
      l.runs.resize(r.count());
      for (TextRun& run : l.runs) {
        run.bold = r.get<char>() != 0;
        run.text = r.bytes(r.count());
      }
    }
  }
  p.lines.resize(r.count());
  for (PlacedLine& l : p.lines) l = r.get<PlacedLine>();
  return p;
}

void PageSpool::csvText(const std::function<void(std::string_view)>& out) const {
  // Chunks are cut by size alone, so a row or a multi-byte character may be split between two
  // calls of out. 2.5 MiB arrive as 1, 1 and 0.5 MiB.
  constexpr std::uint64_t Chunk = 1 << 20;
  csvMoved_ = true;
  for (std::uint64_t at = 0; at < csvEnd_; at += Chunk) {
    readAt(csv_, at, static_cast<std::size_t>(std::min(Chunk, csvEnd_ - at)), readBuffer_);
    // The view is into the shared read buffer, which the next chunk or a call of page()
    // overwrites; out must use or copy it at once.
    out(readBuffer_);
  }
}

// ---- reading a store

std::optional<FindHit> findNext(const PageStore& pages, std::string_view needle, std::optional<FindHit> after) {
  const std::size_t count = pages.pageCount();
  if (needle.empty() || count == 0) return std::nullopt;
  // Every page once from the page of `after` (objects after it), then that page's objects up to it.
  std::size_t start = 0, from = 0;
  if (after && after->page < count) {
    start = after->page;
    from = after->text + 1;
  }
  Page scratch;
  // One step more than there are pages, to return to the starting page. With 3 pages and a last
  // hit at page 1, text 4, the order is page 1 from text 5, page 2, page 0, then page 1 texts 0 to
  // 4, so a sole match is found again.
  for (std::size_t step = 0; step <= count; ++step) {
    const std::size_t k = (start + step) % count;
    const Page& p = pages.page(k, scratch);
    const std::size_t first = step == 0 ? from : 0;
    const std::size_t last = step == count ? std::min(from, p.texts.size()) : p.texts.size();
    for (std::size_t t = first; t < last; ++t)
      if (text::containsNoCase(p.texts[t].plain(), needle)) return FindHit{k, t};
  }
  return std::nullopt;
}

std::string pageText(const PageStore& pages, std::size_t page) {
  // Must outlive the loop, as page() may return a reference to it.
  Page scratch;
  std::string s;
  for (const PlacedText& t : pages.page(page, scratch).texts) {
    s += t.plain();
    s += '\n';
  }
  return s;
}

}  // namespace report
