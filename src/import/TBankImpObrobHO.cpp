// The reading window of bank statements, its conversion into statement items and their export to the staging
// list.
#include "TBankImpObrobHO.h"

#include <QEvent>
#include <QTreeView>
#include <optional>

#include "ImportFile.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "ShellEntryPoints.h"
#include "ContractorRegister.h"
#include "TOFirmySzuk.h"
#include "Wfkproc.h"
#include "db/error.h"
#include "CompanyYear.h"
#include "db/table.h"
#include "db/tablebuild.h"
#include "qjTyp.h"
#include "ui/application.h"
#include "ui/qtext.h"

namespace {

constexpr const char* BankCaution = "Uwaga !";
namespace conversionTexts = imports::ConversionTexts;

DelimitedImportForm::Kind BankKind() {
  DelimitedImportForm::Kind k;
  k.formName = "TBankImpObrobHO";
  k.caption = "Import BANK";
  k.options = imports::ReaderOptions::Bank();
  k.schemes = &imports::BankSchemes();
  k.schemeCaption = "Schemat dla banku ";
  // The order of these captions fixes the combo indexes used elsewhere: 0 is the date, 1 to 3 the
  // descriptions, 4 the amount, 5 the credit amount and 6 the account. RecordTextsOf, SchemeChosen
  // and FieldPlace must change together with it.
  k.comboCaptions = {
      "Data", "Opis 1", "Opis 2", "Opis 3", "Kwota uzn./obc.", "Kwota uznania (+)", "Rachunek kontrahenta"};
  k.exportCaption = "&Eksportuj do banku";
  k.exportHint = "Eksportuj do bazy banku";
  k.separatorSearch = imports::ReaderTexts::SeparatorSearch;
  k.deleteQuestion = imports::ReaderTexts::DeleteRecordsQuestion;
  k.workColumns = {
      ui::GridColumn("ID", ui::qs("ID"), 45), ui::GridColumn("DataTr", ui::qs("Data"), 80),
      ui::GridColumn("Opis1", ui::qs("Opis1"), 260), ui::GridColumn("Opis2", ui::qs("Opis2"), 180),
      ui::GridColumn("Opis3", ui::qs("Opis3"), 180),
      // The footer adds the items with their signs (money paid out negative).
      ui::GridColumn("Kwota", ui::qs("Kwota"), 100).withFormat("# ### ##0.00 ").withSum(imports::SignedAmountField),
      ui::GridColumn("RachBnk", ui::qs(" Rachunek kontrahenta"), 240)};
  return k;
}

std::string bankFieldText(const db::Dataset& d, const char* field) { return d.field(field).asString(); }

// The text of the record's work column chosen in a column combo ("" for "Brak").
std::string ColumnText(const db::Dataset& records, int choice) {
  // Choices count from 1, so 3 reads the column "Kol3", and 0 stands for no column.
  return choice > 0 ? records.field("Kol" + std::to_string(choice)).asString() : std::string();
}

// The texts of the record's work columns chosen in the seven column combos.
imports::RecordTexts RecordTextsOf(const db::Dataset& records, const std::vector<int>& choice) {
  // The vector must hold at least seven entries, as its indexes are not checked here.
  return {ColumnText(records, choice[0]), ColumnText(records, choice[1]), ColumnText(records, choice[2]),
          ColumnText(records, choice[3]), ColumnText(records, choice[4]), ColumnText(records, choice[5]),
          ColumnText(records, choice[6])};
}

// The contractors' bank accounts in the register's order, read once.
imports::BankAccountLookup BankAccountsOf(db::Dataset& contractors) {
  imports::BankAccountLookup lookup;
  // With a closed register the lookup stays empty, so each item that has an account goes on to the
  // contractor picker.
  if (!contractors.isOpen()) return lookup;
  db::FrozenControls quiet(contractors);
  const int symbol = contractors.fieldIndex("SYMBOLKL");
  const int account = contractors.fieldIndex("PRZELRACH");
  // Rows are read by number rather than by stepping through the register.
  for (int row = 0; row < contractors.rowCount(); ++row)
    lookup.add(contractors.value(row, symbol).asString(), contractors.value(row, account).asString());
  return lookup;
}

}  // namespace

