// The drawing pad's surface: a canvas over a tinted under-layer that pens paint into; a stroke
// without a colour clears the canvas so that the under-layer shows through.
#pragma once

#include <optional>
#include <string>

#include "engine/canvas.h"
#include "engine/sprite.h"

namespace town::zvhome {

class DrawPopup;

class Draw : public Sprite {
 public:
  static constexpr const char* kModule = "app.zvhome.node.draw.Draw";
  static constexpr float kStep = 11;        // distance between stamps of a stroke
  static constexpr float kStrokeSize = 16;  // stand-in stamp width when "stroke.png" is missing
  static constexpr Color3 kUnderTint{55, 62, 12};
  std::string className() const override { return "Draw"; }
  static std::shared_ptr<Draw> create(DrawPopup* popup, Node* layer);

  // Paints a stroke between two world points: a stamp every 11 units from the start, tinted
  // with `color`, or clearing the canvas without one.
  void draw(Point startPos, Point endPos, std::optional<Color3> color,
            const std::string& paintPath = "", float scaleSize = 1);
  // Paints one picture centred at a world point.
  void creatImg(const std::string& paintPath, Point pos);

  // Touches go to the current pen.
  int onTouchBegan(float x, float y, const Touches& t);
  void onTouchMoved(float x, float y, const Touches& t);
  void onTouchEnded(float x, float y, const Touches& t);

  Handle<RenderCanvas> _render;
  Handle<Sprite> _under;
  Handle<DrawPopup> _popup;
  Handle<Node> _layer;
  int _stamps = 0;  // stamps painted so far

 private:
  void paintStamp(RenderCanvas* canvas, const std::string& path, Point world, float scale,
                  std::optional<Color3> color, bool blankStandIn);
};

}  // namespace town::zvhome
