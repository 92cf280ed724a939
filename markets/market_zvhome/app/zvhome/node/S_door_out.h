// The world beyond a door, with leaves drifting down in front of it: characters and props can
// stand outside. Tag 1 lies behind the front door and takes them only while that door is open;
// tag 2 lies behind the living-room door.
#pragma once

#include "host/node/life_node.h"

namespace town::zvhome {

class S_door_out : public StaticNode {
 public:
  static constexpr const char* kModule = "app.zvhome.node.S_door_out";

  // Accepting area of the bottom centre of what is dropped inside.
  struct Area {
    float x1, x2, y1, y2;
  };
  static constexpr float kMaxPropWidth = 300;
  static constexpr float kMaxPropHeight = 240;

  // `tag` (1 front door, 2 living-room door), `insideSize` (0.75 / 0.8).
  void ctor(const Value& params) override;
  // Picture (night picture at night), the leaves; published as `_doorOut` / `_doorOut2`.
  void loadOther() override;
  // What the saved layout put inside shows at the inside scale.
  void initData() override;
  bool hasTapHandlers() const override { return false; }
  bool staticJudgeNode(LifeNode* node) override;
  // Falls to its floor point, `disy` lower, at its own size.
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;

  void littleFlow();
  void flowAction(Node* leaf);

  Area area() const;
  int viewTag() const { return _tag == 2 ? 2 : 1; }
  // Whether a fixture drawn in front of the view (the living-room door's bell) takes a touch
  // at a point of the view's space.
  bool takenInFrontAt(Point local) const;
  // The x nearest `p.x` within [lo, hi] at which the middle and the head (a finger wide) of something `h` high
  // standing on `p` are clear of such fixtures; `p.x` when there is none.
  float clearOfFrontAt(Point p, float h, float lo, float hi) const;

  float _insideSize = 0.75f;
  Handle<Node> _leafHolder;
};

}  // namespace town::zvhome
