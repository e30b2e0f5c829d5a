// The skins of the program: the look every window takes, chosen by name from the skin gallery of the main window.
// A skin is Qt's "Fusion" style with a palette of its own, and the colours of the layer's widgets that the
// palette has no role for (the ribbon's pages and application button, the navigation bar, the caption bars of the
// layout groups, the grid's lines, groups, footer and selection).
//
// Three skins are shipped: "Niebieska" (blue on light blue, the colours of the default name "MoneyTwins", and the
// default), "Jasna" (white and light grey) and "Ciemna" (dark). The names the stored setting may hold from the
// books' own program are taken as the skin they stand for ("MoneyTwins" as "Niebieska", "Office2013White" as
// "Jasna"); a name the program does not have gives the default.
//
// applySkin sets the style and the palette for the whole application, so windows opened later take it too; the
// widgets of the layer read the skin's colours as they are made and again when their palette changes. No text or
// icon of the program has a colour of its own: each takes it from the palette or from these colours.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace ui {

// Colours of the layer's widgets beside the palette.
struct SkinColours {
  QColor accent, accentHover, accentPressed;  // the ribbon's application button, the backstage view's side bar
  QColor accentDisabledText;                  // a disabled entry on the side bar
  QColor ribbonPage, ribbonBorder;            // the ribbon's groups and the lines around them
  QColor groupCaption;                        // the caption under a ribbon group
  QColor panel;                               // the navigation bar, the group-by box of a grid
  QColor panelText;                           // the group-by box's prompt
  QColor panelHeader, panelHeaderText;        // a navigation group's caption, a layout group's caption bar
  QColor link, linkHover, linkDisabled;       // the navigation bar's links
  QColor gridLine, gridGroup, gridDetail, gridFooter, gridSelection, searchMark;
  QColor statusLine;  // the lines between the status bar's panels
  // Texts that call for attention: red (an unposted document, an amount at or below zero, a balance that is not
  // zero, a field a look-up changed) and blue (a settlement account not linked), readable on the skin's base.
  QColor alertText, linkText;
};

struct Skin {
  std::string name;  // as the gallery and the stored setting name it
  QString caption;   // as the gallery shows it
  QPalette palette;  // of the whole application
  SkinColours colours;
};

// The default skin's name ("Niebieska").
std::string_view defaultSkinName();

// The shipped skins, in the gallery's order.
const std::vector<Skin>& skins();

// The skin a name stands for: a shipped skin by its name, "MoneyTwins" and "Office2013White" by the skin they map
// to, any other name (the empty one too) the default. Names compare without regard to case.
const Skin& skinNamed(std::string_view name);

// Makes the skin of `name` (skinNamed) the look of the whole application: the "Fusion" style once, the skin's
// palette, and the colours the layer's widgets read (currentSkin). Needs a QApplication.
void applySkin(std::string_view name);

// The skin applied last; the default skin's colours before any was applied.
const Skin& currentSkin();

// The current skin's red and blue texts (SkinColours::alertText, linkText).
QColor alertColour();
QColor linkColour();

// Shows the text of a control (a label, an edit, a button) in the skin's red, or in the palette's own colours
// again; a later skin keeps it so, in its own colours.
void setAlertText(QWidget& control, bool alert);
// Whether setAlertText last showed the control's text red.
bool hasAlertText(const QWidget& control);

}  // namespace ui
