// Timing of the data grid over a year of 100,000 posting lines (the layout of Notyqj.db, with the calculated
// debit and credit amounts of the data module): putting the dataset into a shown grid with its footer sums,
// scrolling from the first screen to the last with the scroll bar (each screen painted), paging through with the
// navigator (each page moves the dataset's cursor as well), the view's contains-filter over five columns, and
// an incremental search. The figures that matter are the per-screen times of the two scrolls.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeView>
#include <cstdio>
#include <memory>
#include <random>

#include "db/dataset.h"
#include "qjTables.h"
#include "ui/datagrid.h"

namespace {

constexpr int kRows = 100'000;

std::unique_ptr<db::Dataset> g_lines;

// A year of posting lines: documents of 2 to 8 lines in the groups of the journal.
std::unique_ptr<db::Dataset> makeLines() {
  auto ds = std::make_unique<db::Dataset>();
  ds->setFields(qjTables::Notyqj().fields);
  ds->addCalculatedField(db::flt("CWN"));
  ds->addCalculatedField(db::flt("CMA"));
  ds->setOnCalcFields([](db::CalcRecord& r) {
    const double k = r.field("KWOTA").asFloat();
    r.set("CWN", r.field("KONTO1").asString().empty() ? 0.0 : k);
    r.set("CMA", r.field("KONTO2").asString().empty() ? 0.0 : k);
  });
  ds->setDisplayFormat("KWOTA", "# ### ##0.00");
  ds->createDataSet();
  std::mt19937 rng(2019);
  const char* groups[] = {"10", "11", "20", "21", "30", "40", "60", "70"};
  const char* words[] = {"Sprzedaż",      "towaru", "usługi", "zapłata", "faktura",  "przelew", "zakup",  "materiałów",
                         "wynagrodzenie", "czynsz", "za",     "marzec",  "kwiecień", "Łódź",    "korekta"};
  ds->disableControls();
  int id = 1, doc = 0;
  while (id <= kRows) {
    ++doc;
    const int month = 1 + static_cast<int>(rng() % 12), day = 1 + static_cast<int>(rng() % 28);
    char dowod[32], data[32];
    std::snprintf(dowod, sizeof dowod, "%s-%02d-%05d", groups[rng() % 8], month, doc % 100000);
    std::snprintf(data, sizeof data, "2019-%02d-%02d", month, day);
    const int lines = 2 + static_cast<int>(rng() % 7);
    for (int lp = 1; lp <= lines && id <= kRows; ++lp, ++id) {
      std::string opis;
      for (int w = 0; w < 4; ++w) opis += std::string(words[rng() % 15]) + " ";
      ds->append();
      ds->setField("IDNOTY", id);
      ds->setField("DOWOD", dowod);
      ds->setField("LP", lp);
      ds->setField("DATA", data);
      ds->setField(lp % 2 ? "KONTO1" : "KONTO2", std::to_string(100 + rng() % 800) + "-0" + std::to_string(rng() % 9));
      ds->setField("KWOTA", static_cast<double>(rng() % 1'000'000) / 100.0);
      ds->setField("OPIS", opis);
      ds->setField("NRTRANS", -1);
      ds->post();
    }
  }
  ds->setIndexFieldNames("DOWOD;LP");
  ds->enableControls();
  ds->first();
  return ds;
}

// The posting-lines grid of the document window, shown at a desktop size.
std::unique_ptr<ui::DataGrid> makeGrid() {
  auto grid = std::make_unique<ui::DataGrid>();
  grid->setColumns({ui::GridColumn("LP", "Lp", 40), ui::GridColumn("DOWOD", "Dowód", 110),
                    ui::GridColumn("DATA", "Data", 90), ui::GridColumn("NRTRANS", "Nr trans.rozl.", 90),
                    ui::GridColumn("KONTO1", " Wn", 100).withSum("CWN", "# ### ##0.00"),
                    ui::GridColumn("KONTO2", " Ma", 100).withSum("CMA", "# ### ##0.00"),
                    ui::GridColumn("KWOTA", " Kwota", 110).withSum(), ui::GridColumn("OPIS", " Opis", 380)});
  grid->setIncrementalSearchField("DOWOD");
  grid->resize(1200, 800);
  return grid;
}

void BM_LoadIntoGrid(benchmark::State& state) {
  for (auto _ : state) {
    auto grid = makeGrid();
    grid->setDataset(g_lines.get());
    grid->show();
    grid->view()->viewport()->repaint();
    benchmark::DoNotOptimize(grid->summaryValue("KWOTA"));
  }
}
BENCHMARK(BM_LoadIntoGrid)->Unit(benchmark::kMillisecond);

void BM_ScrollEndToEnd(benchmark::State& state) {
  auto grid = makeGrid();
  grid->setDataset(g_lines.get());
  grid->show();
  QCoreApplication::processEvents();
  QScrollBar* bar = grid->view()->verticalScrollBar();
  long screens = 0;
  for (auto _ : state) {
    for (int v = 0; v <= bar->maximum(); v += bar->pageStep()) {
      bar->setValue(v);
      grid->view()->viewport()->repaint();
      ++screens;
    }
  }
  state.counters["screens"] = static_cast<double>(screens) / static_cast<double>(state.iterations());
  state.counters["per_screen"] =
      benchmark::Counter(static_cast<double>(screens), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScrollEndToEnd)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PageWithNavigator(benchmark::State& state) {
  auto grid = makeGrid();
  grid->setDataset(g_lines.get());
  grid->show();
  QCoreApplication::processEvents();
  auto* next = grid->findChild<QToolButton*>("NavNextPage");
  long screens = 0;
  for (auto _ : state) {
    g_lines->first();
    while (g_lines->recNo() < g_lines->recordCount()) {
      next->click();
      grid->view()->viewport()->repaint();
      ++screens;
    }
  }
  state.counters["per_screen"] =
      benchmark::Counter(static_cast<double>(screens), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PageWithNavigator)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ViewFilterFiveColumns(benchmark::State& state) {
  auto grid = makeGrid();
  grid->setDataset(g_lines.get());
  grid->show();
  for (auto _ : state) {
    grid->setViewFilter({"DOWOD", "DATA", "KONTO1", "KONTO2", "OPIS"}, "ŁÓDŹ");
    benchmark::DoNotOptimize(grid->recordCount());
    grid->clearViewFilter();
  }
}
BENCHMARK(BM_ViewFilterFiveColumns)->Unit(benchmark::kMillisecond);

void BM_IncrementalSearch(benchmark::State& state) {
  auto grid = makeGrid();
  grid->setDataset(g_lines.get());
  grid->show();
  for (auto _ : state) {
    g_lines->first();
    benchmark::DoNotOptimize(grid->incrementalSearch("70-12"));
  }
}
BENCHMARK(BM_IncrementalSearch)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  g_lines = makeLines();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_lines.reset();
  return 0;
}
