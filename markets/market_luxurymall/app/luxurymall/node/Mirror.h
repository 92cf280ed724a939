// The vintage shop's mirror: its glass shows a live, left-right flipped picture of a fixed area
// of the floor (strip x 340 to 505, y 232 to 542), redrawn ten times a second while the mirror
// is on the screen. A tap squashes it.
#pragma once

#include "app/luxurymall/node/TapFixture.h"
#include "engine/canvas.h"
#include "engine/clip.h"

namespace town::luxurymall {

class S_mirror : public TapFixture {
 public:
  static constexpr float kAreaW = 165, kAreaH = 310;
  static const Point& areaOrigin();

  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void loadClip();
  void loadScreenShow();
  // One redraw of the reflection; false when skipped (the anchor is off the screen).
  bool redraw();
  void onTap() override { mirrorEvent(); }
  void mirrorEvent();

  Point _mirrorPos{79.2f, 146.1f};
  Handle<ClipNode> _clip;
  Handle<RenderCanvas> _canvas;
};

}  // namespace town::luxurymall
