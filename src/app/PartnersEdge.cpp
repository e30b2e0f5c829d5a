// The partners' adapters over the program-wide state (PartnersEdge.h says which values they leave and why).
#include "PartnersEdge.h"

#include "CompanyYear.h"
#include "ShellEntryPoints.h"
#include "qjTyp.h"
#include "sys/paths.h"

// Moves the partners' data between the program-wide state qj and the plain structures of
// Partners.h, and drives the tax flow on top of that. The closing partner list leaves its choice
// in qj through TakePartnerHandOver; RunPartnersTax has WritePartnerParams turn that choice into a
// fresh parameter file, opens the tax window, then lets WriteTransferParams complete the file and
// bring back the amount that decides on the transfer form. The order matters: the partner record
// starts the file anew, so transfer fields written earlier would be lost.
void TakePartnerHandOver(const db::Dataset& company, const db::Dataset& partner, int openMode, bool accepted) {
  qj.DialogAccepted = accepted;
  const PartnerHandOver h = PartnerHandOverOf(company, partner, openMode);
  qj.PartnerPit5lFlag = h.PartnerPit5lFlag;
  const PartnerCompanyValues& c = h.company;
  qj.CompanyShortName = c.CompanyShortName;
  qj.CompanyNip = c.CompanyNip;
  qj.CompanyBankAccount = c.CompanyBankAccount;
  qj.CompanyName2 = c.CompanyName2;
  qj.CompanyCity = c.CompanyCity;
  qj.CompanyPostCode = c.CompanyPostCode;
  qj.CompanyAddress = c.CompanyAddress;
  qj.VatOfficeName = c.VatOfficeName;
  qj.VatOfficeAccount = c.VatOfficeAccount;
  qj.CitOfficeName = c.CitOfficeName;
  qj.CitOfficeAccount = c.CitOfficeAccount;
  // Without a partner part the partner fields of qj keep what an earlier hand-over left; they are
  // not emptied.
  if (!h.partner) return;
  const PartnerValues& p = *h.partner;
  qj.PartnerName = p.PartnerName;
  qj.PartnerAddress = p.PartnerAddress;
  qj.PartnerBankAccount = p.PartnerBankAccount;
  qj.PartnerNip = p.PartnerNip;
  qj.PartnerRegon = p.PartnerRegon;
  qj.PartnerTaxOffice = p.PartnerTaxOffice;
  qj.PartnerShare = p.PartnerShare;
  qj.PartnerKey = p.PartnerKey;
  qj.PartnerTaxOfficeCode = p.PartnerTaxOfficeCode;
  qj.PartnerFirstName = p.PartnerFirstName;
  qj.PartnerSurname = p.PartnerSurname;
  qj.PartnerBirthDate = p.PartnerBirthDate;
  qj.PartnerStreet = p.PartnerStreet;
  qj.PartnerHouseNo = p.PartnerHouseNo;
  qj.PartnerFlatNo = p.PartnerFlatNo;
  qj.PartnerCity = p.PartnerCity;
  qj.PartnerPostCode = p.PartnerPostCode;
  qj.PartnerCommune = p.PartnerCommune;
  qj.PartnerCountryCode = p.PartnerCountryCode;
  qj.PartnerBusinessPlace = p.PartnerBusinessPlace;
  qj.PartnerBusinessKind = p.PartnerBusinessKind;
}

