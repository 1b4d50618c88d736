#pragma once

#include <functional>
#include <string>

// The browser platform layer: what differs when the game runs in a web page
// rather than as a desktop program. The page drives the frames (one per
// display refresh), storage lives in the browser, and the page, not a window
// manager, says when the game is out of sight.
namespace engine_web {

// Hands the frame loop to the browser: `frame` runs once per display refresh
// until it returns false. Returns at once; the page keeps running after it.
// A new loop may be handed over once the last one's final frame is over
// (from a timeout it scheduled, say), never from inside it.
void runFrames(std::function<bool()> frame);

// The folder whose files the page keeps in the browser's storage (IndexedDB)
// across reloads; the page loads it before the game starts.
const char* persistentFolder();
// Copies the persistent folder into the browser's storage now. The copy is
// one storage transaction, so a page closed in the middle of it keeps either
// the old files or the new ones.
void persist();

// Calls `changed(true)` the moment the page goes hidden and `changed(false)`
// when it shows again, without waiting for the next frame (a hidden page gets
// none).
void watchVisibility(std::function<void(bool hidden)> changed);

// Tells the page the game has stopped, with its exit status (a script that
// finished, a quit, a failure).
void reportExit(int status);

}  // namespace engine_web
