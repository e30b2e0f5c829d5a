// The JPK_VAT writer over a generated year of a few thousand lines with every register group, transaction code
// and purchase type (yeargen --vat-registers): the file validates against the official schema, and its rows and
// control sums agree with themselves and with an independent SQL formula over the register (JpkVatCheck).
#include <gtest/gtest.h>

#include <filesystem>

#include "BooksAgree.h"
#include "JpkRun.h"
#include "JpkVatCheck.h"
#include "JpkVatWriter.h"
#include "ParDll.h"
#include "TempFolder.h"
#include "XmlSchema.h"
#include "YearGenerator.h"

namespace {

TEST(JpkVatGenerated, AYearOfEveryKindOfRowAddsUpAgainstItselfAndAgainstSql) {
  TempFolder dir;
  yeargen::Options o;
  o.root = dir.path();
  o.lines = 3000;
  o.auditReady = true;
  o.vatRegisters = true;
  const yeargen::Summary books = yeargen::generate(o);
  for (const auto& y : books.years) EXPECT_EQ(BooksDisagreements(y.folder), std::vector<std::string>{});

  JpkRunInput in;
  in.mode = JpkModeVat;
  in.dateFrom = "2019-01-01";
  in.dateTo = "2019-12-31";
  in.companySymbol = "BENCH";
  in.companyFolder = books.companyFolder;
  in.paramFolder = dir.path() + "/FK/-PARAM-";
  in.schemaFolder = ShippedSchemas();
  in.currentYear = 2019;
  in.nipDigits = "7251801126";
  JpkRun run(in);
  ASSERT_TRUE(LoadParDll(run.cdsDll, in.paramFolder));
  run.TakeParameterRecord();
  run.JpkCreatedStamp = "2020-01-15T12:00:00";
  std::filesystem::create_directories(run.OutputFolder());
  run.EmptyReviewTable();
  int warnings = 0, questions = 0;
  JpkVatRun vat(run);
  WriteJpkVatHeader(
      vat, {[&](const std::string&, const std::string&) { ++warnings; }, [](const std::string&, const std::string&) {},
            [&](const std::string&, const std::string&) {
              ++questions;
              return false;
            }});
  ASSERT_TRUE(run.JpkFileWritten);
  EXPECT_EQ(warnings, 0) << "valid contractors, negative type-7 corrections";
  EXPECT_EQ(questions, 1) << "No silences the proportion question for the run";

  EXPECT_EQ(SchemaErrors(run.JpkFileName, SchemaFolder("JPK_VAT_3"), "Schemat_JPK_VAT(3)_v1-1.xsd"), "");
  const JpkVatCheck check = CheckJpkVatFile(run.JpkFileName, books.years.front().folder, in.dateFrom, in.dateTo, 85);
  EXPECT_TRUE(check.ok) << check.why;
  EXPECT_GT(check.salesRows, 100);
  EXPECT_GT(check.purchaseRows, 100);
  EXPECT_EQ(vat.SprzedazCount, check.salesRows);
  EXPECT_EQ(vat.ZakupCount, check.purchaseRows);
  EXPECT_EQ(run.MemRejVAT.recordCount(), check.salesRows + check.purchaseRows);
  // The check bites: the register read with the proportion left out does not give this file's input tax.
  EXPECT_FALSE(CheckJpkVatFile(run.JpkFileName, books.years.front().folder, in.dateFrom, in.dateTo, 100).ok);
}

}  // namespace
