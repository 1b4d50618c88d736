// rookwarden_bench: the game's performance figures as Google Benchmark runs.
//
//   rookwarden_bench                      every figure, Google Benchmark's report
//   rookwarden_bench --table [--runs N]   the same, then the summary table
//   rookwarden_bench --benchmark_filter=Overhead   any Google Benchmark flag
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "Figures.h"
#include "Table.h"

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--screen-changes") == 0)
    return bench::screenChangesChild(std::atoi(argv[2]), std::atoi(argv[3]));

  bool table = false;
  bench::RunPlan plan;
  std::vector<char*> rest = {argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--table") == 0) {
      table = true;
    } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      plan.runs = std::max(1, std::atoi(argv[++i]));
      plan.heavyRuns = std::max(1, std::min(plan.runs, 3));
    } else {
      rest.push_back(argv[i]);
    }
  }
  bench::registerInProcessFigures(plan);
  bench::registerProcessFigures(plan);
  bench::registerWindowFigures(plan);
  bench::registerToolFigures(plan);

  int n = int(rest.size());
  benchmark::Initialize(&n, rest.data());
  if (benchmark::ReportUnrecognizedArguments(n, rest.data())) return 2;
  if (!table) {
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
  }
  // The per-run report goes to standard error; the table alone to standard output.
  // Colour codes would only clutter a report kept in a file.
  bench::TableReporter reporter(isatty(STDERR_FILENO) ? benchmark::ConsoleReporter::OO_Defaults
                                                      : benchmark::ConsoleReporter::OO_Tabular);
  reporter.SetOutputStream(&std::cerr);
  reporter.SetErrorStream(&std::cerr);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  bench::printTable(reporter, std::cout);
  return 0;
}
