// The Qt host: file filters as the windows write them, message boxes with Polish buttons, the stored setting,
// the current host and the beep.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <signal.h>

#include "TempFolder.h"
#include "WidgetTestApp.h"
#include "sys/environment.h"
#include "ui/qthost.h"
#include "ui/scripthost.h"

namespace {

// The text is one row of fields divided by bars and taken in pairs, a description and then its
// patterns, with a semicolon between patterns. Blanks around a bar belong to neither field.
TEST(FileFilter, DescriptionPatternPairsWithBlanksAroundTheBar) {
  const auto one = ui::parseFileFilter("Nazwa pliku|*.csv");
  // The count is asserted and not just expected, because the lines below index into the list and
  // would read past its end if it were empty.
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].description, "Nazwa pliku");
  EXPECT_EQ(one[0].patterns, std::vector<std::string>{"*.csv"});

  const auto blanks = ui::parseFileFilter("Nazwa pliku | *.xls*");
  ASSERT_EQ(blanks.size(), 1u);
  EXPECT_EQ(blanks[0].description, "Nazwa pliku");
  EXPECT_EQ(blanks[0].patterns, std::vector<std::string>{"*.xls*"});

  const auto two = ui::parseFileFilter("Arkusz|*.xls;*.xlsx|Wszystkie pliki|*.*");
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].patterns, (std::vector<std::string>{"*.xls", "*.xlsx"}));
  EXPECT_EQ(two[1].description, "Wszystkie pliki");

  EXPECT_TRUE(ui::parseFileFilter("").empty());
  // A description without a pattern still gives an entry, and it matches every file. Only an empty
  // text gives no entries.
  EXPECT_EQ(ui::parseFileFilter("Pliki")[0].patterns, std::vector<std::string>{"*"});
}

TEST(FileFilter, PatternsMatchWithoutRegardToCase) {
  // A letter becomes a set of its two cases, while "*", "_" and "." pass unchanged. Without this
  // "*.csv" would miss "A.CSV" where file names are matched by case.
  EXPECT_EQ(ui::caseInsensitivePattern("*.csv"), "*.[cC][sS][vV]");
  EXPECT_EQ(ui::caseInsensitivePattern("*_KP_KW_IMP.CSV"), "*_[kK][pP]_[kK][wW]_[iI][mM][pP].[cC][sS][vV]");
  EXPECT_EQ(ui::caseInsensitivePattern("Klienci*.db"), "[kK][lL][iI][eE][nN][cC][iI]*.[dD][bB]");
}

TEST(QtHost, StoredSettingKeepsItsValueAcrossHosts) {
  uitest::ensureApplication();
  TempFolder folder;
  {
    ui::QtHost host(folder.file("qjp.ini"));
    // Nothing is stored yet in the new folder, so the second argument comes back as the default.
    EXPECT_EQ(host.setting("SkorkaQJ", "MoneyTwins"), "MoneyTwins");
    host.setSetting("SkorkaQJ", "Fusion");
  }
  ui::QtHost again(folder.file("qjp.ini"));
  // The same default is passed again, so "Fusion" can only come from the file that both hosts use.
  EXPECT_EQ(again.setting("SkorkaQJ", "MoneyTwins"), "Fusion");
}

