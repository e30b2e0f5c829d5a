// Timing of the XML line writer on a million lines of the kind the audit files hold (an element with a text
// value holding Polish letters and now and then an "&", and an element with an amount), against the yardstick
// of the same lines built with plain appends (no escape, the amount by std::to_chars) and written by fwrite in
// 1 MiB pieces into a file that is renamed at the end. Both files are flushed to the device before the rename.
// At the end the ratio to the yardstick is printed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "text/numfmt.h"
#include "XmlText.h"

namespace {

constexpr int kLines = 1'000'000;

std::string g_folder;
std::map<std::string, double> g_seconds;

const char* const kTexts[] = {"Sprzedaż towaru Łódź", "Zapłata za fakturę 12/2019", "Czynsz & media za marzec",
                              "Wynagrodzenia kwiecień", "Zakup materiałów <biurowych>"};

double Amount(int i) { return (i % 100000) * 1.37 - 5000.25; }

void BM_BareLines(benchmark::State& state) {
  for (auto _ : state) {
    const std::string path = g_folder + "/bare.xml";
    std::FILE* f = std::fopen((path + ".tmp").c_str(), "wb");
    std::string buf;
    char num[32];
    for (int i = 0; i < kLines; i += 2) {
      buf += "      <tns:Opis>";
      buf += kTexts[i % 5];
      buf += "</tns:Opis>\r\n      <tns:Kwota>";
      buf.append(num, std::to_chars(num, num + sizeof num, Amount(i)).ptr);
      buf += "</tns:Kwota>\r\n";
      if (buf.size() > (1u << 20)) {
        std::fwrite(buf.data(), 1, buf.size(), f);
        buf.clear();
      }
    }
    std::fwrite(buf.data(), 1, buf.size(), f);
    std::fflush(f);
    fsync(fileno(f));
    std::fclose(f);
    std::filesystem::rename(path + ".tmp", path);
  }
}

void BM_XmlLineWriter(benchmark::State& state) {
  for (auto _ : state) {
    xml::XmlLineWriter out(g_folder + "/writer.xml");
    for (int i = 0; i < kLines; i += 2) {
      out.line("      <tns:Opis>", kTexts[i % 5], "</tns:Opis>");
      out.numberLine("      <tns:Kwota>", Amount(i), "</tns:Kwota>");
    }
    out.finish();
  }
}

}  // namespace

BENCHMARK(BM_BareLines)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_XmlLineWriter)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
  char templ[] = "/tmp/qjp-efiling-bench-XXXXXX";
  g_folder = mkdtemp(templ);
  benchmark::Initialize(&argc, argv);
  struct Collect : benchmark::ConsoleReporter {
    bool ReportContext(const Context& c) override { return ConsoleReporter::ReportContext(c); }
    void ReportRuns(const std::vector<Run>& runs) override {
      ConsoleReporter::ReportRuns(runs);
      for (const Run& r : runs) g_seconds[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
  } reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double bare = g_seconds["BM_BareLines/iterations:5"];
  const double writer = g_seconds["BM_XmlLineWriter/iterations:5"];
  if (bare > 0) std::printf("XmlLineWriter / bare lines: %s\n", text::formatFixedWidth(writer / bare, 0, 2).c_str());
  std::filesystem::remove_all(g_folder);
}
