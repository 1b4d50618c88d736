#pragma once

#include <engine/Geometry.h>
#include <engine/Node.h>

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

}  // namespace shell
