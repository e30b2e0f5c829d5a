// The print button of the document window ("&Drukuj") with its voucher menu: the menu's items by group, the
// print of PK, KP, KW and the accounting note (VoucherPrintouts.h) over the document's posting lines, and the
// templates' value handler. The window places the button in its button row and fills in the header's part of a
// voucher through DocumentWindowSide.
#pragma once

#include <QObject>
#include <optional>
#include <string_view>

#include "VoucherPrintouts.h"

class DocumentWindowSide;
class QMenu;
class QToolButton;
class QWidget;

namespace db {
class Dataset;
}

class DocumentVoucherMenu : public QObject {
 public:
  // `wnAccounts` and `maAccounts` name the accounts of a KP or KW voucher's line (clones of the chart).
  DocumentVoucherMenu(DocumentWindowSide& side, db::Dataset& wnAccounts, db::Dataset& maAccounts)
      : side_(side), wnAccounts_(wnAccounts), maAccounts_(maAccounts) {}

  // The button and its menu on `parent`, as tall as `sibling`.
  void build(QWidget* parent, QWidget* sibling);
  void connectHandlers();

  QToolButton* DrukujBtn = nullptr;  // "&Drukuj"
  QMenu* WDRMenu = nullptr;          // the voucher menu
  VoucherValues Voucher;             // the values of the last voucher printed

  // "&Drukuj": the voucher menu under the button, or PK no. 1 (the note in group 70) at once, by group.
  void DrukujBtnClick();
  // The voucher of the menu choice in PrintCode (1..4) filled, checked and shown in the preview.
  void PrintVoucher();
  // The value handler of the voucher templates.
  std::optional<report::Value> frxRepDowGetValue(std::string_view name) const;

 private:
  void AdjustVoucherMenuItems();

  DocumentWindowSide& side_;
  db::Dataset& wnAccounts_;
  db::Dataset& maAccounts_;
};
