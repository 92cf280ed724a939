// The display-desk family: fixtures whose top is one or more drop polygons on which a released
// prop stays exactly where it was let go; a prop let go elsewhere over the desk's face goes onto
// the nearest point of its top. Members differ by a row of values: their polygons,
// a width limit, whether what the top refuses falls in front of or behind them, the raised-desk
// box and their category.
#pragma once

#include <optional>
#include <vector>

#include "app/luxurymall/node/TapFixture.h"
#include "engine/geometry.h"

namespace town::luxurymall {

struct DisplayDeskValues {
  std::string category;
  std::vector<Polygon> polygons;
  std::optional<float> maxWidth;  // props at least this wide (screen units) are not put on top
  bool floorFallback = false;     // refused nodes within the width fall in front or behind
  bool raisedBox = false;         // above y 200 the drop box reaches 500 high
  std::optional<Size> contentSize;
};

class DisplayDesk : public StaticNode {
 public:
  virtual const DisplayDeskValues& values() const = 0;
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  Rect getInteractiveBox() override;
  // The index of the first polygon holding the point (its edge counts as inside), or none.
  std::optional<size_t> getPutPoint(Point pos) const;

  std::vector<Polygon> _polyTbl;
};

}  // namespace town::luxurymall
