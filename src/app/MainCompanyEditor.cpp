// The editing of the company's row in the company backstage view of the main window: the loaded company's row
// only, the field rules while editing (NIP unique and checked, the post code and its post office, the copied
// names, tax offices and accounts, the account fields of the year parameters), the payer kind, the declaration
// kind and the VAT status, and the save. The controls are CompanyBackstage's; the rules with numbers and texts
// are CompanyEditing's.
#include "MainCompanyEditor.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QTreeView>

#include "CompanyBackstage.h"
#include "CompanyEditing.h"
#include "CompanyYear.h"
#include "Messages.h"
#include "QJ_Linki.h"
#include "qjTyp.h"
#include "text/nip.h"
#include "text/strings.h"
#include "ui/application.h"
#include "ui/edit.h"
#include "ui/keynavigation.h"
#include "ui/qtext.h"

namespace {

using ui::qs;

// Empty on an empty or closed table, also while a first row is typed into an empty table.
std::string editorRowText(const db::Dataset& ds, std::string_view field) {
  // An empty result can mean a blank field or no row at all, so callers must pick a sensible
  // default for it; ShowVatPayerState, for one, takes it as a VAT payer.
  return ds.isEmpty() ? std::string() : db::textOf(ds, field);
}

}  // namespace

// The rules of the fields as they are left, and the keys of the last field of each page.
MainCompanyEditor::MainCompanyEditor(CompanyEditorSide& side, CompanyBackstage& view, QObject* keyFilter)
    : side_(side), view_(view) {
  // These handlers also fire when the program sets a choice itself; `showingRow_` tells the two
  // cases apart.
  CompanyBackstage& v = view_;
  v.RODZPLAT->setOnChange([this] { RODZPLATChange(); });
  v.CITPIT->setOnChange([this] { CITPITChange(); });
  v.VATOWIEC->setOnChange([this] { VATOWIECChange(); });
  for (QWidget* field : std::initializer_list<QWidget*>{v.NIP, v.KOD, v.POCZTA, v.NAZWASKR, v.NAZWA1, v.URZSKARVAT,
                                                        v.RACHBANK1, v.RACHBANK2, v.KodusVAT, v.KodusCIT})
    field->installEventFilter(keyFilter);
  // The control is passed twice, as the handler that takes the callback and as the widget, because
  // companyFieldExit recognises a field by comparing widget pointers.
  const auto onExit = [this](ui::ExitHandler* h, QWidget* field) {
    h->setOnExit([this, field] { companyFieldExit(field); });
  };
  onExit(v.NIP, v.NIP);
  onExit(v.KOD, v.KOD);
  onExit(v.POCZTA, v.POCZTA);
  onExit(v.NAZWASKR, v.NAZWASKR);
  onExit(v.URZSKARVAT, v.URZSKARVAT);
  onExit(v.RACHBANK1, v.RACHBANK1);
  onExit(v.RACHBANK2, v.RACHBANK2);
  onExit(v.KodusVAT, v.KodusVAT);
  onExit(v.KodusCIT, v.KodusCIT);
  for (ui::DBEdit* account : v.accountFields()) onExit(account, account);
  // The last field of each page needs the key filter so that Enter or Down there leads back to the
  // company list, as companyKeyDown does it.
  for (QWidget* last : std::initializer_list<QWidget*>{v.WOJEW, v.IMIE, v.PBANK, v.PSVAT, v.RozlNALICZ})
    last->installEventFilter(keyFilter);
  v.cxComboBox1->installEventFilter(keyFilter);
  v.Keys->setHelp([] { OpenHelpTopic(HelpTopicCompany); });
}

// ---- the choices of the view ----

