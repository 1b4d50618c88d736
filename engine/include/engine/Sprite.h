#pragma once

#include <engine/Node.h>
#include <engine/Texture.h>

#include <string>
#include <vector>

namespace engine {

// A texture cut to a rectangle (in texture pixels, origin top-left).
class SpriteFrame : public Ref {
 public:
  static SpriteFrame* create(const std::string& imageName, Rect rect);
  Texture* getTexture() const { return m_texture; }
  Rect getRect() const { return m_rect; }
  const std::string& imageName() const { return m_imageName; }
  ~SpriteFrame() override;

 private:
  Texture* m_texture = nullptr;
  Rect m_rect;
  std::string m_imageName;
};

// A picture. Its content size is its texture rectangle's size.
class Sprite : public Node {
 public:
  // Whole image.
  static Sprite* create(const std::string& imageName);
  // Image cut to a rectangle (origin top-left of the image).
  static Sprite* create(const std::string& imageName, Rect rect);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  ~Sprite() override;

  void setSpriteFrame(SpriteFrame* frame);
  SpriteFrame* getSpriteFrame() const { return m_frame; }
  Texture* getTexture() const;
  Rect getTextureRect() const;

  void draw(Renderer& renderer, const Affine& toWorld, uint8_t opacity) override;
  const char* kind() const override { return "sprite"; }
  std::string imageName() const override { return m_imageName; }
  std::string frameName() const override;

 protected:
  Sprite();
  bool initWithFrame(SpriteFrame* frame);

 private:
  SpriteFrame* m_frame = nullptr;
  std::string m_imageName;  // the image it was created from
};

// A sprite drawn as nine slices so it can stretch to any content size while
// keeping its border (used as button background). Insets default to a third
// of the texture rectangle on each axis.
class NineSliceSprite : public Node {
 public:
  static NineSliceSprite* create(const std::string& imageName);
  static NineSliceSprite* create(const std::string& imageName, Rect rect);
  static NineSliceSprite* createWithSpriteFrame(SpriteFrame* frame);
  ~NineSliceSprite() override;

  Size getOriginalSize() const;
  Texture* getTexture() const;
  SpriteFrame* getSpriteFrame() const { return m_frame; }
  void draw(Renderer& renderer, const Affine& toWorld, uint8_t opacity) override;
  const char* kind() const override { return "sprite"; }
  std::string imageName() const override { return m_imageName; }

 protected:
  NineSliceSprite();

 private:
  SpriteFrame* m_frame = nullptr;
  std::string m_imageName;
};

// Frames shown one after another, each for delayPerUnit seconds.
class Animation : public Ref {
 public:
  static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                           unsigned loops = 1);
  ~Animation() override;
  const std::vector<SpriteFrame*>& getFrames() const { return m_frames; }
  float getDelayPerUnit() const { return m_delay; }
  unsigned getLoops() const { return m_loops; }
  float getDuration() const { return m_delay * float(m_frames.size()) * float(m_loops); }

 private:
  std::vector<SpriteFrame*> m_frames;
  float m_delay = 0;
  unsigned m_loops = 1;
};

// Animations by key.
class AnimationCache {
 public:
  static AnimationCache& instance();
  void addAnimation(Animation* animation, const std::string& key);  // retains
  Animation* getAnimation(const std::string& key) const;            // nullptr if absent
  void removeAnimation(const std::string& key);
  void removeAll();
  std::size_t count() const { return m_animations.size(); }

 private:
  std::vector<std::pair<std::string, Animation*>> m_animations;
};

}  // namespace engine