// A help viewer named in the setting is started by the program as its own process, with the page's address, and
// ended by closeHelpWindows at the end of the program.
TEST(QtHost, HelpViewerOfTheSettingIsTheProgramsOwnAndClosedAtTheEnd) {
  uitest::ensureApplication();
  TempFolder folder;
  const std::string viewer = folder.file("viewer.sh");
  {
    std::ofstream script(viewer);
    // The page is written before the process number, so the page is ready once the number can be
    // read. The exec keeps the process number, so it names the very process the host has started,
    // and the sleep keeps that process alive until it is closed.
    script << "#!/bin/sh\necho \"$1\" > '" << folder.file("page.txt") << "'\necho $$ > '" << folder.file("pid.txt")
           << "'\nexec sleep 60\n";
  }
  std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
  ui::QtHost host(folder.file("qjp.ini"));
  host.setSetting(ui::HelpProgramSetting, viewer);
  ASSERT_TRUE(host.openHelp("https://www.qjp.example/pomoc/index.html?wstep.html"));
  // The viewer has written its page and its process number once it runs.
  long pid = 0;
  // Waits up to 500 times 10 ms, about five seconds, and goes on as soon as a number is read. A
  // file that is missing or still empty fails the read and leads to another round.
  for (int i = 0; i < 500 && pid == 0; ++i) {
    std::ifstream in(folder.file("pid.txt"));
    if (!(in >> pid)) {
      pid = 0;
      QTest::qWait(10);
    }
  }
  ASSERT_GT(pid, 0);
  // Signal 0 sends nothing and only asks whether the process exists.
  EXPECT_EQ(::kill(static_cast<pid_t>(pid), 0), 0) << "the viewer runs";
  std::string page;
  std::getline(std::ifstream(folder.file("page.txt")), page);
  EXPECT_EQ(page, "https://www.qjp.example/pomoc/index.html?wstep.html");

  host.closeHelpWindows();
  // An ended child process still answers signal 0 until its parent has collected it, so
  // closeHelpWindows() must have done that before it returns.
  EXPECT_NE(::kill(static_cast<pid_t>(pid), 0), 0) << "the viewer has ended";
}

// Answers the next message box by clicking the button with `buttonText`, after noting what it shows.
struct BoxSeen {
  QString text;
  QStringList buttons;
  // The starting icon and format are ones that no check here expects, so a box that was never seen
  // cannot pass for a correct one.
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  Qt::TextFormat format = Qt::AutoText;
};

void answerNextBox(BoxSeen& seen, const QString& buttonText) {
  // Has to be called before the box opens, because the message call blocks until it is answered.
  // The timer fires in the box's own event loop, when the box is the active modal widget. The
  // caller's record is held by reference and must outlive the box; the button text is copied, as
  // this function has returned by then.
  QTimer::singleShot(0, [&seen, buttonText] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen.text = box->text();
    seen.icon = box->icon();
    seen.format = box->textFormat();
    for (auto* b : box->buttons()) seen.buttons << b->text();
    for (auto* b : box->buttons())
      if (b->text() == buttonText) b->click();
  });
}

TEST(QtHost, MessageBoxesSpeakPolishAndShowTheTextAsLines) {
  uitest::ensureApplication();
  TempFolder folder;
  ui::QtHost host(folder.file("qjp.ini"));

  BoxSeen question;
  answerNextBox(question, "&Tak");
  EXPECT_EQ(host.message(ui::Icon::Error, ui::Buttons::YesNo, "Uwaga !", "Pierwsza linia\rDruga <Firma>"),
            ui::Answer::Yes);
  EXPECT_EQ(question.buttons, (QStringList{"&Tak", "&Nie"}));
  EXPECT_EQ(question.icon, QMessageBox::Critical);
  // A carriage return is shown as a line break, and the plain text format keeps "<Firma>" from
  // being taken for markup.
  EXPECT_EQ(question.text, "Pierwsza linia\nDruga <Firma>");
  EXPECT_EQ(question.format, Qt::PlainText);

  // Each box gets a new record, since the button texts are appended and would pile up in a shared
  // one.
  BoxSeen no;
  answerNextBox(no, "&Nie");
  EXPECT_EQ(host.message(ui::Icon::Information, ui::Buttons::YesNo, "UWAGA !", "Czy ?"), ui::Answer::No);

  BoxSeen warning;
  answerNextBox(warning, "OK");
  EXPECT_EQ(host.message(ui::Icon::Warning, ui::Buttons::Ok, "Uwaga !", "Tekst"), ui::Answer::Ok);
  EXPECT_EQ(warning.buttons, QStringList{"OK"});
  EXPECT_EQ(warning.icon, QMessageBox::Warning);
}

