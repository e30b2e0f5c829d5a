// The document window: its parts placed and wired, and the flow between them - creating it (the dates, the year
// parameters, the phrases, the lines taken off the balances, the account clones, the journals), showing it (the
// layout by group, the read-only mode of a posted document, the focus) and closing it (the header checks, the
// lines put back, the posting status, the document written whole, the cost check).
#include "QJ_Dowod.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <cmath>

#include "CompanyYear.h"
#include "DocumentGroups.h"
#include "DocumentLayout.h"
#include "DocumentWrite.h"
#include "Messages.h"
#include "OpeningBalanceIntoDocument.h"
#include "PostingTemplates.h"
#include "QJ_DM.h"
#include "QJ_DowodShared.h"
#include "QJ_Linki.h"
#include "ShellEntryPoints.h"
#include "Wfkproc.h"
#include "qjSzablV.h"
#include "qjTyp.h"
#include "sys/paths.h"
#include "text/strings.h"
#include "ui/application.h"
#include "ui/datagrid.h"
#include "ui/dbeditors.h"
#include "ui/host.h"
#include "ui/keynavigation.h"
#include "ui/layoutgroup.h"
#include "ui/lookupcombo.h"
#include "ui/named.h"
#include "ui/phraselist.h"
#include "ui/qtext.h"
#include "ui/statusbar.h"

using ui::qs;

namespace {

// The year is the caller's choice: the parameters are read from the folder of SettlementYearText,
// the masks and phrases from that of YearText.
std::string yearFolderOf(const std::string& year) { return sys::joinPath(qj.CompanyFolder, year); }

}  // namespace

// ---- the parts placed and wired -----------------------------------------------------------------------------------

TODowRRH::TODowRRH(QWidget* owner)
    : ModalForm("TODowRRH", owner),
      Header(*this, Phrases),
      VatBlock(*this),
      Lines(*this, Phrases),
      Vouchers(*this, Lines.Accounts.cdsSymbolWN, Lines.Accounts.cdsSymbolMA) {
  setWindowTitle(QString::fromUtf8("QJ-Dowód - Rozrachunki"));
  resize(1260, 738);
  // The sources get their datasets before the parts are built on them. Header and VatBlock share
  // headerSource_, so both edit the same current header record.
  headerSource_.setDataset(&DM->cdsNotyRejT);
  lineSource_.setDataset(&DM->cdsNotyT);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(6, 6, 6, 0);
  column->setSpacing(4);

  LayDopisek = ui::named(new ui::LayoutGroup(QString::fromUtf8("Dowód gr. "), this, Qt::Horizontal), "LayDopisek");
  column->addWidget(LayDopisek);
  auto* headerSide = new QWidget(LayDopisek);
  auto* vatSide = new QWidget(LayDopisek);
  LayDopisek->addWidget(headerSide, 3);
  LayDopisek->addWidget(vatSide, 2);
  Header.build(headerSide, this, headerSource_);
  VatBlock.build(vatSide, headerSource_);

  auto* lines = new QWidget(this);
  column->addWidget(lines, 1);
  Lines.build(lines, lineSource_);
  auto* buttons = new QWidget(this);
  column->addWidget(buttons);
  buildButtons(buttons);

  StatusBar1 = ui::named(new ui::StatusBar(this), "StatusBar1");
  // Starting widths only: resizeEvent gives panel 0 half of the bar at each resize.
  StatusBar1->addTextPanel(600);
  StatusBar1->addTextPanel(300);
  column->addWidget(StatusBar1);
  Phrases.build(this);

  // Comes after all the builds, because it collects their boxes, and before the connect calls,
  // which are handed the keys_ it creates.
  buildKeyOrder();
  Lines.connectHandlers(*keys_);
  Header.connectHandlers(*keys_);
  connectButtons();
  VatBlock.connectHandlers(*keys_);
  // Until the layout of FormShow, Esc and Enter on the window's own do nothing the user did not ask for.
  setCancelButton(ZapisDow);
}

