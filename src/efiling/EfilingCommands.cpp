// The e-statement commands on the annex workbench: the window's side of StatementCommands.h. It reads the
// window's controls, introduction row, balance rows, result row and parameter record into plain rows, and does
// what the steps ask of the window (tab, section, focus, label, the XML tab); the steps and texts are core code.
#include "EfilingCommands.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "AnnexIntroductionTab.h"
#include "AnnexWorkbenchWindow.h"
#include "CompanyYear.h"
#include "Messages.h"
#include "QJ_Linki.h"
#include "ShellEntryPoints.h"
#include "StatementCommands.h"
#include "qjTyp.h"
#include "sys/files.h"
#include "sys/paths.h"
#include "ui/dbeditors.h"
#include "ui/host.h"
#include "ui/layoutgroup.h"
#include "ui/pagecontrol.h"
#include "ui/qtext.h"

namespace {

// The current row of a table that may be closed or empty (then an empty row).
StatementRow RowOf(db::Dataset& t) {
  if (!t.isOpen() || t.isEmpty()) return {};
  if (t.recNo() <= 0) t.first();
  return StatementRow::currentOf(t);
}

// Opens every collapsed section that holds `w`, from the outside in.
void ExpandSectionsOf(QWidget* w) {
  std::vector<ui::LayoutGroup*> groups;
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (auto* g = dynamic_cast<ui::LayoutGroup*>(p); g && g->isCollapsible() && g->isCollapsed()) groups.push_back(g);
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) (*it)->expand();
}

class WorkbenchSide : public StatementCommandSide {
 public:
  explicit WorkbenchSide(AnnexWorkbenchWindow& w) : w_(w) {}

  void SaveLimitedPeriod() override { w_.StoreLimitedPeriod(); }

  StatementCommandInput Read() override {
    StatementCommandInput in;
    in.annex = w_.definition().annex->annexNo;
    in.ParamFolder = ParamFolderPath();
    in.SchemaFolder = SchemaFolderPath();
    in.CompanySymbol = qj.CompanySymbol;
    in.DateFrom = qj.DateFrom;
    in.DateTo = qj.DateTo;
    in.NipDigits = qj.NipDigits;
    in.cdsDll = RowOf(w_.cdsDll);
    in.notes = RowOf(w_.IntroductionTable());
    in.notesShown = !w_.introduction->GroupNoty->isHidden();
    in.storedVariant = w_.storedVariant();
    return in;
  }

  void Stop(const StatementStop& stop) override {
    switch (stop.focus) {
      case StatementFocus::PKD:
      case StatementFocus::KRS: {
        w_.PageControl1->setCurrentIndex(0);
        QWidget* editor = stop.focus == StatementFocus::PKD ? static_cast<QWidget*>(w_.introduction->PKD)
                                                            : static_cast<QWidget*>(w_.introduction->KRS);
        if (editor) {
          ExpandSectionsOf(editor);
          editor->setFocus(Qt::OtherFocusReason);
        }
        break;
      }
      case StatementFocus::CloseButton: w_.cxZakonczBtn->setFocus(Qt::OtherFocusReason); break;
      case StatementFocus::ProfitAndLoss:
        // Enabled again only by "&RZiS" storing the results of the variant now chosen.
        w_.UtworzBtn->setEnabled(false);
        w_.cxRZiSBtn->setFocus(Qt::OtherFocusReason);
        break;
      case StatementFocus::RequiredText:
        w_.PageControl1->setCurrentIndex(0);
        if (auto* memo = w_.introduction->findChild<ui::DBMemo*>(ui::qs(stop.field))) {
          ExpandSectionsOf(memo);
          memo->setFocus(Qt::OtherFocusReason);
        }
        break;
    }
    ShowWarning(stop.caption, stop.text);
  }

  void ShowLimitedPeriod() override {
    w_.PageControl1->setCurrentIndex(0);
    if (w_.introduction->GroupP2->isCollapsed()) w_.introduction->GroupP2->expand();
    w_.introduction->CzasOgranicz->setFocus(Qt::OtherFocusReason);
  }

