// The long potting table of the balcony: small props go onto its top, large ones fall behind
// it, and characters are let go again on the floor line in front of it.
#pragma once

#include "app/zvhome/node/WetRoomKit.h"
#include "host/node/life_node.h"
#include "host/s_nodes/s_node_util.h"

namespace town::zvhome {

class S_desk4 : public wet::StripTouch<StaticNode> {
 public:
  static constexpr const char* kLeft = "zvhome/2/static/desk/balcony/1.png";
  static constexpr const char* kRight = "zvhome/2/static/desk/balcony/2.png";
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  // The table answers over both its parts: the right part lies past the left picture's box.
  Rect getTouchBox() override { return snode::boxWithShownParts(this, {_right.get()}); }
  // The table's own floor drop: the node comes down to the table's bottom plus `disy`.
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;
  // A character keeps its x and is released 60 units above the strip's origin.
  void placeFixPos(LifeNode* node);

  Handle<Node> _right;  // the table's right part
};

}  // namespace town::zvhome
