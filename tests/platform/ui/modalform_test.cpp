// The modal protocol: two-phase creation, a result set during creation, button results and handlers that keep
// the window open, the close query, Esc and the close button, exceptions in handlers, and the Qt host's own
// modal loop (including the end of the program while a window is open).
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

#include "TempFolder.h"
#include "WidgetTestApp.h"
#include "ui/application.h"
#include "ui/edit.h"
#include "ui/modalform.h"
#include "ui/qthost.h"
#include "ui/scripthost.h"
#include "ui/screenfit.h"

namespace {

namespace s = ui::script;

// A window that records its handlers. Its OK handler keeps it open while `refuseOk` is set; its close query
// refuses while `refuseClose` is set; `decideInCreate` closes it during creation.
struct Log {
  std::vector<std::string> calls;
  int closeResult = -1;
};

class TProbe : public ui::ModalForm {
 public:
  TProbe(Log& log, bool decideInCreate = false, bool withCancel = true)
      : ModalForm("TProbe"), log_(log), decideInCreate_(decideInCreate) {
    Name = new ui::Edit(this);
    Name->setObjectName("Name");
    OkBtn = new QPushButton("&Dalej", this);
    OkBtn->setObjectName("OkBtn");
    CancelBtn = new QPushButton("&Anuluj", this);
    CancelBtn->setObjectName("CancelBtn");
    ThrowBtn = new QPushButton("Błąd", this);
    ThrowBtn->setObjectName("ThrowBtn");
    onClick(
        OkBtn, [this] { OkBtnClick(); }, ui::mrOk);
    onClick(
        CancelBtn, [this] { log_.calls.push_back("CancelBtnClick"); }, ui::mrCancel);
    onClick(ThrowBtn, [] { throw std::runtime_error("Nie można otworzyć zbioru"); });
    if (withCancel) setCancelButton(CancelBtn);
  }

  bool refuseOk = false;
  bool refuseClose = false;
  ui::Edit* Name;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* ThrowBtn;

 protected:
  void FormCreate() override {
    log_.calls.push_back("FormCreate");
    if (decideInCreate_) setModalResult(ui::mrCancel);
  }
  void FormShow() override { log_.calls.push_back("FormShow"); }
  bool FormCloseQuery() override {
    log_.calls.push_back("FormCloseQuery");
    return !refuseClose;
  }
  void FormClose() override {
    log_.calls.push_back("FormClose");
    log_.closeResult = modalResult();
  }

 private:
  void OkBtnClick() {
    log_.calls.push_back("OkBtnClick");
    if (refuseOk) setModalResult(ui::mrNone);
  }

