// The new-document commands of the main window.
#include <QString>
#include <optional>
#include <QTreeView>

#include "CompanyYear.h"
#include "DocumentGroups.h"
#include "Messages.h"
#include "NewDocument.h"
#include "NewDocumentCommands.h"
#include "QJMain.h"
#include "QJ_DM.h"
#include "ShellEntryPoints.h"
#include "db/error.h"
#include "qjTyp.h"

namespace {

// The menu items, their handlers' names and their groups.
struct NewDocumentItem {
  const char* item;
  const char* handler;
  int group;
};

// The handler name cannot be derived from the item name (BtnNowy10 goes with Nowy10Click,
// BtnNowy13 with BtnNowy13Click), so both are listed. No group here exceeds 89, the bound above
// which CreateNewDocument makes a linked purchase.
constexpr NewDocumentItem NewDocumentItems[] = {
    {"BtnNowy10", "Nowy10Click", 10},     {"RibNowy11", "RibNowy11Click", 11},  {"BtnNowy13", "BtnNowy13Click", 13},
    {"BtnNowy14", "BtnNowy14Click", 14},  {"BtnNowy15", "BtnNowy15Click", 15},  {"BtnNowy20", "Nowy20Click", 20},
    {"BtnNowy21", "BtnNowy21Click", 21},  {"BtnNowy22", "BtnNowy22Click", 22},  {"BtnNowy23", "BtnNowy23Click", 23},
    {"BtnNowy25", "BtnNowy25Click", 25},  {"BtnNowy26", "BtnNowy26Click", 26},  {"BtnNowy27", "BtnNowy27Click", 27},
    {"BtnNowy30", "Nowy30Click", 30},     {"BtnNowy40", "Nowy40Click", 40},     {"BtnNowy60", "Nowy60Click", 60},
    {"BtnNowy70", "Nowy70Click", 70},     {"BtnNowy80", "BtnNowy80Click", 80},
};

// The counters as they were before a new document took its values.
struct CounterState {
  int nrlpData, nrlp, reg;
  // Puts back the three counters only; InputText, DocNumber and DocGroup keep their new values,
  // and the caller clears DocumentCreated itself.
  void restore() const {
    qj.NrlpDataCounter = nrlpData;
    qj.NrlpCounter = nrlp;
    qj.RegisterCounter = reg;
  }
};

// The first posting line of the new header DocNumber.
void AppendFirstLine(int postingId) {
  // Called after the header is posted. The line is tied to it by DOWOD and starts with blank
  // accounts and a zero amount; LastLineNo matches its LP of 1.
  db::Dataset& lines = DM->cdsNotyT;
  qj.LastLineNo = 1;
  qj.PostingIdCounter = postingId;
  lines.append();
  lines.setField("IDNOTY", static_cast<long long>(postingId));
  lines.setField("DOWOD", qj.DocNumber);
  lines.setField("DATA", qj.DocDate);
  lines.setField("LP", 1LL);
  lines.setField("KONTO1", "");
  lines.setField("KONTO2", "");
  lines.setField("KWOTA", 0.0);
  lines.setField("OPIS", "");
  lines.post();
}

// The IDNOTY of the first line, or nothing after the error box when the posting table cannot be read.
std::optional<int> TakePostingId() {
  // A failure ends here with the box, so the empty result is the caller's only sign to restore the
  // counters and give up.
  try {
    return NextPostingId(YearFolderPath(), DM->cdsNotyT);
  } catch (const std::exception& e) {
    ShowWarning("Uwaga !", PostingTableErrorText(e.what(), "Notyqj.db"));
    return std::nullopt;
  }
}

// The header fields every new header starts with.
void AppendHeaderStart() {
  db::Dataset& headers = DM->cdsNotyRejT;
  // The row is left open on purpose: the caller adds its own fields and must then call post().
  headers.append();
  headers.setField("NRLP", static_cast<long long>(qj.NrlpCounter));
  headers.setField("DOWOD", qj.DocNumber);
  headers.setField("DATAD", qj.DocDate);
  headers.setField("DYSP", qj.OperatorSymbol);
  headers.setField("NRLPDATA", static_cast<long long>(qj.NrlpDataCounter));
  headers.setField("KSIEGN", 0LL);
  headers.setField("TRANSR", 0LL);
}

// The linked purchase of the sale LinkedDocNumber (DocGroup 90..94): group 20 or 23, numbered without the
// dialog, the header from the sale's values, its Dok_wewn.db row written at once, then opened.
void CreateLinkedPurchase(TfrmMain& frm, const CounterState& before, std::string_view suffix) {
  // A ratio of 100 or more gives group 20 without a question. Below that, for example at 60, yes
  // gives 23 and no gives 20. The group must be settled before the register number is taken,
  // because the counter is read by group; the suffix was already built from the sale's group.
  if (qj.DeductionRatio >= 100)
    qj.DocGroup = 20;
  else
    qj.DocGroup = AskYesNo("Uwaga !", LinkedPurchaseQuestionText(qj.LinkedDocNumber, qj.DeductionRatio),
                           ui::Icon::Warning)
                      ? 23
                      : 20;
  NextRegisterNumber();
  qj.DocNumber = BuildDocumentNumber(qj.NumberingMode, qj.DocGroup, qj.MonthText, qj.NrlpCounter,
                                     qj.RegisterCounter, suffix);
  qj.EditAllowed = true;
  // Checked before anything is appended, so a duplicate number leaves the tables as they were.
  if (FindDocumentNumber(DM->cdsNotyRejT, qj.DocNumber)) {
    qj.DocumentCreated = false;
    ShowWarning("UWAGA !", DuplicateNumberText(qj.DocNumber));
    return;
  }
  const std::optional<int> postingId = TakePostingId();
  if (!postingId) {
    before.restore();
    qj.DocumentCreated = false;
    return;
  }
  db::Dataset& headers = DM->cdsNotyRejT;
  AppendHeaderStart();
  headers.setField("DFAKTZ", qj.SaleInvoiceNo);
  headers.setField("SUMAD", qj.SaleTotal);
  headers.setField("TEKST", qj.SaleText);
  headers.setField("DATAR", qj.SaleVatDate);
  headers.setField("DATAZ", qj.SalePaymentDate);
  headers.setField("DSYMBOLKL", qj.DocContractorSymbol);
  headers.setField("D1NETTO22", qj.SaleNet);
  // Group 20 carries the VAT and repeats both amounts in DZWYLOPN and DZWYLOPV. With net 100 and
  // VAT 23, group 20 stores both figures, while group 23 stores only the net 100.
  if (qj.DocGroup == 20) {
    headers.setField("D1VAT22", qj.SaleVat);
    headers.setField("DZTYP", "2");
    headers.setField("DZWYLOPN", qj.SaleNet);
    headers.setField("DZWYLOPV", qj.SaleVat);
  } else {
    headers.setField("DZTYP", "1");
  }
  headers.post();
  db::Dataset& internal = DM->cdsDok_wewnT;
  // The search runs on a cloned cursor, so the current row of the internal table does not move.
  const auto listed = [&internal] {
    db::Dataset all;
    all.cloneCursor(internal);
    return all.locate("Dowod", db::Value(qj.LinkedDocNumber));
  };
  // The open test comes first, so a closed table is never cloned. A sale already listed gets no
  // second row.
  if (internal.isOpen() && qj.EditAllowed && !listed()) {
    internal.append();
    internal.setField("Dowod", qj.LinkedDocNumber);
    internal.setField("DowodWewn", qj.DocNumber);
    internal.setField("DataD", qj.DocDate);
    internal.setField("DelWewn", "+");
    internal.setField("Symbolkl", qj.DocContractorSymbol);
    internal.setField("Faktura", qj.SaleInvoiceNo);
    internal.setField("Netto", qj.SaleNet);
    internal.setField("Vat", qj.SaleVat);
    internal.post();
    if (internal.changeCount() > 0) ApplyPendingChanges(internal);
  }
  AppendFirstLine(*postingId);
  // The cursor is put on the new header before the entry command runs. This path opens the
  // document itself, whereas the ordinary path leaves that to ConfirmNewDocument.
  headers.locate("DOWOD", db::Value(qj.DocNumber));
  shell::run(cmd::WprowadzBtnClick, &frm);
}

}  // namespace

