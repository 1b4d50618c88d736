#pragma once

#include <engine/Renderer.h>

#include <SDL.h>

namespace engine_sdl {

// Text drawn tinted or faded (a label's outline: sixteen stamps of its
// glyphs in the outline colour) costs SDL's software renderer most of a
// frame on a screen of numbers: such a copy goes through SDL's general
// per-pixel blitter. This blends it straight into the target's pixels with
// the very same arithmetic, in the same pixels SDL would cover, and skips
// the glyphs' clear pixels, which that arithmetic leaves as they are. The
// frame comes out the same, bit for bit.
//
// `pixels` are the text's own RGBA rows (what its upload was made from),
// `textureWide` x `textureHigh`; `uv` the quad's texture coordinates as the
// renderer hands them to SDL. Draws and returns true only when SDL would
// make a plain tinted or faded blend of those pixels at one pixel per pixel;
// otherwise (untinted, scaled, turned, mirrored, a target of another layout)
// it draws nothing and returns false, for SDL to draw the quad. Whatever SDL
// has queued must be drawn into `target` first.
bool blendTintedText(SDL_Surface* target, const engine::QuadCommand& quad, const Uint8* pixels,
                     int textureWide, int textureHigh, const float (&uv)[4]);

}  // namespace engine_sdl
