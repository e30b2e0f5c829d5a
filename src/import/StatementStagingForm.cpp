// The statement windows' reading and import.
#include "StatementStagingForm.h"

#include <QTreeView>

#include "BankConversion.h"
#include "ImportFile.h"
#include "Messages.h"
#include "PostingAccounts.h"
#include "QJ_DM.h"
#include "TBankImpObrobHO.h"
#include "db/error.h"
#include "qjTyp.h"
#include "sys/environment.h"
#include "sys/files.h"
#include "sys/paths.h"
#include "ui/application.h"
#include "ui/busy.h"

namespace statementTexts = imports::StagingTexts;
using imports::StagingKind;

namespace {

// A field the table lacks reads as an empty string, so ChosenItems can ask the list of each kind
// for the same columns without testing for them first.
std::string Text(db::Dataset& ds, std::string_view field) {
  return ds.findField(field) < 0 ? std::string() : ds.field(field).asString();
}

}  // namespace

StatementStagingForm::StatementStagingForm(StagingKind kind, QWidget* owner)
    : StagingListForm(ListLayout{imports::Variant(kind).formName, imports::Variant(kind).caption,
                                 imports::Variant(kind).readCaption, imports::Variant(kind).selectAllCaption,
                                 imports::Variant(kind).columns, "Opis1"},
                      owner),
      variant_(imports::Variant(kind)) {
  // The cash and exchange lists are left without the signed amount field, so code shared by the
  // kinds must not count on it.
  if (kind == StagingKind::Bank) imports::AddSignedAmountField(ListT, qj.BankAccountPrefix);
}

void StatementStagingForm::OpenList() { imports::OpenStagingList(ListT, qj.CompanyFolder, variant_.kind); }

// ---- reading ----------------------------------------------------------------------------------------------------

void StatementStagingForm::ZrobImportBtnClick() {
  // Called while ListT is still open, because both ways of reading close it.
  PostPendingMark();
  if (variant_.kind == StagingKind::Bank) ReadBank();
  else ReadFile();
}

// The list is closed while the converter works, since its export replaces the very file ListT
// reads. The converter's result is not looked at: after a cancel the list is opened again and
// AfterReading runs just as after an export.
void StatementStagingForm::ReadBank() {
  cxGridKontaPrT->setDataset(nullptr);
  ListT.close();
  {
    // A converter that already stands at mrCancel once constructed is not shown at all.
    auto converter = ui::create<TBankImpObrobHO>(this);
    if (converter->modalResult() != ui::mrCancel) ui::host().showModal(*converter);
  }
  try {
    OpenList();
  } catch (const db::Error& e) {
    ListFailed(e);
    return;
  }
  AfterReading();
}

// The file is read and checked completely while the old list is still open. Up to that point a
// cancelled dialog, a missing file, a read failure or a bad line returns with nothing closed or
// replaced.
void StatementStagingForm::ReadFile() {
  ui::FileRequest request;
  request.fileName = variant_.fileName;
  request.filter = variant_.fileFilter;
  request.defaultExtension = "csv";
  request.mustExist = true;
  request.folder = qj.DataRoot + "-PARAM-";
  const std::optional<std::string> chosen = ui::host().openFileName(request);
  if (!chosen || !sys::fileExists(*chosen)) return;
  imports::FileRead read;
  try {
    // The exchange-difference list takes the bank prefix as well; only the cash list has its own.
    const std::string& prefix = variant_.kind == StagingKind::Cash ? qj.CashAccountPrefix : qj.BankAccountPrefix;
    // Failure comes in two forms: a file that cannot be read throws sys::FileError, while bad
    // content returns normally with read.error filled. Both have to be tested before read.items is
    // used.
    read = imports::ReadStatementFile(imports::ReadImportFile(*chosen), *chosen, variant_.kind, prefix,
                                      sys::locale().decimalSep);
  } catch (const sys::FileError& e) {
    ShowWarning(statementTexts::Caution, e.what());
    return;
  }
  // A bad line leaves the list as it was.
  if (!read.error.empty()) {
    ShowWarning(statementTexts::Caution, read.error);
    return;
  }
  cxGridKontaPrT->setDataset(nullptr);
  ListT.close();
  try {
    ui::BusyCursor busy;
    imports::ReplaceStagingList(qj.CompanyFolder, variant_.kind, read.items);
    OpenList();
  } catch (const db::Error& e) {
    // After the message the list is opened once more, so that the grid has something to show.
    // AfterReading is skipped, because nothing new was read.
    ListFailed(e);
    try {
      OpenList();
      cxGridKontaPrT->setDataset(&ListT);
    } catch (const db::Error&) {
      // Reported above; the window closes.
    }
    return;
  }
  AfterReading();
}

