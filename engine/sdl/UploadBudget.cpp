/*
 * Lists uploads by their last draw and keeps a running total of their bytes. Each texture's data
 * holds its place in the list, so drawn and forget search nothing.
 */
#include "UploadBudget.h"

#include "SdlTextures.h"

namespace engine_sdl {

UploadBudget::~UploadBudget() {
  for (Entry& entry : m_entries) entry.data->budget = nullptr;
}

void UploadBudget::drawn(SdlTextureData& data) {
  if (!data.texture) return;
  if (data.budget == this) {
    data.place->lastFrame = m_frame;
    // Splicing moves the entry without invalidating data.place.
    m_entries.splice(m_entries.end(), m_entries, data.place);
    return;
  }
  int w = 0, h = 0;
  SDL_QueryTexture(data.texture, nullptr, nullptr, &w, &h);
  const std::size_t bytes = std::size_t(w) * std::size_t(h) * 4;
  data.place = m_entries.insert(m_entries.end(), Entry{&data, bytes, m_frame});
  data.budget = this;
  m_bytes += bytes;
}

void UploadBudget::forget(SdlTextureData& data) {
  if (data.budget != this) return;
  m_bytes -= data.place->bytes;
  m_entries.erase(data.place);
  data.budget = nullptr;
}

void UploadBudget::endFrame(std::size_t alsoHeld) {
  // If even the front entry was drawn this frame, all were, and the loop stops although over
  // budget.
  while (m_bytes + alsoHeld > m_budget && !m_entries.empty() &&
         m_entries.front().lastFrame < m_frame) {
    SdlTextureData& oldest = *m_entries.front().data;
    forget(oldest);
    oldest.dropUpload();
  }
  ++m_frame;
}

}  // namespace engine_sdl
