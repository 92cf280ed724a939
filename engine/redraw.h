// Whether the picture on screen may have changed since the window last drew a frame. What the
// running scene draws (each drawn node's transform on screen, opacity, colour, size, look,
// picture and draw order) is summed up in a signature; what the renderer leaves out (pictures
// wholly off the screen or outside their clip rectangles, fully transparent ones) counts for
// nothing. What the signature cannot see marks the frame itself: canvases, trails, tweens and
// calls of actions, touches, scene changes and fades. The window draws and presents only a frame
// that changed, so an idle place costs its step and the signature.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/geometry.h"

namespace town {

class FrameBuffer;
class Node;

// Something drawn changed in a way the signature does not see: the next frame is drawn.
void markFrameDirty();
// True when the running scene may look different from when this last answered true (or was
// marked since); the caller then draws the frame. Asking takes the mark and the state it saw.
bool frameNeedsDrawing();
// A rectangle of whole pixels of a frame buffer (origin top left).
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  PixelRect clippedTo(int width, int height) const;
  bool operator==(const PixelRect&) const = default;
};

// After frameNeedsDrawing() answered: the parts of a frame buffer of `width` x `height` pixels
// (drawing `design` units) that may look different from the frame it last answered for, in few
// rectangles. False when the whole frame may: a mark, another scene, a node shown, hidden,
// added, removed or moved in the draw order, a change whose reach is not known (text, a
// stencil, a shader pass, a class's own drawing), or changes over most of the screen.
bool changedPixelRects(int width, int height, Size design, std::vector<PixelRect>* out);
// Draws only `parts` of the frame held in `fb` (each cleared to black and drawn clipped to
// itself; the rest kept): their pixels are the ones FrameBuffer::render gives the whole frame.
void renderParts(FrameBuffer& fb, Node* root, Size design, const std::vector<PixelRect>& parts);
// A sum of everything that decides how the tree under `root` is drawn (hidden subtrees count
// only as hidden).
uint64_t drawStateSignature(Node* root);

}  // namespace town