// ---- importing --------------------------------------------------------------------------------------------------

std::vector<imports::StatementLine> StatementStagingForm::ChosenItems() {
  const bool bank = variant_.kind == StagingKind::Bank;
  const std::string docDate = qj.DocDate;
  // These two flags steer the date questions. For a bank list with items dated D, X and Y, where D
  // is the document's date, D passes silently and X asks whether to add it and then whether to
  // keep checking. A "no" to the second question lets Y in unasked, while the answer about X still
  // holds. For the other kinds followUp starts false, so each differing date is asked about.
  bool checkDates = true;
  bool followUp = bank;
  std::vector<imports::StatementLine> chosen;
  for (ListT.first(); !ListT.eof(); ListT.next()) {
    if (ListT.field("Wyb").asInteger() != 1) continue;
    const std::string dataTr = Text(ListT, "DataTr");
    std::string date;
    if (bank) {
      if (dataTr.empty()) {
        // The warning comes once for each undated bank item. The item then takes the document's
        // date and so passes the comparison below without a question.
        ShowWarning(statementTexts::MissingDateCaption, statementTexts::MissingDate(docDate));
        date = docDate;
      } else {
        date = imports::BankItemDate(dataTr);
      }
    } else {
      // An item without a date takes the document's date, as its line does: nothing to ask about.
      date = dataTr.empty() ? docDate : imports::FileItemDate(dataTr);
    }
    // The dates are compared as text, so both conversions above must give the same format as
    // qj.DocDate.
    if (checkDates && date != docDate) {
      const bool add = AskYesNo(statementTexts::DifferentDatesCaption,
                                statementTexts::DifferentDatesQuestion(date, docDate), ui::Icon::Warning);
      if (followUp) {
        followUp = false;
        if (!AskYesNo(statementTexts::DifferentDatesCaption, statementTexts::KeepCheckingQuestion(docDate),
                      ui::Icon::Warning))
          checkDates = false;
      }
      if (!add) continue;
    }
    // The item's own date is not copied into the line; it serves only the questions above. itemId
    // is what ties the line to the list item to be deleted.
    imports::StatementLine line;
    line.itemId = ListT.field("ID").asInteger();
    line.konto1 = Text(ListT, "WNPrzychod");
    line.konto2 = Text(ListT, "MARozchod");
    line.kwota = ListT.field("Kwota").asFloat();
    line.opis = imports::LineDescription(variant_.kind, bank ? std::string() : Text(ListT, variant_.documentField),
                                         Text(ListT, "Opis1"), Text(ListT, "Opis2"), Text(ListT, "Opis3"));
    chosen.push_back(std::move(line));
  }
  return chosen;
}

void StatementStagingForm::cxOKBtnClick(bool fromButton) {
  // Leaves the modal result untouched.
  if (ImportBlock || !ListT.isOpen()) return;
  PostPendingMark();
  // The lines are copied out of ListT here because it is closed before they are handed over. When
  // nothing is chosen, the write and the reopening are both skipped.
  const std::vector<imports::StatementLine> chosen = ChosenItems();
  if (!chosen.empty()) {
    // The lines reach the document's tables in the write that deletes their items from the list: the window
    // lets go of the list's file meanwhile and reads it again afterwards.
    const std::string listPath = sys::joinPath(qj.CompanyFolder, variant_.tableFile);
    cxGridKontaPrT->setDataset(nullptr);
    ListT.close();
    // Failure is only remembered at first, so that the list is opened and shown again in either
    // case before the result is decided.
    bool failed = false;
    try {
      ui::BusyCursor busy;
      imports::HandOverStatementItems(DM->cdsNotyRejT, DM->cdsNotyT, chosen, {qj.DocNumber, qj.DocDate}, qj.LastLineNo,
                                      qj.PostingIdCounter, {DM->NotyRejT.folder(), sys::resolvePath(listPath)},
                                      PostingAccounts::OfChart(DM->cdsKontaT));
    } catch (const db::Error& e) {
      ShowWarning(statementTexts::Caution, statementTexts::ImportFailed(e.what()));
      failed = true;
    }
    try {
      OpenList();
    } catch (const db::Error& e) {
      ListFailed(e);
      return;
    }
    cxGridKontaPrT->setDataset(&ListT);
    if (failed) {
      // The window stays open with its items, and the import can be tried again.
      setModalResult(ui::mrNone);
      return;
    }
  }
  // An emptied list ends the window with mrOk. With items left, the cursor moves to the last one,
  // and the grid gets the focus back if the import was started from it.
  if (ListT.isEmpty()) {
    ListEmptied();
    setModalResult(ui::mrOk);
    return;
  }
  ListT.last();
  if (!fromButton) cxGridKontaPrT->view()->setFocus(Qt::OtherFocusReason);
}
