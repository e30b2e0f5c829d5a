// The settings dialog's account types tab.
#include "SettingsAccountTypesTab.h"

#include <QGroupBox>
#include <QVBoxLayout>

#include "QJ_DM.h"
#include "SettingsControls.h"

// Puts the account types on a settings page of their own: a two-column grid bound straight to the
// data module's table, inside a titled box, with the navigator hidden and no handlers wired to it.
SettingsAccountTypesTab::SettingsAccountTypesTab(ui::PageControl* pages) {
  QWidget* tab4 = pages->addPage("TabSheet4", QString::fromUtf8("&4 Typy kont"));
  GridTypKont = settings::grid(
      tab4, "GridTypKont", DM->TypKont,
      {ui::GridColumn("GRP", QStringLiteral("G"), 40), ui::GridColumn("NazwaGRP", QStringLiteral("Nazwa"), 360)});
  GridTypKont->setNavigatorVisible(false);
  auto* group = new QGroupBox(QString::fromUtf8("Typy kont"), tab4);
  (new QVBoxLayout(group))->addWidget(GridTypKont);
  (new QVBoxLayout(tab4))->addWidget(group);
}