void MainCompanyEditor::RODZPLATChange() {
  // Ignored while ShowCompanyRowState fills the controls and outside editing; otherwise merely
  // showing a row would write to it.
  if (showingRow_ || !companyEditing_) return;
  CompanyBackstage& c = view_;
  ui::runGuarded([&] {
    // Index 1 is stored as "1" and any other index as "0". No post follows here, unlike in
    // VATOWIECChange.
    db::editText(c.UzytkowT, "RODZPLAT", c.RODZPLAT->itemIndex() == 1 ? "1" : "0");
    if (side_.BackstageShown()) c.GrOsobaFizyczna->setVisible(c.RODZPLAT->itemIndex() != 0);
  });
}

void MainCompanyEditor::CITPITChange() {
  if (showingRow_ || !companyEditing_) return;
  CompanyBackstage& c = view_;
  ui::runGuarded([&] {
    // The year parameters may be closed or detached from the form; the choice is then not stored.
    if (!c.ParamT.isOpen() || c.dsParamT.dataset() == nullptr) return;
    // No selection, index -1, is stored as "0"; index 2 is stored as "2". The row is posted right
    // away and does not wait for the save button.
    db::editText(c.ParamT, "CITPIT", std::to_string(std::max(0, c.CITPIT->itemIndex())));
    c.ParamT.post();
  });
}

void MainCompanyEditor::VATOWIECChange() {
  if (showingRow_ || !companyEditing_) return;
  CompanyBackstage& c = view_;
  ui::runGuarded([&] {
    // Only "0" (a payer) and "1" (not a payer) are written.
    db::editText(c.UzytkowT, "VATOWIEC", c.VATOWIEC->itemIndex() == 1 ? "1" : "0");
    // The row is posted before the view is refreshed, because ShowVatPayerState reads the status
    // from the row and not from the control.
    c.dsUzytkowT.post();
    ShowVatPayerState();
  });
}

bool MainCompanyEditor::OnLoadedCompany(bool fromButton) {
  const CompanyBackstage& v = view_;
  // Compared with PreviousCompanySymbol, as in ShowCompanyRowState, so the two agree on which row
  // may be edited. `fromButton` just goes into the warning's text.
  if (editorRowText(v.UzytkowT, "FOLDER") == qj.PreviousCompanySymbol) return true;
  ShowWarning("Uwaga ", OtherCompanyEditText(qj.PreviousCompanySymbol, fromButton));
  return false;
}

// Brings the whole view in line with the current row. It is also the last display step of a save,
// so it must cope with editing having just ended.
void MainCompanyEditor::ShowCompanyRowState() {
  CompanyBackstage& v = view_;
  const bool loaded = v.UzytkowT.isOpen() && editorRowText(v.UzytkowT, "FOLDER") == qj.PreviousCompanySymbol;
  v.View->setTabVisible("TabWspolnicy", loaded);
  v.LayGlownyAdrUzCaption->setEnabled(loaded);
  // Moving to another company's row ends the editing state and locks the address fields; this
  // block itself neither saves nor cancels anything.
  if (!loaded) {
    v.GrDaneAdresowe->setEnabled(false);
    companyEditing_ = false;
    v.LayGlownyAdrUzCaption->setText(QString::fromUtf8("&Edytuj    "));
  }
  // Keeps RODZPLATChange and VATOWIECChange from writing back the values being shown here.
  showingRow_ = true;
  v.RODZPLAT->setItemIndex(editorRowText(v.UzytkowT, "RODZPLAT") == "1" ? 1 : 0);
  v.VATOWIEC->setItemIndex(editorRowText(v.UzytkowT, "VATOWIEC") == "1" ? 1 : 0);
  showingRow_ = false;
  // "1" shows the natural-person group, while "0" and an empty field hide it, although the payer
  // choice stands at index 0 for both.
  v.GrOsobaFizyczna->setVisible(editorRowText(v.UzytkowT, "RODZPLAT") != "0" &&
                                !editorRowText(v.UzytkowT, "RODZPLAT").empty());
  ShowVatPayerState();
  // During editing the post office is left to EnsureCompanyPostCode, which follows the code being
  // typed.
  if (!companyEditing_) {
    const std::string kod = editorRowText(v.UzytkowT, "KOD");
    v.LabelPoczta->setText(qs(PostOfficeOf(v.MiastauT, kod)));
    // locate also moves the post-code table to the company's code. When the code is not found, the
    // source is detached, so the bound fields do not show the town of some other row.
    if (v.MiastauT.isOpen() && !v.MiastauT.locate("KOD", db::Value(kod))) v.dsMiastauT.setDataset(nullptr);
    else v.dsMiastauT.setDataset(&v.MiastauT);
  }
}