TBankImpObrobHO::TBankImpObrobHO(QWidget* owner) : DelimitedImportForm(BankKind(), owner) {
  // The button passes true and the grid gestures pass false. The difference matters only when the
  // export is blocked: the button then still closes the window, while Enter or a double click does
  // nothing.
  onClick(cxOKBtn, [this] { cxOKBtnClick(true); });
  connect(cxGridKontaPrT, &ui::DataGrid::chooseRequested, this, ui::guard([this] { cxOKBtnClick(false); }));
  connect(cxGridKontaPrT, &ui::DataGrid::openRequested, this, ui::guard([this] { cxOKBtnClick(false); }));
  connect(cxGridKontaPrT, &ui::DataGrid::navigatorClicked, this, [this] { ExportBlock = true; });
  cxGridKontaPrT->setIncrementalSearchField("Opis1");
  // Qt delivers the mouse presses of an item view to its viewport, so the filter that lifts
  // ExportBlock has to sit there and not on the view.
  cxGridKontaPrT->view()->viewport()->installEventFilter(this);
  // The footer sum of the "Kwota" column refers to this field, so it is added before the work
  // table is first opened.
  imports::AddSignedAmountField(BankImpRobT, qj.BankAccountPrefix);
}

void TBankImpObrobHO::SchemeChosen() {
  // In the other schemes combo 4 holds one amount for both directions, and combo 5 is hidden.
  const bool separate = SchemeNo == SeparateAmountsScheme;
  ColumnComboItems[5]->setVisible(separate);                                                       // cxComboBox7
  ColumnComboItems[4]->setCaption(ui::qs(separate ? "Kwota obciążenia (-)" : "Kwota uzn./obc."));  // cxComboBox6
}

imports::AccountPrefixes TBankImpObrobHO::Prefixes() const {
  return {qj.PayablesPrefix, qj.ReceivablesPrefix, qj.BankAccountPrefix};
}

imports::InputPlace TBankImpObrobHO::FieldPlace(imports::RecordField field) const {
  // cxComboBox2, cxComboBox6, cxComboBox7
  return PlaceOf(field == imports::RecordField::Date ? 0 : field == imports::RecordField::Amount ? 4 : 5);
}

// Goes through the split records once without asking or writing anything, and returns true after
// telling the first refusal. Convert relies on this to stop before it creates a table.
bool TBankImpObrobHO::Refused() {
  // The records before the first one that is not whole (a line cut, too few columns, a quoted field not closed)
  // are checked field by field; the first refusal in the file's order is the one told.
  std::vector<imports::RecordTexts> records;
  std::optional<std::string> notWhole;
  {
    db::FrozenControls quiet(CDS1);
    for (CDS1.first(); !CDS1.eof(); CDS1.next()) {
      // The assignment is intended: the loop ends at the first record that is not whole and keeps
      // its message.
      if ((notWhole = RecordRefusal())) break;
      records.push_back(RecordTextsOf(CDS1, ColumnChoice));
    }
  }
  // Only records before the broken one are in the vector, so a refusal found here comes earlier in
  // the file and wins. If records 0 to 4 are whole and record 5 is cut, a bad date in record 2
  // gives position 2; without one the position is records.size(), which is 5.
  const std::optional<imports::FileRefusal> refusal = imports::StatementRefusal(records, SchemeNo);
  if (!refusal && !notWhole) return false;
  // The split grid stands on the refused record, ready for "&Kasuj "; the earlier work table cannot be exported
  // either.
  const std::size_t at = refusal ? refusal->record : records.size();
  CDS1.first();
  for (std::size_t i = 0; i < at; ++i) CDS1.next();
  cxOKBtn->setEnabled(false);
  cxGrid2DBTableView2->setFocus();
  // The busy scope of Convert is still active, so the waiting label is hidden by hand before the
  // message appears.
  LabCzekac->hide();
  if (refusal) {
    ShowWarning(BankCaution, imports::PlaceMessage(FieldPlace(refusal->field.field),
                                                   conversionTexts::Refusal(refusal->field, refusal->record)));
  } else {
    // The place is borrowed from the date combo, and its field name is cleared because the message
    // concerns the whole record and not one column.
    imports::InputPlace place = PlaceOf(0);
    place.field.clear();
    ShowWarning(BankCaution, imports::PlaceMessage(place, *notWhole));
  }
  return true;
}

