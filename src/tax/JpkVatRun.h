// The state of one JPK_VAT write of an audit-file run (JpkRun.h) and the contractor look-up its rows make. The
// write that makes the files is JpkVatWriter.h, the rows pass that fills the state JpkVatRows.h; the rules the
// state holds (the contractor table) are JpkVatRules.h.
#pragma once

#include <string>
#include <vector>

#include "JpkVatRules.h"

class JpkRun;
struct JpkPrompts;

// One JPK_VAT write of an audit-file run: made for one "&Wykonaj" and handed to WriteJpkVatHeader (JpkVatWriter.h),
// which writes the files of `run`'s period, and to the rows pass WriteJpkVatRows (JpkVatRows.h). It holds what only
// that write uses: the control sums, the counters of the passes, the proportion question's switch and the
// contractor table of the year being read. What the window reads after the write (the file's name and whether it
// was put in place, the summary boxes, the review table MemRejVAT, the last register row's working values) it
// leaves in the run.
class JpkVatRun {
 public:
  explicit JpkVatRun(JpkRun& run) : run_(run) {}
  JpkVatRun(const JpkVatRun&) = delete;
  JpkVatRun& operator=(const JpkVatRun&) = delete;

  JpkRun& run() const { return run_; }

  // Before a write: the years whose contractor table was missing are reported again.
  void ForgetMissingContractorYears();

  // The contractor of `symbol` in the contractor table of the run's SettlementYearText's folder: JpkContractorName,
  // JpkContractorAddress and JpkContractorId, each "BRAK" when missing; defects are shown as warnings.
  void LookupJpkContractor(const std::string& symbol, const JpkPrompts& prompts);

  double PodatekNaleznySum = 0, PodatekNaliczonySum = 0;  // the control sums, as written
  bool SprzedazCtrlDue = false, ZakupCtrlDue = false;     // the read that ends its pass writes the control
  int SprzedazCount = 0, ZakupCount = 0;                  // the rows of each pass
  bool CoefficientWarningOn = true;                       // the proportion question is still asked
  // The contractor of the current row (LookupJpkContractor) and the year whose contractor table is loaded.
  std::string JpkContractorName, JpkContractorAddress, JpkContractorId;
  std::string JpkContractorYear;
  JpkContractorTable dxMemKlienci;

 private:
  JpkRun& run_;
  // Years whose folder lacked its contractor table, reported once in the current read.
  std::vector<std::string> missingContractorYears_;
};