void MainCompanyEditor::ShowVatPayerState() {
  CompanyBackstage& v = view_;
  // Anything but "1" counts as a payer, an empty field too, which matches index 0 chosen for it in
  // ShowCompanyRowState.
  const bool payer = editorRowText(v.UzytkowT, "VATOWIEC") != "1";
  v.VATOWIEC->setTitle(QString::fromUtf8(payer ? "Płatnik podatku VAT " : "Nie jest płatnikiem podatku VAT"));
  v.GrRozliczenieVAT->setVisible(payer);
  v.RozlNALICZItem->setVisible(payer);
}

void MainCompanyEditor::EnsureCompanyPostCode() {
  CompanyBackstage& v = view_;
  // Moves the typed code from the control into the row first; otherwise the old KOD would be read
  // on the next line.
  v.dsUzytkowT.updateRecord();
  // Remembered so that companyFieldExit can tell a changed code from a field that was merely
  // visited.
  editedPostCode_ = editorRowText(v.UzytkowT, "KOD");
  if (!v.MiastauT.isOpen()) return;
  ::EnsureCompanyPostCode(v.MiastauT, editedPostCode_);
  // A non-null dataset here means the code's row was found and is current; companyFieldExit relies
  // on that when it fills in the town.
  v.dsMiastauT.setDataset(v.MiastauT.locate("KOD", db::Value(editedPostCode_)) ? &v.MiastauT : nullptr);
}

void MainCompanyEditor::StartCompanyEditing() {
  CompanyBackstage& v = view_;
  // A new round of editing warns again about a doubtful NIP, even one the user kept last time.
  nipWarned_.clear();
  v.GrDaneAdresowe->setEnabled(true);
  companyEditing_ = true;
  // The label and the input field for the post office take turns: the label outside editing, the
  // field during it. EdytujBtnUClick swaps them back.
  v.LabelPoczta->setVisible(false);
  v.POCZTA->setVisible(true);
  v.LayGlownyAdrUzCaption->setText(QString::fromUtf8("&Zapisz"));
  if (QWidget* first = v.firstFieldOf(v.PageAdres->currentPage())) first->setFocus(Qt::OtherFocusReason);
}

// One button does both jobs: the first click opens the fields, the next one saves. The post code
// is settled before either, so a save starts with the code as typed.
void MainCompanyEditor::LayGlownyAdrUzCaptionClick() {
  if (!OnLoadedCompany(true)) return;
  EnsureCompanyPostCode();
  if (!companyEditing_) StartCompanyEditing();
  else EdytujBtnUClick();
}

