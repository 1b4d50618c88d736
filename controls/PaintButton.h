#pragma once

#include <engine/Control.h>

#include <string>

class ControlHost;
class b2Body;

// The game's tap target: a push button drawn from one image, placed and added
// to the current layer in one call. Made from the transparent "empty.png" it
// becomes an invisible tap area over the hero or a block.
class PaintButton : public engine::ControlButton {
 public:
  // The layer every new button is added to; the layer sets it on init.
  static ControlHost* m_pWorld;

  static PaintButton* create(const std::string& image, engine::Rect rect, engine::Vec2 position,
                             bool continueClick);
  static PaintButton* create2(const std::string& image, engine::Vec2 position, bool continueClick);
  static PaintButton* create(const std::string& image, engine::Rect rect, engine::Vec2 position,
                             const std::string& title, int z, bool continueClick);
  ~PaintButton() override;

  // The touch in the background's own coordinates (origin at its anchor
  // point), x clamped to the background's width.
  engine::Vec2 locationFromTouch(const engine::Touch& touch) const;
  void startContinueClick(float dt);

  bool onTouchBegan(engine::Touch& touch) override;
  void onTouchEnded(engine::Touch& touch) override;

  int m_nLevelNo = 0;
  std::string m_strImage;
  bool m_bContinueClick = false;
  engine::Sprite* m_pBlockSprite = nullptr;
  b2Body* m_pBlockBody = nullptr;

 protected:
  PaintButton() = default;

 private:
  void finishCreate(const std::string& image, engine::Vec2 position, bool continueClick);
};

// Where a touch falls in a background sprite's coordinates, measured from its
// anchor point, with x held inside the sprite's width.
engine::Vec2 clampedLocationInBackground(const engine::Node* background,
                                         const engine::Touch& touch);