  void ShowFileName(const std::string& fileName) override {
    w_.unitVariables().XmlFileName = fileName;
    w_.cxLabelNazwaPliku->setText(ui::qs(std::string(LabelPrefix) + fileName));
    w_.cxLabelNazwaPliku->setVisible(true);
  }

  void ShowFirstTab() override { w_.PageControl1->setCurrentIndex(0); }

  xml::XmlFileResult Write(const std::string& fileName) override {
    // What is typed in the amount rows and not written yet is filed too.
    // An amount that cannot be taken as typed (its box said why) is not filed as the old one.
    for (auto [table, source] : {std::pair{&w_.Bil_rokT, &w_.dsBilrokT}, std::pair{&w_.Bil_poczT, &w_.dsBil_poczT}}) {
      if (!source->updateRecord()) return {false, "Popraw kwotę wpisaną w bilansie."};
      if (table->editing()) table->post();
    }
    AnnexStatementRows rows;
    rows.annex = w_.definition().annex->annexNo;
    rows.ParamFolder = ParamFolderPath();
    rows.XmlFileName = fileName;
    rows.NipDigits = qj.NipDigits;
    rows.DateFrom = qj.DateFrom;
    rows.DateTo = qj.DateTo;
    rows.PrepDate = w_.unitVariables().PrepDate;
    rows.cdsDll = RowOf(w_.cdsDll);
    rows.notes = RowOf(w_.IntroductionTable());
    rows.Bil_rokT = RowOf(w_.Bil_rokT);
    rows.Bil_poczT = RowOf(w_.Bil_poczT);
    rows.results = RowOf(w_.ProfitAndLossResults());
    return WriteAnnexStatement(rows,
                               [](const std::string& caption, const std::string& text) { ShowWarning(caption, text); });
  }

  void ShowFile(const std::string& path) override {
    w_.cxMemo1->clear();
    QStringList lines;
    try {
      for (const std::string& line : sys::readLines(path, sys::Encoding::Utf8)) lines << ui::qs(line);
    } catch (const std::exception&) {
      // The file was reported written; a file gone since shows as an empty view.
    }
    w_.cxMemo1->setPlainText(lines.join(QLatin1Char('\n')));
    w_.PageControl1->setCurrentIndex(3);
    w_.cxMemo1->setFocus(Qt::OtherFocusReason);
  }

  void Warning(std::string_view caption, std::string_view text) override { ShowWarning(caption, text); }
  void Information(std::string_view caption, std::string_view text) override { ShowInformation(caption, text); }
  bool AskWarning(std::string_view caption, std::string_view text) override {
    return AskYesNo(caption, text, ui::Icon::Warning);
  }
  bool FileExists(const std::string& path) override { return sys::fileExists(path); }
  xml::SchemaVerdict CheckFile(const std::string& path, const xml::Schema& schema) override {
    return xml::CheckFile(path, schema);
  }

 private:
  AnnexWorkbenchWindow& w_;
};

}  // namespace

void RegisterEfilingCommands() {
  shell::registerCommand(cmd::UtworzBtnClick, [](QWidget* owner) {
    auto* window = dynamic_cast<AnnexWorkbenchWindow*>(owner);
    if (!window) return;
    // 1: the folder, one level under the parameter folder; a folder that cannot be made shows as a file that
    // cannot be written.
    sys::forceDirectories(StatementFolder(ParamFolderPath()));
    WorkbenchSide side(*window);
    RunCreateStatement(side);
  });
  shell::registerCommand(cmd::PodpiszBtnClick, [](QWidget* owner) {
    if (!dynamic_cast<AnnexWorkbenchWindow*>(owner)) return;
    if (AskYesNo(SignCaption, SignText(ParamFolderPath()), ui::Icon::Warning))
      ui::host().shellOpen(std::string(LinkHosts::EFilingApplication) + std::string(SignPath));
  });
}