void MainCompanyEditor::EdytujBtnUClick() {
  CompanyBackstage& v = view_;
  nipRejected_ = false;
  // If the form's values cannot be taken into the row, the save stops here and editing stays open.
  if (!v.dsUzytkowT.updateRecord()) return;
  CheckCompanyNipUnique();
  // CheckCompanyNipUnique reports through this member. On a rejected NIP nothing below runs, so
  // the fields stay open with the focus on the number to correct.
  if (nipRejected_) {
    v.NIP->setFocus(Qt::OtherFocusReason);
    return;
  }
  SaveCompanyRowDefaults(v.UzytkowT, qj.CompanySymbol);
  // The post-code and parameter tables are posted only when they have an edit pending.
  if (v.MiastauT.isOpen() && v.MiastauT.editing()) v.MiastauT.post();
  if (v.ParamT.isOpen() && v.ParamT.editing()) v.dsParamT.post();
  v.GrDaneAdresowe->setEnabled(false);
  // Must be cleared before ShowCompanyRowState runs, which refreshes the post-office label and its
  // source outside editing only.
  companyEditing_ = false;
  v.LabelPoczta->setVisible(true);
  v.POCZTA->setVisible(false);
  v.View->setCurrentTab("TabFirma");
  v.gvUzytkow->view()->setFocus(Qt::OtherFocusReason);
  v.LayGlownyAdrUzCaption->setText(QString::fromUtf8("&Edytuj    "));
  // Without attached year parameters the declaration code is taken from the main window's side.
  const std::string citpit = v.dsParamT.dataset() != nullptr ? editorRowText(v.ParamT, "CITPIT") : side_.CitPitCode();
  // The partners tab opens for any code except "0" and empty: "1" enables it, "0" disables it.
  // ShowCompanyRowState decides separately whether it is visible.
  v.View->setTabEnabled("TabWspolnicy", !citpit.empty() && citpit != "0");
  ShowCompanyRowState();
  // The loaded company's short name as saved: the header, the status line and the window's caption show it at once.
  if (editorRowText(v.UzytkowT, "FOLDER") == qj.CompanySymbol) {
    // Taken from the saved row, so the caption is rebuilt with the new name: symbol "ABC" and
    // short name "Firma" give "ABC - Firma".
    qj.CompanyShortName = editorRowText(v.UzytkowT, "NAZWASKR");
    qj.CompanyCaption = qj.CompanySymbol + " - " + qj.CompanyShortName;
    side_.ShowLoadedCompany();
    side_.UpdateStatusLine();
    side_.ShowPeriodCaption();
  }
}

void MainCompanyEditor::CheckCompanyNipUnique() {
  CompanyBackstage& v = view_;
  v.dsUzytkowT.updateRecord();
  // The leading :: picks the free function of the same name; without it the call would look to
  // this member. Its messages go out through ShowWarning.
  const NipCheckResult r = ::CheckCompanyNipUnique(v.UzytkowT, qj.CompanySymbol, ShowWarning);
  nipRejected_ = r.rejected;
  // A rejected number gets no second message about its check digit.
  if (r.rejected) return;
  // A NIP whose check digit fails, or the placeholder, is told once while it stands (the user may keep it).
  const std::string nip(text::trimmed(editorRowText(v.UzytkowT, "NIP")));
  // Silent for the number warned about last and for a NIP equal to the company symbol.
  if (nip == nipWarned_ || nip == qj.CompanySymbol) return;
  if (const auto warning = text::nipWarning(nip, "firmy " + qj.CompanySymbol)) {
    // Just the latest number is kept: after a warning for one number and then for another, going
    // back to the first warns again.
    nipWarned_ = nip;
    ShowWarning(text::NipWarningCaption, *warning);
  }
}

