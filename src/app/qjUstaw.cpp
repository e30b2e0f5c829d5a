// The settings dialog at work: the opening and closing of the year's tables and the handlers of the five tabs (its
// controls are built in qjUstawTabs.cpp). The rules themselves (rate defaults, bounds, scale limits, journal
// numbers) are in YearConstants.
#include "qjUstaw.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>
#include <functional>

#include "CompanyYear.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "QJ_Linki.h"
#include "YearConstants.h"
#include "YearSetup.h"
#include "db/error.h"
#include "qjTyp.h"
#include "text/numfmt.h"
#include "ui/application.h"
#include "ui/focushighlight.h"
#include "ui/host.h"
#include "ui/keynavigation.h"
#include "ui/qtext.h"

namespace {

const char* const Caption = "Uwaga !";

using ui::qs;

// The next control after `from` that the Tab key would reach.
void focusNextControl(QWidget* from) {
  for (QWidget* w = from->nextInFocusChain(); w != nullptr && w != from; w = w->nextInFocusChain())
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && w->window() == from->window()) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
}

}  // namespace

TOUstawaH::~TOUstawaH() {
  // Released without having been closed (the program is ending): the tables are closed, nothing more is written.
  if (!closed_) CloseTables(false);
  if (DM != nullptr) DM->KontaMaskiGrT.removeObserver(&maskRowWatch_);
}

// ---- opening and closing ----------------------------------------------------------------------------------------

bool TOUstawaH::OpenTable(db::Table& table, const std::string& folder) {
  SetTableFolder(table, folder);
  try {
    table.open("");
    return true;
  } catch (const db::Error& e) {
    ShowWarning(Caption, std::string(e.what()) + "\r\rProblem podczas próby otwarcia zbioru : " + table.fileName());
    return false;
  }
}

void TOUstawaH::FormCreate() {
  setWindowTitle(qs(qj.SystemCaption + "    Dane stałe w: " + qj.YearText + " r.     dla firmy : " + qj.CompanySymbol +
                    " - " + qj.CompanyShortName));
  const std::string yearFolder = YearFolderPath();
  const std::string systemFolder = SystemFolderPath();
  const std::string paramFolder = ParamFolderPath();
  TDM& dm = *DM;

  // The rate slots take whole per cents up to 99; the scale's upper limit reads like the lower one.
  for (const char* rate : {"STVAT22", "STVAT07", "STVAT03", "STVAT00"})
    dm.ParamT.setValidator(rate, [](const db::Value& v, const db::RecordRef&) { return VatRateRefusal(v); });
  dm.SkalaPodT.setDisplayFormat("PROG2", "# ### ##0.00");

  // Journals and phrases of the year.
  if (OpenTable(dm.DziennikT, yearFolder)) dm.DziennikT.first();
  if (OpenTable(dm.DopisekT, yearFolder)) dm.DopisekT.first();

  // The tax scale: only the row of the year is shown and edited, never another year's.
  if (OpenTable(dm.SkalaPodT, paramFolder)) {
    dm.SkalaPodT.setRange({qj.YearText}, {qj.YearText});
    if (dm.SkalaPodT.isEmpty()) ShowWarning(Caption, "Brak danych w zbiorze : Skalapod.db");
  }

  // The year's parameters, completed with the rates of the year. A year without its row takes the row a new
  // year is set up with, so that nothing shown or stored is left empty.
  // A row that cannot be written is shown and the dialog still opens; closing tries again.
  if (OpenTable(dm.ParamT, yearFolder)) {
    dm.ParamT.setRange({qj.YearText}, {qj.YearText});
    ui::runGuarded([&] {
      if (dm.ParamT.isEmpty()) {
        ShowInformation(Caption, "Brak danych w zb. Paramqj.db");
        AppendBuiltInParamRow(dm.ParamT, qj.YearText, qj.CurrentYear);
      } else {
        dm.ParamT.first();
        dm.ParamT.edit();
        CompleteYearRates(dm.ParamT, qj.CurrentYear);
        dm.ParamT.post();
      }
    });
  }

  // Account types, masks and the mask of each class.
  OpenTable(dm.TypKont, systemFolder);
  OpenTable(dm.KontaMaskiT, systemFolder);
  OpenTable(dm.KontaMaskiGrT, yearFolder);

  paramSource_.setDataset(&dm.ParamT);
  scaleSource_.setDataset(&dm.SkalaPodT);
  journalSource_.setDataset(&dm.DziennikT);
  phraseSource_.setDataset(&dm.DopisekT);
  maskSource_.setDataset(&dm.KontaMaskiGrT);
  GridMaskiRowChanged();
}

