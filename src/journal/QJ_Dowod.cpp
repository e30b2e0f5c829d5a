// The document window: creating it (the dates, the year parameters, the phrases, the lines taken off the
// balances, the account clones, the journals), showing it (the layout by group, the read-only mode of a posted
// document, the focus) and closing it (the header checks, the lines put back, the posting status, the document
// written whole, the cost check).
#include "QJ_Dowod.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTreeView>

#include "CompanyYear.h"
#include "DocumentGroups.h"
#include "DocumentLayout.h"
#include "DocumentWrite.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "QJ_DowodShared.h"
#include "Wfkproc.h"
#include "qjTyp.h"
#include "sys/paths.h"
#include "text/dates.h"
#include "text/encoding.h"
#include "text/strings.h"
#include "ui/application.h"
#include "ui/qtext.h"

using ui::qs;

namespace {

// The date of a box as the books keep it; a blank box gives an empty text, an unreadable one `fallback`.
std::string boxDate(const ui::DateEdit& box, const std::string& fallback) {
  if (box.isBlank()) return {};
  const auto d = box.date();
  return d ? text::isoText(*d) : fallback;
}

std::string yearFolderOf(const std::string& year) { return sys::joinPath(qj.CompanyFolder, year); }

}  // namespace

TODowRRH::~TODowRRH() {
  if (lineWatch_) DM->cdsNotyT.removeObserver(lineWatch_.get());
  GridNoty->setDataset(nullptr);
  CBWinien->setListDataset(nullptr);
  CBMa->setListDataset(nullptr);
  edtSymbKl->setListDataset(nullptr);
  cxDBLookupComboBoxDz->setListDataset(nullptr);
  cxGrid3->setDataset(nullptr);
  DBGridSlowka->setDataset(nullptr);
}

void TODowRRH::Show(const Notice& notice) {
  if (notice.kind == Notice::Kind::Information) ShowInformation(notice.caption, notice.text);
  else ShowWarning(notice.caption, notice.text);
}

void TODowRRH::AddDescriptionPhrase(std::string_view text) {
  if (cdsSlowopisT.isOpen()) ::AddDescriptionPhrase(cdsSlowopisT, text);
}

// ---- creation ------------------------------------------------------------------------------------------------

void TODowRRH::FormCreate() {
  FieldKeyDown = false;
  PhraseTarget = PhraseTargetKind::None;
  CloseRefused = false;
  ShowDates();
  OpenYearParameters();

  CostWn4Total = CostWn5Total = CostMa4Total = 0;
  db::Dataset& accounts = DM->cdsKontaT;
  accounts.setFiltered(false);
  accounts.setMasterSource(nullptr, "");
  accounts.setIndexFieldNames("");

  if (qj.EditAllowed) OpenPhrasesAndMasks();

  edtSlowka->setText(qs(DM->cdsNotyRejT.field("TEKST").asString()));
  edtSlowka->setCursorPosition(edtSlowka->text().size());
  qj.TypedText = ui::utf8(edtSlowka->text());
  qj.TypingActive = qj.TypedText.empty();

  if (qj.EditAllowed) TakeOffLines();

  db::Dataset& lines = DM->cdsNotyT;
  qj.LastLineNo = lines.recordCount();
  if (lines.recordCount() == 0) {
    ++qj.PostingIdCounter;
    ++qj.LastLineNo;
    AppendEmptyLine(lines, qj.PostingIdCounter, qj.DocNumber, qj.DocDate, qj.LastLineNo, qj.DescriptionText);
    Show(NoLinesWarning(qj.DocNumber));
  }

  MakeClones();
  OpenJournals();
  lineWatch_ = std::make_unique<LineWatch>(*this);
  lines.addObserver(lineWatch_.get());
  GridNoty->setDataset(&lines);
}

void TODowRRH::ShowDates() {
  cxMaskRok->setEditText(qs(text::left(qj.DocDate, 4)));
  cxMaskEMc->setEditText(qs(DocumentMonthText(qj.DocNumber, qj.DocDate)));
  DocMonth = DocumentMonthOf(qj.DocNumber, qj.DocDate);
  cxMaskEdit1->setEditText(qs(text::mid(qj.DocDate, 8, 2)));
  dowod::ShowBookDate(*cxData2, qj.VatDate);
  dowod::ShowBookDate(*cxData3, qj.PaymentDate);
}

