#pragma once

#include <string>

// One pending timed sound cue.
struct SOUNDITEM {
  std::string strFile;
  float fDelay = 0;
};