void TOUstawaH::FormShow() {
  PageControl1->setCurrentIndex(0);
  LabelPROC2Opis->setText(qs(SecondBracketNote(qj.CurrentYear)));
  DBEditSTCIT->setFocus(Qt::OtherFocusReason);
}

void TOUstawaH::FormClose() {
  qj.DialogAccepted = accepted();
  CloseTables(true);
}

void TOUstawaH::CloseTables(bool write) {
  closed_ = true;
  TDM& dm = *DM;
  // Each step on its own: a failure is shown and the next table is still closed.
  const auto step = [](const std::function<void()>& fn) { ui::runGuarded(fn); };
  const auto drop = [](db::Table& t) {
    t.cancel();
    t.close();
  };
  const auto save = [&](db::Table& t, ui::DataSource& source) {
    if (!t.isOpen()) return;
    step([&] {
      if (write) source.post();
    });
    drop(t);
  };

  // The masks (a chosen mask not yet stored is stored first), the mask list and the account types.
  if (write && dm.KontaMaskiGrT.editing()) step([&] { dm.KontaMaskiGrT.post(); });
  for (db::Table* t : {&dm.KontaMaskiGrT, &dm.KontaMaskiT, &dm.TypKont}) drop(*t);

  // The year's row: ROK of the year, posted; its income-tax rate and numbering mode for the rest of the run.
  if (dm.ParamT.isOpen()) {
    if (write) {
      step([&] {
        if (!paramSource_.updateRecord()) return;
        if (dm.ParamT.isEmpty() && !dm.ParamT.editing()) AppendBuiltInParamRow(dm.ParamT, qj.YearText, qj.CurrentYear);
        dm.ParamT.edit();
        dm.ParamT.setField("ROK", qj.YearText);
        dm.ParamT.post();
        qj.YearCitRate = dm.ParamT.field("STCIT").asFloat();
        qj.CitRate = qj.YearCitRate;
        const std::string mode = dm.ParamT.field("NrRejMc").asString();
        qj.NumberingMode = mode.empty() ? "0" : mode;
      });
    }
    dm.ParamT.cancelRange();
    drop(dm.ParamT);
  }

  // The scale row of the year, then the phrases and the journals.
  if (dm.SkalaPodT.isOpen()) {
    if (write) {
      step([&] {
        if (!scaleSource_.updateRecord() || dm.SkalaPodT.isEmpty()) return;
        dm.SkalaPodT.edit();
        dm.SkalaPodT.post();
      });
    }
    dm.SkalaPodT.cancelRange();
    drop(dm.SkalaPodT);
  }
  save(dm.DopisekT, phraseSource_);
  save(dm.DziennikT, journalSource_);
}

// ---- the window ---------------------------------------------------------------------------------------------------

void TOUstawaH::BtnPomocClick() { OpenHelpTopic(HelpTopicSettings); }

void TOUstawaH::PageControl1Change() {
  QWidget* first = nullptr;
  const QString page = PageControl1->currentPage();
  if (page == "TabSheet1") first = DBEditSTCIT;
  else if (page == "TabSheet2") first = GridDziennik->view();
  else if (page == "TabSheet3") first = GridDopisz->view();
  else if (page == "TabSheet4") first = GridTypKont->view();
  else if (page == "TabSheet5") first = GridMaski->view();
  if (first != nullptr) first->setFocus(Qt::OtherFocusReason);
}

