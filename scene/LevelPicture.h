#pragma once

#include <engine/Geometry.h>

// The plain records the levels' layout tables are written in.

// A still picture: an image of `size` centred on `position`. Hints keep the
// z-order 0 that hides them behind the scenery until asked for.
struct Picture {
  const char* image;
  engine::Vec2 size;
  engine::Vec2 position;
  int z = 0;
};

// A block the player can tap away, by its picture's top-left corner
// measured from the top of the screen (createBlock takes it so).
struct Block {
  const char* image;
  engine::Vec2 topLeft;
};

// A size given as a point (x: width, y: height), as the layout tables keep
// it, for calls that take an engine::Size.
constexpr engine::Size sizeOf(engine::Vec2 v) { return engine::Size(v.x, v.y); }

// A wedge ("xiepo.png" rises to the right, "xiepo2.png" falls) centred on
// `position`, its body's three corners in screen points.
struct Wedge {
  const char* image;
  engine::Vec2 position;
  engine::Vec2 corners[3];
};

// An animation as a table gives it: the pictures dir/1.png to
// dir/<frames>.png, played in turn. The asset-name check reads tables
// written as FrameRun{"dir", frames}.
struct FrameRun {
  const char* dir;
  int frames;
};

// A dark room: the dark over the whole screen, a light switch the player
// throws, and a lamp that comes on with it. In the dark the hero is only a
// picture at heroAt; with the light he can walk, and the door at doorAt
// shows.
struct DarkRoom {
  const char* darkness;
  Picture switchOff;  // the switch as it stands in the dark
  FrameRun switchThrown;
  Picture lampOff;
  Picture lampOn;
  engine::Vec2 heroSize;
  engine::Vec2 heroAt;
  engine::Vec2 doorAt;
};
