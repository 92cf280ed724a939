// The crafts' painting helper (`app.diyroom.node.Erasure`): a region that paint strokes colour
// in. Strokes are drawn into a canvas; the region's cells under each stroke count as painted,
// and the painting is complete at 85 % of the cells. The region is the opaque part of its mask
// picture, or its whole box when the mask picture is missing.
#pragma once

#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/sprite.h"

namespace town::diyroom02 {

struct ErasureParams {
  Size size;
  std::string maskImg;   // the region's outline
  std::string brushImg;  // one dot of paint
  float brushRadius = 36;
};

class Erasure : public Node {
 public:
  static constexpr float kCell = 10;
  static constexpr float kComplete = 0.85f;
  std::string className() const override { return "Erasure"; }
  static std::shared_ptr<Erasure> create(const ErasureParams& params);

  void setPaintColor(const Color3& c) { _color = c; }
  // Paints the stroke between two world points (one dot when they are equal).
  void actionErase(Point fromWorld, Point toWorld);
  // Whether a world point lies in the region.
  bool detecting(Point world) const;
  // Share of the region painted, 0 to 1.
  float coverage() const;
  bool isPaintCompleted() const { return coverage() >= kComplete; }

  Size _size;
  std::string _brushImg;
  float _brushRadius = 36;
  Color3 _color = Color3(255, 255, 255);
  Handle<RenderCanvas> _canvas;
  Handle<Sprite> _mask;

 private:
  void paintDot(Point local);
  bool inRegion(Point local) const;
  int cols_ = 0, rows_ = 0;
  std::vector<char> inside_;   // the cell lies in the region
  std::vector<char> painted_;  // the cell is painted
  int regionCells_ = 0, paintedCells_ = 0;
};

}  // namespace town::diyroom02
