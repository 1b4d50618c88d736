#pragma once

// Which rules the game plays by for the whole run. The default mode is the
// game as it should play; the classic mode keeps the original design's exact
// numbers, so recorded classic scripts replay as they always did. The shell
// chooses before the first screen is built; nothing changes it later.
bool classicMode();
void setClassicMode(bool classic);

// Picks a tuning table's instance for the current mode: levels keep their
// `kClassic` and `kDefault` values side by side and read them through this.
template <class Table>
const Table& forMode(const Table& classic, const Table& modern) {
  return classicMode() ? classic : modern;
}
