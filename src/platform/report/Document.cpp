// Laid-out report pages and the search over them.
#include "report/Document.h"

#include "text/polish.h"

namespace report {

std::string TextLine::plain() const {
  std::string s;
  for (const TextRun& r : runs) s += r.text;
  return s;
}

std::string PlacedText::plain() const {
  std::string s;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k) s += '\n';
    s += lines[k].plain();
  }
  return s;
}

// A page number past the end throws std::out_of_range, from at().
std::string Document::pageText(std::size_t page) const {
  std::string s;
  for (const PlacedText& t : pages.at(page).texts) {
    s += t.plain();
    s += '\n';
  }
  return s;
}

std::optional<FindHit> findNext(const Document& doc, std::string_view needle, std::optional<FindHit> after) {
  if (needle.empty()) return std::nullopt;
  std::size_t total = 0;
  for (const Page& p : doc.pages) total += p.texts.size();
  if (total == 0) return std::nullopt;
  // Walk every object once, starting just after `after`.
  std::size_t page = 0, text = 0;
  // A hit on a page the document does not have is ignored, and the search starts at the beginning.
  if (after && after->page < doc.pages.size()) {
    page = after->page;
    text = after->text + 1;
  }
  // One step more than there are objects, because the wrap to the first page uses up a step. With
  // 3 texts on one page and `after` at index 1, the steps are: index 2, wrap, index 0, index 1.
  // The object of `after` thus comes last, and a sole match is found again.
  for (std::size_t step = 0; step <= total; ++step) {
    // A loop, not a single test, so that pages without texts are passed over.
    while (page < doc.pages.size() && text >= doc.pages[page].texts.size()) {
      ++page;
      text = 0;
    }
    if (page >= doc.pages.size()) {
      page = 0;
      text = 0;
      continue;
    }
    if (text::containsNoCase(doc.pages[page].texts[text].plain(), needle)) return FindHit{page, text};
    ++text;
  }
  return std::nullopt;
}

}  // namespace report
