// Sound effects queued some seconds ahead, counted down by a 0.01 s tick.
#include "scene/HelloWorld.h"

namespace {
constexpr float kCueTickSeconds = 0.01f;
}  // namespace

void HelloWorld::scheduleSoundCues() {
  schedule([this](float dt) { startSound(dt); }, kSoundCueTick, kCueTickSeconds);
  // Most screens queue no cue: the tick then only keeps its count, so that a
  // cue queued later is counted down on the same ticks as ever.
  setTimerIdle(kSoundCueTick, m_vecSoundItems.empty());
}

void HelloWorld::addSound(std::string file, float delay) {
  if (m_vecSoundItems.empty()) setTimerIdle(kSoundCueTick, false);
  m_vecSoundItems.push_back(SOUNDITEM{std::move(file), delay});
}

void HelloWorld::startSound(float) {
  // The step is fixed: the cues count ticks, not the dt they are given.
  for (std::size_t i = 0; i < m_vecSoundItems.size();) {
    SOUNDITEM& cue = m_vecSoundItems[i];
    cue.fDelay -= 0.01f;
    if (cue.fDelay < 0) {
      std::string file = cue.strFile;
      m_vecSoundItems.erase(m_vecSoundItems.begin() + static_cast<std::ptrdiff_t>(i));
      playEffect(file);
    } else {
      ++i;
    }
  }
  // With no cue left the tick has nothing to count down.
  if (m_vecSoundItems.empty()) setTimerIdle(kSoundCueTick, true);
}