bool TOUstawaH::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const auto mods = ui::keyModifiers(*key);
    const int k = key->key();
    const bool enter = ui::isEnterKey(k);
    if ((watched == GridDziennik->view() || watched == GridDopisz->view()) && k == Qt::Key_F1 &&
        mods == Qt::NoModifier) {
      ui::runGuarded([this] { BtnPomocClick(); });
      return true;
    }
    if (watched == DBEditNazwadz) {
      // The name of the default journal cannot be changed: its edit takes no key but those that leave it.
      if (DefaultJournalCurrent()) return k != Qt::Key_Tab && k != Qt::Key_Backtab;
      if (enter) {
        ui::runGuarded([this] { BtnZapiszDzClick(); });
        return true;
      }
    }
    if (watched == DBEditDopisz && enter) {
      ui::runGuarded([this] { BtnZapiszOpClick(); });
      return true;
    }
    if (watched == cxLookupMaska && !cxLookupMaska->listOpen() && (mods & Qt::AltModifier) == 0) {
      if (enter || k == Qt::Key_Up) {
        GridMaski->view()->setFocus(Qt::OtherFocusReason);
        return true;
      }
      if (k == Qt::Key_Down) {
        focusNextControl(cxLookupMaska);
        return true;
      }
    }
  } else if (event->type() == QEvent::ContextMenu && watched == DBEditNazwadz && DefaultJournalCurrent()) {
    return true;  // no pasting into the default journal's name either
  } else if (event->type() == QEvent::FocusOut && watched == cxLookupMaska) {
    if (ui::movesWithinWindow(static_cast<QFocusEvent*>(event)->reason()) && isVisible())
      ui::runGuarded([this] { cxLookupMaskaExit(); });
  }
  return ModalForm::eventFilter(watched, event);
}

// ---- 1: rates and scale -------------------------------------------------------------------------------------------

void TOUstawaH::DBEditSTCITExit() {
  db::Table& p = DM->ParamT;
  if (!p.isOpen() || p.recNo() == 0 || p.field("STCIT").asFloat() <= MaxCitRate) return;
  p.edit();
  p.setField("STCIT", DefaultCitRate);
  p.post();
}

void TOUstawaH::DBEditPROG1Exit() {
  db::Table& s = DM->SkalaPodT;
  if (!ScaleLimitsFixed(qj.CurrentYear) || !s.isOpen() || s.recNo() == 0) return;
  s.edit();
  FixScaleLimits(s);
  s.post();
}

// ---- 2: journals --------------------------------------------------------------------------------------------------

bool TOUstawaH::DefaultJournalCurrent() const {
  const db::Table& d = DM->DziennikT;
  return !d.isOpen() || d.recNo() == 0 || d.field("Numer").asInteger() < 1;
}

std::optional<std::string> TOUstawaH::DocumentOfJournalInYear(long long journal) const {
  // Every header of the year counts, whatever month or search the journal view shows: a cursor of our own.
  if (DM->cdsNotyRejT.isOpen()) {
    db::Dataset headers;
    headers.cloneCursor(DM->cdsNotyRejT);
    return DocumentOfJournal(headers, journal);
  }
  db::Table headers(YearFolderPath(), "Rejestrqj.db");
  if (!headers.exists()) return std::nullopt;
  headers.open("");
  return DocumentOfJournal(headers, journal);
}

void TOUstawaH::BtnDodajDzClick() {
  db::Table& d = DM->DziennikT;
  if (!d.isOpen() || !journalSource_.post()) return;
  const int number = FirstFreeJournalNumber(d);
  d.append();
  d.setField("Numer", number);
  d.post();
  DBEditNazwadz->setFocus(Qt::OtherFocusReason);
}

void TOUstawaH::BtnEdytujDzClick() {
  const db::Table& d = DM->DziennikT;
  if (!d.isOpen() || d.recNo() == 0) return;
  if (DefaultJournalCurrent()) {
    ShowWarning(Caption, "Nie można zmieniać domyślnego zapisu.");
    GridDziennik->view()->setFocus(Qt::OtherFocusReason);
    return;
  }
  DBEditNazwadz->setFocus(Qt::OtherFocusReason);
}

