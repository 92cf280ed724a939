// Placeholders that show mirrored (flipped or scaled negative) are painted from a copy whose
// label is mirrored beforehand, so that the label reads the right way round on screen.
#pragma once

#include <cairo.h>

#include "engine/geometry.h"

namespace town {

class RenderContext;
class Texture;

// What to paint for a picture that will show mirrored across x and/or y: a placeholder's box
// with its label mirrored the same ways (made on first use, freed with the texture); any other
// picture's own surface. A placeholder's may leave the inside of its plain area unpainted, as
// Texture::blitSurface does.
cairo_surface_t* surfaceShownMirrored(const Texture& texture, bool mirrorX, bool mirrorY);
// The surface to paint a texture region with at (0,0)-(w,h) of the current node space, flipped
// as given: the mirrored copy when the region is a whole placeholder that shows mirrored there.
// What it gives goes to paintTexture, which completes it before anything but the engine's
// blitters reads it.
cairo_surface_t* surfaceToPaint(RenderContext& ctx, const Texture& texture, const Rect& src, Size dst, bool flipX,
                                bool flipY);
// The map from a picture's box (0, 0)-(w, h) of `dst`, rows down, to the device, as paintTexture
// draws it in the current node space, flipped as given.
cairo_matrix_t pictureToDevice(const RenderContext& ctx, Size dst, bool flipX, bool flipY);
// Whether a picture region `src` drawn at `dst` through `m` is unscaled and unturned; then `m`
// is snapped to whole pixels, where paintTexture copies it.
bool snapToPixels(cairo_matrix_t* m, const Rect& src, Size dst);
// Paints what a stand-in's surface left unpainted (the inside of its plain area, in its one
// colour); nothing for any other surface or one already whole.
void completeStandIn(cairo_surface_t* surface);
// Whether the surface is a stand-in's that has left part of its plain area unpainted.
bool standInPartlyPainted(cairo_surface_t* surface);

// Paints stand-ins made but not yet drawn, those that fit in about `budgetMs` (the window's
// spare time before its next frame), so that a floor swiped to or a part of the strip scrolled
// into view finds its pictures made. Returns how many it painted.
int paintStandInsAhead(double budgetMs);

}  // namespace town
