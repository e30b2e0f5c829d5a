// The Qt host: file filters as the windows write them, message boxes with Polish buttons, the stored setting,
// the current host and the beep.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "TempFolder.h"
#include "WidgetTestApp.h"
#include "sys/environment.h"
#include "ui/qthost.h"
#include "ui/scripthost.h"

namespace {

TEST(FileFilter, DescriptionPatternPairsWithBlanksAroundTheBar) {
  const auto one = ui::parseFileFilter("Nazwa pliku|*.csv");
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
  EXPECT_EQ(ui::parseFileFilter("Pliki")[0].patterns, std::vector<std::string>{"*"});
}

TEST(FileFilter, PatternsMatchWithoutRegardToCase) {
  EXPECT_EQ(ui::caseInsensitivePattern("*.csv"), "*.[cC][sS][vV]");
  EXPECT_EQ(ui::caseInsensitivePattern("*_KP_KW_IMP.CSV"), "*_[kK][pP]_[kK][wW]_[iI][mM][pP].[cC][sS][vV]");
  EXPECT_EQ(ui::caseInsensitivePattern("Klienci*.db"), "[kK][lL][iI][eE][nN][cC][iI]*.[dD][bB]");
}

TEST(QtHost, StoredSettingKeepsItsValueAcrossHosts) {
  uitest::ensureApplication();
  TempFolder folder;
  {
    ui::QtHost host(folder.file("qjp.ini"));
    EXPECT_EQ(host.setting("SkorkaQJ", "MoneyTwins"), "MoneyTwins");
    host.setSetting("SkorkaQJ", "Fusion");
  }
  ui::QtHost again(folder.file("qjp.ini"));
  EXPECT_EQ(again.setting("SkorkaQJ", "MoneyTwins"), "Fusion");
}

// Answers the next message box by clicking the button with `buttonText`, after noting what it shows.
struct BoxSeen {
  QString text;
  QStringList buttons;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  Qt::TextFormat format = Qt::AutoText;
};

void answerNextBox(BoxSeen& seen, const QString& buttonText) {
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
  EXPECT_EQ(question.text, "Pierwsza linia\nDruga <Firma>");
  EXPECT_EQ(question.format, Qt::PlainText);

  BoxSeen no;
  answerNextBox(no, "&Nie");
  EXPECT_EQ(host.message(ui::Icon::Information, ui::Buttons::YesNo, "UWAGA !", "Czy ?"), ui::Answer::No);

  BoxSeen warning;
  answerNextBox(warning, "OK");
  EXPECT_EQ(host.message(ui::Icon::Warning, ui::Buttons::Ok, "Uwaga !", "Tekst"), ui::Answer::Ok);
  EXPECT_EQ(warning.buttons, QStringList{"OK"});
  EXPECT_EQ(warning.icon, QMessageBox::Warning);
}

TEST(Host, InstalledHostTakesTheBeepAndScopesNest) {
  uitest::ensureApplication();
  ui::ScriptHost outer;
  ui::ScriptHost inner;
  {
    ui::HostScope a(outer);
    {
      ui::HostScope b(inner);
      sys::beep();
      EXPECT_EQ(&ui::host(), &inner);
    }
    EXPECT_EQ(&ui::host(), &outer);
    sys::beep();
    sys::beep();
  }
  EXPECT_EQ(inner.beeps(), 1);
  EXPECT_EQ(outer.beeps(), 2);
}

}  // namespace
