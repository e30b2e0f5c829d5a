// The window furniture on real widgets: the ribbon's items changed at run time by name and their signals, the
// backstage view, the navigation bar, layout groups folding by a caption click, the page control, the month
// tabs, the status line with its key-state panel, and the busy cursor with the wait label.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "WidgetTestApp.h"
#include "ui/backstage.h"
#include "ui/busy.h"
#include "ui/layoutgroup.h"
#include "ui/monthtabs.h"
#include "ui/navbar.h"
#include "ui/pagecontrol.h"
#include "ui/ribbon.h"
#include "ui/statusbar.h"
#include "ui/widgetvalue.h"

namespace {

// The application comes in as a base class because window_ is a member: a QWidget needs a
// QApplication, and members are built after the bases but before the constructor's body, where a
// call would come too late.
class RibbonTest : public testing::Test, public uitest::WithApplication {
 protected:
  RibbonTest() {
    auto* layout = new QVBoxLayout(&window_);
    ribbon_ = new ui::Ribbon;
    // The layout hands the ribbon over to window_, which deletes it, so the fixture needs no
    // clean-up.
    layout->addWidget(ribbon_);
    layout->addStretch(1);
    ribbon_->setApplicationButton("Plik");
    ribbon_->addTab("TabKsiegowosc", QString::fromUtf8("Księgowość"));
    ribbon_->addTab("TabRaporty", "Raporty");
    ribbon_->addGroup("TabKsiegowosc", "GrDokumenty", "Dokumenty");
    ribbon_->addLargeButton("GrDokumenty", "RibBtnNowy", "&Nowy   <Ins>");
    // The first entry gives the button its menu, without a buttonMenu() call before it. Entries
    // share one set of names with the buttons.
    ribbon_->addMenuItem("RibBtnNowy", "Nowy10", QString::fromUtf8("10-  SPRZEDAŻ VAT"));
    ribbon_->addMenuItem("RibBtnNowy", "Nowy22", "22-  ZAKUPY - paliwo");
    ribbon_->addLargeButton("GrDokumenty", "RibBtnPopraw", "&Edytuj         <Enter>");
    ribbon_->addSmallButton("GrDokumenty", "RibBtnUsun", QString::fromUtf8("&Usuń           <Del> "));
    ribbon_->addGroup("TabKsiegowosc", "GrFirma", " ABC ");
    ribbon_->addGroup("TabRaporty", "GrDruki", "Wydruki");
    ribbon_->addLargeButton("GrDruki", "RibBtnDrukuj", "&Drukuj");
    window_.resize(700, 300);
    // Must come last but before any check: a child reports isVisible() as true only in a shown
    // window, and the Alt shortcuts need an active one.
    uitest::showActive(window_);
  }