void TODowRRH::OpenYearParameters() {
  db::Table& param = DM->ParamT;
  SetTableFolder(param, yearFolderOf(qj.SettlementYearText));
  bool found = false;
  try {
    param.open("");
    found = param.locate("ROK", db::Value(qj.SettlementYearText));
  } catch (const db::Error&) {
    // An unreadable table counts as a missing row: the window opens all the same.
  }
  if (!found) {
    ShowWarning("Uwaga !", "Brak danych w zbiorze parametrów programu Paramqj.db.");
    return;
  }
  const std::pair<ui::Edit*, const char*> rates[] = {{cxStawkaVat22, "STVAT22"}, {cxStawkaVat07, "STVAT07"},
                                                     {cxStawkaVat05, "STVAT05"}, {cxStawkaVat03, "STVAT03"},
                                                     {cxStawkaVat00, "STVAT00"}, {cxStawkaVatZW, "STVATZW"}};
  for (const auto& [box, fieldName] : rates) box->setText(qs(RateText(param.field(fieldName).asFloat())));
}

void TODowRRH::OpenPhrasesAndMasks() {
  const std::string folder = yearFolderOf(qj.YearText);
  try {
    SetTableFolder(DM->KontaMaskiGrT, folder);
    DM->KontaMaskiGrT.open("");
    SetTableFolder(DM->DopisekT, folder);
    cdsSlowopisT.setProvider(DM->DopisekT);
    cdsSlowopisT.setIndexFieldNames("DOPISZ");
    cdsSlowopisT.open();
    DBGridSlowka->setDataset(&cdsSlowopisT);
  } catch (...) {
    ui::handleException(std::current_exception());
  }
}

void TODowRRH::TakeOffLines() {
  qj.SaleTransactionType.clear();
  qj.SaleInvoiceNo.clear();
  qj.SaleText.clear();
  qj.SaleVatDate.clear();
  qj.SalePaymentDate.clear();
  qj.SaleTotal = qj.SaleNet = qj.SaleVat = 0;
  qj.LastLineNo = 0;
  try {
    TakeOffDocumentLines(DM->cdsNotyT, DM->cdsKontaT, qj.DocNumber, qj.DocDate, &TODowRRH::Show);
  } catch (...) {
    ui::handleException(std::current_exception());
  }
  // The renumbered lines reach the table with the header (a new document's header comes with its first line).
  try {
    WriteDocumentWhole(DM->NotyRejT.folder(), DM->cdsNotyRejT, DM->cdsNotyT);
  } catch (...) {
    ui::handleException(std::current_exception());
  }
}

void TODowRRH::MakeClones() {
  db::Dataset& chart = DM->cdsKontaT;
  for (db::Dataset* clone : {&cdsSymbolWN, &cdsSymbolMA, &ClonKontaWN, &ClonKontaMA}) {
    clone->cloneCursor(chart);
    clone->addIndex("Kontoidx", "Symbol", false);
    clone->setIndexName("Kontoidx");
  }
  ClonKontaWN.setMasterSource(&DM->cdsNotyT, "KONTO1", "SYMBOL");
  ClonKontaMA.setMasterSource(&DM->cdsNotyT, "KONTO2", "SYMBOL");
  // The invoice numbers of the year for the invoice list; the list puts them in the order of Fakturaidx when it
  // is first shown, so that a year of many documents does not sort them at every opening.
  if (qj.DocGroup >= 1 && qj.DocGroup <= 29 && DM->cdsFakt_kontrahT.isOpen()) {
    CloncdsFakt_kontrahT.cloneCursor(DM->cdsFakt_kontrahT);
    CloncdsFakt_kontrahT.addIndex("Fakturaidx", "Faktura", false);
  }
}

void TODowRRH::OpenJournals() {
  db::Table& journals = DM->DziennikT;
  SetTableFolder(journals, yearFolderOf(qj.YearText));
  try {
    journals.open("");
  } catch (...) {
    ui::handleException(std::current_exception());
    return;
  }
  db::Dataset& header = DM->cdsNotyRejT;
  try {
    if (qj.NewDocument) {
      header.edit();
      header.setField("TRANSR", qj.JournalNo);
      header.post();
    } else {
      qj.JournalNo = static_cast<int>(header.field("TRANSR").asInteger());
    }
  } catch (...) {
    ui::handleException(std::current_exception());
  }
  if (!journals.locate("Numer", db::Value(qj.JournalNo))) journals.last();
  cxDBLookupComboBoxDz->setListDataset(&journals);
  cxDBLookupComboBoxDz->setText(qs(std::to_string(qj.JournalNo)));
  LayDziennik->setVisible(journals.recordCount() >= 2);
}

