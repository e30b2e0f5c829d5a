// The shipped skins and the application's current one.
#include "skin.h"

#include <QApplication>
#include <QEvent>
#include <QStyleFactory>
#include <QWidget>

#include "text/polish.h"

namespace ui {

namespace {

// The colours a palette is made of; the rest (disabled texts, links) follow from them.
struct PaletteColours {
  QColor window, windowText, base, alternateBase, text, button, buttonText, highlight, highlightedText;
  QColor light, midlight, mid, dark, shadow, toolTipBase, toolTipText, placeholder, link, disabledText;
};

// Each role below is set in all three colour groups. Disabled differs from Active only in its
// three texts, its base and its highlight; Inactive equals Active, so a selection keeps its colour
// when its window loses the focus.
QPalette makePalette(const PaletteColours& c) {
  QPalette p;
  for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const bool off = g == QPalette::Disabled;
    p.setColor(g, QPalette::Window, c.window);
    p.setColor(g, QPalette::WindowText, off ? c.disabledText : c.windowText);
    // A disabled edit or list gets the window's colour as its ground: in the blue skin 0xE6EDF7
    // instead of white.
    p.setColor(g, QPalette::Base, off ? c.window : c.base);
    p.setColor(g, QPalette::AlternateBase, c.alternateBase);
    p.setColor(g, QPalette::Text, off ? c.disabledText : c.text);
    p.setColor(g, QPalette::Button, c.button);
    p.setColor(g, QPalette::ButtonText, off ? c.disabledText : c.buttonText);
    p.setColor(g, QPalette::BrightText, Qt::white);
    // A selection in a disabled control is filled with mid while its text keeps highlightedText,
    // so changing a skin's mid changes this look too.
    p.setColor(g, QPalette::Highlight, off ? c.mid : c.highlight);
    p.setColor(g, QPalette::HighlightedText, c.highlightedText);
    p.setColor(g, QPalette::Light, c.light);
    p.setColor(g, QPalette::Midlight, c.midlight);
    p.setColor(g, QPalette::Mid, c.mid);
    p.setColor(g, QPalette::Dark, c.dark);
    p.setColor(g, QPalette::Shadow, c.shadow);
    p.setColor(g, QPalette::ToolTipBase, c.toolTipBase);
    p.setColor(g, QPalette::ToolTipText, c.toolTipText);
    p.setColor(g, QPalette::PlaceholderText, c.placeholder);
    p.setColor(g, QPalette::Link, c.link);
    // darker(120) divides the HSV value by 1.2 and keeps the hue: the blue skin's link 0x1D55A8
    // has value 168, so its visited links get 140.
    p.setColor(g, QPalette::LinkVisited, c.link.darker(120));
  }
  return p;
}

// Splits a number written as 0xRRGGBB into its bytes: 0xE6EDF7 gives red 230, green 237, blue 247.
// The colour is opaque, and bits above the lowest 24 are dropped.
QColor rgb(unsigned v) { return QColor((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); }

Skin blue() {
  Skin s;
  // skinNamed matches this name, and defaultSkinName and MappedNames spell it out again, so a new
  // name here has to be entered in both of them too.
  s.name = "Niebieska";
  s.caption = QString::fromUtf8("Niebieska");
  // Designated initialisers must stand in the order in which PaletteColours declares its members.
  // A colour left out still compiles but is an invalid QColor.
  s.palette = makePalette({.window = rgb(0xE6EDF7),
                           .windowText = rgb(0x142A47),
                           .base = rgb(0xFFFFFF),
                           .alternateBase = rgb(0xEEF3FA),
                           .text = rgb(0x000000),
                           .button = rgb(0xDCE6F3),
                           .buttonText = rgb(0x142A47),
                           .highlight = rgb(0x3D6FB6),
                           .highlightedText = rgb(0xFFFFFF),
                           .light = rgb(0xFFFFFF),
                           .midlight = rgb(0xCBD9EC),
                           .mid = rgb(0xA6B9D4),
                           .dark = rgb(0x7588A5),
                           .shadow = rgb(0x46556E),
                           .toolTipBase = rgb(0xFFFBE6),
                           .toolTipText = rgb(0x000000),
                           .placeholder = rgb(0x8693A6),
                           .link = rgb(0x1D55A8),
                           .disabledText = rgb(0x8C99AB)});
  // These colours reach the widgets through currentSkin and not through the palette, so a widget
  // that keeps a copy has to fetch it again after a skin change.
  s.colours = {.accent = rgb(0x2B579A),
               .accentHover = rgb(0x3C6BB0),
               .accentPressed = rgb(0x1E3F73),
               .accentDisabledText = rgb(0x9FB3D1),
               .ribbonPage = rgb(0xF5F6F7),
               .ribbonBorder = rgb(0xC8CDD3),
               .groupCaption = rgb(0x5A6069),
               .panel = rgb(0xEEF1F5),
               .panelText = rgb(0x707070),
               .panelHeader = rgb(0xDDE3EA),
               .panelHeaderText = rgb(0x1E3F73),
               .link = rgb(0x1F3B66),
               .linkHover = rgb(0x0B5CD5),
               .linkDisabled = rgb(0x9AA3AD),
               .gridLine = rgb(0xD8DCE2),
               .gridGroup = rgb(0xE8EEF7),
               .gridDetail = rgb(0xF4F6FA),
               .gridFooter = rgb(0xF0F2F5),
               .gridSelection = rgb(0xCCE4F7),
               .searchMark = rgb(0xFFD65A),
               .statusLine = rgb(0xC8CDD4),
               .alertText = rgb(0xDC0000),
               .linkText = rgb(0x0000DC)};
  return s;
}

// Has the same white base as the blue skin and shares its alertText and linkText. MappedNames
// refers to this skin by name.
Skin light() {
  Skin s;
  s.name = "Jasna";
  s.caption = QString::fromUtf8("Jasna");
  s.palette = makePalette({.window = rgb(0xF7F7F7),
                           .windowText = rgb(0x262626),
                           .base = rgb(0xFFFFFF),
                           .alternateBase = rgb(0xF5F5F5),
                           .text = rgb(0x000000),
                           .button = rgb(0xF0F0F0),
                           .buttonText = rgb(0x262626),
                           .highlight = rgb(0x2F73C0),
                           .highlightedText = rgb(0xFFFFFF),
                           .light = rgb(0xFFFFFF),
                           .midlight = rgb(0xE6E6E6),
                           .mid = rgb(0xBDBDBD),
                           .dark = rgb(0x8C8C8C),
                           .shadow = rgb(0x555555),
                           .toolTipBase = rgb(0xFFFFFF),
                           .toolTipText = rgb(0x262626),
                           .placeholder = rgb(0x999999),
                           .link = rgb(0x2A5DA8),
                           .disabledText = rgb(0xA0A0A0)});
  s.colours = {.accent = rgb(0x5A6B7D),
               .accentHover = rgb(0x6D8097),
               .accentPressed = rgb(0x44525F),
               .accentDisabledText = rgb(0xB5BEC8),
               .ribbonPage = rgb(0xFFFFFF),
               .ribbonBorder = rgb(0xD6D6D6),
               .groupCaption = rgb(0x666666),
               .panel = rgb(0xF3F3F3),
               .panelText = rgb(0x777777),
               .panelHeader = rgb(0xE6E6E6),
               .panelHeaderText = rgb(0x333333),
               .link = rgb(0x2A4A70),
               .linkHover = rgb(0x0B5CD5),
               .linkDisabled = rgb(0xA6A6A6),
               .gridLine = rgb(0xE1E1E1),
               .gridGroup = rgb(0xEFEFEF),
               .gridDetail = rgb(0xF8F8F8),
               .gridFooter = rgb(0xF3F3F3),
               .gridSelection = rgb(0xD6E6F7),
               .searchMark = rgb(0xFFD65A),
               .statusLine = rgb(0xD0D0D0),
               .alertText = rgb(0xDC0000),
               .linkText = rgb(0x0000DC)};
  return s;
}

// Turns the usual order of shades round in part: mid (0x55595F) is lighter than midlight
// (0x464A50) and than the window (0x2D2F33), so the disabled highlight that makePalette takes from
// mid stands out as lighter than its ground. Alert and link texts are paler than in the other
// skins because they are drawn on a base of 0x1F2124.
Skin dark() {
  Skin s;
  s.name = "Ciemna";
  s.caption = QString::fromUtf8("Ciemna");
  s.palette = makePalette({.window = rgb(0x2D2F33),
                           .windowText = rgb(0xE4E6EA),
                           .base = rgb(0x1F2124),
                           .alternateBase = rgb(0x27292D),
                           .text = rgb(0xE8E8E8),
                           .button = rgb(0x3A3D42),
                           .buttonText = rgb(0xE4E6EA),
                           .highlight = rgb(0x3F6FB0),
                           .highlightedText = rgb(0xFFFFFF),
                           .light = rgb(0x5C6066),
                           .midlight = rgb(0x464A50),
                           .mid = rgb(0x55595F),
                           .dark = rgb(0x1A1B1D),
                           .shadow = rgb(0x101113),
                           .toolTipBase = rgb(0x3A3D42),
                           .toolTipText = rgb(0xEEEEEE),
                           .placeholder = rgb(0x8B9097),
                           .link = rgb(0x8AB4F8),
                           .disabledText = rgb(0x7D8188)});
  s.colours = {.accent = rgb(0x3A5F8F),
               .accentHover = rgb(0x4A72A6),
               .accentPressed = rgb(0x2C4A70),
               .accentDisabledText = rgb(0x7F8FA5),
               .ribbonPage = rgb(0x34373C),
               .ribbonBorder = rgb(0x4A4E54),
               .groupCaption = rgb(0xB0B5BC),
               .panel = rgb(0x2A2C30),
               .panelText = rgb(0x9A9FA6),
               .panelHeader = rgb(0x3A3F47),
               .panelHeaderText = rgb(0xD6E2F5),
               .link = rgb(0xA9C4EE),
               .linkHover = rgb(0xD0E2FF),
               .linkDisabled = rgb(0x6B7078),
               .gridLine = rgb(0x3C4046),
               .gridGroup = rgb(0x353A42),
               .gridDetail = rgb(0x27292D),
               .gridFooter = rgb(0x2F3236),
               .gridSelection = rgb(0x34577F),
               .searchMark = rgb(0xB08A1E),
               .statusLine = rgb(0x4A4E54),
               .alertText = rgb(0xFF7070),
               .linkText = rgb(0x8CB8FF)};
  return s;
}

// Names the stored setting may hold that are no shipped skin's own.
const struct {
  const char* name;
  // Has to be the name of a shipped skin; otherwise skinNamed finds no match and ends at the
  // default.
  const char* skin;
} MappedNames[] = {{"MoneyTwins", "Niebieska"}, {"Office2013White", "Jasna"}};

// Points into the vector held by skins(), whose elements stay in place until the program ends.
// Null until the first applySkin, a case currentSkin handles.
const Skin* applied = nullptr;

// Set on a control whose text setAlertText coloured: true while red.
constexpr const char* AlertTextProperty = "skinAlertText";

// The control's text roles in red, or in the colours the application's palette gives its class.
void paintText(QWidget& control, bool alert) {
  // Starts from the control's own palette, so that other roles set on it survive; only the three
  // text roles are replaced.
  QPalette p = control.palette();
  // Asks the application and not the control, whose own palette may still hold the red of an
  // earlier call.
  const QPalette plain = QApplication::palette(&control);
  const QColor red = currentSkin().colours.alertText;
  // Labels draw with WindowText, edits with Text and buttons with ButtonText, so setting all three
  // serves each kind. An alert is red in the disabled group too, while the plain colours are
  // copied group by group and so bring back the greyed disabled text.
  for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      p.setColor(g, role, alert ? red : plain.color(g, role));
  control.setPalette(p);
}

}  // namespace

std::string_view defaultSkinName() { return "Niebieska"; }

const std::vector<Skin>& skins() {
  // Built on the first call and never changed afterwards. References from skinNamed and the
  // applied pointer rely on this: a list that grew or was rebuilt would leave them dangling.
  static const std::vector<Skin> all{blue(), light(), dark()};
  return all;
}

const Skin& skinNamed(std::string_view name) {
  // Replaces a mapped name before the search, so "MoneyTwins" goes on as "Niebieska". The view
  // then refers to a string literal, which outlives the call.
  for (const auto& m : MappedNames)
    if (text::equalNoCaseAscii(name, m.name)) name = m.skin;
  for (const Skin& s : skins())
    if (text::equalNoCaseAscii(name, s.name)) return s;
  // No skin matched, so the default is looked up by name and does not depend on its place in the
  // gallery.
  for (const Skin& s : skins())
    if (s.name == defaultSkinName()) return s;
  // Taken only if no skin bears the default name; front() needs a list that is not empty.
  return skins().front();
}

void applySkin(std::string_view name) {
  const Skin& skin = skinNamed(name);
  // Set before the style and palette change, because widgets answer those events by reading
  // currentSkin and would otherwise fetch the previous skin's colours again.
  applied = &skin;
  // The style is replaced only while it is not Fusion yet, so later skin changes swap just the
  // palette. If Fusion cannot be created, the old style stays and the colours are still applied.
  // QApplication takes ownership of the new style.
  if (QApplication::style() == nullptr || QApplication::style()->name().compare("fusion", Qt::CaseInsensitive) != 0)
    if (QStyle* fusion = QStyleFactory::create("Fusion")) QApplication::setStyle(fusion);
  // Comes after setStyle, since a change of style can reset the application's palette.
  QApplication::setPalette(skin.palette);
  // Qt tells the widgets only while its event loop runs; the skin of the start comes before it. Told again, a
  // widget that has the palette already does nothing.
  QEvent changed(QEvent::ApplicationPaletteChange);
  // The list is a snapshot that includes hidden widgets and children, so a handler of this event
  // must not delete other widgets.
  for (QWidget* w : QApplication::allWidgets()) {
    // The widget takes the application's palette first, then the alert colours go on top. Controls
    // whose property is false are painted again as well: paintText gave them explicit colours from
    // the earlier skin, which no longer follow the application's palette. A control never passed
    // to setAlertText has no such property and is left alone.
    QCoreApplication::sendEvent(w, &changed);
    // Texts coloured by setAlertText take the new skin's colours.
    if (const QVariant alert = w->property(AlertTextProperty); alert.isValid()) paintText(*w, alert.toBool());
  }
}

// The reference stays valid for the whole run but keeps naming the same skin; call again after
// applySkin to get the new one.
const Skin& currentSkin() { return applied != nullptr ? *applied : skinNamed(defaultSkinName()); }

QColor alertColour() { return currentSkin().colours.alertText; }

QColor linkColour() { return currentSkin().colours.linkText; }

void setAlertText(QWidget& control, bool alert) {
  // The property is the only record of the choice: applySkin repaints from it and hasAlertText
  // reads it. Setting the control's palette directly would leave it out of both.
  control.setProperty(AlertTextProperty, alert);
  paintText(control, alert);
}

// A control that setAlertText never touched yields an invalid QVariant, which toBool turns into
// false.
bool hasAlertText(const QWidget& control) { return control.property(AlertTextProperty).toBool(); }

}  // namespace ui