// C++ destroys the members before the base class, and it is the QWidget base that deletes the
// child controls. The controls therefore outlive datasets held inside the parts, such as the
// account clones, and have to let go of them here. A new control bound to a dataset of a part
// needs its line here too.
TODowRRH::~TODowRRH() {
  Lines.GridNoty->setDataset(nullptr);
  Lines.Accounts.CBWinien->setListDataset(nullptr);
  Lines.Accounts.CBMa->setListDataset(nullptr);
  Header.Contractor.edtSymbKl->setListDataset(nullptr);
  Header.cxDBLookupComboBoxDz->setListDataset(nullptr);
  Header.Invoices.cxGrid3->setDataset(nullptr);
  Phrases.DBGridSlowka->setDataset(nullptr);
}

void TODowRRH::buildButtons(QWidget* parent) {
  auto* box = new QHBoxLayout(parent);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(6);
  Totals.build(parent, box);
  box->addStretch(1);

  Lines.buildLineButtons(parent);
  BtnSzabl = ui::button(parent, "BtnSzabl", "&Szablon");
  Lines.buildSettlementButton(parent);
  ImportBZ = ui::button(parent, "ImportBZ", "&ImportBZ");
  LayImportBZ = ui::named(new ui::LayoutItem({}, ImportBZ, parent), "LayImportBZ");
  // Needs Lines.NowyRekBtn, so it has to follow buildLineButtons.
  Vouchers.build(parent, Lines.NowyRekBtn);
  HelpBtn = ui::button(parent, "HelpBtn", "&Pomoc  ");
  ZapisDow = ui::button(parent, "ZapisDow", "&Zapisz");
  // This list, not the order of creation above, sets the order from left to right. The import
  // button goes in through LayImportBZ, the item that the group layout shows and hides.
  for (QWidget* w : std::initializer_list<QWidget*>{Lines.NowyRekBtn, Lines.KasujBtn, BtnSzabl, Lines.RozrachBtn,
                                                    LayImportBZ, Vouchers.DrukujBtn, HelpBtn, ZapisDow})
    box->addWidget(w);
  // In a dialog a QPushButton is an auto-default button unless told otherwise, and Enter in an
  // edit box would then press one of them instead of serving the movement between boxes.
  for (QPushButton* b : {Lines.NowyRekBtn, Lines.KasujBtn, BtnSzabl, Lines.RozrachBtn, ImportBZ, HelpBtn, ZapisDow})
    b->setAutoDefault(false);
}

void TODowRRH::buildKeyOrder() {
  const DocumentVatBlock& v = VatBlock;
  keys_ = new ui::KeyNavigation(this);
  // The list runs through the header, the VAT block and the line editor. The boxes of the sales
  // and purchase variants stand in it together, so a box added to either variant needs its place
  // here.
  keys_->setOrder({Header.cxMaskEdit1,
                   Header.cxData3,
                   Header.cxData2,
                   Header.Contractor.edtSymbKl,
                   Header.cxDBDFAKTZ,
                   v.Purchases.cxComboBox1,
                   v.cxDBNetto22,
                   v.cxDBNetto07,
                   v.cxDBNetto05,
                   v.cxDBNetto03,
                   v.cxDBNetto00,
                   v.cxDBNetto00Zw,
                   v.cxDBNetto00Zw2,
                   v.cxDBVat22,
                   v.cxDBVat07,
                   v.cxDBVat05,
                   v.cxDBVat03,
                   v.Sales.cxDBLookupComboBox2,
                   v.Sales.cxDBNettoPoz,
                   v.Sales.cxDBVatPoz,
                   v.Purchases.cxDBLookupComboBox1,
                   Header.edtSlowka,
                   Header.cxDBLookupComboBoxDz,
                   Lines.GridNoty->view(),
                   Lines.Accounts.CBWinien,
                   Lines.Accounts.CBMa,
                   Lines.cxEKWOTA,
                   Lines.edtSlowka2});
  // The grid keeps its place in the order but is registered with no navigation keys.
  keys_->setKeys(Lines.GridNoty->view(), ui::KeyNavigation::NoKeys);
  keys_->setHelp([this] { HelpBtnClick(); });
}

