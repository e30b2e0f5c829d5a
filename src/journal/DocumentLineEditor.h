// The posting-line editor of the document window: the editor row over the current line (its number, the Wn and
// Ma accounts with the chart's lists, the amount, the line description with its phrases), the posting grid, and
// the line buttons "&Nowy", "&Usuń" and "&Rozrachunki". It owns these controls and their handlers - adding and
// deleting lines, the account boxes (dashes typed in by the class masks, the check against the chart, the prefix
// rules), the amount's test to the cent, the grid's keys and the settlements command - with their rules in
// PostingLines.h, and it reaches the rest of the window only through DocumentWindowSide.
#pragma once

#include <QObject>
#include <memory>
#include <string>

#include "DocumentAccountBoxes.h"

class DocumentPhrases;
class DocumentWindowSide;
class QKeyEvent;
class QPushButton;

namespace ui {
class DataGrid;
class DataSource;
class DBEdit;
class Edit;
class KeyNavigation;
class LayoutGroup;
class LayoutItem;
class LookupCombo;
}  // namespace ui

class DocumentLineEditor : public QObject {
 public:
  DocumentLineEditor(DocumentWindowSide& side, DocumentPhrases& phrases);
  DocumentLineEditor(const DocumentLineEditor&) = delete;
  DocumentLineEditor& operator=(const DocumentLineEditor&) = delete;
  ~DocumentLineEditor() override;

  // The editor row and the grid on `parent`, bound to the current line of `lines`.
  void build(QWidget* parent, ui::DataSource& lines);
  // The buttons of the button row, made where the row places them: "&Nowy" and "&Usuń", then "&Rozrachunki".
  void buildLineButtons(QWidget* parent);
  void buildSettlementButton(QWidget* parent);
  // The handlers wired, the boxes' keys taken from `keys`.
  void connectHandlers(ui::KeyNavigation& keys);

  ui::LayoutGroup* LabEdycja = nullptr;   // "&Edytuj pozycje dowodu"
  ui::DBEdit* cxDBLp = nullptr;           // LP (read only)
  DocumentAccountBoxes Accounts;          // the Wn and Ma accounts
  ui::DBEdit* cxEKWOTA = nullptr;         // KWOTA
  ui::LayoutItem* LayDopisz2 = nullptr;   // "Opis pozycji dekretu ( max 80 znaków )"
  ui::Edit* edtSlowka2 = nullptr;         // the line description being typed
  ui::DBEdit* cxDBDopisek = nullptr;      // OPIS (read only)
  ui::LayoutItem* LayBtnOpis2 = nullptr;  // "Dodaj"
  QPushButton* BtnOpis2 = nullptr;
  ui::DataGrid* GridNoty = nullptr;   // view "gvNoty"
  QPushButton* NowyRekBtn = nullptr;  // "&Nowy"
  QPushButton* KasujBtn = nullptr;    // "&Usuń"
  QPushButton* RozrachBtn = nullptr;  // "&Rozrachunki"

  // ---- opening, showing and closing ------------------------------------------------------------------------------
  // The lines followed (the status bar names the current line's accounts), the grid over them.
  void FollowLines();
  // The editor's part of the read-only mode of a posted document.
  void ApplyReadOnlyMode();
  // A new document: the bound description shown in place of the editor.
  void ShowBoundDescription();
  // The editor's clones and lists closed, the lines no more followed.
  void CloseLines();

  // ---- handlers -------------------------------------------------------------------------------------------------
  // "&Nowy": the empty last line reused, else a new line; the focus to the Wn box.
  void NowyRekBtnClick();
  // "&Usuń": the current line deleted after the question (the only line blanked), written with the header.
  void KasujBtnClick();
  // "&Rozrachunki": the current line's settlement account handed to the settlement window.
  void RozrachBtnClick();
  // The focus on the grid; the lines written with the header; every line redated to qj.DocDate.
  void FocusGrid(Qt::FocusReason reason = Qt::OtherFocusReason);
  void ApplyLineChanges();
  void RedateLines();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildDescription();
  void buildGridColumns();
  void AmountEnter();
  void AmountExit();
  bool AmountKeyDown(const QKeyEvent& key);
  void GridEnter();
  bool GridKeyDown(const QKeyEvent& key);
  void GridOpen();
  void ShowLineDescriptionEditor();
  void LineDescriptionEnter();
  void LineDescriptionExit();
  bool LineDescriptionKeyDown(const QKeyEvent& key);
  bool LineDopisekKeyDown(const QKeyEvent& key);

  DocumentWindowSide& side_;
  DocumentPhrases& phrases_;
  ui::DataSource* lineSource_ = nullptr;
  std::string CarriedLineText;  // the description a new line inherits
  bool amountRefused_ = false;  // the amount box refused its amount: the line waits unposted
  // Follows the current posting line: the status bar names its accounts.
  struct LineWatch;
  std::unique_ptr<LineWatch> lineWatch_;
};