// ---- showing -------------------------------------------------------------------------------------------------

void TODowRRH::FormShow() {
  LayImportBZ->setVisible(false);
  ApplyGroupLayout();
  ApplyVatLayout();
  ApplyContractorAndImportItems();
  if (!qj.EditAllowed) ApplyReadOnlyMode();
  edtSymbKl->setCursorPosition(edtSymbKl->text().size());

  UpdateDocumentTotals();
  if (BtnSzabl->isVisible()) {
    const db::Dataset& lines = DM->cdsNotyT;
    const bool hasAccount = !lines.field("KONTO1").asString().empty() || !lines.field("KONTO2").asString().empty();
    BtnSzabl->setText(qs(qj.LastLineNo > 0 && hasAccount ? "&Księguj" : "&Szablon"));
  }
  PlaceFocus();
  ApplyVatStatusSize();

  setCancelButton(nullptr);
  ShownHeaderText = DM->cdsNotyRejT.field("TEKST").asString();
  qj.NewContractorSymbol.clear();
  qj.TypedPrefix.clear();
  qj.DictionaryWord.clear();
  qj.PendingWords.clear();
  ColourSumPanel();
  LayDopisek->setCaption(qs("Dowód gr. " + qj.DocGroupCaption));
  InvoiceListNavClick = false;
  ShowLineAccounts();
}

void TODowRRH::ApplyGroupLayout() {
  const int group = qj.DocGroup;
  const DocumentGroupLayout layout = LayoutOfGroup(group, qj.CurrentYear);
  setWindowTitle(qs(DocumentWindowCaption(group, qj.CurrentYear, qj.YearText, DocMonth, qj.DeductionRatio,
                                          qj.CompanySymbol, qj.CompanyShortName)));
  switch (layout.kind) {
    case DocumentLayoutKind::Sales:
      LabNabSprz->setCaption(QString::fromUtf8("&4 Nabywca"));
      PanVat->setVisible(true);
      LayGrVat->setVisible(true);
      ScrollSprz->setVisible(true);
      ScrollSprz->expand();
      if (!layout.otherTransactionsCaption.empty()) ScrollSprz->setCaption(qs(layout.otherTransactionsCaption));
      break;
    case DocumentLayoutKind::Purchases:
      LabNabSprz->setCaption(QString::fromUtf8("&4 Sprzedawca"));
      LayGrVat->setCaption(QString::fromUtf8("&6  NABYCIE TOWARÓW I USŁUG VAT"));
      PanVat->setVisible(true);
      LayGrVat->setVisible(true);
      ScrollZak->setVisible(true);
      ScrollZak->expand();
      break;
    case DocumentLayoutKind::SalesNote:
      LabNabSprz->setCaption(QString::fromUtf8("&3 Nabywca"));
      LayGrVat->setCaption(QString::fromUtf8("&6   SPRZEDAŻ - NOTY KSIĘGOWE"));
      LayGrVat->setVisible(false);
      LabFaktura->setCaption(QString::fromUtf8("&2 Nr Noty"));
      PanVat->setVisible(true);
      PanGr70->setVisible(true);
      LabNotaSprz->setVisible(true);
      LayRazemVAT->setVisible(false);
      break;
    default: break;
  }
  if (layout.gridAutoWidth) GridNoty->setColumnsFitWidth(true);
  if (layout.importHint) ImportBZ->setToolTip(qs(*layout.importHint));
  if (group == 0 || IsInvoiceGroup(group)) LabFaktura->setVisible(true);
  // The dates of the VAT register and of the payment, and the contractor, belong to the sales and purchases (a
  // note has its contractor, and no dates of its own: the close empties them).
  const bool register_ = IsInvoiceGroup(group) && group != 70;
  LayDatyVat->setVisible(register_);
  LayDataWystawienia->setVisible(register_);
  for (QWidget* w : std::initializer_list<QWidget*>{LabNabSprz, LabNazwa, LabAdres})
    w->setVisible(IsInvoiceGroup(group));

  if (HasCostShare(group, qj.CurrentYear)) {
    LayNKUP->setVisible(true);
    cxComboBox1->clear();
    for (std::string_view item : CarCostShareItems()) cxComboBox1->addItem(qs(item));
    cxComboBox1->setCurrentIndex(0);
    CarCostChoice = 0;
    LayProcKosztow->setVisible(CostShareVisible(DM->cdsNotyRejT.field("SUMBRUTTO").asFloat()));
  }
  ResetPurchaseSplit();
}