void TODowRRH::connectButtons() {
  // The hint of the opening-balance document; the bank, exchange-difference and cash documents put their own.
  ImportBZ->setToolTip(QString::fromUtf8("Importuj bilans zamknięcia utworzony w grudniu poprzedniego roku"));
  onClick(ImportBZ, [this] { ImportBZClick(); });
  Vouchers.connectHandlers();
  // The click carries mrOk, which would close the window; ZapisDowClick takes it back with mrNone
  // when an editable document does not balance.
  onClick(
      ZapisDow, [this] { ZapisDowClick(); }, ui::mrOk);
  onClick(HelpBtn, [this] { HelpBtnClick(); });
  onClick(BtnSzabl, [this] { BtnSzablClick(); });
}

void TODowRRH::resizeEvent(QResizeEvent* event) {
  ui::ModalForm::resizeEvent(event);
  StatusBar1->setPanelWidth(0, StatusBar1->width() / 2);
}

// ---- creation ----------------------------------------------------------------------------------------------------

void TODowRRH::FormCreate() {
  // The order matters: the accounts are freed of filter, master and index before the lines are
  // taken off them, and the lines are counted only after that. A document that may not be edited
  // skips the phrases, the masks and the take-off, so its balances stay as they are.
  flags_.FieldKeyDown = false;
  Phrases.SetTarget(nullptr);
  CloseRefused = false;
  Header.ShowDates();
  OpenYearParameters();

  // FormClose hands these sums to the cost check for a read-only document too, where
  // CloseEditableDocument does not run, so they have to start from zero.
  CostWn4Total = CostWn5Total = CostMa4Total = 0;
  db::Dataset& accounts = DM->cdsKontaT;
  accounts.setFiltered(false);
  accounts.setMasterSource(nullptr, "");
  accounts.setIndexFieldNames("");

  if (qj.EditAllowed) OpenPhrasesAndMasks();
  Header.ShowHeaderDescription();
  if (qj.EditAllowed) TakeOffLines();

  db::Dataset& lines = DM->cdsNotyT;
  // Replaces the zero left by TakeOffLines with the real number of lines.
  qj.LastLineNo = lines.recordCount();
  // A document without lines gets one empty line to type into. Both counters are raised first:
  // LastLineNo goes from 0 to 1, and the new line is appended with a fresh posting id and the
  // number 1.
  if (lines.recordCount() == 0) {
    ++qj.PostingIdCounter;
    ++qj.LastLineNo;
    AppendEmptyLine(lines, qj.PostingIdCounter, qj.DocNumber, qj.DocDate, qj.LastLineNo, qj.DescriptionText);
    dowod::ShowNotice(NoLinesWarning(qj.DocNumber));
  }

  Lines.Accounts.OpenClones();
  Header.Invoices.MakeClone();
  Header.OpenJournals();
  Lines.FollowLines();
}

void TODowRRH::OpenYearParameters() {
  db::Table& param = DM->ParamT;
  SetTableFolder(param, yearFolderOf(qj.SettlementYearText));
  bool found = false;
  // A failed open and a missing row both leave found false, so one warning serves both cases.
  try {
    param.open("");
    found = param.locate("ROK", db::Value(qj.SettlementYearText));
  } catch (const db::Error&) {
    // An unreadable table counts as a missing row: the window opens all the same.
  }
  // Returns before ShowYearRates, so the VAT block gets no rates from a row that was not found.
  // The table may be open by now; CloseWindowTables closes it in that case.
  if (!found) {
    ShowWarning("Uwaga !", "Brak danych w zbiorze parametrów programu Paramqj.db.");
    return;
  }
  VatBlock.ShowYearRates(param);
}

// The masks come first, and a failure there returns before the phrases are opened. Later code
// therefore asks isOpen before it uses either of them.
void TODowRRH::OpenPhrasesAndMasks() {
  const std::string folder = yearFolderOf(qj.YearText);
  try {
    SetTableFolder(DM->KontaMaskiGrT, folder);
    DM->KontaMaskiGrT.open("");
  } catch (...) {
    ui::handleException(std::current_exception());
    return;
  }
  Phrases.open(folder);
}

