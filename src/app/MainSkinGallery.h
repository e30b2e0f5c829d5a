// The skin gallery of the main window's ribbon: the button SkinChooserGaleriaSkorek ("Skórka" on the tab
// "Opcje") with one entry per shipped skin, named "Skorka" + the skin's name (ui/skin.h). The part owns the
// entries and what choosing one does; the ribbon is the window's.
#pragma once

#include <QString>
#include <string>

namespace ui {
class Ribbon;
}

class MainSkinGallery {
 public:
  // Adds the gallery's entries to the ribbon's button.
  explicit MainSkinGallery(ui::Ribbon& ribbon);

  // Selects `name` in the gallery, gives the ribbon the colour scheme `name` and makes its skin the look of every
  // window (a name the program does not have gives the default skin).
  void ApplySkinName(const std::string& name);
  // The gallery's choice: applied, saved as "SkorkaQJ" in the settings file, made the data module's skin and the
  // ribbon's colour scheme.
  void SkinChooserGaleriaSkorekSkinChanged(const std::string& name);
  // The skin chosen in the gallery ("" when none is).
  std::string SelectedSkinName() const;
  // The command of a gallery entry by its name; false when the name is no gallery entry.
  bool RunCommand(const QString& name);

 private:
  ui::Ribbon* Ribbon;
};
