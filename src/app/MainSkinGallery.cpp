// The skin gallery of the main window: the shipped skins (ui/skin.h) as the entries of the ribbon button
// "Skórka", the skin applied to the ribbon and to every window, and the choice kept as "SkorkaQJ" in the settings
// file that stands for the user's registry key.
#include "MainSkinGallery.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

#include "QJ_DM.h"
#include "ui/ribbon.h"
#include "ui/host.h"
#include "ui/skin.h"

namespace {

constexpr const char* GalleryButton = "SkinChooserGaleriaSkorek";
constexpr const char* EntryPrefix = "Skorka";

// A swatch of the skin's colours: its window, its accent and its selection.
QIcon SkinSwatch(const ui::Skin& skin) {
  QPixmap pm(32, 20);
  pm.fill(skin.palette.color(QPalette::Window));
  QPainter p(&pm);
  p.fillRect(0, 0, 32, 6, skin.colours.accent);
  p.fillRect(4, 9, 24, 7, skin.palette.color(QPalette::Base));
  p.fillRect(4, 12, 16, 4, skin.colours.gridSelection);
  p.setPen(skin.colours.ribbonBorder);
  p.drawRect(0, 0, 31, 19);
  return QIcon(pm);
}

}  // namespace

MainSkinGallery::MainSkinGallery(ui::Ribbon& ribbon) : Ribbon(&ribbon) {
  ui::Ribbon& r = *Ribbon;
  auto* group = new QActionGroup(Ribbon);
  group->setExclusive(true);
  for (const ui::Skin& skin : ui::skins()) {
    QAction* entry = r.addMenuItem(GalleryButton, EntryPrefix + QString::fromStdString(skin.name), skin.caption);
    entry->setCheckable(true);
    entry->setIcon(SkinSwatch(skin));
    group->addAction(entry);
  }
}

bool MainSkinGallery::RunCommand(const QString& name) {
  if (!name.startsWith(EntryPrefix) || !Ribbon->hasItem(name) || name == GalleryButton) return false;
  const std::string skin = name.mid(QString(EntryPrefix).size()).toStdString();
  SkinChooserGaleriaSkorekSkinChanged(skin);
  return true;
}

void MainSkinGallery::ApplySkinName(const std::string& name) {
  const ui::Skin& skin = ui::skinNamed(name);
  if (QAction* entry = Ribbon->action(EntryPrefix + QString::fromStdString(skin.name))) entry->setChecked(true);
  Ribbon->setColourScheme(QString::fromStdString(name));
  ui::applySkin(name);
}

void MainSkinGallery::SkinChooserGaleriaSkorekSkinChanged(const std::string& name) {
  ApplySkinName(name);
  const std::string selected = SelectedSkinName();
  ui::host().setSetting("SkorkaQJ", selected);
  DM->UstawSkorke(selected);
  Ribbon->setColourScheme(QString::fromStdString(DM->LFSkin.SkinName));
}

std::string MainSkinGallery::SelectedSkinName() const {
  for (const ui::Skin& skin : ui::skins())
    if (const QAction* entry = Ribbon->action(EntryPrefix + QString::fromStdString(skin.name)))
      if (entry->isChecked()) return skin.name;
  return {};
}
