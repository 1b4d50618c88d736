#pragma once

#include <engine/Node.h>
#include <engine/Texture.h>

#include <string>

namespace engine {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

// A line of TrueType text. An empty font name means the engine's default font.
// The text is rasterised by the renderer's text backend when it changes; the
// content size is the rasterised size (or `dimensions` when given).
class Label : public Node {
 public:
  static Label* createWithTTF(const std::string& text, const std::string& fontName, float fontSize,
                              Size dimensions = Size(), TextHAlign hAlign = TextHAlign::Center,
                              TextVAlign vAlign = TextVAlign::Top);
  ~Label() override;

  void setString(const std::string& text);
  const std::string& getString() const { return m_text; }
  const std::string& getFontName() const { return m_font; }
  float getFontSize() const { return m_fontSize; }
  void setHorizontalAlignment(TextHAlign a) { m_hAlign = a; }
  void setVerticalAlignment(TextVAlign a) { m_vAlign = a; }
  TextHAlign getHorizontalAlignment() const { return m_hAlign; }
  TextVAlign getVerticalAlignment() const { return m_vAlign; }
  // Text colour (the node colour).
  void setTextColor(Color3B c) { setColor(c); }
  // A rim of `width` points in `colour` drawn around every glyph, so light
  // text stays readable over a light or busy background. Width 0: none.
  void setOutline(Color3B colour, float width) {
    m_outlineColor = colour;
    m_outlineWidth = width;
  }
  float getOutlineWidth() const { return m_outlineWidth; }

  void draw(Renderer& renderer, const Affine& toWorld, uint8_t opacity) override;
  const char* kind() const override { return "label"; }
  std::string text() const override { return m_text; }

 protected:
  Label();

 private:
  void refreshTexture();
  std::string m_text;
  std::string m_font;
  float m_fontSize = 12;
  Size m_dimensions;
  TextHAlign m_hAlign = TextHAlign::Center;
  TextVAlign m_vAlign = TextVAlign::Top;
  // The text at its design size: it gives the label its size.
  Texture* m_texture = nullptr;
  unsigned m_rendererGeneration = 0;  // renderer that rasterised m_texture
  // The same text rasterised at the frame's pixel scale, drawn in its place
  // when the frame is not at design size, so text is crisp in any window.
  Texture* m_sharpTexture = nullptr;
  float m_sharpScale = 0;
  unsigned m_sharpGeneration = 0;
  Texture* textureFor(float pixelsPerPoint);
  Color3B m_outlineColor{0, 0, 0};
  float m_outlineWidth = 0;
};

}  // namespace engine
