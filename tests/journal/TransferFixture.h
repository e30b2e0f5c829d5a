// A program folder for the transfer-form tests: the data root with -PARAM- and Dokumenty, a fixed date and the
// locale with a decimal comma, the scripted host's application object, and helpers to write the parameter file
// the way its two writers leave it and to read back a printout exported as PDF from the preview.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CompanyYear.h"
#include "ParDll.h"
#include "PdfText.h"
#include "TempFolder.h"
#include "WidgetTestApp.h"
#include "db/dataset.h"
#include "db/packet.h"
#include "qjTyp.h"
#include "sys/files.h"
#include "sys/paths.h"
#include "ui/scripthost.h"

namespace s = ui::script;

class TransferFixture : public testing::Test, uitest::WithApplication {
 protected:
  TransferFixture() {
    ResetProgramState();
    qj.ProgramFolder = sys::withTrailingSlash(folder_.path());
    qj.DataRoot = qj.ProgramFolder + "FK/";
    qj.YearText = "2019";
    qj.CurrentYear = 2019;
    sys::forceDirectories(ParamFolderPath());
    sys::forceDirectories(qj.DataRoot + "Dokumenty");
  }
  ~TransferFixture() override { ResetProgramState(); }

  std::string parDll() const { return ParDllPath(ParamFolderPath()); }
  std::string file(const std::string& name) const { return folder_.file(name); }

  // The preview of a printout: exported as PDF to `pdf`, then closed.
  static s::Item ExportPreview(const std::string& pdf, std::vector<s::Item> before = {}) {
    before.push_back(s::click("ExportPdfBtn"));
    before.push_back(s::saveFile(pdf));
    before.push_back(s::click("CloseBtn"));
    return s::window("ReportPreview", before);
  }

  // All pages of a PDF as one text.
  static std::string PdfText(const std::string& pdf) {
    std::string all;
    for (const std::string& page : PdfPages(pdf)) all += page;
    return all;
  }

  TempFolder folder_;
  FixedEnvironment env_{2019, 6, 15};
};
