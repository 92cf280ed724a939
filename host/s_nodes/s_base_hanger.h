// The hanger base `app.common.s_nodes.S_baseHanger`: one garment hangs from the point `_point`
// (hanger space) by its own anchor; lifting it off frees the hanger.
#pragma once

#include "host/node/life_node.h"
#include "host/s_nodes/shelf_holder.h"

namespace town {

class S_baseHanger : public StaticNode, public HangingHolder {
 public:
  // `point` from the entry, else (22.9, 18).
  void ctor(const Value& params) override;
  // A garment already on the hanger becomes its garment.
  void initData() override;
  // A garment that may hang here is hung (placeNodeToHanger); anything else goes on.
  bool staticJudgeNode(LifeNode* node) override;
  // The garment lifted off frees the hanger (dropStatus).
  void nodeTouchBegan(LifeNode* node) override;

  // Whether this garment may hang here now (a free hanger and a piece of clothing).
  virtual bool canPlaceClothes(LifeNode* node);
  // Hangs the garment: setClothesNode, then placed at setClothPos, then hangUpStatus.
  virtual void placeNodeToHanger(LifeNode* node);
  // The hang position of the garment in the hanger's space (its anchor on `_point`).
  virtual Point setClothPos(LifeNode* node);
  // Records the garment as the hanger's and takes it out of drop detection.
  virtual void setClothesNode(LifeNode* node);
  // A garment was hung up / came off (the garment shows itself hung: status 1; loose: 2).
  virtual void hangUpStatus(LifeNode* cloth);
  virtual void dropStatus(LifeNode* cloth);
  virtual bool isClothes(const LifeNode* node) const;
  LifeNode* clothNode() const { return _clothNode.get(); }

  Point _point{22.9f, 18};
  Handle<LifeNode> _clothNode;
};

}  // namespace town