void TODowRRH::TakeOffLines() {
  // qj outlives the window, so the sale data of the document handled before must not reach this
  // one.
  qj.SaleTransactionType.clear();
  qj.SaleInvoiceNo.clear();
  qj.SaleText.clear();
  qj.SaleVatDate.clear();
  qj.SalePaymentDate.clear();
  qj.SaleTotal = qj.SaleNet = qj.SaleVat = 0;
  qj.LastLineNo = 0;
  try {
    // Takes the amounts of the lines off the account balances; FormClose puts them back through
    // CloseEditableDocument. An error is shown and the window goes on opening.
    TakeOffDocumentLines(DM->cdsNotyT, DM->cdsKontaT, qj.DocNumber, qj.DocDate, &dowod::ShowNotice);
  } catch (...) {
    ui::handleException(std::current_exception());
  }
  // The renumbered lines reach the table with the header (a new document's header comes with its first line).
  Lines.ApplyLineChanges();
}

// ---- showing -----------------------------------------------------------------------------------------------------

void TODowRRH::FormShow() {
  // Hidden for a start; ApplyContractorAndImportItems shows it again for groups 0, 30, 40 and 60.
  LayImportBZ->setVisible(false);
  ApplyGroupLayout();
  ApplyVatLayout();
  ApplyContractorAndImportItems();
  // Has to follow the three layout steps, because it hides the template and import buttons that
  // they may have left visible.
  if (!qj.EditAllowed) ApplyReadOnlyMode();
  Header.Contractor.edtSymbKl->setCursorPosition(Header.Contractor.edtSymbKl->text().size());

  UpdateDocumentTotals();
  if (BtnSzabl->isVisible()) {
    const db::Dataset& lines = DM->cdsNotyT;
    // The caption depends on the current line. With LastLineNo 3 and an account in KONTO1 it is
    // "&Księguj"; the empty line added by FormCreate gives LastLineNo 1 but no account, so the
    // caption stays "&Szablon".
    const bool hasAccount = !lines.field("KONTO1").asString().empty() || !lines.field("KONTO2").asString().empty();
    BtnSzabl->setText(qs(qj.LastLineNo > 0 && hasAccount ? "&Księguj" : "&Szablon"));
  }
  // Runs after the layouts, since it asks which boxes they left enabled.
  PlaceFocus();
  ApplyVatStatusSize();

  // Ends the constructor's setting: from here Escape goes to reject, which closes the window with
  // mrCancel.
  setCancelButton(nullptr);
  ShownHeaderText = DM->cdsNotyRejT.field("TEKST").asString();
  // These typing leftovers live in qj and would otherwise carry over from the previous document.
  qj.NewContractorSymbol.clear();
  qj.TypedPrefix.clear();
  qj.DictionaryWord.clear();
  qj.PendingWords.clear();
  ColourSumPanel();
  LayDopisek->setCaption(qs("Dowód gr. " + qj.DocGroupCaption));
  Header.Invoices.InvoiceListNavClick = false;
  Lines.Accounts.ShowLineAccounts();
}

void TODowRRH::ApplyGroupLayout() {
  const int group = qj.DocGroup;
  const DocumentGroupLayout layout = LayoutOfGroup(group, qj.CurrentYear);
  setWindowTitle(qs(DocumentWindowCaption(group, qj.CurrentYear, qj.YearText, DocMonth, qj.DeductionRatio,
                                          qj.CompanySymbol, qj.CompanyShortName)));
  Header.ApplyGroupLayout(group, layout.kind);
  // The width flag is only ever switched on here and in ApplyVatLayout; a false leaves the grid as
  // it is.
  if (layout.gridAutoWidth) Lines.GridNoty->setColumnsFitWidth(true);
  // Replaces the default hint of connectButtons only where the group brings its own.
  if (layout.importHint) ImportBZ->setToolTip(qs(*layout.importHint));
  VatBlock.ApplyGroupLayout(group, layout);
}

