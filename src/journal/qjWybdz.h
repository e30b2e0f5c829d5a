// The journal choice TOWybdzH "Wybór numeru dziennika", shown by the print dispatcher before it prints one
// journal. It lists the journals of Dzienniqj.db in the year folder as the number right-aligned in three
// characters, " | " and the name; the label under the list shows the name of the journal chosen. The list takes
// no typing (ui::ListCombo). The dialog has only the button "&Dalej" (its Cancel button): however it closes (the
// button, Esc, the title bar's close button) it leaves JournalNo and JournalName of the journal shown in the box,
// and it never sets DialogAccepted.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <string>
#include <string_view>

#include "ui/listcombo.h"
#include "ui/modalform.h"

// An item of the list: the number right-aligned in three characters, " | ", the name.
std::string JournalItemText(int number, std::string_view name);
// The journal number of an item: the digits before " | " (leading blanks allowed); 0 when there is none.
int JournalNoOfItem(std::string_view item);

class TOWybdzH : public ui::ModalForm {
 public:
  explicit TOWybdzH(QWidget* owner = nullptr);

  QLabel* Label1;
  ui::ListCombo* cxComboBox1;
  QLabel* cxDBLabel1;  // Nazwadz of the current journal row
  QPushButton* CancelBtn;

 protected:
  void FormCreate() override;
  void FormClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void cxComboBox1PropertiesChange();
};

// Creates the dialog over `owner`, shows it modally and releases it.
void ShowTOWybdzH(QWidget* owner);
