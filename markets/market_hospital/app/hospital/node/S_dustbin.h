// The hospital's dustbin: it swallows small props dropped into it. The bin of tag 1 has a lid
// that a tap opens and closes (saved as `isOpen`); a closed bin refuses everything. Bins of
// other tags have no lid and are always open.
#pragma once

#include "host/s_nodes/s_base_dustbin.h"

namespace town::hospital {

class S_dustbin : public S_baseDustbin {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void createParticle() override;
  void openLid();
  void closeLid();
  void onExitTransitionStart() override;
  bool hasLid() const { return _tag == 1; }

  bool _isOpen = true;
  bool _opening = false;
  Handle<Sprite> _lid1, _lid2;
};

}  // namespace town::hospital