void TODowRRH::ApplyVatLayout() {
  // The VAT block arranges its own boxes and reports what the rest of the window has to follow.
  // The effects only add to the group layout, a false one undoing nothing, so this step belongs
  // after ApplyGroupLayout.
  const VatLayoutEffects e = VatBlock.ApplyVatLayout();
  if (e.showVatDate) Header.LayDatyVat->setVisible(true);
  if (e.gridFitsWidth) Lines.GridNoty->setColumnsFitWidth(true);
  if (e.hideTemplateButton) BtnSzabl->setVisible(false);
  if (e.lockHeader) Header.LockDates();
}

void TODowRRH::ApplyContractorAndImportItems() {
  const int group = qj.DocGroup;
  if (group == 0) {
    LayImportBZ->setVisible(true);
    ImportBZ->setText(QStringLiteral("&ImportBZ"));
  } else if (IsInvoiceGroup(group)) {
    Header.Contractor.ShowDocumentContractor();
  } else if (group == 30 || group == 40 || group == 60 || group == 80) {
    // Group 80 shares the wider description boxes below but has no import of its own.
    if (group != 80) {
      LayImportBZ->setVisible(true);
      LayImportBZ->setEnabled(true);
      // The conditions around it leave 30, 40 and 60, so the last branch stands for 60. A group
      // added to the outer condition would get the "&Import Kasa" caption unless it is handled
      // here.
      ImportBZ->setText(QString::fromLatin1(group == 30   ? "&Import Bank"
                                            : group == 40 ? "&Import NBP"
                                                          : "&Import Kasa"));
    }
    // 550 pixels wide where the window has the room; narrower on a small screen rather than wider than it.
    for (QWidget* w : std::initializer_list<QWidget*>{Lines.edtSlowka2, Lines.cxDBDopisek}) {
      w->setMinimumWidth(150);
      w->setMaximumWidth(550);
    }
  }
}

void TODowRRH::ApplyReadOnlyMode() {
  Header.ApplyReadOnlyMode();
  VatBlock.ApplyReadOnlyMode();
  Lines.ApplyReadOnlyMode();
  // The import item is hidden as a whole, not only its button.
  for (QWidget* w : std::initializer_list<QWidget*>{BtnSzabl, LayImportBZ}) w->setVisible(false);
  DM->cdsNotyT.first();
}

void TODowRRH::PlaceFocus() {
  if (!qj.EditAllowed) {
    Lines.FocusGrid();
    return;
  }
  // Reached only for an editable document, so the mismatch notes start afresh each time one is
  // shown.
  VatMismatchNoted = false;
  LastSlotMismatchCount = 0;
  Lines.RozrachBtn->setEnabled(false);
  if (qj.NewDocument) {
    if (Header.cxMaskEdit1->isEnabled()) Header.cxMaskEdit1->setFocus();
    Lines.ShowBoundDescription();
    // Comes second on purpose: the later setFocus wins, so a linked purchase document starts in
    // the net amount box instead of the number box.
    if (IsLinkedPurchaseSuffix(DocumentSuffixOf(qj.DocNumber)) && VatBlock.cxDBNetto22->isEnabled())
      VatBlock.cxDBNetto22->setFocus();
    return;
  }
  // FocusFirstMissing is asked only for invoice groups and returns true when it has placed the
  // focus itself. In the other cases the grid takes it.
  if (!IsInvoiceGroup(qj.DocGroup) || !Header.FocusFirstMissing()) Lines.FocusGrid();
}

void TODowRRH::ApplyVatStatusSize() {
  const VatStatusLayout l = VatStatusLayoutOf(qj.VatPayerCode, qj.DocGroup);
  // Where the layout does not apply, the window keeps the size it was given in the constructor.
  if (!l.applies) return;
  resize(l.width, l.height);
  // A width of zero means that the button keeps its own.
  if (l.contractorButtonWidth > 0) Header.Contractor.KontrahentBtn->setFixedWidth(l.contractorButtonWidth);
  VatBlock.ApplyVatStatus(l.hideSalesType, l.hidePurchaseType);
}

// ---- closing -----------------------------------------------------------------------------------------------------

