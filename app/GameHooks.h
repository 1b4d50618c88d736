#pragma once

// What the game library exports to the shell: declared, with the types and
// symbol names the shell uses, in the shared interface header.
#include <rookwarden/GameInterface.h>