  QWidget window_;
  ui::Ribbon* ribbon_;
};

TEST_F(RibbonTest, ItemsAreHiddenDisabledAndRecaptionedByName) {
  ribbon_->setItemVisible("RibBtnPopraw", false);
  EXPECT_FALSE(ribbon_->isItemVisible("RibBtnPopraw"));
  // isHidden() tells of the item's own state, while isVisible() also depends on the parents. The
  // second check therefore proves that the button is really on screen again.
  EXPECT_TRUE(ribbon_->button("RibBtnPopraw")->isHidden());
  ribbon_->setItemVisible("RibBtnPopraw", true);
  EXPECT_TRUE(ribbon_->button("RibBtnPopraw")->isVisible());

  ribbon_->setItemCaption("RibBtnUsun", "Kasuj");
  EXPECT_EQ(ribbon_->itemCaption("RibBtnUsun"), "Kasuj");
  // The caption is compared on the widget too, so the name lookup and the button cannot drift
  // apart unnoticed.
  EXPECT_EQ(ribbon_->button("RibBtnUsun")->text(), "Kasuj");

  ribbon_->setItemEnabled("RibBtnNowy", false);
  EXPECT_FALSE(ribbon_->button("RibBtnNowy")->isEnabled());
  EXPECT_FALSE(ribbon_->isItemEnabled("RibBtnNowy"));

  // Menu entries, groups and tabs go by name too.
  ribbon_->setItemVisible("Nowy22", false);
  EXPECT_FALSE(ribbon_->action("Nowy22")->isVisible());
  ribbon_->setItemCaption("Nowy22", "22-  ZAKUPY - 50% VAT na paliwo");
  EXPECT_EQ(ribbon_->action("Nowy22")->text(), "22-  ZAKUPY - 50% VAT na paliwo");
  // The spaces around the caption are kept as given.
  ribbon_->setItemCaption("GrFirma", " XYZ ");
  EXPECT_EQ(ribbon_->group("GrFirma")->caption(), " XYZ ");
  ribbon_->setItemVisible("GrFirma", false);
  EXPECT_TRUE(ribbon_->group("GrFirma")->isHidden());
  ribbon_->setItemVisible("TabRaporty", false);
  EXPECT_FALSE(ribbon_->isItemVisible("TabRaporty"));
  // The tab now has the same caption as the group GrDokumenty. This does no harm, since items are
  // found by name and not by caption.
  ribbon_->setItemCaption("TabKsiegowosc", "Dokumenty");
  EXPECT_EQ(ribbon_->itemCaption("TabKsiegowosc"), "Dokumenty");
}

TEST_F(RibbonTest, ButtonsMenuEntriesAndMnemonicsTriggerByName) {
  QSignalSpy triggered(ribbon_, &ui::Ribbon::triggered);
  // RibBtnPopraw has no menu, so its click counts as a command of its own. Each signal's first
  // argument is the item's name: at(0) is the first emission, at(0).at(0) its name.
  ribbon_->button("RibBtnPopraw")->click();
  ribbon_->action("Nowy10")->trigger();
  ASSERT_EQ(triggered.count(), 2);
  EXPECT_EQ(triggered.at(0).at(0).toString(), "RibBtnPopraw");
  EXPECT_EQ(triggered.at(1).at(0).toString(), "Nowy10");
  // With InstantPopup a press opens the menu at once and the button's own action is not triggered,
  // so a button with entries serves as their opener.
  EXPECT_EQ(ribbon_->button("RibBtnNowy")->popupMode(), QToolButton::InstantPopup);
  EXPECT_EQ(ribbon_->button("RibBtnNowy")->menu()->actions().size(), 2);

  // Alt with the marked letter clicks the button; a disabled one does nothing.
  QTest::keyClick(&window_, Qt::Key_U, Qt::AltModifier);
  ASSERT_EQ(triggered.count(), 3);
  EXPECT_EQ(triggered.at(2).at(0).toString(), "RibBtnUsun");
  ribbon_->setItemEnabled("RibBtnUsun", false);
  QTest::keyClick(&window_, Qt::Key_U, Qt::AltModifier);
  // Still 3: the disabled button has swallowed the shortcut.
  EXPECT_EQ(triggered.count(), 3);
}

TEST_F(RibbonTest, SubmenusNestInAButtonsMenuAndGoByName) {
  // RibBtnDrukuj has no menu in the fixture, so this call creates one. A submenu's name then
  // serves as the parent for further entries, which is how deeper levels are built.
  ribbon_->addSubMenu("RibBtnDrukuj", "SubMenuBilans", "Bilans");
  ribbon_->addMenuItem("SubMenuBilans", "Bilans203a", "203a- BILANS");
  ribbon_->addMenuSeparator("SubMenuBilans", "SepBilans");
  ribbon_->addSubMenu("SubMenuBilans", "SubMenuInne", "Inne");
  ribbon_->addMenuItem("SubMenuInne", "Bilans203f", "203f- BILANS");

  QMenu* top = ribbon_->button("RibBtnDrukuj")->menu();
  ASSERT_NE(top, nullptr);
  ASSERT_EQ(top->actions().size(), 1);
  QMenu* bilans = top->actions().at(0)->menu();
  ASSERT_NE(bilans, nullptr);
  // The three are the entry Bilans203a, the separator and the submenu SubMenuInne. A separator
  // takes a place in the list, so the submenu is at index 2.
  EXPECT_EQ(bilans->actions().size(), 3);
  EXPECT_EQ(bilans->actions().at(2)->menu()->actions().at(0)->objectName(), "Bilans203f");

  // A submenu is switched, hidden and recaptioned by name through the same calls as a button.
  ribbon_->setItemEnabled("SubMenuBilans", false);
  EXPECT_FALSE(ribbon_->isItemEnabled("SubMenuBilans"));
  ribbon_->setItemVisible("SubMenuInne", false);
  EXPECT_FALSE(ribbon_->isItemVisible("SubMenuInne"));
  ribbon_->setItemCaption("SubMenuBilans", "Bilanse");
  EXPECT_EQ(bilans->title(), "Bilanse");

  QSignalSpy triggered(ribbon_, &ui::Ribbon::triggered);
  // SubMenuBilans is disabled and SubMenuInne hidden at this point, yet the entry still fires when
  // triggered directly: the state of a menu above is not passed down to the entry itself.
  ribbon_->action("Bilans203f")->trigger();
  ASSERT_EQ(triggered.count(), 1);
  EXPECT_EQ(triggered.at(0).at(0).toString(), "Bilans203f");
}

TEST_F(RibbonTest, TabsAndTheApplicationButton) {
  // Created after the fixture has added its tabs, so whatever was signalled while building is not
  // counted.
  QSignalSpy tabs(ribbon_, &ui::Ribbon::currentTabChanged);
  QSignalSpy app(ribbon_, &ui::Ribbon::applicationButtonClicked);
  // Nobody has chosen a tab yet: the one added first is current.
  EXPECT_EQ(ribbon_->currentTab(), "TabKsiegowosc");
  ribbon_->setCurrentTab("TabRaporty");
  EXPECT_EQ(ribbon_->currentTab(), "TabRaporty");
  ASSERT_EQ(tabs.count(), 1);
  EXPECT_EQ(tabs.at(0).at(0).toString(), "TabRaporty");
  // Switching tabs swaps the groups shown, so a button is visible only while its own tab is
  // current, although its own visible state has not changed.
  EXPECT_TRUE(ribbon_->button("RibBtnDrukuj")->isVisible());
  EXPECT_FALSE(ribbon_->button("RibBtnPopraw")->isVisible());
  // The ribbon's inner widgets are found by their object names, RibbonApplication and RibbonTabs.
  // Renaming them makes findChild() return null here.
  ribbon_->findChild<QToolButton*>("RibbonApplication")->click();
  EXPECT_EQ(app.count(), 1);
  // A click on the current tab is heard too.
  QSignalSpy clicked(ribbon_, &ui::Ribbon::tabClicked);
  auto* tabBar = ribbon_->findChild<QTabBar*>("RibbonTabs");
  QTest::mouseClick(tabBar, Qt::LeftButton, {}, tabBar->tabRect(tabBar->currentIndex()).center());
  ASSERT_EQ(clicked.count(), 1);
  EXPECT_EQ(clicked.at(0).at(0).toString(), "TabRaporty");
  // The click on the tab already current raised tabClicked but no second currentTabChanged. Code
  // that must react to a repeated click has to listen to tabClicked.
  EXPECT_EQ(tabs.count(), 1);
  ribbon_->setTabRowVisible(false);
  // The tab stays current, so RibBtnDrukuj disappears because the groups are hidden and not
  // because of a switch.
  ribbon_->setGroupsVisible(false);
  EXPECT_FALSE(ribbon_->findChild<QTabBar*>("RibbonTabs")->isVisible());
  EXPECT_FALSE(ribbon_->button("RibBtnDrukuj")->isVisible());
}

TEST(Backstage, OpensOverTheWindowWithItsTabsAndClosesByPowrotOrEsc) {
  uitest::ensureApplication();
  QWidget window;
  window.resize(640, 400);
  // Declared after its parent window, so it is destroyed first. The other way round the window
  // would delete a child that lives on the stack.
  ui::BackstageView backstage(&window);
  QWidget* firm = backstage.addTab("TabFirma", QString::fromUtf8("OBSŁUGA FIRMY"));
  backstage.addTab("TabWspolnicy", QString::fromUtf8("WSPÓLNICY"));
  backstage.addButton("BtnPowrot", QString::fromUtf8("Powrót"), true);
  auto* edit = new QLineEdit(firm);
  (void)edit;
  uitest::showActive(window);
  QSignalSpy popped(&backstage, &ui::BackstageView::poppedUp);
  QSignalSpy closed(&backstage, &ui::BackstageView::closedUp);
  QSignalSpy tabs(&backstage, &ui::BackstageView::currentTabChanged);

  EXPECT_FALSE(backstage.isOpen());
  backstage.popup();
  EXPECT_TRUE(backstage.isOpen());
  // The view is a child widget, so its geometry is in the window's coordinates and can be compared
  // with rect().
  EXPECT_EQ(backstage.geometry(), window.rect());
  EXPECT_EQ(popped.count(), 1);
  EXPECT_EQ(backstage.currentTab(), "TabFirma");
  EXPECT_EQ(backstage.page("TabFirma"), firm);

  // Each tab is a push button bearing the tab's name.
  backstage.findChild<QPushButton*>("TabWspolnicy")->click();
  EXPECT_EQ(backstage.currentTab(), "TabWspolnicy");
  // One signal, from the click. The popup settled on TabFirma without announcing it.
  ASSERT_EQ(tabs.count(), 1);
  backstage.setTabEnabled("TabWspolnicy", false);
  EXPECT_FALSE(backstage.isTabEnabled("TabWspolnicy"));
  backstage.setTabVisible("TabWspolnicy", false);
  EXPECT_FALSE(backstage.isTabVisible("TabWspolnicy"));
  backstage.setCurrentTab("TabFirma");
  EXPECT_EQ(tabs.count(), 2);

  window.resize(800, 500);
  // Lets pending resize and layout events be handled before the size is read.
  QCoreApplication::processEvents();
  EXPECT_EQ(backstage.size(), QSize(800, 500));

  backstage.findChild<QPushButton*>("BtnPowrot")->click();
  EXPECT_FALSE(backstage.isOpen());
  // The button and Esc must each announce the closing once, which is why the count goes to 1 here
  // and to 2 after the second round.
  EXPECT_EQ(closed.count(), 1);
  backstage.popup();
  QTest::keyClick(&backstage, Qt::Key_Escape);
  EXPECT_FALSE(backstage.isOpen());
  EXPECT_EQ(closed.count(), 2);
}

TEST(Backstage, CoversTheWindowBelowItsTopWidget) {
  uitest::ensureApplication();
  QWidget window;
  window.resize(640, 400);
  auto* column = new QVBoxLayout(&window);
  // With no margins and no spacing the top widget fills exactly the first 60 pixels, which makes
  // the rectangles below easy to work out.
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* top = new QWidget(&window);
  top->setFixedHeight(60);
  column->addWidget(top);
  column->addWidget(new QWidget(&window), 1);
  ui::BackstageView backstage(&window);
  backstage.addTab("TabZapisy", "ZAPISY");
  backstage.addTab("TabAnaliza", QString::fromUtf8("ANALIZA zapisów kont i dokumentów"));
  backstage.setTopWidget(top);
  uitest::showActive(window);
  backstage.popup();
  // 400 minus the top widget's 60 leaves a height of 340, starting at y = 60.
  EXPECT_EQ(backstage.geometry(), QRect(0, 60, 640, 340));
  // A long caption is not cut, also in the bold font of the current tab.
  auto* longTab = backstage.findChild<QPushButton*>("TabAnaliza");
  QFont bold = longTab->font();
  bold.setBold(true);
  // The button is measured in its normal font but compared with the bold width, the wider of the
  // two. Otherwise the caption would be cut as soon as the tab became current.
  EXPECT_GE(longTab->width(), QFontMetrics(bold).horizontalAdvance(longTab->text()));
  // The top widget shrinks (the ribbon's groups hidden): the view follows it.
  top->setFixedHeight(24);
  QCoreApplication::processEvents();
  // The height grows by what the top widget gave up: 400 - 24 = 376. The view must follow while
  // open, without a new popup().
  EXPECT_EQ(backstage.geometry(), QRect(0, 24, 640, 376));
  window.resize(700, 500);
  QCoreApplication::processEvents();
  // Window and top widget now both count: 500 - 24 = 476.
  EXPECT_EQ(backstage.geometry(), QRect(0, 24, 700, 476));
  // Takes effect at once: the geometry is read without handling events in between.
  backstage.setTopWidget(nullptr);
  EXPECT_EQ(backstage.geometry(), window.rect());
}

TEST(NavBar, LinksClickAndChangeByName) {
  uitest::ensureApplication();
  ui::NavBar nav;
  nav.addGroup("GrInne", "Inne funkcje programu");
  nav.addLink("GrInne", "NavBarZmienFirme", QString::fromUtf8("Zmień firmę <F2>"));
  nav.addLink("GrInne", "NavBarKalkulator", "Kalkulator");
  uitest::showActive(nav);
  QSignalSpy clicked(&nav, &ui::NavBar::linkClicked);
  nav.link("NavBarKalkulator")->click();
  ASSERT_EQ(clicked.count(), 1);
  EXPECT_EQ(clicked.at(0).at(0).toString(), "NavBarKalkulator");
  nav.setItemVisible("NavBarKalkulator", false);
  EXPECT_FALSE(nav.isItemVisible("NavBarKalkulator"));
  // Groups and links share the calls that go by name, here for the group's heading.
  nav.setItemCaption("GrInne", "Funkcje");
  EXPECT_EQ(nav.itemCaption("GrInne"), "Funkcje");
  nav.setItemEnabled("NavBarZmienFirme", false);
  EXPECT_FALSE(nav.link("NavBarZmienFirme")->isEnabled());
  // Set after the links were added, so it must reach existing links and not just later ones.
  nav.setFontPointSize(10);
  EXPECT_EQ(nav.link("NavBarZmienFirme")->font().pointSize(), 10);
}

TEST(LayoutGroup, ACaptionClickFoldsACollapsibleGroup) {
  uitest::ensureApplication();
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* group = new ui::LayoutGroup("P_2   Okres sprawozdania - kliknij aby pokazać / ukryć");
  group->setObjectName("LayP_2");
  layout->addWidget(group);
  auto* from = new QLineEdit;
  // The item ties the label to its edit. The item returned is the handle for changing the caption
  // or hiding both later.
  ui::LayoutItem* item = group->addItem("LabOd", "Od", from);
  auto* fixed = new ui::LayoutGroup("&Edytuj pozycje dowodu");
  layout->addWidget(fixed);
  auto* wn = new QLineEdit;
  fixed->addItem("LabWn", "Wn", wn);
  uitest::showActive(window);

  group->setCollapsible(true);
  QSignalSpy clicks(group, &ui::LayoutGroup::captionClicked);
  QSignalSpy folded(group, &ui::LayoutGroup::collapsedChanged);
  // The clickable bar is an inner widget found by the object name "Caption"; the mouse events go
  // straight to it.
  QWidget* bar = group->findChild<QWidget*>("Caption");
  ASSERT_NE(bar, nullptr);
  // Aimed 30 pixels from the left at half the bar's height, so the click lands on the caption
  // whatever the font's height.
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(30, bar->height() / 2));
  EXPECT_TRUE(group->isCollapsed());
  EXPECT_FALSE(from->isVisible());
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(30, bar->height() / 2));
  EXPECT_FALSE(group->isCollapsed());
  EXPECT_TRUE(from->isVisible());
  // Two clicks gave two signals of each kind, one folding and one unfolding.
  EXPECT_EQ(clicks.count(), 2);
  EXPECT_EQ(folded.count(), 2);
  // Without its arrow a folded group stays folded: a click only tells of itself.
  group->collapse();
  group->setCollapsible(false);
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(30, bar->height() / 2));
  EXPECT_TRUE(group->isCollapsed());
  EXPECT_EQ(clicks.count(), 3);
  // Works from code even without the arrow. It is needed here, since in a folded group the edit
  // would be invisible anyway and the later check on item->hide() would prove nothing.
  group->expand();

  // Caption and items at run time.
  group->setCaption("P_2   Okres - zmieniony");
  EXPECT_EQ(group->caption(), "P_2   Okres - zmieniony");
  item->setCaption("Data od");
  EXPECT_EQ(item->caption(), "Data od");
  // What a script's check reads of them.
  EXPECT_EQ(ui::widgetText(group), "P_2   Okres - zmieniony");
  EXPECT_EQ(ui::widgetText(item), "Data od");
  item->hide();
  // Hiding the item takes its edit along.
  EXPECT_FALSE(from->isVisible());

  // A group that does not fold still tells of the click; its "&" letter moves into it.
  QSignalSpy fixedClicks(fixed, &ui::LayoutGroup::captionClicked);
  QWidget* fixedBar = fixed->findChild<QWidget*>("Caption");
  // setCollapsible() was never called for this group, so being fixed is the starting state.
  QTest::mouseClick(fixedBar, Qt::LeftButton, {}, QPoint(30, fixedBar->height() / 2));
  EXPECT_EQ(fixedClicks.count(), 1);
  EXPECT_FALSE(fixed->isCollapsed());
  EXPECT_TRUE(wn->isVisible());
  // The letter is the E of "&Edytuj" in the caption. A group cannot take input itself, so the
  // focus goes to its edit.
  QTest::keyClick(&window, Qt::Key_E, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), wn);
}

