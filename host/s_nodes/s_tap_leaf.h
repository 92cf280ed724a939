// A door leaf of a DIY building that opens and shuts on a tap: `status` 1 shut (the default),
// 2 open, written into the entry at every flip; the picture is "<folder><tag>_<status>.png".
// It takes no drops, and every touch also goes on to the strip, so a drag that starts on it
// scrolls the place.
#pragma once

#include <string>

#include "host/node/life_node.h"

namespace town {

class S_tapLeaf : public StaticNode {
 public:
  // The package's picture folder ("diyhome/static/door2/").
  std::string folder;
  void ctor(const Value& params) override;
  void loadDisplay() override;
  void initData() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  // Flips the leaf, with the cupboard sounds, and saves the state.
  void flip();
  std::string picture() const;
};

}  // namespace town
