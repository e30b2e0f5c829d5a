// Laid-out pages read one at a time, for reports too big to keep whole in memory. The layout hands its pages to
// a PageSink as each page is finished (layoutReport with a sink, Layout.h); the preview, the PDF writer, the
// printer, find and the CSV export read them back through a PageStore. A Document is one kind of store
// (DocumentPages); PageSpool is the other: it writes every page to a temporary file in a compact form and keeps
// in memory only where each page begins, so a report of a million rows previews in a few megabytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "report/Document.h"

namespace report {

// Receives a report as the layout makes it: begin() once, then the pages in order with the CSV rows of the data
// bands printed on them. When the layout learns that the number of pages changed it calls begin() again and
// sends every page anew: a sink then drops what it had.
class PageSink {
 public:
  virtual ~PageSink() = default;
  virtual void begin(const std::string& title, const PageSetup& page) = 0;
  virtual void addPage(Page&& page) = 0;
  virtual void addCsvRow(std::vector<std::string>&& row) = 0;
};

// Pages of a laid-out report read one at a time.
class PageStore {
 public:
  virtual ~PageStore() = default;
  virtual const std::string& title() const = 0;
  virtual const PageSetup& pageSetup() const = 0;
  virtual std::size_t pageCount() const = 0;
  // Page `index` (from 0, below pageCount()): a reference to the stored page or to `scratch` filled with it; valid
  // until the next call with the same scratch.
  virtual const Page& page(std::size_t index, Page& scratch) const = 0;
  // Hands the CSV text (UTF-8, as csvText makes it) to `out` in pieces, in order.
  virtual void csvText(const std::function<void(std::string_view)>& out) const = 0;
};

// A Document read as a store; it holds the document (taken over) or refers to one that must outlive it.
class DocumentPages : public PageStore {
 public:
  explicit DocumentPages(Document doc) : own_(std::make_unique<Document>(std::move(doc))), doc_(own_.get()) {}
  explicit DocumentPages(const Document* doc) : doc_(doc) {}

  const Document& document() const { return *doc_; }
  const std::string& title() const override { return doc_->title; }
  const PageSetup& pageSetup() const override { return doc_->page; }
  std::size_t pageCount() const override { return doc_->pages.size(); }
  const Page& page(std::size_t index, Page&) const override { return doc_->pages.at(index); }
  void csvText(const std::function<void(std::string_view)>& out) const override;

 private:
  std::unique_ptr<Document> own_;
  const Document* doc_;
};

// A sink that collects the whole Document in memory (what layoutReport without a sink returns).
class DocumentSink : public PageSink {
 public:
  void begin(const std::string& title, const PageSetup& page) override;
  void addPage(Page&& page) override { doc.pages.push_back(std::move(page)); }
  void addCsvRow(std::vector<std::string>&& row) override { doc.csvRows.push_back(std::move(row)); }
  Document doc;
};

// Pages and CSV rows kept in an unnamed temporary file (removed when the spool is destroyed, also when the
// program stops): the text objects' styles and sizes, which repeat from row to row, once in memory, and per
// object only its style number, its position and its lines. A page read back equals the page written.
// The constructor and the sink's calls throw ReportError (where = "temporary file") when the file cannot be
// made or written (a full disk).
class PageSpool : public PageSink, public PageStore {
 public:
  PageSpool();
  ~PageSpool() override;
  PageSpool(const PageSpool&) = delete;
  PageSpool& operator=(const PageSpool&) = delete;

  // PageSink
  void begin(const std::string& title, const PageSetup& page) override;
  void addPage(Page&& page) override;
  void addCsvRow(std::vector<std::string>&& row) override;

  // PageStore
  const std::string& title() const override { return title_; }
  const PageSetup& pageSetup() const override { return setup_; }
  std::size_t pageCount() const override { return offsets_.size(); }
  const Page& page(std::size_t index, Page& scratch) const override;
  void csvText(const std::function<void(std::string_view)>& out) const override;

 private:
  struct Style;
  std::uint32_t styleOf(const PlacedText& t);
  void write(std::FILE* f, const std::string& bytes);

  std::string title_;
  PageSetup setup_;
  std::FILE* pages_ = nullptr;
  std::FILE* csv_ = nullptr;
  std::vector<std::uint64_t> offsets_;  // where each page begins in pages_
  std::uint64_t end_ = 0;               // where the next page goes
  std::uint64_t csvEnd_ = 0;
  mutable bool pagesMoved_ = true, csvMoved_ = true;  // a read moved the file's position since the last write
  std::vector<Style> styles_;
  std::unordered_map<std::string, std::uint32_t> styleIndex_;  // the style's bytes -> its number
  std::string buffer_;                                         // the page being encoded
  mutable std::string readBuffer_;
};

// find over a store: the next text object after `after` whose shown text contains `needle` without regard to
// case, wrapping round to the first page; std::nullopt when none does (as findNext over a Document).
std::optional<FindHit> findNext(const PageStore& pages, std::string_view needle, std::optional<FindHit> after);

// The text of one page of a store, one object per line (as Document::pageText).
std::string pageText(const PageStore& pages, std::size_t page);

}  // namespace report
