// The partner's tax-advance window on the progressive scale, TOPit5H: the monthly PIT-5 advance of one partner,
// over the record table Pit5w1W.db, the formula rows Pit5Fv1.db and the year's row of the scale. Six tabs: the
// year grid, the four editing tabs of the form's parts A-B, C-D-E, F-I-J and K, and the formulas. The frame,
// the month cycle and the keys are TOPitForm's; this window adds its boxes and the width of the year grid's
// columns, which fill the window only while it is maximised.
#pragma once

#include "PitForm.h"

class TOPit5H : public TOPitForm {
 public:
  explicit TOPit5H(QWidget* owner = nullptr);

  // The annual return PIT-36 with its PIT/B.
  void cxEDeklPIT36Click();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FormResize();
};
