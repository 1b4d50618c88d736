#pragma once

#include "Script.h"

#include <engine/Geometry.h>
#include <engine/Node.h>
#include <rookwarden/GameInterface.h>

#include <string>

namespace shell {

// Finds what a script's `@IMAGE` aims at under `root`: the visible nodes
// showing IMAGE (an asset name such as "brick.png", matched with or without
// its folder), in the order the scene lists them (as `dump` does; among
// things built alike that is the order they were built in). index 0 takes the
// topmost (the last drawn), N the Nth. Writes the node's centre in design
// points; false (and why) when there is no such node.
bool findImageTarget(engine::Node* root, const std::string& image, int index, engine::Vec2& at,
                     std::string& why);

// Where the target of a script's @ command is now: `@hero` is asked of the
// game through `heroPoint` (null when the game cannot say), anything else is
// an image under `root` (findImageTarget). False, and why, when there is
// nothing to aim at.
bool locateTarget(engine::Node* root, const Command& cmd, rookwarden_hero_point_fn heroPoint,
                  engine::Vec2& at, std::string& why);

}  // namespace shell
