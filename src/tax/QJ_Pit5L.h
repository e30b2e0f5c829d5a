// The partner's tax-advance window at the flat rate, TOPit5LH: the monthly PIT-5L advance of one partner, over
// Pit5Lw1W.db and Pit5LFv1.db, at the rate STCIT of the partner record. Five tabs: the year grid, the form's
// parts A-B, C-F2 and F3-F5 with the tax, and the formulas. The frame, the month cycle and the keys are
// TOPitForm's; this window adds only its boxes.
#pragma once

#include "PitForm.h"

class TOPit5LH : public TOPitForm {
 public:
  explicit TOPit5LH(QWidget* owner = nullptr);

  // The annual return PIT-36L with its PIT/B.
  void cxEDeklPIT36LClick();
};