  Log& log_;
  bool decideInCreate_;
};

class ModalFormTest : public testing::Test {
 protected:
  ModalFormTest() { uitest::ensureApplication(); }
};

TEST_F(ModalFormTest, CreateRunsTheWindowsOwnFormCreate) {
  Log log;
  auto form = ui::create<TProbe>(log);
  EXPECT_EQ(log.calls, std::vector<std::string>{"FormCreate"});
  EXPECT_EQ(form->objectName(), "TProbe");
  EXPECT_EQ(form->modalResult(), ui::mrNone);
}

TEST_F(ModalFormTest, ResultSetDuringCreationMeansTheWindowIsReleasedUnshown) {
  Log log;
  ui::ScriptHost host;  // expects nothing: showing the window would fail the script
  ui::HostScope scope(host);
  {
    auto form = ui::create<TProbe>(log, true);
    if (form->modalResult() == ui::mrNone) ui::host().showModal(*form);
  }
  EXPECT_EQ(log.calls, std::vector<std::string>{"FormCreate"});
  EXPECT_EQ(host.finish(), "");
}

TEST_F(ModalFormTest, HandlerCanKeepTheWindowOpenAndCloseQueryCanRefuse) {
  Log log;
  TProbe* probe = nullptr;
  ui::ScriptHost host({s::window("TProbe", {
                                               s::run("refuse the OK",
                                                      [&](QDialog&) {
                                                        probe->refuseOk = true;
                                                        return std::string();
                                                      }),
                                               s::click("OkBtn"),
                                               s::run("refuse the close",
                                                      [&](QDialog&) {
                                                        probe->refuseOk = false;
                                                        probe->refuseClose = true;
                                                        return std::string();
                                                      }),
                                               s::click("OkBtn"),
                                               s::run("allow",
                                                      [&](QDialog&) {
                                                        probe->refuseClose = false;
                                                        return std::string();
                                                      }),
                                               s::click("OkBtn"),
                                           })});
  ui::HostScope scope(host);
  auto form = ui::create<TProbe>(log);
  probe = form.get();
  EXPECT_EQ(ui::host().showModal(*form), ui::mrOk);
  EXPECT_EQ(host.finish(), "");
  EXPECT_EQ(log.calls, (std::vector<std::string>{"FormCreate", "FormShow", "OkBtnClick", "OkBtnClick", "FormCloseQuery",
                                                 "OkBtnClick", "FormCloseQuery", "FormClose"}));
  EXPECT_EQ(log.closeResult, ui::mrOk);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(ModalFormTest, EscClicksTheCancelButtonAndTheCloseButtonCancels) {
  {
    Log log;
    ui::ScriptHost host({s::window("TProbe", {s::keys("Name", "abc{Esc}")})});
    ui::HostScope scope(host);
    auto form = ui::create<TProbe>(log);
    EXPECT_EQ(ui::host().showModal(*form), ui::mrCancel);
    EXPECT_EQ(host.finish(), "");
    EXPECT_EQ(log.calls.at(2), "CancelBtnClick");
  }
  {
    Log log;
    ui::ScriptHost host({s::window("TProbe", {s::close()})});
    ui::HostScope scope(host);
    auto form = ui::create<TProbe>(log);
    EXPECT_EQ(ui::host().showModal(*form), ui::mrCancel);
    EXPECT_EQ(host.finish(), "");
    EXPECT_EQ(log.calls, (std::vector<std::string>{"FormCreate", "FormShow", "FormCloseQuery", "FormClose"}));
  }
}

TEST_F(ModalFormTest, WithoutACancelButtonEscDoesNothing) {
  Log log;
  ui::ScriptHost host({s::window("TProbe", {s::keys("Name", "{Esc}"), s::visible("Name"), s::click("OkBtn")})});
  ui::HostScope scope(host);
  auto form = ui::create<TProbe>(log, false, false);
  EXPECT_EQ(ui::host().showModal(*form), ui::mrOk);
  EXPECT_EQ(host.finish(), "");
}

TEST_F(ModalFormTest, ExceptionInAHandlerIsShownAndTheWindowGoesOn) {
  Log log;
  std::string hooked;
  ui::setExceptionHook([&](std::exception_ptr e) { hooked = ui::exceptionMessage(e); });
  ui::ScriptHost host({s::window("TProbe", {
                                               s::click("ThrowBtn"),
                                               s::error(ui::ApplicationTitle, "Nie można otworzyć zbioru"),
                                               s::click("OkBtn"),
                                           })});
  ui::HostScope scope(host);
  auto form = ui::create<TProbe>(log);
  EXPECT_EQ(ui::host().showModal(*form), ui::mrOk);
  ui::setExceptionHook({});
  EXPECT_EQ(host.finish(), "");
  EXPECT_EQ(hooked, "Nie można otworzyć zbioru");
}

TEST_F(ModalFormTest, WindowWithoutCloseButton) {
  Log log;
  auto form = ui::create<TProbe>(log);
  EXPECT_TRUE(form->windowFlags() & Qt::WindowCloseButtonHint);
  struct TNoClose : TProbe {
    explicit TNoClose(Log& l) : TProbe(l) { hideCloseButton(); }
  };
  auto noClose = ui::create<TNoClose>(log);
  EXPECT_FALSE(noClose->windowFlags() & Qt::WindowCloseButtonHint);
}

// The Qt host's modal loop, driven by timers as a user would.
TEST_F(ModalFormTest, QtHostLoopClosesOnAResultOnlyWhenTheCloseQueryAgrees) {
  TempFolder folder;
  ui::QtHost host(folder.file("qjp.ini"));
  Log log;
  auto form = ui::create<TProbe>(log);
  form->refuseClose = true;
  QTimer::singleShot(0, [&] {
    form->OkBtn->click();  // refused by the close query
    QTimer::singleShot(0, [&] {
      EXPECT_TRUE(form->isVisible());
      form->refuseClose = false;
      form->OkBtn->click();
    });
  });
  EXPECT_EQ(host.showModal(*form), ui::mrOk);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"FormCreate", "FormShow", "OkBtnClick", "FormCloseQuery", "OkBtnClick",
                                                 "FormCloseQuery", "FormClose"}));
}

TEST_F(ModalFormTest, QtHostEndingTheProgramClosesTheOpenWindow) {
  TempFolder folder;
  ui::QtHost host(folder.file("qjp.ini"));
  Log log;
  auto form = ui::create<TProbe>(log);
  QTimer::singleShot(0, [&] { host.terminate(); });
  EXPECT_EQ(host.showModal(*form), ui::mrCancel);
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(host.terminated());
  EXPECT_EQ(host.showModal(*form), ui::mrCancel);  // no window is shown any more
}

}  // namespace

namespace {

// The room a shown window takes on its screen, or what is wrong with it.
std::string withinScreen(QDialog& w) {
  const QRect area = ui::availableArea(w);
  if (w.width() > area.width() || w.height() > area.height())
    return "the window is " + std::to_string(w.width()) + "x" + std::to_string(w.height()) + ", the screen " +
           std::to_string(area.width()) + "x" + std::to_string(area.height());
  return "";
}

}  // namespace