void TODowRRH::reject() {
  // Esc leaves the window as its close box does; the close posts the document.
  setModalResult(ui::mrCancel);
}

bool TODowRRH::FormCloseQuery() {
  // Cleared at each attempt, so a refused close leaves no mark on the next one.
  DocIncomplete = false;
  if (!qj.EditAllowed) return true;
  // What is typed in the bound boxes belongs to the header the checks read (a refused value keeps it open).
  if (!headerSource_.post()) return false;
  return Header.CheckBeforeClose();
}

// Gathers the values from qj and the header boxes into one object, so that the closing code works
// on a fixed copy. It reads the header part, so it has to run before CloseWindowTables.
CloseContext TODowRRH::MakeCloseContext() const {
  CloseContext c;
  c.DocNumber = qj.DocNumber;
  c.DocDate = qj.DocDate;
  c.DocGroup = qj.DocGroup;
  c.accounts = {qj.ReceivablesPrefix, qj.PayablesPrefix, qj.SalesVatAccount, qj.PurchaseVatAccount,
                qj.CostSettlementAccount};
  c.VatPayerCode = qj.VatPayerCode;
  c.OperatorSymbol = qj.OperatorSymbol;
  Header.FillCloseContext(c);
  // Set after FillCloseContext, so the symbol held in qj stands whatever the header put there.
  c.ContractorSymbol = qj.ContractorSymbol;
  c.TemplateNo = qj.TemplateNo;
  return c;
}

void TODowRRH::FormClose() {
  // Raised before anything else, because the parts read this flag through Flags() and the steps
  // below move the datasets they listen to.
  flags_.Closing = true;
  // The modal result has the last word: Escape and the close box give false, even if an earlier
  // click had set true.
  qj.DialogAccepted = modalResult() == ui::mrOk;
  db::Dataset& accounts = DM->cdsKontaT;
  // The whole chart must be reachable again when the lines go back on the balances; a filter or
  // master link left from the editing would hide accounts.
  accounts.setFiltered(false);
  accounts.setMasterSource(nullptr, "");
  accounts.setIndexFieldNames("");

  if (qj.EditAllowed) {
    const CloseContext ctx = MakeCloseContext();
    qj.DescriptionText = ctx.DescriptionText;
    qj.VatDate = ctx.VatDate;
    // Group 70 is left out although it passes the invoice test: its PaymentDate in qj stays
    // untouched.
    if (IsInvoiceGroup(qj.DocGroup) && qj.DocGroup != 70) qj.PaymentDate = ctx.PaymentDate;
    DocumentData data{DM->cdsNotyRejT, DM->cdsNotyT,         DM->cdsKontaT,
                      DM->cdsKlienciT, DM->cdsFakt_kontrahT, Phrases.cdsSlowopisT};
    try {
      const CloseResult r = CloseEditableDocument(data, *this, ctx, &dowod::ShowNotice);
      // When no header was written, DocTotal and the side panels keep their former values.
      if (r.headerWritten) {
        qj.DocTotal = r.totals.docTotal;
        Totals.ShowSides(r.totals.wnText, r.totals.maText);
      }
    } catch (...) {
      ui::handleException(std::current_exception());
    }
    Phrases.Hide();
    WriteDocument();
    // The masks are opened only for an editable document, so they are closed in the same branch.
    // The check covers an open that failed.
    if (DM->KontaMaskiGrT.isOpen()) DM->KontaMaskiGrT.close();
  }

  // Runs for read-only documents as well, with the sums that FormCreate set to zero.
  for (const Notice& n : CostCheckWarnings(qj.CostSettlementAccount, CostWn4Total, CostWn5Total, CostMa4Total))
    dowod::ShowNotice(n);
  // Comes last, since the steps above still read these tables.
  CloseWindowTables();
}