// True means only that the name belongs to this table; the user may still have refused the
// document.
bool RunNewDocumentCommand(TfrmMain& frm, const QString& name) {
  for (const NewDocumentItem& item : NewDocumentItems) {
    if (name != QLatin1String(item.item) && name != QLatin1String(item.handler)) continue;
    // A group without a caption leaves the previous caption in place.
    if (auto caption = DocumentGroupCaption(item.group, qj.VatPayerCode, qj.CurrentYear))
      qj.DocGroupCaption = *caption;
    // The later steps read the group from qj, so it must be set before the confirmation starts.
    qj.DocGroup = item.group;
    ConfirmNewDocument(frm);
    return true;
  }
  return false;
}

// Yearly numbering uses NrlpCounter and leaves the register table alone. Monthly numbering reads
// the counter of the current group and month and advances it in memory only;
// StoreNewDocumentCounter writes it back.
void NextRegisterNumber() {
  if (!PerMonthNumbering(qj.NumberingMode)) {
    qj.InputText = std::to_string(qj.NrlpCounter);
    return;
  }
  db::Table& counters = DM->NrRejMcT;
  SetTableFolder(counters, YearFolderPath());
  counters.open("");
  qj.RegisterCounter = ReadRegisterCounter(counters, qj.DocGroup, qj.CurrentMonth);
  counters.close();
  const RegisterSequence next = NextRegisterSequence(qj.RegisterCounter);
  // The warning quotes the counter as read, so it must come before the next line replaces it.
  if (next.capped) ShowWarning("Uwaga !", RegisterLimitText(qj.RegisterCounter));
  qj.RegisterCounter = next.counter;
  qj.InputText = std::to_string(qj.RegisterCounter);
}

