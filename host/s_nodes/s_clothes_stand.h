// The clothes stand (mannequin) that wears one garment at a time at its fixed point. A garment
// released over it is put on; the one it wore comes off and is released just above the stand's
// foot, so that it falls or lands where a finger would have let it go. A place gives the
// picture, whether the layout's garment moves to a point of its own on entering, and whether a
// node the stand is asked to floor falls from where it is.
#pragma once

#include <optional>
#include <string>

#include "host/node/life_node.h"

namespace town {

struct ClothesStandValues {
  std::string picture;
  // Where the layout's garment is shown once the scene has been entered (none: where its
  // entry put it).
  std::optional<Point> enterClothPos;
  // A node the stand is asked to floor falls by its own floor placement from where it is
  // (instead of being laid at the stand's foot).
  bool floorFromWhereItIs = false;
  // The garment knocked off is let go with its bottom this far in front of the stand's foot
  // (none: at the stand's own release point), for a floor that runs back behind the stand.
  std::optional<float> releaseInFront;
};

class S_baseModel2 : public StaticNode {
 public:
  explicit S_baseModel2(ClothesStandValues v) : values_(std::move(v)) {}

  void ctor(const Value& params) override;
  // A released garment is put on; everything else is refused.
  bool staticJudgeNode(LifeNode* node) override;
  // Once: the first toolkit node among the children becomes the worn garment.
  void onEnterTransitionFinish() override;
  // A child lifted off becomes a drop target again (the record stays).
  void nodeTouchBegan(LifeNode* node) override;
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;

  // Knocks off the garment worn (when still the stand's child) and puts `node` on.
  virtual void placeNodeToModel(LifeNode* node);
  // Records the worn garment and takes it out of drop detection.
  void setClothesNode(LifeNode* node);
  virtual Point getClothPos(int tag) const { (void)tag; return _point; }
  // The scale a worn garment shows at in the stand.
  virtual float clothScale() const { return 1; }
  static bool isGarment(const LifeNode* node);
  // The worn item `worn` (when it is still the stand's child) turns to its loose look and is
  // released at a point inside the stand's box, never offered back to the stand.
  void knockOff(Handle<LifeNode>& worn);

  Point _point{36.8f, 192.4f};
  Handle<LifeNode> _clothNode;
  bool _hasOnEnter = false;

 protected:
  ClothesStandValues values_;
};

}  // namespace town
