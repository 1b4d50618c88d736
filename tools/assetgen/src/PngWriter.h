#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

// Writes a cairo image surface as a PNG made to be decoded fast by the game:
// no row filter and the quickest deflate level (the files are larger, a
// background decodes in a third of the time). Pictures with no see-through
// pixel become RGB, others RGBA with alpha not premultiplied,
// the same pixel values cairo's own writer gives. Fully clear pixels take the
// average colour of their visible neighbours instead of black, so a picture
// drawn scaled with linear filtering gets no dark fringe round its edges.
bool writeFastPng(cairo_surface_t* surface, const std::string& path);

}  // namespace assetgen