TEST(PageControl, PagesByName) {
  uitest::ensureApplication();
  ui::PageControl pages;
  pages.addPage("TabAdres", " Dane adresowe ");
  pages.addPage("TabBank", "  Rachunki bankowe  ");
  pages.setCurrentPage("TabBank");
  EXPECT_EQ(pages.currentPage(), "TabBank");
  // Indexes follow the order in which pages were added, so TabBank is 1 and TabAdres 0.
  EXPECT_EQ(pages.currentIndex(), 1);
  pages.setPageCaption("TabAdres", "Adres");
  EXPECT_EQ(pages.tabText(0), "Adres");
  pages.setPageVisible("TabAdres", false);
  // The state of a single tab can be read without showing the control, which is why this test
  // never shows it.
  EXPECT_FALSE(pages.isTabVisible(0));
  pages.setPageEnabled("TabBank", false);
  EXPECT_FALSE(pages.isTabEnabled(1));
  // An unknown name gives null and no failure, so callers have to check.
  EXPECT_EQ(pages.page("Brak"), nullptr);
}

TEST(MonthTabs, StarAndTwelveMonths) {
  uitest::ensureApplication();
  ui::MonthTabs tabs;
  // The star takes index 0 and the months 1 to 12, so a month's number is also its tab index.
  ASSERT_EQ(tabs.count(), 13);
  EXPECT_EQ(tabs.tabText(0), "*");
  EXPECT_EQ(tabs.tabText(12), "12");
  tabs.setMonth(3);
  EXPECT_EQ(tabs.month(), 3);
  // The text is padded to two digits, 3 becoming "03", while month() gives the plain number.
  EXPECT_EQ(tabs.monthText(), "03");
}