void TODowRRH::ApplyContractorAndImportItems() {
  const int group = qj.DocGroup;
  if (group == 0) {
    LayImportBZ->setVisible(true);
    ImportBZ->setText(QStringLiteral("&ImportBZ"));
  } else if (IsInvoiceGroup(group)) {
    OpenPostcodes();
    const std::string symbol(text::trimmed(qj.ContractorSymbol));
    qj.ContractorSymbol = symbol;
    // The box shows the document's symbol even when the register lacks it (the close marks such a document).
    edtSymbKl->setText(qs(symbol));
    if (!symbol.empty()) {
      qj.DocContractorSymbol = symbol;
      // Also the contractor's template number, which the close writes back to its row.
      ShowContractorData(symbol);
    }
  } else if (group == 30 || group == 40 || group == 60 || group == 80) {
    if (group != 80) {
      LayImportBZ->setVisible(true);
      LayImportBZ->setEnabled(true);
      ImportBZ->setText(QString::fromLatin1(group == 30   ? "&Import Bank"
                                            : group == 40 ? "&Import NBP"
                                                          : "&Import Kasa"));
    }
    // 550 pixels wide where the window has the room; narrower on a small screen rather than wider than it.
    for (QWidget* w : std::initializer_list<QWidget*>{edtSlowka2, cxDBDopisek}) {
      w->setMinimumWidth(150);
      w->setMaximumWidth(550);
    }
  }
}

void TODowRRH::ApplyReadOnlyMode() {
  for (QWidget* w : std::initializer_list<QWidget*>{LayDaneDokumentu, LayDziennik, LayDaneVAT, KontrahentBtn,
                                                    LabFaktura, LabNabSprz, ScrollSprz, ScrollZak, LayDopisz})
    w->setEnabled(false);
  LayGrVat->setCollapsible(false);
  for (QWidget* w :
       std::initializer_list<QWidget*>{LabEdycja, BtnOpis, BtnOpis2, LayBtnOpis2, BtnSzabl, NowyRekBtn, KasujBtn,
                                       RozrachBtn, LayImportBZ, cxDBLp, cxEKWOTA, LayProcKosztow})
    w->setVisible(false);
  DM->cdsNotyT.first();
}

void TODowRRH::PlaceFocus() {
  if (!qj.EditAllowed) {
    GridNoty->view()->setFocus();
    return;
  }
  VatMismatchNoted = false;
  LastSlotMismatchCount = 0;
  RozrachBtn->setEnabled(false);
  if (qj.NewDocument) {
    if (cxMaskEdit1->isEnabled()) cxMaskEdit1->setFocus();
    edtSlowka2->setVisible(false);
    cxDBDopisek->setVisible(true);
    BtnOpis2->setVisible(false);
    LayBtnOpis2->setVisible(false);
    if (IsLinkedPurchaseSuffix(DocumentSuffixOf(qj.DocNumber)) && cxDBNetto22->isEnabled()) cxDBNetto22->setFocus();
    return;
  }
  if (IsInvoiceGroup(qj.DocGroup)) {
    if (edtSymbKl->text().trimmed().isEmpty()) edtSymbKl->setFocus();
    else if (cxDBDFAKTZ->text().trimmed().isEmpty()) cxDBDFAKTZ->setFocus();
    else if (edtSlowka->text().trimmed().isEmpty()) edtSlowka->setFocus();
    else GridNoty->view()->setFocus();
    return;
  }
  GridNoty->view()->setFocus();
}

// ---- closing -------------------------------------------------------------------------------------------------

void TODowRRH::reject() {
  // Esc leaves the window as its close box does; the close posts the document.
  setModalResult(ui::mrCancel);
}