void TOUstawaH::BtnZapiszDzClick() {
  if (DM->DziennikT.isOpen()) journalSource_.post();
}

void TOUstawaH::BtnUsunDzClick() {
  db::Table& d = DM->DziennikT;
  if (!d.isOpen() || d.recNo() == 0 || !journalSource_.post()) return;
  const long long number = d.field("Numer").asInteger();
  if (number <= 0) {
    ShowWarning(Caption, "Nie można kasować domyślnego zapisu.");
    return;
  }
  if (const auto document = DocumentOfJournalInYear(number)) {
    ShowWarning(Caption,
                "Nie można kasować wybranego dziennika.\r\rIstnieje zapis tego dziennika w dowodzie : " + *document +
                    "\rOdksięguj i zmień numer dziennika w tym dowodzie i wówczas można"
                    "\rkasować pozycję dziennika o ile nie występuje w innych dowodach.");
    return;
  }
  if (AskYesNo(Caption,
               "Kasowanie pozycji w zbiorze.\r\rOpis dziennika : " + d.field("Nazwadz").asString() +
                   "\rNumer : " + std::to_string(number),
               ui::Icon::Warning))
    d.remove();
}

// ---- 3: phrases ---------------------------------------------------------------------------------------------------

void TOUstawaH::BtnDodajOpClick() {
  db::Table& p = DM->DopisekT;
  if (!p.isOpen() || !phraseSource_.post()) return;
  p.append();
  try {
    p.post();
  } catch (...) {
    p.cancel();  // an empty phrase is there already: refused once, nothing left pending
    throw;
  }
  DBEditDopisz->setEnabled(true);
  DBEditDopisz->setFocus(Qt::OtherFocusReason);
}

void TOUstawaH::BtnEdytujOpClick() {
  if (DM->DopisekT.isOpen()) DBEditDopisz->setFocus(Qt::OtherFocusReason);
}

void TOUstawaH::BtnZapiszOpClick() {
  if (DM->DopisekT.isOpen()) phraseSource_.post();
}

void TOUstawaH::BtnUsunOpClick() {
  db::Table& p = DM->DopisekT;
  if (!p.isOpen() || !phraseSource_.post()) return;
  if (p.recordCount() <= 1) {
    ShowWarning(Caption, "Nie można kasować zapisu.");
    return;
  }
  if (AskYesNo(Caption, "Kasowanie pozycji w zbiorze.\r\rOpis : " + p.field("DOPISZ").asString(), ui::Icon::Warning))
    p.remove();
}

// ---- 5: masks -----------------------------------------------------------------------------------------------------

void TOUstawaH::GridMaskiRowChanged() {
  const db::Table& g = DM->KontaMaskiGrT;
  const bool row = g.isOpen() && g.recNo() > 0;
  // Class 2 keeps its mask.
  cxLookupMaska->setEnabled(row && g.field("Grkont").asInteger() != 2);
  cxLookupMaska->setKeyValue(row ? qs(g.field("NrMaski").asString()) : QString());
}

void TOUstawaH::GridMaskiChoose() {
  if (cxLookupMaska->isEnabled()) cxLookupMaska->setFocus(Qt::OtherFocusReason);
}

void TOUstawaH::cxLookupMaskaChosen(const QString& key) {
  db::Table& g = DM->KontaMaskiGrT;
  if (!g.isOpen() || g.recNo() == 0 || key.isEmpty()) return;
  g.edit();
  g.setField("NrMaski", key.toStdString());
}

void TOUstawaH::cxLookupMaskaExit() {
  db::Table& g = DM->KontaMaskiGrT;
  g.post();
  GridMaskiRowChanged();  // a typed text that chose nothing gives way to the row's mask again
}

void ShowTOUstawaH(QWidget* owner) {
  auto form = ui::create<TOUstawaH>(owner);
  ui::host().showModal(*form);
}