// Reads the partner from qj, so a hand-over with OpenMode 1 has to come first.
void WritePartnerParams() {
  qj.DataFolderSuffix.clear();
  qj.ParamFolder = ParamFolderPath();
  PartnerParamsInput in;
  in.companyFolder = qj.CompanyFolder;
  in.yearText = qj.YearText;
  in.paramFolder = qj.ParamFolder;
  in.currentYear = qj.CurrentYear;
  in.currentMonth = qj.CurrentMonth;
  in.citRate = qj.CitRate;
  in.companyNip = qj.CompanyNip;
  in.companyRegon = qj.CompanyRegon;
  in.companyName1 = qj.CompanyName1;
  in.companyName2 = qj.CompanyName2;
  in.companyAddress = qj.CompanyAddress;
  in.companyCity = qj.CompanyCity;
  PartnerValues& p = in.partner;
  p.PartnerName = qj.PartnerName;
  p.PartnerAddress = qj.PartnerAddress;
  p.PartnerBankAccount = qj.PartnerBankAccount;
  p.PartnerNip = qj.PartnerNip;
  p.PartnerRegon = qj.PartnerRegon;
  p.PartnerTaxOffice = qj.PartnerTaxOffice;
  p.PartnerShare = qj.PartnerShare;
  p.PartnerKey = qj.PartnerKey;
  p.PartnerTaxOfficeCode = qj.PartnerTaxOfficeCode;
  p.PartnerFirstName = qj.PartnerFirstName;
  p.PartnerSurname = qj.PartnerSurname;
  p.PartnerBirthDate = qj.PartnerBirthDate;
  p.PartnerStreet = qj.PartnerStreet;
  p.PartnerHouseNo = qj.PartnerHouseNo;
  p.PartnerFlatNo = qj.PartnerFlatNo;
  p.PartnerCity = qj.PartnerCity;
  p.PartnerPostCode = qj.PartnerPostCode;
  p.PartnerCommune = qj.PartnerCommune;
  p.PartnerCountryCode = qj.PartnerCountryCode;
  p.PartnerBusinessPlace = qj.PartnerBusinessPlace;
  p.PartnerBusinessKind = qj.PartnerBusinessKind;
  // The folder is left before the write, as it was when the file cannot be written.
  qj.DataFolderPath = sys::joinPath(in.companyFolder, in.yearText);
  // The argument selects the plain function of Partners.h, so this is not a recursion.
  WritePartnerParams(in);
}

void WriteTransferParams() {
  TransferParamsInput in;
  in.currentYear = qj.CurrentYear;
  in.companyName1 = qj.CompanyName1;
  in.companyName2 = qj.CompanyName2;
  in.companyAddress = qj.CompanyAddress;
  in.companyNip = qj.CompanyNip;
  in.companyBankAccount = qj.CompanyBankAccount;
  in.vatOfficeName = qj.VatOfficeName;
  in.vatOfficeAccount = qj.VatOfficeAccount;
  in.citOfficeName = qj.CitOfficeName;
  in.citOfficeAccount = qj.CitOfficeAccount;
  // When the plain function throws, the assignment does not happen and TransferAmount keeps its
  // earlier value.
  qj.TransferAmount = WriteTransferParams(ParamFolderPath(), in);
}

void RunPartnersTax(QWidget* owner, const PartnersTaxHooks& hooks) {
  const int count = CountPartners(YearFolderPath());
  if (count == 0) {
    hooks.inform("Uwaga !", NoPartnersText);
    return;
  }
  qj.PartnerCount = count;
  // Mode 1 is the one in which the hand-over carries the partner values that WritePartnerParams
  // needs.
  qj.OpenMode = 1;
  for (;;) {
    // Cleared in each round, so that the acceptance of the previous partner cannot count for a
    // list closed without a choice.
    qj.DialogAccepted = false;
    hooks.showPartnerList();
    // A cancelled list computes nothing: the tax window would read whatever record the file holds.
    if (qj.DialogAccepted) {
      WritePartnerParams();
      // Only "0" leads to ShowPit5; any other flag, an empty one included, leads to ShowPit5L. The
      // code is set anew each time because the previous partner may have left the other one.
      if (qj.PartnerPit5lFlag == "0") {
        qj.PrintCode = 205;
        shell::run(cmd::ShowPit5, owner);
      } else {
        qj.PrintCode = 206;
        shell::run(cmd::ShowPit5L, owner);
      }
      WriteTransferParams();
      if (qj.TransferAmount > 0) shell::run(cmd::ShowTOPrzelUSH, owner);
    }
    // A single partner gets one round, even after a cancelled list. With more, the question
    // decides alone: nothing records who has been done, so three partners may take two rounds or
    // five.
    if (qj.PartnerCount < 2) return;
    if (!hooks.askYesNo("Uwaga !", NextPartnerQuestion)) return;
  }
}