CloseContext TODowRRH::MakeCloseContext() const {
  CloseContext c;
  c.DocNumber = qj.DocNumber;
  c.DocDate = qj.DocDate;
  c.DocGroup = qj.DocGroup;
  c.accounts = {qj.ReceivablesPrefix, qj.PayablesPrefix, qj.SalesVatAccount, qj.PurchaseVatAccount,
                qj.CostSettlementAccount};
  c.VatPayerCode = qj.VatPayerCode;
  c.OperatorSymbol = qj.OperatorSymbol;
  c.DescriptionText = ui::utf8(edtSlowka->text());
  c.VatDate = boxDate(*cxData2, qj.VatDate);
  c.PaymentDate = boxDate(*cxData3, qj.PaymentDate);
  c.ContractorSymbol = qj.ContractorSymbol;
  c.TemplateNo = qj.TemplateNo;
  return c;
}

void TODowRRH::FormClose() {
  closing_ = true;
  qj.DialogAccepted = modalResult() == ui::mrOk;
  db::Dataset& accounts = DM->cdsKontaT;
  accounts.setFiltered(false);
  accounts.setMasterSource(nullptr, "");
  accounts.setIndexFieldNames("");

  if (qj.EditAllowed) {
    const CloseContext ctx = MakeCloseContext();
    qj.DescriptionText = ctx.DescriptionText;
    qj.VatDate = ctx.VatDate;
    if (IsInvoiceGroup(qj.DocGroup) && qj.DocGroup != 70) qj.PaymentDate = ctx.PaymentDate;
    DocumentData data{DM->cdsNotyRejT, DM->cdsNotyT,         DM->cdsKontaT,
                      DM->cdsKlienciT, DM->cdsFakt_kontrahT, cdsSlowopisT};
    try {
      const CloseResult r = CloseEditableDocument(data, *this, ctx, &TODowRRH::Show);
      if (r.headerWritten) {
        qj.DocTotal = r.totals.docTotal;
        PanelWN->setText(qs(r.totals.wnText + " "));
        PanelMA->setText(qs(r.totals.maText + " "));
      }
    } catch (...) {
      ui::handleException(std::current_exception());
    }
    DBGridSlowka->hide();
    WriteDocument();
    if (DM->KontaMaskiGrT.isOpen()) DM->KontaMaskiGrT.close();
  }

  for (const Notice& n : CostCheckWarnings(qj.CostSettlementAccount, CostWn4Total, CostWn5Total, CostMa4Total)) Show(n);
  CloseWindowTables();
}

void TODowRRH::WriteDocument() {
  try {
    WriteDocumentWhole(DM->NotyRejT.folder(), DM->cdsNotyRejT, DM->cdsNotyT,
                       {&DM->cdsKontaT, &DM->cdsKlienciT, &DM->cdsFakt_kontrahT});
  } catch (...) {
    ui::handleException(std::current_exception());
  }
  // The phrases are no part of the document: they are written after it, on their own.
  try {
    if (cdsSlowopisT.isOpen() && cdsSlowopisT.changeCount() > 0) cdsSlowopisT.applyUpdates(-1);
  } catch (...) {
    ui::handleException(std::current_exception());
  }
}

void TODowRRH::CloseWindowTables() {
  db::Dataset& contractors = DM->cdsKlienciT;
  contractors.setFilter("");
  contractors.setFiltered(false);
  if (lineWatch_) {
    DM->cdsNotyT.removeObserver(lineWatch_.get());
    lineWatch_.reset();
  }
  GridNoty->setDataset(nullptr);
  CBWinien->setListDataset(nullptr);
  CBMa->setListDataset(nullptr);
  cxGrid3->setDataset(nullptr);
  DBGridSlowka->setDataset(nullptr);
  cxDBLookupComboBoxDz->setListDataset(nullptr);
  for (db::Dataset* ds : {&cdsSlowopisT, &cdsSymbolWN, &cdsSymbolMA, &ClonKontaWN, &ClonKontaMA, &CloncdsFakt_kontrahT,
                          static_cast<db::Dataset*>(&TypZakT), static_cast<db::Dataset*>(&TypSprzT)})
    if (ds->isOpen()) ds->close();
  for (db::Table* t : {&DM->DziennikT, &DM->ParamT, &DM->MiastauT})
    if (t->isOpen()) t->close();
}
