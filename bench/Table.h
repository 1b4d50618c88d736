#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace bench {

// Shows Google Benchmark's usual console report and keeps every repetition's
// counters, so the figures can be summed up as one table at the end.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  explicit TableReporter(OutputOptions options) : ConsoleReporter(options) {}
  struct Figure {
    std::vector<benchmark::BenchmarkReporter::Run> runs;  // one per repetition
    std::string error;                                    // set when skipped
  };
  void ReportRuns(const std::vector<Run>& report) override;
  const std::map<std::string, Figure>& figures() const { return m_figures; }

 private:
  std::map<std::string, Figure> m_figures;
};

// The table: figure, measured value, target, met?, how measured.
void printTable(const TableReporter& results, std::ostream& out);

}  // namespace bench