TEST_F(ModalFormTest, AWindowLargerThanTheScreenIsShownWithinIt) {
  Log log;
  const QRect area = ui::availableArea(*ui::create<TProbe>(log));
  ASSERT_FALSE(area.isEmpty());
  // Made larger than the screen, then shown.
  ui::ScriptHost host({s::window("TProbe", {s::run("shown", withinScreen), s::click("OkBtn")})});
  ui::HostScope scope(host);
  auto form = ui::create<TProbe>(log);
  form->resize(area.width() + 500, area.height() + 400);
  EXPECT_EQ(ui::host().showModal(*form), ui::mrOk);
  EXPECT_EQ(host.finish(), "");
  EXPECT_TRUE(ui::exceedsScreen(*form, area.size() + QSize(1, 0)));
  EXPECT_FALSE(ui::exceedsScreen(*form, area.size()));
}

// Windows that are no modal forms (the print preview, a main window) keep to the screen too, however they are
// shown, and placed outside it they come back.
TEST_F(ModalFormTest, EveryTopLevelWindowIsShownWithinTheScreen) {
  QDialog probe;
  const QRect area = ui::availableArea(probe);
  ASSERT_FALSE(area.isEmpty());
  QDialog preview;
  QMainWindow main;
  for (QWidget* w : {static_cast<QWidget*>(&preview), static_cast<QWidget*>(&main)}) {
    w->resize(area.width() + 300, area.height() + 200);
    w->move(area.left() - 50, area.top() - 40);
    w->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(area.contains(w->frameGeometry())) << w->metaObject()->className();
    w->hide();
  }
}

// A window whose layout is taller and wider than the screen (a fixed-size layout, as the document window's):
// shown, its content scrolls inside a window that fits, and the controls keep their names, order and work.
TEST_F(ModalFormTest, AWindowWhoseLayoutCannotShrinkScrollsItsContentWithinTheScreen) {
  Log log;
  const QRect area = ui::availableArea(*ui::create<TProbe>(log));
  ASSERT_FALSE(area.isEmpty());
  ui::ScriptHost host({s::window("TProbe", {s::run("shown", withinScreen), s::check("Name", ""), s::keys("Name", "abc"),
                                            s::check("Name", "abc"), s::click("OkBtn")})});
  ui::HostScope scope(host);
  auto form = ui::create<TProbe>(log);
  auto* layout = new QVBoxLayout(form.get());
  auto* tall = new QWidget(form.get());
  tall->setObjectName("Tall");
  tall->setMinimumSize(area.width() + 200, area.height() + 300);
  for (QWidget* w : {static_cast<QWidget*>(form->Name), tall, static_cast<QWidget*>(form->OkBtn)}) layout->addWidget(w);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  EXPECT_EQ(ui::host().showModal(*form), ui::mrOk);
  EXPECT_EQ(host.finish(), "");
  auto* scroll = form->findChild<QScrollArea*>("ScreenFitScroll", Qt::FindDirectChildrenOnly);
  ASSERT_NE(scroll, nullptr);
  EXPECT_TRUE(scroll->widget()->isAncestorOf(tall));
  EXPECT_TRUE(scroll->widget()->isAncestorOf(form->OkBtn));
  EXPECT_FALSE(ui::exceedsScreen(*form, form->size()));
  // Shown again, the window does not wrap its content twice.
  ui::ScriptHost again({s::window("TProbe", {s::run("shown", withinScreen), s::click("OkBtn")})});
  ui::HostScope scope2(again);
  EXPECT_EQ(ui::host().showModal(*form), ui::mrOk);
  EXPECT_EQ(again.finish(), "");
  EXPECT_EQ(form->findChildren<QScrollArea*>().size(), 1);
}

namespace {

// A window whose close shows a message, as the document window's cost check does.
class TNoticeOnClose : public TProbe {
 public:
  using TProbe::TProbe;

 protected:
  void FormClose() override {
    TProbe::FormClose();
    ui::host().message(ui::Icon::Warning, ui::Buttons::Ok, "UWAGA !", "Suma 4.. WN różna od sumy 5.. WN.");
  }
};

}  // namespace

// After a window that showed a message while closing, the control that had the focus before the window has it
// again, in its window made active: the next key lands where the user was.
TEST_F(ModalFormTest, QtHostGivesTheFocusBackToTheControlThatHadIt) {
  TempFolder folder;
  ui::QtHost host(folder.file("qjp.ini"));
  ui::HostScope scope(host);
  QWidget main;
  auto* first = new ui::Edit(&main);
  auto* grid = new ui::Edit(&main);
  first->move(0, 0);
  grid->move(0, 40);
  main.show();
  QApplication::setActiveWindow(&main);
  grid->setFocus(Qt::OtherFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), grid);

  Log log;
  auto form = ui::create<TNoticeOnClose>(log);
  QTimer::singleShot(0, [&] {
    form->Name->setFocus(Qt::OtherFocusReason);
    // The message of the close is answered as it comes.
    QTimer::singleShot(0, [] {
      if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    form->OkBtn->click();
  });
  EXPECT_EQ(host.showModal(*form), ui::mrOk);
  EXPECT_EQ(log.closeResult, ui::mrOk);
  QApplication::processEvents();  // the window system's activation arrives as an event
  EXPECT_EQ(QApplication::activeWindow(), &main);
  EXPECT_EQ(QApplication::focusWidget(), grid);
}