// Until this runs, NextRegisterNumber keeps reading the old stored value. DocGroup and
// CurrentMonth must still be those the number was taken for, as they select the counter. The
// numbering mode is not tested here.
void StoreNewDocumentCounter() {
  db::Table& counters = DM->NrRejMcT;
  SetTableFolder(counters, YearFolderPath());
  counters.open("");
  StoreRegisterCounter(counters, qj.DocGroup, qj.CurrentMonth, qj.RegisterCounter);
  counters.close();
}

void CreateNewDocument(TfrmMain& frm) {
  db::Dataset& headers = DM->cdsNotyRejT;
  // Taken before the first increment, so that a refusal can return to the exact earlier values.
  const CounterState before{qj.NrlpDataCounter, qj.NrlpCounter, qj.RegisterCounter};
  qj.NrlpDataCounter += 1;
  // The key goes above every key the headers hold: a delete or a renumbering may have left the counter below.
  qj.NrlpCounter = NextHeaderKey(qj.NrlpCounter, headers);
  qj.InputText = std::to_string(qj.NrlpCounter);
  // Assumed true from here; each refusal below sets it back to false, and ConfirmNewDocument
  // relies on it.
  qj.DocumentCreated = true;
  const std::string suffix(DocumentNumberSuffix(qj.DocGroup));
  // The year's running number has five digits in a number of 15 characters.
  if (!PerMonthNumbering(qj.NumberingMode) && qj.NrlpCounter > RunningNumberLimit) {
    before.restore();
    qj.DocumentCreated = false;
    ShowWarning("Uwaga !", NumberingFullText());
    return;
  }
  if (qj.DocGroup > 89) return CreateLinkedPurchase(frm, before, suffix);

  NextRegisterNumber();
  qj.DocNumber = BuildDocumentNumber(qj.NumberingMode, qj.DocGroup, qj.MonthText, qj.NrlpCounter,
                                     qj.RegisterCounter, suffix);
  // Only monthly numbering shows this dialog. With yearly numbering DialogAccepted keeps the value
  // it had on entry, so the caller must have set it.
  if (PerMonthNumbering(qj.NumberingMode)) shell::run(cmd::ShowTODowRR2H, &frm);
  if (!qj.DialogAccepted) {
    qj.NrlpDataCounter -= 1;
    // Restored from the snapshot, not by subtracting one, because the key may have jumped: with
    // the counter at 40 and a highest header key of 57, the new key lies above 57, yet a cancel
    // must return to 40.
    qj.NrlpCounter = before.nrlp;
    if (PerMonthNumbering(qj.NumberingMode)) qj.RegisterCounter -= 1;
    qj.DocumentCreated = false;
    return;
  }
  qj.EditAllowed = true;
  // Must be settled before AppendHeaderStart, which copies DocDate into DATAD.
  qj.DocDate = NewDocumentDate(qj.DocDate, qj.PrintDate, qj.CurrentYear, qj.CurrentMonth);
  if (FindDocumentNumber(headers, qj.DocNumber)) {
    qj.DocumentCreated = false;
    ShowWarning("UWAGA !", DuplicateNumberText(qj.DocNumber));
    return;
  }
  // The posting table is read before anything is added: no header is ever left without its line.
  const std::optional<int> postingId = TakePostingId();
  if (!postingId) {
    before.restore();
    qj.DocumentCreated = false;
    return;
  }
  AppendHeaderStart();
  for (const char* f : {"DFAKTZ", "TEKST", "DATAR", "DATAZ", "DATAU"}) headers.setField(f, "");
  headers.setField("SUMAD", 0.0);
  // The function chooses both the field and its value; when it returns nothing, no type is
  // written.
  if (const auto type = NewHeaderTypeCode(qj.DocGroup, qj.DeductionRatio))
    headers.setField(type->field, std::string(type->value));
  headers.post();
  AppendFirstLine(*postingId);
}

