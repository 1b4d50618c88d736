/*
 * Keeps the process-wide mode flag that forMode reads through classicMode.
 */
#include "scene/PlayMode.h"

namespace {
bool s_classic = false;
}  // namespace

bool classicMode() { return s_classic; }

void setClassicMode(bool classic) { s_classic = classic; }
