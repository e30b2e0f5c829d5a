// The annex profit-and-loss window.
#include "QJ_RZiS_Zx_Por.h"

#include <stdexcept>

#include "CompanyYear.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "StatementPrintouts.h"
#include "StatementsEdge.h"
#include "db/error.h"
#include "db/table.h"
#include "qjTyp.h"

namespace {

// Picks the annex's statement once, from the program state, and runs the statement window over its
// variant. Creation prepares the result table, and printing item 203 copies the group and position
// amounts into it. All of these tables are looked for in the year folder of the current set.
constexpr std::string_view CannotStoreResults = "Problem podczas zapisu wyników RZiS do zbioru : ";

// Moves the table's cursor to its first record, so a caller that relies on its position must
// restore it.
int VariantOfIntroduction(db::Table& introduction) {
  if (!introduction.isOpen() || introduction.isEmpty()) return 0;
  introduction.first();
  return static_cast<int>(introduction.field("RZiS_v").asInteger());
}

}  // namespace

const AnnexStatement& AnnexStatementOfProgramState() {
  // Stays 0 for annexes without a variant choice and while the data module does not exist.
  int rzisV = 0;
  if (DM && (qj.AnnexNo == 1 || qj.AnnexNo == 5))
    rzisV = VariantOfIntroduction(qj.AnnexNo == 1 ? DM->Inne_Z1_MemT : DM->Male_Z5_MemT);
  const AnnexStatement* a = AnnexStatementOf(qj.AnnexNo, rzisV);
  if (!a) throw std::invalid_argument("Nieznany numer załącznika: " + std::to_string(qj.AnnexNo));
  return *a;
}

TOrzisZ1P::TOrzisZ1P(QWidget* owner) : TOrzisZ1P(AnnexStatementOfProgramState(), owner) {}

// Keeps a reference to the statement, not a copy, so a later change of RZiS_v leaves an open
// window on its variant.
TOrzisZ1P::TOrzisZ1P(const AnnexStatement& a, QWidget* owner) : StatementWindow(a.variant, owner), a_(a) {}

void TOrzisZ1P::Wdr201aClick() { PrintItemClick(*variant().printItem(203)); }

void TOrzisZ1P::Wdr201bClick() { PrintItemClick(*variant().printItem(204)); }

std::optional<report::Value> TOrzisZ1P::frxRepRZiS_ZxGetValue(std::string_view name) const {
  return StatementReportValue(variant(), name);
}

void TOrzisZ1P::FormCreate() {
  StatementWindow::FormCreate();
  // Without an open set the result table is not touched.
  if (!setOpen()) return;
  const std::string folder = CurrentSetFolders().year;
  try {
    MakeAnnexResultTable(a_, folder);
  } catch (const db::Error& e) {
    // The file is examined only after the failure, to choose between the damage message and the
    // general one; either way the window stays open.
    const bool damaged =
        db::Table(folder, a_.resultLayout.fileName).fileState() == db::Table::FileState::Damaged;
    ShowWarning("Uwaga !", damaged ? DamagedTableMessage(e.what(), a_.resultLayout.fileName)
                                   : db::tableFailureMessage(e, db::CannotCreateTable, a_.resultLayout.fileName));
  }
}

void TOrzisZ1P::AfterPrint(const PrintItem& item) {
  if (item.printCode == 203) StoreAnnexResults();
}

// Opens its own table objects on the variant's files; a failure to open them is reported like a
// failed store.
void TOrzisZ1P::StoreAnnexResults() {
  const std::string folder = CurrentSetFolders().year;
  try {
    db::Table groups(folder, variant().groupsFile);
    groups.open();
    db::Table positions(folder, variant().positionsFile);
    positions.open();
    ::StoreAnnexResults(a_, groups, positions, folder);
  } catch (const db::Error& e) {
    // Nothing was written; a store that went through before in this window stays as it was.
    ShowWarning("Uwaga !", db::tableFailureMessage(e, CannotStoreResults, a_.resultLayout.fileName));
    return;
  }
  // A failure returns before this line without lowering the flag, so one raised by an earlier
  // print stays raised.
  qj.AnalyticsAutoRun = true;
}
