// The first tab of an annex workbench: the introduction to the e-statement, one collapsible section per item,
// bound to the annex's introduction row (the data module's Mem table) with immediate posting. The captions of
// the variant, P_2, P_4, P_5 and P_6 follow the row (AnnexWorkbench.h); the P_3 box writes CzasOgranicz at once,
// while its two dates reach the row only when the window closes (or the e-statement is created): until then
// they live in the two date editors. Sections whose fields the annex's row lacks are not built; the notes and
// income-tax sections are shown as the annex's definition says. An annex with groups of its own (annexes 4 and 6)
// has them after P_2 in place of annex 1's P_4 to P_7: the continuation questions under its number, or memos
// under a fixed caption.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AnnexWorkbench.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace ui {
class DataSource;
class DateEdit;
class DBEdit;
class DBMemo;
class DBRadioGroup;
class LayoutGroup;
}  // namespace ui

class AnnexIntroductionTab : public QWidget {
 public:
  // The period (DateFrom, DateTo, "YYYY-MM-DD") and the system date order come from the window.
  struct Period {
    std::string dateFrom, dateTo;
    bool yearFirst;
    std::string separator;
  };
  AnnexIntroductionTab(const AnnexWorkbenchDef& def, ui::DataSource& mem, Period period, QWidget* parent);

  // The period and date order of the parameter file, taken over at the window's creation.
  void SetPeriod(Period period);
  // Shows the row's state: the variant caption, the P_3 box and its dates, the captions of P_2, P_4, P_5, P_6.
  void ShowState();
  // The company's labels of P_1 and the NIP box.
  void ShowCompany(const std::string& name, const std::string& address, const std::string& nip);

  // The P_3 state: the two dates as "YYYY-MM-DD" while the box is ticked, nullopt otherwise (a date that cannot
  // be read as one: an empty text).
  std::optional<std::pair<std::string, std::string>> LimitedPeriod() const;

  // Every memo 60 pixels high (the annex's own height) while the window is maximised, else 25.
  void SetMaximised(bool on);
  void FocusFirst();  // the PKD editor when it is there and visible

  ui::LayoutGroup *GroupWariant, *GroupP1, *GroupP2, *GroupP4, *GroupP5, *GroupP6, *GroupP7, *GroupNoty, *GroupPodatek;
  ui::DBRadioGroup *RZiS_v, *Dane_laczne, *KontDzial, *ZagrKontDzial, *P6_po_polacz;
  ui::DBEdit *PKD, *KRS;
  QLineEdit* NIP;
  QLabel *NazwaLabel, *AdresLabel;
  QCheckBox* CzasOgranicz;
  ui::DateEdit *DataOd, *DataDo;
  std::vector<ui::DBMemo*> memos;  // in the order of the sections
  std::vector<ui::DBEdit*> incomeTax;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Places a section in the tab's column and gives it back.
  using AddSection = std::function<ui::LayoutGroup*(ui::LayoutGroup*)>;
  // The sections in the tab's order, then the keys and the focus of an opened section.
  void BuildVariantSection(const AddSection& add);
  void BuildCompanySection(const AddSection& add);
  void BuildPeriodSection(const AddSection& add);
  void BuildMiddleGroups(const AddSection& add);
  void BuildNotesSections(const AddSection& add);
  void SetKeyOrder();
  void FocusFirstEditorWhenOpened();
  ui::DBEdit* IdentifierEdit(const char* field, int maxChars);
  ui::LayoutGroup* Section(const char* name, const QString& caption);
  // Annex 1's P_4 to P_7; a group of an annex whose groups are its own; a memo item with a long caption.
  void BuildAnnexOneGroups(const AddSection& add);
  ui::LayoutGroup* OwnGroup(const IntroductionGroup& own);
  void ShowDescriptionWhileThreatened(ui::LayoutGroup* g, ui::DBMemo* description);
  void Widen(ui::DBMemo* memo);
  int MaximisedHeight() const;
  ui::DBRadioGroup* Radio(ui::LayoutGroup* g, const char* field, const QString& caption, const QStringList& items);
  ui::DBMemo* Memo(ui::LayoutGroup* g, const char* field, const QString& caption);
  bool HasField(const char* field) const;
  int Value(const char* field) const;
  void UpdateCaptions();
  void UpdateLimitCaption();
  void ShowLimitDates();
  void P3Click();
  void RestorePeriodDate(ui::DateEdit* edit);

  const AnnexWorkbenchDef& def_;
  ui::DataSource& mem_;
  Period period_;
  bool maximised_ = false;
  bool dateKeyDown_ = false;                 // a key went down in one of the two date editors
  bool variantChosen_ = false;               // the variant was chosen since the window opened
  ui::LayoutGroup* continuation_ = nullptr;  // the continuation group of an annex whose groups are its own
  std::string continuationLabel_;
};
