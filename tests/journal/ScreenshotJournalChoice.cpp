// A tool, not a test: shows the journal choice TOWybdzH over a year with two journals, with the real Qt host, and
// saves its picture (closed, then with its list open) into the folder given on the command line.
// scripts/screenshot-journal-choice runs it under Xvfb with a window manager.
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>

#include "CompanyYear.h"
#include "QJ_DM.h"
#include "TempFolder.h"
#include "db/table.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "qjWybdz.h"
#include "sys/paths.h"
#include "ui/application.h"
#include "ui/qthost.h"

namespace {

void save(QWidget& w, const QString& file) {
  if (w.grab().save(file)) std::printf("%s\n", file.toLocal8Bit().constData());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
  ui::Application app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
  QDir().mkpath(out);
  TempFolder data;
  ui::QtHost host(data.file("qjp.ini"));
  ui::HostScope scope(host);
  qj.DataRoot = data.path() + "/FK/";
  qj.CompanyFolder = qj.DataRoot + "FIRMA";
  qj.YearText = "2019";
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
    save(*form, out + "/TOWybdzH.png");
    form->cxComboBox1->setCurrentIndex(1);
    form->cxComboBox1->showPopup();
    QTimer::singleShot(600, [&] {
      save(*form->window(), out + "/TOWybdzH-BANK.png");
      form->cxComboBox1->hidePopup();
      form->CancelBtn->click();
    });
  });
  host.showModal(*form);
  std::printf("JournalNo %d JournalName %s\n", qj.JournalNo, qj.JournalName.c_str());
  return 0;
}
