// The new-document commands of the main window's journal.
#include "NewDocumentCommands.h"

#include <QTreeView>
#include <cassert>
#include <optional>

#include "CompanyYear.h"
#include "DocumentCommands.h"
#include "DocumentGroups.h"
#include "DocumentRecords.h"
#include "Messages.h"
#include "NewDocument.h"
#include "MainWindowSide.h"
#include "QJ_DM.h"
#include "ShellEntryPoints.h"
#include "db/error.h"
#include "qjTyp.h"

namespace {

constexpr NewDocumentItem kNewDocumentItems[] = {
    {"BtnNowy10", "Nowy10Click", 10},    {"RibNowy11", "RibNowy11Click", 11}, {"BtnNowy13", "BtnNowy13Click", 13},
    {"BtnNowy14", "BtnNowy14Click", 14}, {"BtnNowy15", "BtnNowy15Click", 15}, {"BtnNowy20", "Nowy20Click", 20},
    {"BtnNowy21", "BtnNowy21Click", 21}, {"BtnNowy22", "BtnNowy22Click", 22}, {"BtnNowy23", "BtnNowy23Click", 23},
    {"BtnNowy25", "BtnNowy25Click", 25}, {"BtnNowy26", "BtnNowy26Click", 26}, {"BtnNowy27", "BtnNowy27Click", 27},
    {"BtnNowy30", "Nowy30Click", 30},    {"BtnNowy40", "Nowy40Click", 40},    {"BtnNowy60", "Nowy60Click", 60},
    {"BtnNowy70", "Nowy70Click", 70},    {"BtnNowy80", "BtnNowy80Click", 80},
};

// The counters as they were before a new document took its values.
struct CounterState {
  int nrlpData, nrlp, reg;
  void restore() const {
    qj.NrlpDataCounter = nrlpData;
    qj.NrlpCounter = nrlp;
    qj.RegisterCounter = reg;
  }
};

// The first posting line of the new header DocNumber.
void AppendFirstLine(int postingId) {
  db::Dataset& lines = DM->cdsNotyT;
  const LineFields f(lines);
  qj.LastLineNo = 1;
  qj.PostingIdCounter = postingId;
  lines.append();
  lines.setField(f.IDNOTY, static_cast<long long>(postingId));
  lines.setField(f.DOWOD, qj.DocNumber);
  lines.setField(f.DATA, qj.DocDate);
  lines.setField(f.LP, 1LL);
  lines.setField(f.KONTO1, "");
  lines.setField(f.KONTO2, "");
  lines.setField(f.KWOTA, 0.0);
  lines.setField(f.OPIS, "");
  lines.post();
}

// The new document as it stands in the data module: its header (current) and its lines keep the rules of a
// document from the moment they are made.
bool NewDocumentValid() {
  const db::Dataset& headers = DM->cdsNotyRejT;
  const HeaderFields hf(headers);
  const LineFields lf(DM->cdsNotyT);
  const DocumentHeader header(headers, hf);
  return DocumentValid(header, LinesOf(DM->cdsNotyT, lf, header.number()));
}

// The IDNOTY of the first line, or nothing after the error box when the posting table cannot be read.
std::optional<int> TakePostingId() {
  try {
    return NextPostingId(YearFolderPath(), DM->cdsNotyT);
  } catch (const db::Error& e) {
    ShowWarning("Uwaga !", PostingTableErrorText(e.what(), "Notyqj.db"));
    return std::nullopt;
  }
}

// The header fields every new header starts with.
void AppendHeaderStart(const HeaderFields& f) {
  db::Dataset& headers = DM->cdsNotyRejT;
  headers.append();
  headers.setField(f.NRLP, static_cast<long long>(qj.NrlpCounter));
  headers.setField(f.DOWOD, qj.DocNumber);
  headers.setField(f.DATAD, qj.DocDate);
  headers.setField(f.DYSP, qj.OperatorSymbol);
  headers.setField(f.NRLPDATA, static_cast<long long>(qj.NrlpDataCounter));
  headers.setField(f.KSIEGN, 0LL);
  headers.setField(f.TRANSR, 0LL);
}

// The linked purchase of the sale LinkedDocNumber (DocGroup 90..94): group 20 or 23, numbered without the
// dialog, the header from the sale's values, its Dok_wewn.db row written at once, then opened.
void CreateLinkedPurchase(MainWindowSide& frm, const CounterState& before, std::string_view suffix) {
  if (qj.DeductionRatio >= 100) qj.DocGroup = 20;
  else
    qj.DocGroup =
        AskYesNo("Uwaga !", LinkedPurchaseQuestionText(qj.LinkedDocNumber, qj.DeductionRatio), ui::Icon::Warning) ? 23
                                                                                                                  : 20;
  NextRegisterNumber();
  qj.DocNumber =
      BuildDocumentNumber(qj.NumberingMode, qj.DocGroup, qj.MonthText, qj.NrlpCounter, qj.RegisterCounter, suffix);
  qj.EditAllowed = true;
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
  const HeaderFields f(headers);
  AppendHeaderStart(f);
  headers.setField(f.DFAKTZ, qj.SaleInvoiceNo);
  headers.setField(f.SUMAD, qj.SaleTotal);
  headers.setField(f.TEKST, qj.SaleText);
  headers.setField(f.DATAR, qj.SaleVatDate);
  headers.setField(f.DATAZ, qj.SalePaymentDate);
  headers.setField(f.DSYMBOLKL, qj.DocContractorSymbol);
  headers.setField(f.nets[0], qj.SaleNet);
  if (qj.DocGroup == 20) {
    headers.setField(f.vats[0], qj.SaleVat);
    headers.setField(f.DZTYP, "2");
    headers.setField("DZWYLOPN", qj.SaleNet);
    headers.setField("DZWYLOPV", qj.SaleVat);
  } else {
    headers.setField(f.DZTYP, "1");
  }
  headers.post();
  db::Dataset& internal = DM->cdsDok_wewnT;
  const auto listed = [&internal] {
    db::Dataset all;
    all.cloneCursor(internal);
    return all.locate("Dowod", db::Value(qj.LinkedDocNumber));
  };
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
  headers.locate("DOWOD", db::Value(qj.DocNumber));
  assert(NewDocumentValid());
  journal::WprowadzBtnClick(frm);
}

}  // namespace