TEST(StatusBar, TextPanelsAndKeyStates) {
  uitest::ensureApplication();
  ui::StatusBar bar;
  // The numbers are widths. Panels are numbered from 0, so the fifth, 400 wide, is Panel4.
  for (int w : {300, 160, 110, 130, 400}) bar.addTextPanel(w);
  ui::KeyStatePanel* keys = bar.addKeyStatePanel();
  ui::KeyStates states;
  // The panel asks this function for the state instead of reading the keyboard, so the test does
  // not depend on the real keys.
  keys->setSource([&] { return states; });
  bar.setPanelText(1, QString::fromUtf8("Dow.: 10-03-00001"));
  // Five although six were added: the key-state panel is not counted among the text panels.
  EXPECT_EQ(bar.panelCount(), 5);
  EXPECT_EQ(bar.panelText(1), "Dow.: 10-03-00001");
  EXPECT_EQ(bar.findChild<QWidget*>("Panel4")->sizeHint().width(), 400);
  // With no key set the text is "INS", which stands for insert mode. It shows without a refresh()
  // after setSource().
  EXPECT_EQ(keys->text(), "INS");
  states.caps = true;
  states.scroll = true;
  states.overwrite = true;
  // Changing the source's data is not noticed by itself; the panel has to be told to read again.
  keys->refresh();
  // The lit keys are joined by spaces, and "OVR" takes the place of "INS".
  EXPECT_EQ(keys->text(), "CAPS SCRL OVR");
  // The machine's own lights can always be read (all off where there are none).
  (void)ui::systemKeyStates();
}

TEST(Busy, HourglassAndWaitLabelForTheRun) {
  uitest::ensureApplication();
  QWidget window;
  auto* label = new ui::WaitLabel(&window);
  auto* progress = new QProgressBar(&window);
  uitest::showActive(window);
  EXPECT_EQ(label->text(), QString::fromUtf8("Proszę czekać ..."));
  // The label stays hidden although its window has been shown. A normal child would have appeared
  // along with it.
  EXPECT_FALSE(label->isVisible());
  {
    // The label and the cursor last as long as this object, so the inner block marks the length of
    // the work.
    ui::BusyScope busy(label);
    EXPECT_TRUE(label->isVisible());
    // ASSERT, because the next line follows the pointer, which is null when no override cursor is
    // set.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ui::setProgress(*progress, 40);
    EXPECT_EQ(progress->value(), 40);
  }
  EXPECT_FALSE(label->isVisible());
  // Qt keeps override cursors on a stack. Null means that the one pushed was taken off again and
  // nothing is left behind.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
