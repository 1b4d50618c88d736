#pragma once

class HelloWorld;

// The game layer of the newest scene (the incoming one while a screen change
// slides in), or null before the first screen exists.
HelloWorld* currentScreenLayer();
