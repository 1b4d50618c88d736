#include <engine/Director.h>
#include <engine/Label.h>
#include <engine/Renderer.h>

#include <cmath>

#include "QuadDrawing.h"
#include "RendererGeneration.h"

namespace engine {

Label::Label() = default;

Label::~Label() {
  if (m_texture) m_texture->release();
  if (m_sharpTexture) m_sharpTexture->release();
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontName, float fontSize,
                            Size dimensions, TextHAlign hAlign, TextVAlign vAlign) {
  Label* l = new Label();
  l->m_text = text;
  l->m_font = fontName;
  l->m_fontSize = fontSize;
  l->m_dimensions = dimensions;
  l->m_hAlign = hAlign;
  l->m_vAlign = vAlign;
  l->refreshTexture();
  l->autorelease();
  return l;
}

void Label::setString(const std::string& text) {
  if (text == m_text && m_texture) return;
  m_text = text;
  refreshTexture();
}

void Label::refreshTexture() {
  Texture* t = currentRenderer().renderText(m_text, m_font, m_fontSize);
  if (t) t->retain();
  if (m_texture) m_texture->release();
  m_texture = t;
  if (m_sharpTexture) m_sharpTexture->release();
  m_sharpTexture = nullptr;
  m_rendererGeneration = detail::rendererGeneration();
  const bool fixed = m_dimensions.width > 0 || m_dimensions.height > 0;
  setContentSize(fixed ? m_dimensions : (t ? t->size() : Size()));
}

Texture* Label::textureFor(float pixelsPerPoint) {
  // Within a hundredth of design size the design-size text is as sharp.
  if (std::abs(pixelsPerPoint - 1) < 0.01f || !(pixelsPerPoint > 0)) return m_texture;
  if (!m_sharpTexture || m_sharpScale != pixelsPerPoint ||
      m_sharpGeneration != detail::rendererGeneration()) {
    Texture* t = currentRenderer().renderText(m_text, m_font, m_fontSize * pixelsPerPoint);
    if (t) t->retain();
    if (m_sharpTexture) m_sharpTexture->release();
    m_sharpTexture = t;
    m_sharpScale = pixelsPerPoint;
    m_sharpGeneration = detail::rendererGeneration();
  }
  if (!m_sharpTexture || m_sharpTexture->pixelsWide() == 0 || m_sharpTexture->pixelsHigh() == 0)
    return m_texture;
  return m_sharpTexture;
}

void Label::draw(Renderer& renderer, const Affine& toWorld, uint8_t opacity) {
  // Text made by a renderer that has since been replaced may hold another
  // backend's data (or none): rasterise again with the current one.
  if (m_rendererGeneration != detail::rendererGeneration()) refreshTexture();
  if (!m_texture || m_texture->pixelsWide() == 0 || m_texture->pixelsHigh() == 0) return;
  const Size box = getContentSize();
  const Size tex = m_texture->size();
  float x = 0, y = 0;
  switch (m_hAlign) {
    case TextHAlign::Left:
      x = 0;
      break;
    case TextHAlign::Center:
      x = (box.width - tex.width) / 2;
      break;
    case TextHAlign::Right:
      x = box.width - tex.width;
      break;
  }
  switch (m_vAlign) {
    case TextVAlign::Top:
      y = box.height - tex.height;
      break;
    case TextVAlign::Center:
      y = (box.height - tex.height) / 2;
      break;
    case TextVAlign::Bottom:
      y = 0;
      break;
  }
  // Rasterised for the frame's pixels per design point (not for the node's
  // own scale, which animations change every frame).
  const GLView* view = Director::instance().getOpenGLView();
  Texture* drawn = textureFor(view ? view->getScaleX() : 1);
  const Rect source({0, 0}, drawn->size());
  if (m_outlineWidth > 0) {
    // The glyphs stamped in the outline colour in sixteen directions round
    // their place before the text itself goes on top.
    const Color4B rim{m_outlineColor.r, m_outlineColor.g, m_outlineColor.b, opacity};
    for (int step = 0; step < 16; ++step) {
      const float turn = float(step) * 0.3926991f;  // a sixteenth of a circle
      const float dx = std::cos(turn) * m_outlineWidth, dy = std::sin(turn) * m_outlineWidth;
      detail::drawTexturedRect(renderer, drawn, source, Rect(x + dx, y + dy, tex.width, tex.height),
                               toWorld, rim);
    }
  }
  const Color3B c = getColor();
  detail::drawTexturedRect(renderer, drawn, source, Rect(x, y, tex.width, tex.height), toWorld,
                           {c.r, c.g, c.b, opacity});
}

}  // namespace engine
