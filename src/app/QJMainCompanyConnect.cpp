// The company backstage view in the main window as it is connected: the application button, the view's tabs and
// pages, the register's buttons and grid, the rules of the fields as they are left and the choices of the view.
// What they do is in QJMainCompany.cpp and QJMainPartners.cpp.
#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <QTreeView>

#include "CompanyBackstage.h"
#include "QJMain.h"
#include "QJ_DM.h"
#include "QJ_Linki.h"
#include "ui/application.h"
#include "ui/keynavigation.h"

// ---- construction ----------------------------------------------------------------------------------------------

void TfrmMain::buildCompanyBackstage() {
  // The object name is set apart from the caption "Firma", so code that looks the button up by
  // name does not depend on the Polish text.
  QToolButton* app = Ribbon->setApplicationButton("Firma");
  app->setObjectName("BackstageView");
  app->setToolTip(QString::fromUtf8("Obsługa firmy: dane firmy, parametry roku, zmiana firmy lub roku"));
  // DM may still be null here, so the address of cdsKodyUST is taken only when DM exists. The view
  // must be made before the next call, which dereferences companyView_ without a test.
  companyView_ = std::make_unique<CompanyBackstage>(this, Ribbon, DM != nullptr ? &DM->cdsKodyUST : nullptr);
  connectCompanyBackstage();
}

// Meant to run once for each view: Qt does not merge repeated connections to lambdas, so a second
// call would make one click run its handler twice.
void TfrmMain::connectCompanyBackstage() {
  connectCompanyView();
  connectCompanyRegister();
  connectCompanyFields();
  connectPartners();
  CompanyBackstage& v = *companyView_;
  v.RODZPLAT->setOnChange([this] { RODZPLATChange(); });
  v.CITPIT->setOnChange([this] { CITPITChange(); });
  v.VATOWIEC->setOnChange([this] { VATOWIECChange(); });
}

// The application button, the view's tabs and the address pages.
void TfrmMain::connectCompanyView() {
  CompanyBackstage& v = *companyView_;
  connect(Ribbon, &ui::Ribbon::applicationButtonClicked, this, ui::guard([this] { ShowCompanyView(); }));
  // A click on a ribbon tab only asks an open view to close. BackstageViewCloseUp hangs on the
  // closedUp signal and is not called from here.
  connect(Ribbon, &ui::Ribbon::tabClicked, this, [this](const QString&) {
    if (backstageOpen_) companyView_->View->closeUp();
  });
  connect(v.View, &ui::BackstageView::closedUp, this, ui::guard([this] { BackstageViewCloseUp(); }));
  connect(v.View, &ui::BackstageView::currentTabChanged, this,
          [this](const QString& tab) { ui::runGuarded([&] { BackstageViewTabChanged(tab); }); });
  connect(v.PageAdres, &QTabWidget::currentChanged, this, [this](int) {
    // Changing the page moves the focus only during an edit; while the company is merely shown,
    // the focus stays where it was.
    if (companyEditing_)
      ui::runGuarded([this] {
        // firstFieldOf may return null for a page, and then the focus is left alone.
        if (QWidget* first = companyView_->firstFieldOf(companyView_->PageAdres->currentPage())) first->setFocus();
      });
  });
}

// The register's buttons and grid.
void TfrmMain::connectCompanyRegister() {
  CompanyBackstage& v = *companyView_;
  connect(v.ZmienUzytkownika, &QPushButton::clicked, this, ui::guard([this] { ZmienUzytkownikaExecute(); }));
  connect(v.LayGlownyAdrUzCaption, &QPushButton::clicked, this, ui::guard([this] { LayGlownyAdrUzCaptionClick(); }));
  connect(v.NowyBtnU, &QPushButton::clicked, this, ui::guard([this] { NowyBtnUClick(); }));
  connect(v.KasujBtnU, &QPushButton::clicked, this, ui::guard([this] { KasujBtnUClick(); }));
  connect(v.ButGUS, &QToolButton::clicked, this, ui::guard([this] { ButGUSClick(); }));
  // Only actions already in the menu are connected, so the menu must be filled before this runs.
  // ButGUSPobierz does the same as the button itself; an action with another name falls through to
  // PopVat2 unless it gets its own branch.
  for (QAction* a : v.ButGUS->menu()->actions()) {
    if (a->objectName() == "ButGUSPobierz") connect(a, &QAction::triggered, this, ui::guard([this] { ButGUSClick(); }));
    else connect(a, &QAction::triggered, this, [this] { RunCommand("PopVat2"); });
  }
  // Both grid requests below share this. OnLoadedCompany is called first, even during an edit, and
  // a running edit is never started again. The post code step comes before editing starts.
  const auto editRow = [this] {
    if (OnLoadedCompany(false) && !companyEditing_) {
      EnsureCompanyPostCode();
      StartCompanyEditing();
    }
  };
  connect(v.gvUzytkow, &ui::DataGrid::chooseRequested, this, ui::guard(editRow));
  connect(v.gvUzytkow, &ui::DataGrid::openRequested, this, ui::guard(editRow));
  connect(v.gvUzytkow, &ui::DataGrid::newRequested, this, ui::guard([this] { NowyBtnUClick(); }));
  connect(v.gvUzytkow, &ui::DataGrid::deleteRequested, this, ui::guard([this] { KasujBtnUClick(); }));
  // Row changes that happen while the view is closed are ignored.
  connect(v.gvUzytkow, &ui::DataGrid::currentRowChanged, this, [this](int) {
    if (backstageOpen_) ui::runGuarded([this] { ShowCompanyRowState(); });
  });
  // The filter goes on the grid's inner view because Qt hands a filter only the events of the very
  // object it is installed on.
  v.gvUzytkow->view()->installEventFilter(this);
}

// The rules of the fields as they are left, and the keys of the last field of each page.
void TfrmMain::connectCompanyFields() {
  CompanyBackstage& v = *companyView_;
  for (QWidget* field : std::initializer_list<QWidget*>{v.NIP, v.KOD, v.POCZTA, v.NAZWASKR, v.NAZWA1, v.URZSKARVAT,
                                                        v.RACHBANK1, v.RACHBANK2, v.KodusVAT, v.KodusCIT})
    field->installEventFilter(this);
  // Each control is passed twice: as the ExitHandler that takes the callback and as the QWidget
  // that tells companyFieldExit which field was left. The inner lambda copies the pointer, since
  // these parameters are gone when the exit happens.
  const auto onExit = [this](ui::ExitHandler* h, QWidget* field) {
    h->setOnExit([this, field] { companyFieldExit(field); });
  };
  onExit(v.NIP, v.NIP);
  onExit(v.KOD, v.KOD);
  onExit(v.POCZTA, v.POCZTA);
  onExit(v.NAZWASKR, v.NAZWASKR);
  onExit(v.URZSKARVAT, v.URZSKARVAT);
  onExit(v.RACHBANK1, v.RACHBANK1);
  onExit(v.RACHBANK2, v.RACHBANK2);
  onExit(v.KodusVAT, v.KodusVAT);
  onExit(v.KodusCIT, v.KodusCIT);
  for (ui::DBEdit* account : v.accountFields()) onExit(account, account);
  // Qt keeps one entry per filter object, so a field that already has this filter would still be
  // filtered once.
  for (QWidget* last : std::initializer_list<QWidget*>{v.WOJEW, v.IMIE, v.PBANK, v.PSVAT, v.RozlNALICZ})
    last->installEventFilter(this);
  v.cxComboBox1->installEventFilter(this);
  v.Keys->setHelp([] { OpenHelpTopic(HelpTopicCompany); });
}