void MainCompanyEditor::companyFieldExit(QWidget* field) {
  CompanyBackstage& v = view_;
  // Fields can lose the focus outside editing too, and then no rule may touch the row.
  if (!companyEditing_) return;
  db::Dataset& row = v.UzytkowT;
  if (field == v.NIP) {
    CheckCompanyNipUnique();
  } else if (field == v.KOD) {
    // Leaving the field with the code unchanged keeps town and commune. After a change from 00-001
    // to 00-002 both are cleared, and EnsureCompanyPostCode remembers 00-002, so leaving again
    // clears nothing.
    if (editorRowText(row, "KOD") != editedPostCode_) {
      // A new post code: town and commune are typed again, as county and voivodeship of the code's row are.
      db::editText(row, "MIASTO", "");
      db::editText(row, "GMINA", "");
      EnsureCompanyPostCode();
    }
  } else if (field == v.POCZTA) {
    // A town already entered is kept. The attached source shows that the post-code table stands on
    // the row of this code.
    if (editorRowText(row, "MIASTO").empty() && v.dsMiastauT.dataset() != nullptr)
      db::editText(row, "MIASTO", editorRowText(v.MiastauT, "POCZTA"));
  } else if (field == v.NAZWASKR) {
    if (editorRowText(row, "NAZWA1").empty()) db::editText(row, "NAZWA1", editorRowText(row, "NAZWASKR"));
  } else if (field == v.URZSKARVAT) {
    if (editorRowText(row, "URZSKARCIT").empty()) db::editText(row, "URZSKARCIT", editorRowText(row, "URZSKARVAT"));
  } else if (field == v.RACHBANK1 || field == v.RACHBANK2) {
    // Checked on leaving either account, and blanks count as empty, so a second account that is
    // wiped out gets the first one again.
    if (text::trimmed(editorRowText(row, "RACHBANK2")).empty())
      db::editText(row, "RACHBANK2", editorRowText(row, "RACHBANK1"));
  } else if (field == v.KodusVAT || field == v.KodusCIT) {
    db::Dataset* list = field == v.KodusVAT ? v.cdsKodyUST : &v.CloncdsKodyUST;
    auto* combo = static_cast<ui::LookupCombo*>(field);
    // The office name is copied only when the combo accepts its text as a key. It is read from the
    // list's current row, so the list has to stand on the chosen office by then.
    if (list != nullptr && list->isOpen() && combo->setKeyValue(combo->text())) {
      db::editText(row, field == v.KodusVAT ? "URZSKARVAT" : "URZSKARCIT", editorRowText(*list, "Nazwaurzskarb"));
      v.dsUzytkowT.post();
    }
  } else if (v.dsParamT.dataset() != nullptr) {
    for (ui::DBEdit* account : v.accountFields()) {
      if (field != account) continue;
      const std::string name = account->dataField();
      const std::string value = editorRowText(v.ParamT, name);
      // The value is adjusted per field name and written back only if that changed it; the
      // parameters are posted in both cases.
      const std::string kept = AccountFieldValue(name, value);
      if (kept != value) db::editText(v.ParamT, name, kept);
      v.dsParamT.post();
    }
  }
}

// Returns true when the key has been dealt with here; false leaves it to the normal handling.
bool MainCompanyEditor::companyKeyDown(QObject* watched, int key, Qt::KeyboardModifiers modifiers) {
  CompanyBackstage& v = view_;
  // Only Alt and Ctrl rule a key out, so Shift+Enter and the keypad's Enter count as plain.
  const bool plain = !(modifiers & (Qt::AltModifier | Qt::ControlModifier));
  const bool enterOrDown = ui::isEnterKey(key) || key == Qt::Key_Down;
  if (watched == v.gvUzytkow->view() && key == Qt::Key_F1) {
    OpenHelpTopic(HelpTopicCompany);
    return true;
  }
  // With the list dropped down, Enter is left to the combo to pick an entry. With it closed, Enter
  // goes to the payer kind and Alt+Enter to the next control.
  if (watched == v.cxComboBox1 && ui::isEnterKey(key) && !v.cxComboBox1->view()->isVisible()) {
    if (modifiers & Qt::AltModifier) v.Keys->moveNext(v.cxComboBox1);
    else v.RODZPLAT->setFocus(Qt::TabFocusReason);
    return true;
  }
  if (auto* w = qobject_cast<QWidget*>(watched); w != nullptr && plain && enterOrDown && v.isLastField(w)) {
    // Writes the typed value to the record before the focus leaves. Not every last field need be
    // bound to data, hence the cast and the null checks.
    if (auto* link = dynamic_cast<ui::DataLink*>(w); link != nullptr && link->dataSource() != nullptr)
      link->dataSource()->updateRecord();
    v.gvUzytkow->view()->setFocus(Qt::TabFocusReason);
    return true;
  }
  return false;
}

// Shows the kind without storing it: the flag makes CITPITChange ignore the change of index.
void MainCompanyEditor::ShowDeclarationKind(int index) {
  showingRow_ = true;
  view_.CITPIT->setItemIndex(index);
  showingRow_ = false;
}