void TODowRRH::WriteDocument() {
  try {
    // The header and the lines go in one call with the accounts, contractors and contractor
    // invoices, the tables that the posting touches along with them.
    WriteDocumentWhole(DM->NotyRejT.folder(), DM->cdsNotyRejT, DM->cdsNotyT,
                       {&DM->cdsKontaT, &DM->cdsKlienciT, &DM->cdsFakt_kontrahT});
  } catch (...) {
    ui::handleException(std::current_exception());
  }
  // The phrases are no part of the document: they are written after it, on their own.
  db::Dataset& phrases = Phrases.cdsSlowopisT;
  // A separate try block, so a failed document write does not keep the new phrases from being
  // saved, nor the other way round.
  try {
    if (phrases.isOpen() && phrases.changeCount() > 0) phrases.applyUpdates(-1);
  } catch (...) {
    ui::handleException(std::current_exception());
  }
}

void TODowRRH::CloseWindowTables() {
  db::Dataset& contractors = DM->cdsKlienciT;
  // The data module's contractor table is shared, and a filter left on it would hide rows from its
  // next user.
  contractors.setFilter("");
  contractors.setFiltered(false);
  Lines.CloseLines();
  Header.CloseTables();
  Phrases.close();
  VatBlock.Close();
  // ParamT may have failed to open in OpenYearParameters, hence the check before closing.
  for (db::Table* t : {&DM->DziennikT, &DM->ParamT, &DM->MiastauT})
    if (t->isOpen()) t->close();
}

// ---- the window's buttons ----------------------------------------------------------------------------------------

void TODowRRH::UpdateDocumentTotals() {
  // Update works out the totals through the window's DocumentState. The colour follows it because
  // it compares SUMBRUTTO with the DocTotal just set.
  Totals.Update(*this);
  ColourSumPanel();
}

void TODowRRH::ColourSumPanel() {
  // The result is kept for grossTotalRed and passed on to the VAT block, so both places show the
  // same colour.
  grossRed_ = Totals.ColourSumPanel();
  VatBlock.ShowGrossTotalRed(grossRed_);
}

void TODowRRH::ZapisDowClick() {
  qj.DialogAccepted = true;
  // Recalculated at the click, so the test below does not judge by older totals. With Wn 100.00
  // and Ma 90.00 the warning appears and an editable document stays open; a read-only one is
  // warned about too, but still closes.
  UpdateDocumentTotals();
  if (DocBalanced) return;
  const Notice n = UnbalancedSaveWarning(DocWnTotal, DocMaTotal);
  ShowWarning(n.caption, n.text);
  if (qj.EditAllowed) {
    qj.DialogAccepted = false;
    setModalResult(ui::mrNone);
  }
}

void TODowRRH::HelpBtnClick() {
  OpenHelpTopic(HelpTopicDocument);
  Lines.GridNoty->view()->setFocus();
}

void TODowRRH::BtnSzablClick() {
  if (!BtnSzabl->isEnabled()) return;
  qj.TemplatesFromDocument = true;
  flags_.FieldKeyDown = false;
  const db::Dataset& lines = DM->cdsNotyT;
  // No open table or no line counts as amount 0, so an empty document still qualifies for a
  // template.
  const double amount = lines.isOpen() && !lines.isEmpty() ? lines.field("KWOTA").asFloat() : 0;
  // Only a document without real postings yet: its current line has no amount and it has at most one line.
  if (IsTemplateGroup(qj.DocGroup) && std::fabs(amount) < 0.005 && qj.LastLineNo < 2) {
    // Set before the window is created, so the template window finds the prefix of the right side:
    // receivables for sales groups, payables for the rest.
    qj.SettlementPrefix = IsSalesTemplateGroup(qj.DocGroup) ? qj.ReceivablesPrefix : qj.PayablesPrefix;
    {
      // The inner block destroys the template window before the totals are recalculated.
      auto window = ui::create<TOSzablH>();
      ui::host().showModal(*window);
    }
    if (qj.DialogAccepted) UpdateDocumentTotals();
  }
  // The button must not close the document, whatever result its click or the template window left
  // behind.
  setModalResult(ui::mrNone);
  // A description of blanks only counts as empty, and the focus then goes to the header box.
  if (!Header.edtSlowka->text().trimmed().isEmpty()) Lines.FocusGrid();
  else Header.edtSlowka->setFocus(Qt::OtherFocusReason);
}