// After the check, each record is converted, given its counterparty and written to a new table
// that ReplaceWorkTable puts in place at the end. A return before that point leaves the old work
// table as it was.
void TBankImpObrobHO::Convert() {
  ui::BusyScope busy(LabCzekac);
  // The statement is checked whole first: a field that refuses it refuses it before anything is asked or written.
  if (Refused()) return;
  // The new work table is filled beside the old one and replaces it only when the conversion has ended.
  std::optional<db::TableBuild> build;
  const db::TableDef layout = imports::WorkTableLayout();
  try {
    // The optional lets a failed creation be handled by itself while the build lives on past the
    // try block.
    build.emplace(qj.CompanyFolder, layout);
  } catch (const db::Error& e) {
    ShowWarning(BankCaution, conversionTexts::CannotCreate(e.what(), imports::WorkTableName));
    setModalResult(ui::mrCancel);
    return;
  }
  TDM& dm = *DM;
  db::Dataset& contractors = dm.cdsKlienciT;
  // Built once per conversion; Counterparty updates it when the user stores an account, so later
  // records see the change.
  imports::BankAccountLookup lookup = BankAccountsOf(contractors);

  const imports::AccountPrefixes prefixes = Prefixes();
  int id = 0;
  {
    db::FrozenControls quiet(CDS1);
    for (CDS1.first(); !CDS1.eof(); CDS1.next()) {
      imports::RecordFields fields = imports::ConvertRecord(RecordTextsOf(CDS1, ColumnChoice), SchemeNo, prefixes);
      // Each such field is only warned about; the record is still converted and written.
      for (const auto& nonNumeric : fields.nonNumeric) {
        cxGrid2DBTableView2->setFocus();
        ShowWarning(BankCaution,
                    imports::PlaceMessage(FieldPlace(nonNumeric.field), conversionTexts::NonNumeric(nonNumeric.text)));
      }
      imports::StatementItem& item = fields.item;
      // Set for every record, even when empty, because the question in SettleAccounts quotes it.
      qj.PartnerBankAccount = item.rachBnk;
      const bool goOn = item.rachBnk.empty() || Counterparty(fields, item, lookup);
      std::vector<db::Value> row = imports::ItemRow(++id, item, layout);
      if (!WriteWorkRow(*build, row)) return;
      // The row is written before the loop ends, and the table is still replaced afterwards. If
      // the user stops at record 4 of 10, the work table holds items 1 to 4.
      if (!goOn) break;
    }
  }
  ReplaceWorkTable(*build);
}

void TBankImpObrobHO::ReplaceWorkTable(db::TableBuild& build) {
  // The old table must be closed before the commit, which replaces its file.
  BankImpRobT.close();
  try {
    // commit reports trouble in two ways: returned errors are only shown and the new table is
    // used, while a thrown one ends in WorkTableFailed.
    for (const db::Error& e : build.commit()) ShowWarning(BankCaution, e.what());
  } catch (const db::Error& e) {
    WorkTableFailed(e);
    return;
  }
  BankImpRobT.setLocation(qj.CompanyFolder, imports::WorkTableName);
  BankImpRobT.open("");
  cxGridKontaPrT->setDataset(&BankImpRobT);
  MarkConverted();
  if (BankImpRobT.isEmpty()) {
    cxGrid2DBTableView2->setFocus();
  } else {
    cxOKBtn->setEnabled(true);
    cxGridKontaPrT->setFocus();
  }
  // SettleAccounts only posts its change to cdsKlienciT. For contractors recognised by their
  // account, this is where such changes are written.
  ApplyPendingChanges(DM->cdsKlienciT);
}

bool TBankImpObrobHO::WriteWorkRow(db::TableBuild& build, std::vector<db::Value>& row) {
  try {
    (void)build.appendRow(row);
    return true;
  } catch (const db::Error& e) {
    WorkTableFailed(e);
    return false;
  }
}

void TBankImpObrobHO::WorkTableFailed(const db::Error& e) {
  // The new work table is abandoned (the previous one stays); the window closes.
  ShowWarning(BankCaution, conversionTexts::CannotCreate(e.what(), imports::WorkTableName));
  // Accounts the user confirmed during the conversion are kept even though its table is dropped.
  ApplyPendingChanges(DM->cdsKlienciT);
  setModalResult(ui::mrCancel);
}

