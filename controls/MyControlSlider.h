#pragma once

#include <engine/Control.h>

#include <string>

class ControlHost;

// A slider that only shows a value: it is disabled as soon as it is made.
class MyControlSlider : public engine::ControlSlider {
 public:
  static ControlHost* m_pWorld;
  static MyControlSlider* create(const std::string& backgroundImage,
                                 const std::string& progressImage);
  ~MyControlSlider() override;

 protected:
  MyControlSlider() = default;
};
