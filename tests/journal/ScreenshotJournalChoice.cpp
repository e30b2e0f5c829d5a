// A tool, not a test: shows the journal choice TOWybdzH over a year with two journals, with the real Qt host, and
// saves its picture (closed, then with its list open) into the folder given on the command line.
// scripts/screenshot-journal-choice runs it under Xvfb with a window manager.
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "CompanyYear.h"
#include "QJ_DM.h"
#include "ScreenshotTool.h"
#include "db/table.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "qjWybdz.h"
#include "sys/paths.h"

int main(int argc, char* argv[]) {
  shots::ScreenshotTool tool(argc, argv);
  shots::useCompanyYear(tool.temp().path());
  sys::forceDirectories(YearFolderPath());
  {
    db::Table t(YearFolderPath(), "Dzienniqj.db");
    t.create(qjTables::Dzienniqj());
    t.open("");
    for (const auto& [no, name] : {std::pair{1, "Dziennik domyślny"}, std::pair{12, "BANK"}}) {
      t.append();
      t.setField("Numer", no);
      t.setField("Nazwadz", name);
      t.post();
    }
  }
  DataModuleScope dm;
  auto form = ui::create<TOWybdzH>(nullptr);
  QTimer::singleShot(600, [&] {
    shots::save(*form, "TOWybdzH");
    form->cxComboBox1->setCurrentIndex(1);
    form->cxComboBox1->showPopup();
    QTimer::singleShot(600, [&] {
      shots::save(*form->window(), "TOWybdzH-BANK");
      form->cxComboBox1->hidePopup();
      form->CancelBtn->click();
    });
  });
  tool.host().showModal(*form);
  std::printf("JournalNo %d JournalName %s\n", qj.JournalNo, qj.JournalName.c_str());
  return 0;
}
