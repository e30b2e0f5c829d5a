// The parameter file and the add-on launchers through the UI host.
#include "ParDllUi.h"

#include "CompanyYear.h"
#include "Messages.h"
#include "ParDll.h"
#include "MainWindowSide.h"
#include "qjTyp.h"
#include "ui/host.h"

// Bundles the callbacks through which the launchers reach the user and the system, so that the
// launching code needs no direct tie to the message boxes.
AddonHost UiAddonHost() {
  AddonHost h;
  h.warning = [](const std::string& caption, const std::string& text) { ShowWarning(caption, text); };
  h.information = [](const std::string& caption, const std::string& text) { ShowInformation(caption, text); };
  h.askYesNo = [](const std::string& caption, const std::string& text) {
    return AskYesNo(caption, text, ui::Icon::Question);
  };
  h.startProgram = [](const std::string& program, const std::string& folder) {
    return ui::host().startDetached(program, {}, folder);
  };
  // The warning callback is captured by copy because `h` is a local that is gone when the launcher
  // runs this. It must already be assigned at this point, or an empty function would be copied.
  h.writeParameterFile = [warning = h.warning] { WriteAddonParams(warning); };
  return h;
}

// Copies the program-wide values into a plain structure, so the writer in ParDll.cpp works without
// access to `qj`.
AddonParamsInput AddonParamsOfProgramState() {
  AddonParamsInput in;
  in.companySymbol = qj.CompanySymbol;
  in.companyFolder = qj.CompanyFolder;
  in.yearText = qj.YearText;
  in.systemFolder = SystemFolderPath();
  in.paramFolder = ParamFolderPath();
  in.currentMonth = qj.CurrentMonth;
  in.currentYear = qj.CurrentYear;
  in.dateFrom = qj.DateFrom;
  in.dateTo = qj.DateTo;
  in.companyName1 = qj.CompanyName1;
  in.companyName2 = qj.CompanyName2;
  in.companyAddress = qj.CompanyAddress;
  in.companyBankAccount = qj.CompanyBankAccount;
  in.companyCity = qj.CompanyCity;
  in.vatOfficeName = qj.VatOfficeName;
  in.vatOfficeAccount = qj.VatOfficeAccount;
  in.citOfficeName = qj.CitOfficeName;
  in.citOfficeAccount = qj.CitOfficeAccount;
  in.printDate = qj.PrintDate;
  in.programFolder = qj.ProgramFolder;
  in.systemCaption = qj.SystemCaption;
  in.receivablesPrefix = qj.ReceivablesPrefix;
  in.quarterlyVat = qj.QuarterlyVat;
  in.addonGroup = qj.AddonGroup;
  in.printCode = qj.PrintCode;
  in.jpkMode = qj.JpkMode;
  return in;
}

bool WriteAddonParams(const WarningPrompt& warn) {
  const AddonParamsInput in = AddonParamsOfProgramState();
  // Two arguments select the overload in ParDll.cpp, which does the work; this one adds the
  // program state before and after it.
  const std::optional<AddonParamsRead> r = WriteAddonParams(in, warn);
  // Without a result `qj` keeps its previous values. An exception from the writer also leaves
  // before the assignments below, so the state is taken over as a whole or not at all.
  if (!r) return false;
  qj.CompanyPostCode = r->CompanyPostCode;
  qj.DataFolderSuffix = r->DataFolderSuffix;
  qj.ParamFolder = r->ParamFolder;
  qj.DataFolderPath = r->DataFolderPath;
  qj.YearCitRate = r->YearCitRate;
  qj.CitRate = r->CitRate;
  qj.NipDigits = r->NipDigits;
  qj.VatPayerCode = r->VatPayerCode;
  qj.PayerSurname = r->PayerSurname;
  qj.PayerFirstName = r->PayerFirstName;
  qj.PayerBirthDate = r->PayerBirthDate;
  return true;
}

bool OpenParDll(db::Dataset& cdsDll, std::string_view missingText) {
  // A damaged file raises db::Error from here and goes to the caller; the warning and the
  // program's end are for a missing or empty one.
  if (LoadParDll(cdsDll, ParamFolderPath())) return true;
  ShowWarning("Uwaga !", missingText);
  EndProgram();
  return false;
}

void EndProgram() {
  CloseMainWindows();
  ui::host().terminate();
}
