/*
 * Offers the pieces for painting a background onto a Canvas, from sky and hills to walls, floors
 * and a closing vignette. The functions return nothing and hand no state to each other, so the
 * caller's order of calls alone decides what covers what.
 */
#pragma once

#include <cstdint>

#include "art/Canvas.h"
#include "art/Color.h"

// Pieces of scenery the level backgrounds are composed from. Coordinates are
// canvas pixels, y down; the floor line of a level sits 32 px above the bottom.
namespace assetgen::scenery {

// Equals 640 - 32, so it fits a canvas 640 px high only. The drawing functions do not read it;
// callers pass their heights in.
inline constexpr double kFloorY = 608;

void verticalGradient(const Canvas& c, double y0, double y1, const Color& top, const Color& bottom);
void sun(const Canvas& c, double x, double y, double r, const Color& col);
void cloud(const Canvas& c, double x, double y, double s, const Color& col);
// The seed fixes the shape: the same seed with the same other arguments gives the same ridge.
void hills(const Canvas& c, double baseY, double amplitude, const Color& col, std::uint64_t seed);
void skyline(const Canvas& c, double baseY, double maxHeight, const Color& col, bool litWindows,
             std::uint64_t seed);
void brickWall(const Canvas& c, double x0, double y0, double x1, double y1, const Color& col);
void stoneWall(const Canvas& c, double x0, double y0, double x1, double y1, const Color& col);
void stripedWall(const Canvas& c, double x0, double y0, double x1, double y1, const Color& a,
                 const Color& b, double stripe);
void window(const Canvas& c, double x, double y, double w, double h, bool night);
void floorBand(const Canvas& c, double y, const Color& col);
void grassBand(const Canvas& c, double y, const Color& col);
void spikes(const Canvas& c, double top, double bottom);
void pillar(const Canvas& c, double x, double y0, double y1, double w, const Color& col);
void pictureFrame(const Canvas& c, double x, double y, double w, double h, const Color& art);
void tree(const Canvas& c, double x, double baseY, double s, const Color& leaves);
void fence(const Canvas& c, double y, double height, const Color& col);
void vignette(const Canvas& c, double strength);

}  // namespace assetgen::scenery
