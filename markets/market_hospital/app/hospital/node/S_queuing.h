// The upper floor's queue display: the faces of the next two patients; each tap calls the next
// pair (two different faces, both new) with a call sound, alternating between two effects.
#pragma once

#include <vector>

#include "host/node/life_node.h"

namespace town::hospital {

class S_queuing : public StaticNode {
 public:
  static constexpr int kProfiles = 16;

  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }

  static std::string profilePicture(int k);

  int _touchCount = 0;
  std::vector<Handle<Sprite>> _icon;
  std::vector<int> _nowIcon;
};

}  // namespace town::hospital
