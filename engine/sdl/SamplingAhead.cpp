/*
 * Boils a frame's quads down to one entry per picture as add is called, so keeps answers from two
 * indices without walking the quads again.
 */
#include "SamplingAhead.h"

#include <algorithm>

namespace engine_sdl {

void SamplingAhead::add(const void* picture, std::size_t index, Sampling how) {
  auto it = std::find_if(m_pictures.begin(), m_pictures.end(),
                         [picture](const Picture& p) { return p.picture == picture; });
  if (it == m_pictures.end()) {
    m_pictures.push_back(Picture{picture, index, how, how == kEither, index});
    return;
  }
  if (how == kEither) {
    it->changed = true;
    it->lastChange = index;
  } else if (how != it->lastSets) {
    // Every quad since the last change set it as the previous last did.
    it->changed = true;
    // Nearest at quad 2, then linear at 5, stores 2, not 5: for linear, keeps is true from index 2
    // on but false at 1, since quad 2 still follows.
    it->lastChange = it->last;
  }
  it->last = index;
  it->lastSets = how;
}

bool SamplingAhead::keeps(const void* picture, std::size_t index, SDL_ScaleMode now) const {
  auto it = std::find_if(m_pictures.begin(), m_pictures.end(),
                         [picture](const Picture& p) { return p.picture == picture; });
  if (it == m_pictures.end() || it->last <= index) return true;
  const Sampling current = now == SDL_ScaleModeNearest ? kNearest : kLinear;
  // A last quad that may set either way leaves 3 in lastSets, which equals neither mode, so the
  // answer is false.
  return it->lastSets == current && (!it->changed || it->lastChange <= index);
}

}  // namespace engine_sdl