// The current record of cdsKlienciT must already be the item's contractor; both callers locate it
// first. For money paid out the contractor stands in wnPrzychod and the bank in maRozchod, and
// otherwise the sides are swapped. With a payables prefix of "202" and a bank prefix of "131", a
// payment to a contractor without an account starts as "202-" against "131-".
void TBankImpObrobHO::SettleAccounts(imports::Direction direction, imports::StatementItem& item, Settle settle) {
  if (direction == imports::Direction::None) return;
  db::Dataset& contractors = DM->cdsKlienciT;
  const bool payables = direction == imports::Direction::PaidOut;
  const char* accountField = payables ? "KONTOFIRM" : "KONTODBIO";
  const std::string bankSide = qj.BankAccountPrefix + "-";
  const std::string& prefix = payables ? qj.PayablesPrefix : qj.ReceivablesPrefix;
  // The contractor's own account goes to its side.
  std::string& contractorSide = payables ? item.wnPrzychod : item.maRozchod;
  std::string& bankItemSide = payables ? item.maRozchod : item.wnPrzychod;
  // When the contractor has an account, only its side is set; the bank side keeps what the
  // record's conversion gave it.
  if (const std::string account = bankFieldText(contractors, accountField); !account.empty()) {
    contractorSide = account;
    return;
  }
  // No settlement account yet: the default one, and the contractor's own account offered.
  contractorSide = prefix + "-";
  // The defaults are set before the question, so a refusal or a cancelled pick leaves the item
  // with bare prefixes on both sides.
  bankItemSide = bankSide;
  const std::string proposed = ContractorAccountProposal(prefix, bankFieldText(contractors, "SYMBOLKL"));
  const std::string name = bankFieldText(contractors, "NAZWASKR");
  // Settle::WithoutQuestion skips the question and goes straight to the account picker.
  if (settle == Settle::Ask &&
      !AskYesNo(payables ? conversionTexts::MissingSupplierCaption : conversionTexts::MissingCustomerCaption,
                conversionTexts::MissingAccountQuestion(payables, name, qj.PartnerBankAccount, prefix, proposed),
                ui::Icon::Warning))
    return;
  const std::optional<AccountPickResult> account =
      shell::run(cmd::PickAccount, this, {proposed, AccountPickRequest::Way::FindOrCreate, name});
  if (!account) return;
  // The picker may have created the account, so the chart is written before the contractor's
  // record refers to it.
  ApplyPendingChanges(DM->cdsKontaT);
  contractors.edit();
  contractors.setField(accountField, db::Value(account->symbol));
  contractors.post();
  contractorSide = account->symbol;
  bankItemSide = bankSide;
}

bool TBankImpObrobHO::Counterparty(const imports::RecordFields& fields, imports::StatementItem& item,
                                   imports::BankAccountLookup& lookup) {
  db::Dataset& contractors = DM->cdsKlienciT;
  const imports::Direction direction = imports::DirectionOf(fields, SchemeNo);
  // Gives false for a closed register as well as for an unknown symbol; the accounts are then not
  // settled.
  const auto goTo = [&contractors](const std::string& symbol) {
    return contractors.isOpen() && contractors.locate("SYMBOLKL", db::Value(symbol));
  };
  // A known account never opens the picker, and the conversion goes on whether or not the
  // contractor could be located.
  if (const std::optional<std::string> symbol = lookup.find(item.rachBnk)) {
    if (goTo(*symbol)) SettleAccounts(direction, item, Settle::Ask);
    return true;
  }
  // No contractor has the account: the user picks one.
  qj.ContractorSymbol.clear();
  qj.StatementLineDesc1 = item.opis1;
  qj.StatementLineDesc2 = item.opis2;
  qj.StatementLineDesc3 = item.opis3;
  qj.PartnerBankAccount = item.rachBnk;
  if (const std::optional<imports::PickerAmount> amount = imports::PickerAmountOf(fields, SchemeNo)) {
    qj.InputText = FormatAmountGrouped(amount->amount);
    qj.EntrySideFlag = amount->side;
  } else {
    qj.InputText.clear();
  }
  {
    auto picker = ui::create<TOFirmySzuk>(this);
    if (picker->modalResult() != ui::mrCancel) ui::host().showModal(*picker);
  }
  // After a cancelled picker, "yes" keeps the item without a contractor and goes on, while "no"
  // returns false and makes this record the last one converted.
  if (!qj.DialogAccepted)
    return AskYesNo(conversionTexts::PickerCancelledCaption, conversionTexts::PickerCancelledQuestion,
                    ui::Icon::Warning);
  const std::string symbol = qj.ContractorSymbol;
  if (goTo(symbol)) {
    if (AskYesNo(
            conversionTexts::BankAccountCaption,
            conversionTexts::StoreBankAccountQuestion(bankFieldText(contractors, "NAZWASKR"), qj.PartnerBankAccount),
            ui::Icon::Warning)) {
      contractors.edit();
      contractors.setField("PRZELRACH", db::Value(qj.PartnerBankAccount));
      contractors.post();
      // Keeps the lookup in step with the register. If items 2 and 7 share an account stored here
      // at item 2, item 7 is recognised by itself; had the user declined, the picker would open
      // again at item 7.
      lookup.change(symbol, qj.PartnerBankAccount);
    }
    // Settled whether or not the bank account was stored. No question is asked, as the user has
    // just chosen this contractor.
    SettleAccounts(direction, item, Settle::WithoutQuestion);
  }
  ApplyPendingChanges(contractors);
  return true;
}

