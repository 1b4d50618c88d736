#pragma once

#include "art/Canvas.h"

// Shapes shared by several recipes: props that characters hold and the
// building blocks that also appear in the backgrounds.
namespace assetgen {

// Local frame: x along the barrel (forward), y down; (x, y) is the grip.
void drawPistolShape(const Canvas& c, double x, double y, double length, double flash);
void drawRifleShape(const Canvas& c, double x, double y, double length, double flash);
// A star-shaped muzzle flash centred on (x, y).
void drawMuzzleFlash(const Canvas& c, double x, double y, double size, double angle);

void drawBouquet(const Canvas& c, double x, double y, double size, int facing);
void drawBanknote(const Canvas& c, double x, double y, double w, double h);
void drawBottleShape(const Canvas& c, double x, double y, double w, double h, bool full);
void drawKeyShape(const Canvas& c, double x, double y, double w, double h);

void drawCrate(const Canvas& c, double x, double y, double w, double h);
void drawPlank(const Canvas& c, double x, double y, double w, double h);
void drawBrickBlock(const Canvas& c, double x, double y, double w, double h);
void drawSteelBox(const Canvas& c, double x, double y, double w, double h);

// Small cartoon stars circling a dazed head.
void drawDizzyStars(const Canvas& c, double cx, double cy, double radius, double phase);

}  // namespace assetgen