void ConfirmNewDocument(TfrmMain& frm) {
  db::Dataset& headers = DM->cdsNotyRejT;
  // The menu is disabled while the year's main tables are not at hand.
  if (qj.CriticalDataFlag || !headers.isOpen()) {
    // The focus returns to the journal grid on this early exit too, as at the normal end.
    frm.GridMaster->view()->setFocus();
    return;
  }
  frm.ResetJournalFilter();
  // Clears a refusal left by an earlier dialog. In a month that already has documents no question
  // is asked, so this value is what CreateNewDocument sees.
  qj.DialogAccepted = true;
  if (MonthAwaitsFirstDocument(headers.recordCount(), qj.CurrentMonth)) {
    // Indexes 0 to 13 are valid; any other month, such as 14, uses entry 0 instead of reading past
    // the array.
    const std::string month(MonthNames[qj.CurrentMonth >= 0 && qj.CurrentMonth <= 13 ? qj.CurrentMonth : 0]);
    if (!PerMonthNumbering(qj.NumberingMode) && AskYesNo("Uwaga !", SettingsAdviceText(month), ui::Icon::Warning)) {
      frm.ParamprogrClick();
      qj.DialogAccepted = true;
    }
    // Asked whether or not the settings were opened, and its answer decides: no means that nothing
    // is created.
    qj.DialogAccepted = AskYesNo("Uwaga !", OpenMonthQuestionText(month, qj.NumberingMode), ui::Icon::Warning);
  }
  if (qj.DialogAccepted) {
    qj.NewDocument = true;
    CreateNewDocument(frm);
    if (qj.DocumentCreated) {
      shell::run(cmd::WprowadzBtnClick, &frm);
      // Checked again because the entry command has run in between. The dates are compared as
      // text, so "2024-03-10" counts as later than "2024-03-09"; an equal date leaves the last
      // document unchanged.
      if (headers.isOpen() && !headers.isEmpty() && headers.field("DATAD").asString() > qj.LastDocDate) {
        qj.LastDocNumber = headers.field("DOWOD").asString();
        qj.LastDocDate = headers.field("DATAD").asString();
      }
    }
    // Nothing was created: no later edit may take an old document for a new one.
    qj.NewDocument = false;
  }
  // Runs after a refusal too. After a duplicate number it therefore lands on the existing document
  // that holds that number.
  if (headers.isOpen()) headers.locate("DOWOD", db::Value(qj.DocNumber));
  frm.GridMaster->view()->setFocus();
}
