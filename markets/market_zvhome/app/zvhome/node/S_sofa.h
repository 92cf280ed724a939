// The living-room sofa (three seats) and the armchair (one): a standing character sits on the
// seat under it, or the nearest free one to its left; props are put on the seat band. The sofa
// remembers who sits where (`seatConfig` in its entry) by the characters' `_name`.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/sprite.h"
#include "host/node/life_node.h"

namespace town::zvhome {

class S_sofa : public StaticNode {
 public:
  static constexpr int kMaxChildren = 10;  // the picture counts as one

  void ctor(const Value& params) override;
  void loadDisplay() override {}
  void loadOther() override;
  void initData() override;
  void onExitTransitionStart() override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;

  // The seat number (0 when none is free) and a copy of its seat point.
  std::pair<int, Point> getSeat(Point pos, LifeNode* node);
  void setSeatConfig(int index, LifeNode* role);
  // Frees every seat whose character has left the sofa.
  void updateSeatStatus();
  // Occupants bob and the picture squashes once.
  void seatAction();
  // The name seated on seat `index` in `_seatConfig` (nil when none).
  Value seatName(int index) const;

  std::string _prePath = "zvhome/1/static/sofa/";
  Handle<Sprite> _sofa;
  std::vector<Point> _seatPosTb;
  std::map<int, Handle<LifeNode>> _seats;
  Value _seatConfig = Value::table();  // seat number (as text) -> `_name`
  Rect _band;                          // prop band: min x, min y, width, height
  bool _lampAct = false;
};

}  // namespace town::zvhome
