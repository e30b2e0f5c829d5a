// The journal's analysis view switched on for a generated year (bench/yeargen, default 1,000,000 posting lines,
// with the snapshots of a close), against loading the two snapshot packets alone, in the same run, warm, best of
// three.
//
//   analysis-switch lines=N headers=H s=... packets=... x_packets=...
//       the switch's work: both snapshots loaded into the data module's cdsNotyRejAnaliza and cdsNotyAnaliza
//       (LoadAnalysisSnapshots, calculated fields included), the analysis grid (grouped by month and group, with
//       its footer) and the notes grid (grouped by month, group and document, with its footer) set on them in a
//       shown window and painted, against db::loadPacket of the same two files into plain datasets
//
// Build with -DQJP_BENCH=ON -DCMAKE_BUILD_TYPE=Release in a build folder of its own; run build/bin/analysis_bench
// (--help lists the generator's flags; --keep keeps the generated folder; --reuse with --root takes a year
// generated there before).
#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "BenchTiming.h"
#include "CompanyYear.h"
#include "JournalAnalysis.h"
#include "JournalAnalysisGrids.h"
#include "QJ_DM.h"
#include "YearGenerator.h"
#include "db/packet.h"
#include "qjTyp.h"
#include "text/numfmt.h"
#include "ui/datagrid.h"

namespace {

using bench::bestOfThree;
using bench::seconds;

}  // namespace

int main(int argc, char** argv) {
  yeargen::Options options;
  options.snapshots = true;
  std::vector<std::string> rest;
  std::string error;
  if (!yeargen::parseOptions(argc, argv, options, rest, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  bool keep = false, reuse = false;
  for (const auto& a : rest) {
    if (a == "--keep") {
      keep = true;
    } else if (a == "--reuse") {
      reuse = true;
    } else {
      std::fprintf(stderr, "analysis_bench [--keep] [--reuse]\n%s", yeargen::optionsHelp().c_str());
      return a == "--help" ? 0 : 2;
    }
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  namespace fs = std::filesystem;
  const bool ownRoot = options.root.empty();
  if (ownRoot) {
    options.root = (fs::temp_directory_path() / ("analysis_bench." + std::to_string(::getpid()))).string();
    fs::create_directories(options.root);
  }
  options.snapshots = true;
  const std::string company = options.root + "/FK/" + options.company;
  const std::string yearFolder = company + "/" + std::to_string(options.firstYear);
  if (!(reuse && !ownRoot && fs::exists(yearFolder + "/cdsNotyT.xml"))) {
    yeargen::Summary summary;
    const double generated = seconds([&] { summary = yeargen::generate(options); });
    std::printf("generated lines=%lld documents=%lld s=%s folder=%s\n", summary.years.front().lines,
                summary.years.front().documents, text::strFixed(generated, 0, 2).c_str(), yearFolder.c_str());
  }
  qj.CompanyFolder = company;
  qj.YearText = std::to_string(options.firstYear);

  // The bare baseline: the two packets into plain datasets.
  long long packetRows = 0;
  const double packets = bestOfThree([&] {
    db::Dataset headers, lines;
    db::loadPacket(headers, yearFolder + "/cdsNotyRejT.xml");
    db::loadPacket(lines, yearFolder + "/cdsNotyT.xml");
    packetRows = headers.recordCount() + lines.recordCount();
  });

  DataModuleScope dataModule;
  QWidget window;
  window.resize(1240, 700);
  auto* column = new QVBoxLayout(&window);
  auto* analysis = new ui::DataGrid;
  auto* notes = new ui::DataGrid;
  SetUpAnalysisGrid(*analysis, DM->cdsNotyAnaliza);
  SetUpNotesGrid(*notes);
  column->addWidget(analysis);
  column->addWidget(notes);
  window.show();
  QApplication::processEvents();
  long long headers = 0, lines = 0;
  double footer = 0;
  const double switched = bestOfThree([&] {
    analysis->setDataset(nullptr);
    notes->setDataset(nullptr);
    CloseAnalysisSnapshots(*DM);
    if (const auto missing = LoadAnalysisSnapshots(*DM)) {
      std::fprintf(stderr, "snapshot %s missing\n", missing->c_str());
      std::exit(1);
    }
    analysis->setDataset(&DM->cdsNotyRejAnaliza);
    notes->setDataset(&DM->cdsNotyAnaliza);
    window.repaint();
    QApplication::processEvents();
    headers = DM->cdsNotyRejAnaliza.recordCount();
    lines = DM->cdsNotyAnaliza.recordCount();
    footer = analysis->summaryValue("SUMBRUTTO") + notes->summaryValue("KONTO1");
  });
  std::printf("analysis-switch lines=%lld headers=%lld s=%s packets=%s x_packets=%s footer=%s%s\n", lines, headers,
              text::strFixed(switched, 0, 3).c_str(), text::strFixed(packets, 0, 3).c_str(),
              text::strFixed(switched / packets, 0, 2).c_str(), text::strFixed(footer, 0, 2).c_str(),
              packetRows == headers + lines ? "" : " (row counts differ)");
  analysis->setDataset(nullptr);
  notes->setDataset(nullptr);
  CloseAnalysisSnapshots(*DM);

  if (keep) std::printf("kept %s\n", options.root.c_str());
  else if (ownRoot) fs::remove_all(options.root);
  return 0;
}
