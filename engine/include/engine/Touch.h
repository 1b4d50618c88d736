#pragma once

#include <engine/Geometry.h>

namespace engine {

// One finger (or the mouse, id 0). Locations are in design points, origin at
// the bottom left of the design area.
class Touch {
 public:
  Touch() = default;
  Touch(int id, Vec2 location) : m_id(id), m_location(location), m_start(location) {}
  int getId() const { return m_id; }
  Vec2 getLocation() const { return m_location; }
  Vec2 getPreviousLocation() const { return m_previous; }
  Vec2 getStartLocation() const { return m_start; }
  void moveTo(Vec2 p) {
    m_previous = m_location;
    m_location = p;
  }

 private:
  int m_id = 0;
  Vec2 m_location;
  Vec2 m_previous;
  Vec2 m_start;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

}  // namespace engine