void TBankImpObrobHO::cxOKBtnClick(bool fromButton) {
  // Without an export the button still closes the window with mrOk, whereas a grid gesture is
  // ignored.
  if (ExportBlock || !BankImpRobT.isOpen()) {
    if (fromButton) setModalResult(ui::mrOk);
    return;
  }
  // A staging list whose file is there but cannot be read is left as it is, never replaced without a word.
  if (const db::Table::FileLook list = db::Table(qj.CompanyFolder, imports::StagingTableName).fileState();
      list == db::Table::FileState::Damaged) {
    ShowWarning(BankCaution, DamagedTableMessage(list.error().what(), imports::StagingTableName));
    BankImpRobT.close();
    setModalResult(ui::mrCancel);
    return;
  }
  {
    ui::BusyScope busy(LabCzekac);
    const db::TableDef layout = imports::StagingTableLayout();
    try {
      // The staging list is replaced whole or not at all.
      db::TableBuild build(qj.CompanyFolder, layout);
      // Items are numbered afresh from 1 in the work table's current order; the work table's own
      // IDs are not copied.
      int id = 0;
      db::FrozenControls quiet(BankImpRobT);
      for (BankImpRobT.first(); !BankImpRobT.eof(); BankImpRobT.next()) {
        imports::StatementItem item;
        item.wyb = static_cast<int>(BankImpRobT.field("Wyb").asInteger());
        item.rachBnk = bankFieldText(BankImpRobT, "RachBnk");
        item.dataTr = bankFieldText(BankImpRobT, "DataTr");
        item.opis1 = bankFieldText(BankImpRobT, "Opis1");
        item.opis2 = bankFieldText(BankImpRobT, "Opis2");
        item.opis3 = bankFieldText(BankImpRobT, "Opis3");
        // A null amount leaves item.kwota at its initial value.
        if (const db::Value kwota = BankImpRobT.field("Kwota"); !kwota.isNull()) item.kwota = kwota.asFloat();
        item.wnPrzychod = bankFieldText(BankImpRobT, "WNPrzychod");
        item.maRozchod = bankFieldText(BankImpRobT, "MARozchod");
        std::vector<db::Value> row = imports::ItemRow(++id, item, layout);
        (void)build.appendRow(row);
      }
      // Errors returned by commit are shown, yet the export counts as done and the window ends
      // with mrOk. Only a thrown error cancels it.
      for (const db::Error& e : build.commit()) ShowWarning(BankCaution, e.what());
    } catch (const db::Error& e) {
      ShowWarning(BankCaution, conversionTexts::CannotCreate(e.what(), imports::StagingTableName));
      BankImpRobT.close();
      setModalResult(ui::mrCancel);
      return;
    }
    // The frozen controls are released at the end of the try block, so the table is closed only
    // after that.
    BankImpRobT.close();
  }
  setModalResult(ui::mrOk);
}

void TBankImpObrobHO::FormClose() {
  // The grid lets go of the table before it is closed, and both happen before the base class
  // closes the form.
  cxGridKontaPrT->setDataset(nullptr);
  BankImpRobT.close();
  DelimitedImportForm::FormClose();
}

bool TBankImpObrobHO::eventFilter(QObject* watched, QEvent* event) {
  // A filter runs before the viewport handles the event, and the press is passed on. The first
  // press of a double click therefore lifts the block in time for that same double click to
  // export. Enter alone does not lift it.
  if (watched == cxGridKontaPrT->view()->viewport() && event->type() == QEvent::MouseButtonPress) ExportBlock = false;
  return DelimitedImportForm::eventFilter(watched, event);
}
