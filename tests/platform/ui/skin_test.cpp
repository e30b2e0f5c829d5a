// The skins: the names the stored setting may hold and the skin each stands for, the look they give the whole
// application, and the widgets of the layer that take a skin's colours when it changes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <cmath>

#include "WidgetTestApp.h"
#include "ui/datagrid.h"
#include "ui/layoutgroup.h"
#include "ui/navbar.h"
#include "ui/ribbon.h"
#include "ui/skin.h"

namespace {

TEST(Skins, EveryNameStandsForAShippedSkinAndAnUnknownOneForTheDefault) {
  std::vector<std::string> names;
  for (const ui::Skin& s : ui::skins()) names.push_back(s.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Niebieska", "Jasna", "Ciemna"}));
  EXPECT_EQ(ui::defaultSkinName(), "Niebieska");
  const struct {
    const char* stored;
    const char* skin;
  } cases[] = {{"", "Niebieska"},
               {"MoneyTwins", "Niebieska"},
               {"Office2013White", "Jasna"},
               {"office2013white", "Jasna"},
               {"Ciemna", "Ciemna"},
               {"CIEMNA", "Ciemna"},
               {"Lilac", "Niebieska"},
               {"Office2016Black", "Niebieska"}};
  for (const auto& c : cases) EXPECT_EQ(ui::skinNamed(c.stored).name, c.skin) << c.stored;
  // The dark skin is dark: light text on dark windows and cells.
  const QPalette& dark = ui::skinNamed("Ciemna").palette;
  EXPECT_LT(dark.color(QPalette::Window).lightness(), 80);
  EXPECT_LT(dark.color(QPalette::Base).lightness(), 80);
  EXPECT_GT(dark.color(QPalette::Text).lightness(), 180);
}

TEST(Skins, AppliedSkinIsTheLookOfEveryWindowAndTheLayersWidgetsFollowIt) {
  uitest::ensureApplication();
  ui::NavBar nav;
  ui::LayoutGroup group("Dane");
  ui::DataGrid grid;
  ui::Ribbon ribbon;
  ribbon.addTab("Tab", "Zakładka");
  ribbon.addGroup("Tab", "Grupa", "Grupa");

  ui::applySkin("Ciemna");
  EXPECT_EQ(ui::currentSkin().name, "Ciemna");
  EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), ui::skinNamed("Ciemna").palette.color(QPalette::Window));
  // Widgets made before take the skin's colours; a window made afterwards has them from the start.
  EXPECT_EQ(grid.view()->palette().color(QPalette::Highlight), ui::currentSkin().colours.gridSelection);
  EXPECT_EQ(grid.view()->palette().color(QPalette::HighlightedText), QApplication::palette().color(QPalette::Text));
  EXPECT_TRUE(nav.styleSheet().contains(ui::currentSkin().colours.panel.name()));
  QWidget* bar = group.findChild<QWidget*>("Caption");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->palette().color(QPalette::Window), ui::currentSkin().colours.panelHeader);
  ui::DataGrid later;
  EXPECT_EQ(later.view()->palette().color(QPalette::Highlight), ui::currentSkin().colours.gridSelection);
  EXPECT_EQ(later.palette().color(QPalette::Base), ui::skinNamed("Ciemna").palette.color(QPalette::Base));

  // The ribbon takes the colour scheme it is given, by the name, mapped as the skins are.
  ribbon.setColourScheme("Office2013White");
  EXPECT_EQ(ribbon.colourScheme(), "Office2013White");
  EXPECT_TRUE(ribbon.styleSheet().contains(ui::skinNamed("Jasna").colours.ribbonPage.name()));

  ui::applySkin("MoneyTwins");
  EXPECT_EQ(ui::currentSkin().name, "Niebieska");
  EXPECT_EQ(grid.view()->palette().color(QPalette::Highlight), ui::skinNamed("Niebieska").colours.gridSelection);
  EXPECT_EQ(bar->palette().color(QPalette::Window), ui::skinNamed("Niebieska").colours.panelHeader);
}

// Contrast of two colours as the accessibility guidelines measure it: 1 (none) to 21 (black on white).
double contrast(const QColor& a, const QColor& b) {
  const auto luminance = [](const QColor& c) {
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double x = luminance(a), y = luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// The red and blue texts read well on every skin's cells and windows (a fixed red gave 3.1 on the dark skin's
// cells, a fixed blue 1.6); a text set red or plain, and the grid's navigator arrows, take the colours of the
// skin applied later.
TEST(Skins, RedAndBlueTextsAndTheNavigatorArrowsFollowTheSkin) {
  uitest::ensureApplication();
  for (const ui::Skin& skin : ui::skins())
    for (const QPalette::ColorRole back : {QPalette::Base, QPalette::Window}) {
      EXPECT_GE(contrast(skin.colours.alertText, skin.palette.color(back)), 4.0) << skin.name;
      EXPECT_GE(contrast(skin.colours.linkText, skin.palette.color(back)), 4.0) << skin.name;
      EXPECT_GE(contrast(skin.palette.color(QPalette::ButtonText), skin.palette.color(back)), 4.0) << skin.name;
    }

  ui::applySkin("Niebieska");
  QLabel plain("Uznanie"), red("Obciążenie");
  ui::setAlertText(plain, false);
  ui::setAlertText(red, true);
  ui::DataGrid grid;
  auto* next = grid.findChild<QToolButton*>("NavNext");
  ASSERT_NE(next, nullptr);
  const auto arrow = [next] { return next->icon().pixmap(12, 12).toImage().pixelColor(6, 6); };
  EXPECT_EQ(arrow(), QApplication::palette().color(QPalette::ButtonText));

  ui::applySkin("Ciemna");
  const ui::Skin& dark = ui::currentSkin();
  EXPECT_EQ(plain.palette().color(QPalette::WindowText), dark.palette.color(QPalette::WindowText));
  EXPECT_EQ(red.palette().color(QPalette::WindowText), dark.colours.alertText);
  EXPECT_EQ(red.palette().color(QPalette::Text), dark.colours.alertText);
  EXPECT_EQ(ui::alertColour(), dark.colours.alertText);
  EXPECT_EQ(arrow(), dark.palette.color(QPalette::ButtonText));
  // Back to plain: the dark skin's text, not a fixed black.
  ui::setAlertText(red, false);
  EXPECT_FALSE(ui::hasAlertText(red));
  EXPECT_EQ(red.palette().color(QPalette::WindowText), dark.palette.color(QPalette::WindowText));
  ui::applySkin("Niebieska");
}

}  // namespace
