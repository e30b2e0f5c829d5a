// The read-only value boxes of the data panels (PanelValueBox.h).
#include "PanelValueBox.h"

#include "sys/environment.h"
#include "text/numfmt.h"
#include "ui/qtext.h"

namespace {

const char* const PanelAmountMask = "# ### ##0.00";

// A running total of the data panel, grouped as in the grid.
class AmountBox : public ui::DBLabel {
 public:
  using DBLabel::DBLabel;

 protected:
  // A null field leaves the box blank, so that a missing amount does not read as a zero; any other
  // value goes through the mask with the locale's decimal separator.
  void showFieldValue(const db::Value& value) override {
    setText(value.isNull() ? QString()
                           : ui::qs(text::formatFloat(PanelAmountMask, value.asFloat(), sys::locale().decimalSep)));
  }
};

}  // namespace

ui::DBLabel* valueBox(QWidget* parent, const char* name, const char* field, ui::DataSource& source, int chars,
                      bool amount) {
  ui::DBLabel* l = amount ? new AmountBox(parent) : new ui::DBLabel(parent);
  l->setObjectName(name);
  l->setFrameShape(QFrame::StyledPanel);
  l->setFrameShadow(QFrame::Sunken);
  l->setAlignment((amount ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  l->setMargin(2);
  // The width is measured in the label's own font: ten digits of 7 pixels each give 70 + 12 = 82
  // pixels, the 12 leaving room for the margins and the frame. It is a minimum, so a layout may
  // widen the box.
  l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0'))) + 12);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  l->setDataSource(&source);
  l->setDataField(field);
  return l;
}
