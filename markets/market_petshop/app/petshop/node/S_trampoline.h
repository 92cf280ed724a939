// The garden's trampoline (holder 35): up to six characters, pets and small props bounce on it;
// the bed's frame cycle follows the newest occupant.
#pragma once

#include "engine/sprite.h"
#include "host/node/life_node.h"
#include "host/services/sound.h"

namespace town {
class GenericRole;
}

namespace town::petshop {

class S_trampoline : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_trampoline";
  static constexpr int kHolderId = 35;
  static constexpr int kMaxOccupants = 6;
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  int getTypeChildren() const;
  void feedback(LifeNode* node);
  void roleJump(GenericRole* role);
  void stopRoleJump(GenericRole* role);
  void otherJump(LifeNode* node);
  void stopOtherJump(LifeNode* node);
  void stopFeedBack(LifeNode* node);
  SoundHandle playEffect();
  // Which cycle the bed runs: 0 none, 1 a character's, 2 a prop's.
  int bedCycle() const { return _bedCycle; }
  Handle<Sprite> _bed;
  bool _ingoreGuide = true;
  int _bedCycle = 0;
};

}  // namespace town::petshop