void TODowRRH::ImportBZClick() {
  if (!qj.EditAllowed) return;
  const int group = qj.DocGroup;
  if (group == 0) {
    if (ImportOpeningBalanceIntoDocument(cdsBZ)) {
      // The old lines go and the new ones come in one write, with the totals they move.
      Lines.ApplyLineChanges();
      UpdateDocumentTotals();
    }
  } else if (group == 30 || group == 40 || group == 60) {
    db::Dataset& lines = DM->cdsNotyT;
    // The import works on the same lines, so a line still being edited is posted first.
    if (lines.editing()) lines.post();
    shell::run(group == 30 ? cmd::ShowTBankImpO : group == 40 ? cmd::ShowTNbpO : cmd::ShowTKasaImpO, this);
    // The bank statement's reading may have closed the account masks, which the account boxes need.
    if (group == 30 && !DM->KontaMaskiGrT.isOpen()) {
      try {
        // Names no folder: the one set by OpenPhrasesAndMasks still holds.
        DM->KontaMaskiGrT.open("");
      } catch (...) {
        ui::handleException(std::current_exception());
      }
    }
    if (lines.recordCount() > 0) Lines.LabEdycja->setEnabled(true);
    UpdateDocumentTotals();
  }
  Lines.FocusGrid();
}

// ---- what the parts ask of the window ------------------------------------------------------------------------------

bool TODowRRH::GridShown() const { return Lines.GridNoty->isVisible(); }

void TODowRRH::FocusTemplateButton() { BtnSzabl->setFocus(Qt::OtherFocusReason); }

void TODowRRH::EnableLineEditing(bool enabled) {
  // Covers these three controls only; the delete, settlement and import buttons keep their state.
  for (QWidget* w : std::initializer_list<QWidget*>{BtnSzabl, Lines.NowyRekBtn, Lines.LabEdycja})
    w->setEnabled(enabled);
}

QWidget* TODowRRH::InvoiceBox() const { return Header.cxDBDFAKTZ; }

QWidget* TODowRRH::ContractorBox() const { return Header.Contractor.edtSymbKl; }

std::string TODowRRH::HeaderDescription() const { return ui::utf8(Header.edtSlowka->text()); }

void TODowRRH::FocusSaveButton() { ZapisDow->setFocus(Qt::OtherFocusReason); }

void TODowRRH::ResetTemplateButton() {
  if (BtnSzabl->isVisible()) BtnSzabl->setText(QStringLiteral("&Szablon"));
}

void TODowRRH::SaveFromGrid() {
  // Imitates the click of the save button. The result has to come first: set after ZapisDowClick,
  // it would overwrite the mrNone of an unbalanced document and close it.
  setModalResult(ui::mrOk);
  ZapisDowClick();
}

void TODowRRH::ShowLineAccountNames(const std::string& wn, const std::string& ma) {
  StatusBar1->setPanelText(0, qs(wn));
  StatusBar1->setPanelText(1, qs(ma));
}

VoucherInput TODowRRH::VoucherHeader() const {
  // Invoice number and gross come from the header record, but description and year from the boxes,
  // so text not yet posted is printed as seen. The totals are those of the last
  // UpdateDocumentTotals. The choice and the line's accounts are not filled in here.
  const db::Dataset& header = DM->cdsNotyRejT;
  VoucherInput in;
  in.group = qj.DocGroup;
  in.invoiceNumber = header.field("DFAKTZ").asString();
  in.grossTotal = header.field("SUMBRUTTO").asFloat();
  in.docTotal = qj.DocTotal;
  in.wnTotal = DocWnTotal;
  in.maTotal = DocMaTotal;
  in.headerText = ui::utf8(Header.edtSlowka->text());
  in.yearBox = ui::utf8(Header.cxMaskRok->text());
  const DocumentContractorBox& c = Header.Contractor;
  in.contractorName = c.ContractorName;
  in.contractorAddress = c.ContractorAddressText;
  in.contractorBankAccount = c.ContractorBankAccount;
  return in;
}
