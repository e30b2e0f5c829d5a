// The plain driver of a fuzz target, for builds without libFuzzer (CI has no clang): it runs the target's
// LLVMFuzzerTestOneInput over every file of a seed corpus folder, then over a fixed number of inputs made from
// those seeds by simple mutations (bytes flipped, inserted, removed and repeated, pieces of two seeds spliced,
// tokens of the target's dictionary inserted). The mutations come from a fixed seed, so every run feeds the
// same inputs and a failure can be replayed; the sanitizers of the build turn a fault into a failed run.
//
//   fuzz_packet_run CORPUS_FOLDER [COUNT] [SEED]      CTest runs each target this way (ten times COUNT inputs
//                                                     with QJP_LONG_TESTS=1 in the environment)
//   fuzz_packet_run FILE...                           replays inputs (a crash file of a libFuzzer run)
//
// The dictionary corpus/<name>.dict is read by libFuzzer's rules: a line libFuzzer would refuse fails the run.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "LongRuns.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void run(const std::string& input) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

// The tokens of a libFuzzer dictionary file, read by libFuzzer's own rules so that a file the suite runs with is
// one libFuzzer loads too: empty lines and lines beginning with "#" are passed over; every other line is a quoted
// text (a name before it is allowed) of printable characters, with the escapes \\, \" and \xHH only, and not
// empty. A line that breaks them stops the run with its number, as libFuzzer stops.
std::vector<std::string> readDictionary(const fs::path& p) {
  std::vector<std::string> tokens;
  std::ifstream in(p, std::ios::binary);
  int lineNo = 0;
  const auto refuse = [&](const std::string& line) {
    std::fprintf(stderr, "%s: line %d is no libFuzzer dictionary entry: %s\n", p.string().c_str(), lineNo,
                 line.c_str());
    std::exit(2);
  };
  const auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    if (line.empty() || line[0] == '#') continue;
    std::size_t l = 0, r = line.size() - 1;
    while (l < r && std::isspace(static_cast<unsigned char>(line[l]))) ++l;
    while (r > l && std::isspace(static_cast<unsigned char>(line[r]))) --r;
    if (r - l < 2 || line[r] != '"') refuse(line);
    --r;
    while (l < r && line[l] != '"') ++l;
    if (l >= r) refuse(line);
    ++l;
    std::string t;
    for (std::size_t i = l; i <= r; ++i) {
      const auto c = static_cast<unsigned char>(line[i]);
      if (!std::isprint(c) && !std::isspace(c)) refuse(line);
      if (c != '\\') {
        t += static_cast<char>(c);
      } else if (i + 1 <= r && (line[i + 1] == '\\' || line[i + 1] == '"')) {
        t += line[++i];
      } else if (i + 3 <= r && line[i + 1] == 'x' && hex(line[i + 2]) && hex(line[i + 3])) {
        t += static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16));
        i += 3;
      } else {
        refuse(line);
      }
    }
    tokens.push_back(t);
  }
  return tokens;
}

class Mutator {
 public:
  Mutator(std::vector<std::string> seeds, std::vector<std::string> tokens, std::uint32_t seed)
      : seeds_(std::move(seeds)), tokens_(std::move(tokens)), random_(seed) {}

  std::string next() {
    std::string s = seeds_.empty() ? std::string() : seeds_[pick(seeds_.size())];
    const int steps = 1 + static_cast<int>(pick(4));
    for (int k = 0; k < steps; ++k) mutate(s);
    if (s.size() > (64u << 10)) s.resize(64u << 10);
    return s;
  }

 private:
  std::size_t pick(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

  void mutate(std::string& s) {
    const std::size_t at = pick(s.size() + 1);
    switch (pick(8)) {
      case 0:  // flip a bit
        if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1u << pick(8));
        break;
      case 1:  // an interesting byte
      {
        static const char bytes[] = {'\0', '\'', '"', '<', '>', '&', '%', '_', '*', '(', ')', '-', '9', '\xFF', '\xC5'};
        s.insert(at, 1, bytes[pick(sizeof bytes)]);
      } break;
      case 2:  // remove a piece
        if (!s.empty()) s.erase(at < s.size() ? at : s.size() - 1, 1 + pick(16));
        break;
      case 3:  // repeat a piece many times
        if (!s.empty()) {
          const std::size_t from = pick(s.size());
          const std::string piece = s.substr(from, 1 + pick(8));
          std::string many;
          for (std::size_t i = 0, n = 1 + pick(400); i < n; ++i) many += piece;
          s.insert(at, many);
        }
        break;
      case 4:  // a dictionary token
        if (!tokens_.empty()) s.insert(at, tokens_[pick(tokens_.size())]);
        break;
      case 5:  // splice another seed
        if (!seeds_.empty()) {
          const std::string& other = seeds_[pick(seeds_.size())];
          s = s.substr(0, at) + other.substr(pick(other.size() + 1));
        }
        break;
      case 6:  // a random byte
        s.insert(at, 1, static_cast<char>(pick(256)));
        break;
      default:  // cut the end
        s.resize(at);
        break;
    }
  }

  std::vector<std::string> seeds_;
  std::vector<std::string> tokens_;
  std::mt19937 random_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "use: %s CORPUS_FOLDER [COUNT] [SEED] | FILE...\n", argv[0]);
    return 2;
  }
  const fs::path first(argv[1]);
  if (!fs::is_directory(first)) {
    for (int i = 1; i < argc; ++i) run(readFile(argv[i]));
    std::printf("%d inputs replayed\n", argc - 1);
    return 0;
  }
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(first))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  std::vector<std::string> seeds;
  for (const auto& f : files) {
    seeds.push_back(readFile(f));
    run(seeds.back());
  }
  const long count = (argc > 2 ? std::atol(argv[2]) : 1000) * (qjtest::longRuns() ? 10 : 1);
  const auto seed = static_cast<std::uint32_t>(argc > 3 ? std::atol(argv[3]) : 20191105);
  const fs::path dictionary = first.parent_path() / (first.filename().string() + ".dict");
  Mutator mutator(seeds, fs::exists(dictionary) ? readDictionary(dictionary) : std::vector<std::string>{}, seed);
  for (long i = 0; i < count; ++i) run(mutator.next());
  std::printf("%zu seeds and %ld mutated inputs passed\n", seeds.size(), count);
  return 0;
}