TEST(QtHost, OpenFileDialogAsTheWindowDescribesIt) {
  uitest::ensureApplication();
  TempFolder folder;
  { std::ofstream(folder.file("wyciag_kp_kw_imp.csv")) << "x"; }
  ui::QtHost host(folder.file("qjp.ini"));
  ui::FileRequest request;
  request.title = "Wybierz plik";
  request.filter = "Nazwa pliku | *.csv";
  request.folder = folder.path();
  request.defaultExtension = "csv";
  request.fileName = "*_KP_KW_IMP.CSV";

  QStringList filters;
  QString directory;
  bool existingOnly = false;
  QString suffix;
  // Queued before the blocking call, like the answers to the message boxes. The dialog's
  // properties are copied out while it is open and checked after it has closed.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    filters = dialog->nameFilters();
    directory = dialog->directory().absolutePath();
    existingOnly = dialog->fileMode() == QFileDialog::ExistingFile;
    suffix = dialog->defaultSuffix();
    dialog->selectFile(QString::fromStdString(folder.file("wyciag_kp_kw_imp.csv")));
    // The dialog's accept() is protected, so it is called by name through the meta-object, and the
    // direct connection runs it at once.
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
  });
  const auto chosen = host.openFileName(request);
  EXPECT_EQ(chosen, std::optional<std::string>(folder.file("wyciag_kp_kw_imp.csv")));
  ASSERT_EQ(filters.size(), 2);
  // The preset name with a wildcard filters the list first; the match ignores case.
  EXPECT_EQ(filters[0], "*_KP_KW_IMP.CSV (*_[kK][pP]_[kK][wW]_[iI][mM][pP].[cC][sS][vV])");
  EXPECT_EQ(filters[1], "Nazwa pliku (*.[cC][sS][vV])");
  EXPECT_EQ(directory, QString::fromStdString(folder.path()));
  EXPECT_TRUE(existingOnly);
  EXPECT_EQ(suffix, "csv");

  // Closing the dialog counts as cancelling, which gives no file name at all rather than an empty
  // one.
  QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
  EXPECT_EQ(host.saveFileName(request), std::nullopt);
}

TEST(QtHost, InputBoxGivesTheTypedTextOrTheDefaultWhenCancelled) {
  uitest::ensureApplication();
  TempFolder folder;
  ui::QtHost host(folder.file("qjp.ini"));
  auto answer = [](bool ok) {
    QTimer::singleShot(0, [ok] {
      auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->okButtonText(), "OK");
      EXPECT_EQ(dialog->cancelButtonText(), "Anuluj");
      dialog->setTextValue("KP 7");
      // The text is changed in both cases, so the cancelled box shows that "KP 7" is thrown away
      // and the default "KP 1" comes back.
      ok ? dialog->accept() : dialog->reject();
    });
  };
  answer(true);
  EXPECT_EQ(host.inputBox("Numer", "Numer dowodu", "KP 1"), "KP 7");
  answer(false);
  EXPECT_EQ(host.inputBox("Numer", "Numer dowodu", "KP 1"), "KP 1");
}

TEST(Host, InstalledHostTakesTheBeepAndScopesNest) {
  uitest::ensureApplication();
  ui::ScriptHost outer;
  ui::ScriptHost inner;
  {
    ui::HostScope a(outer);
    {
      ui::HostScope b(inner);
      // The beep goes to the host installed last. When that scope ends, the one before it is
      // current again.
      sys::beep();
      EXPECT_EQ(&ui::host(), &inner);
    }
    EXPECT_EQ(&ui::host(), &outer);
    sys::beep();
    sys::beep();
  }
  // One beep fell inside the inner scope, and the two after it reached the outer host.
  EXPECT_EQ(inner.beeps(), 1);
  EXPECT_EQ(outer.beeps(), 2);
}

}  // namespace