std::span<const NewDocumentItem> NewDocumentItems() { return kNewDocumentItems; }

void NewDocumentItemClick(MainWindowSide& frm, int group) {
  if (auto caption = DocumentGroupCaption(group, qj.VatPayerCode, qj.CurrentYear)) qj.DocGroupCaption = *caption;
  qj.DocGroup = group;
  ConfirmNewDocument(frm);
}

void NextRegisterNumber() {
  // The new-number dialog is asked with RegisterCounter; the counter store of the edit command reads it too.
  const NextNumber next = NextRegisterNumber(
      {YearFolderPath(), qj.NumberingMode, qj.DocGroup, qj.CurrentMonth, qj.NrlpCounter, qj.RegisterCounter});
  qj.RegisterCounter = next.registerCounter;
  qj.InputText = next.sequenceText;
  if (next.capped) ShowWarning("Uwaga !", RegisterLimitText(next.registerCounter));
}

void StoreNewDocumentCounter() {
  StoreRegisterCounter(YearFolderPath(), qj.DocGroup, qj.CurrentMonth, qj.RegisterCounter);
}

void CreateNewDocument(MainWindowSide& frm) {
  db::Dataset& headers = DM->cdsNotyRejT;
  const CounterState before{qj.NrlpDataCounter, qj.NrlpCounter, qj.RegisterCounter};
  qj.NrlpDataCounter += 1;
  // The key goes above every key the headers hold: a delete or a renumbering may have left the counter below.
  qj.NrlpCounter = NextHeaderKey(qj.NrlpCounter, headers);
  qj.InputText = std::to_string(qj.NrlpCounter);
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
  qj.DocNumber =
      BuildDocumentNumber(qj.NumberingMode, qj.DocGroup, qj.MonthText, qj.NrlpCounter, qj.RegisterCounter, suffix);
  if (PerMonthNumbering(qj.NumberingMode)) {
    const std::optional<NewNumberResult> asked =
        shell::run(cmd::AskNewNumber, frm.Window(),
                   {qj.DocNumber, qj.RegisterCounter, qj.DocGroupCaption, qj.DocGroup, qj.CurrentMonth});
    // The number and the counter as the dialog left them, however it closed: the journal stands on the number.
    if (asked) {
      qj.DocNumber = asked->number;
      qj.RegisterCounter = asked->registerCounter;
    }
    qj.DialogAccepted = asked && asked->accepted;
  }
  if (!qj.DialogAccepted) {
    qj.NrlpDataCounter -= 1;
    qj.NrlpCounter = before.nrlp;
    if (PerMonthNumbering(qj.NumberingMode)) qj.RegisterCounter -= 1;
    qj.DocumentCreated = false;
    return;
  }
  qj.EditAllowed = true;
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
  const HeaderFields f(headers);
  AppendHeaderStart(f);
  for (int field : {f.DFAKTZ, f.TEKST, f.DATAR, f.DATAZ, f.DATAU}) headers.setField(field, "");
  headers.setField(f.SUMAD, 0.0);
  if (const auto type = NewHeaderTypeCode(qj.DocGroup, qj.DeductionRatio))
    headers.setField(type->field, std::string(type->value));
  headers.post();
  AppendFirstLine(*postingId);
  assert(NewDocumentValid());
}

void ConfirmNewDocument(MainWindowSide& frm) {
  db::Dataset& headers = DM->cdsNotyRejT;
  // The menu is disabled while the year's main tables are not at hand.
  if (qj.CriticalDataFlag || !headers.isOpen()) {
    frm.FocusJournal();
    return;
  }
  frm.ResetJournalFilter();
  qj.DialogAccepted = true;
  if (MonthAwaitsFirstDocument(headers.recordCount(), qj.CurrentMonth)) {
    const std::string month(MonthNames[qj.CurrentMonth >= 0 && qj.CurrentMonth <= 13 ? qj.CurrentMonth : 0]);
    if (!PerMonthNumbering(qj.NumberingMode) && AskYesNo("Uwaga !", SettingsAdviceText(month), ui::Icon::Warning)) {
      frm.ParamprogrClick();
      qj.DialogAccepted = true;
    }
    qj.DialogAccepted = AskYesNo("Uwaga !", OpenMonthQuestionText(month, qj.NumberingMode), ui::Icon::Warning);
  }
  if (qj.DialogAccepted) {
    qj.NewDocument = true;
    CreateNewDocument(frm);
    if (qj.DocumentCreated) {
      journal::WprowadzBtnClick(frm);
      if (headers.isOpen() && !headers.isEmpty()) {
        const HeaderFields f(headers);
        const DocumentHeader current(headers, f);
        if (current.date() > qj.LastDocDate) {
          qj.LastDocNumber = current.number();
          qj.LastDocDate = current.date();
        }
      }
    }
    // Nothing was created: no later edit may take an old document for a new one.
    qj.NewDocument = false;
  }
  if (headers.isOpen()) headers.locate("DOWOD", db::Value(qj.DocNumber));
  frm.FocusJournal();
}
