// The play room's floor piano: a mat with seven white and four black keys. A tap on a key, or
// a prop or baby dropped onto it, plays its note; notes rise from the mat at most once a second.
// One black-key sound sounds at a time; white keys overlap.
#pragma once

#include <string>

#include "host/node/life_node.h"

namespace town::nursery {

class S_piano : public StaticNode {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_piano";
  void ctor(const Value& params) override;
  void loadOther() override;
  // Four note bursts on the mat's parent, unless one came less than 1 s ago.
  void showParticle();
  bool _play = false;
};

// `typeId` 1 white, 2 black; `tag` the key's number among its colour.
class S_key : public StaticNode {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_key";
  static constexpr int kPressTag = 0x6f01;
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  void press(float delay, bool lit);
  void playSound();
  std::string picture(bool lit) const;
  // "sfx261180" followed by 17 + tag (white) or 25 + tag (black).
  std::string soundId() const;

  int _typeId = 1;
  bool _isTouch = false;
};

}  // namespace town::nursery
