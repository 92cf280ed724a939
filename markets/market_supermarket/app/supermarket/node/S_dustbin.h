// The bakery's dustbin on the host's dustbin base: a tap opens or closes its lid; with the lid
// closed, or while a prop is still falling in, it refuses drops.
#pragma once

#include "host/s_nodes/s_base_dustbin.h"

namespace town::supermarket {

class S_dustbin : public S_baseDustbin {
 public:
  void ctor(const Value& params) override;
  void loadDisplay() override {}
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  std::string binPicture() const;
  Handle<Sprite> _front;
};

}  // namespace town::supermarket
