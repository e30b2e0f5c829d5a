// The report preview: a modal window showing the laid-out pages one at a time, with page navigation, zoom,
// find, printing (through the printer dialog), export to PDF and CSV, the page setup and the tools. The file name
// of an export is asked through a callback the caller supplies (the program's file dialog), and so is the report
// of a failed export or print; the preview itself writes the files.
//
// The page setup ("Ustawienia strony", PageSetupDialog.h) chooses the paper, its orientation and the margins: the
// caller's layOut lays the report out again on that page and the preview shows it at once; printing and the
// exports then use it, and the caller is told the choice (to keep it for the report's next preview). The tools
// ("Narzędzia") are the page thumbnails beside the page (a click shows that page), the hand that drags the page
// in its area, and the whole-page, page-width and real-size views.
#pragma once

#include <QDialog>
#include <QPoint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "report/Document.h"
#include "report/PageStore.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace report {

enum class ExportKind { Pdf, Csv };

struct PreviewActions {
  // The file to export to, or std::nullopt when the user cancels. Without it the export buttons are hidden.
  std::function<std::optional<std::string>(ExportKind kind)> exportFileName;
  // Tells the user that an export or a print failed; without it the preview shows a plain message box.
  std::function<void(const std::string& message)> showError;
  // The report laid out again on another page; without it the preview offers no page setup. May throw
  // ReportError, which is reported and leaves the pages shown as they were.
  std::function<std::unique_ptr<PageStore>(const PageSetup& page)> layOut;
  // Told the page the user chose in the page setup, once the report is laid out on it.
  std::function<void(const PageSetup& page)> pageSetupChosen;
  // Shows the page setup modally and returns its result (the program's modal show); without it QDialog::exec.
  std::function<int(QDialog& dialog)> showDialog;
  // The tools' button; off where a printout's preview leaves the tools out.
  bool tools = true;
};

class PageView;
class ThumbnailModel;

class PreviewDialog : public QDialog {
 public:
  PreviewDialog(Document doc, PreviewActions actions, QWidget* parent = nullptr);
  // A preview of the pages of a store (a spool of a big report, PageStore.h), which it takes over: only the page
  // shown is in memory; find, print and the exports read the pages one at a time.
  PreviewDialog(std::unique_ptr<PageStore> pages, PreviewActions actions, QWidget* parent = nullptr);
  ~PreviewDialog() override;

  // The laid-out document; for a preview of a store that is not a document, an empty one with its title and page.
  const Document& document() const;
  const PageStore& pages() const { return *pages_; }
  int pageIndex() const { return page_; }  // from 0
  void showPage(int index);                // clamped to the pages there are

  // Zoom as a factor of the real size (1.0 = 100 %); fitPage and fitWidth follow the window's size.
  double zoom() const;
  void setZoom(double factor);
  void fitPage();
  void fitWidth();

  // Finds the next object holding the text (after the last one found), shows its page and marks it.
  bool findNext(const QString& needle);
  std::optional<FindHit> lastHit() const { return hit_; }

  // Asks for a file name and writes the export; false when cancelled or failed (the failure is reported).
  bool exportTo(ExportKind kind);
  // Shows the printer dialog and prints the pages chosen there.
  void print();

  // The page setup shown; with `page` given, that page without asking (as if chosen there). False when
  // cancelled, unavailable or the layout failed (reported).
  bool pageSetup();
  bool applyPageSetup(const PageSetup& page);

  // Tools: the page thumbnails beside the page, and the hand that drags the page.
  void setThumbnailsVisible(bool on);
  bool thumbnailsVisible() const;
  void setHandTool(bool on);
  bool handTool() const { return handTool_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  enum class ZoomMode { Factor, Page, Width };
  QHBoxLayout* buildToolBar();
  void addPageControls(QHBoxLayout* bar);
  void addToolsButton(QHBoxLayout* bar);
  bool dragPage(QEvent* e);
  void pagesReplaced();
  template <class Press>
  QToolButton* addButton(QHBoxLayout* bar, const char* name, const QString& caption, const QString& tip, Press press);
  void buildPageArea();
  void addShortcuts();
  void updateView();
  void reportError(const std::string& message);
  double fitFactor(bool wholePage) const;

  std::unique_ptr<PageStore> pages_;
  Document empty_;
  PreviewActions actions_;
  int page_ = 0;
  ZoomMode zoomMode_ = ZoomMode::Width;
  double zoom_ = 1.0;
  std::optional<FindHit> hit_;

  bool handTool_ = false;
  std::optional<QPoint> dragFrom_;

  PageView* view_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QListView* thumbnails_ = nullptr;
  ThumbnailModel* thumbnailModel_ = nullptr;
  QSpinBox* pageSpin_ = nullptr;
  QLabel* pageCount_ = nullptr;
  QComboBox* zoomCombo_ = nullptr;
  QLineEdit* findEdit_ = nullptr;
};

}  // namespace report
