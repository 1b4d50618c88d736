#pragma once

#include <string>
#include <vector>

namespace bench {

// How many times each figure is measured (the table shows the median and the
// spread of the runs).
struct RunPlan {
  int runs = 5;       // in-process figures and quick process figures
  int heavyRuns = 3;  // figures that replay every winning script with rendering on
};

// Registers every figure's benchmark with Google Benchmark. Names:
//   Overhead/levelNN   FrameCost/<screen>   ScreenChangeMemory
//   ReplaySpeed   LongestFrame   StartUp   StartUpWithSound   PeakMemory
void registerInProcessFigures(const RunPlan& plan);
void registerOverheadFigures(const RunPlan& plan);
// The levels the overhead is measured on, in order.
std::vector<int> overheadLevels();
void registerProcessFigures(const RunPlan& plan);
// Playtest and TestSuite: the project's tools on four cores.
void registerToolFigures(const RunPlan& plan);
// Window/<renderer>/<WxH>: the real window under Xvfb.
void registerWindowFigures(const RunPlan& plan);

// The child side of ScreenChangeMemory: makes `changes` screen changes with
// rendering on and prints the resident memory after `early` and after all.
int screenChangesChild(int changes, int early);

// The screens the frame cost is measured on: intro, select, level01..20, ending.
std::string screenName(int screen);  // -1 intro, 0 select, 1..20, 21 ending

}  // namespace bench
