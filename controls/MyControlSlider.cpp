/*
 * Builds a display-only slider from two given images and a fixed thumb picture, and hands it to
 * the static host m_pWorld if one is set.
 */
#include "controls/MyControlSlider.h"

#include <new>

#include "controls/ControlHost.h"

using namespace engine;

ControlHost* MyControlSlider::m_pWorld = nullptr;

MyControlSlider::~MyControlSlider() = default;

MyControlSlider* MyControlSlider::create(const std::string& backgroundImage,
                                         const std::string& progressImage) {
  auto* slider = new (std::nothrow) MyControlSlider();
  if (!slider) return nullptr;
  slider->initWithSprites(Sprite::create(backgroundImage), Sprite::create(progressImage),
                          Sprite::create("emptybtn_little.png"));
  slider->autorelease();
  // With no host the slider is still returned, autoreleased, for the caller to add.
  if (m_pWorld) m_pWorld->addControl(slider);
  slider->setEnabled(false);
  return slider;
}
