// The jigsaw box on the ground floor. A tap opens the jigsaw pop-up (not while the home's
// newcomer guide is due); small props stand on its lid, and the jigsaw prop dropped there opens
// the pop-up too. Its glow pulses for as long as it exists.
#pragma once

#include "engine/geometry.h"
#include "host/node/life_node.h"

namespace town::zvhome {

class S_puzzle : public StaticNode {
 public:
  static constexpr const char* kModule = "app.zvhome.node.S_puzzle";

  void ctor(const Value& params) override;
  // Base look, the lid's polygon, published as `_puzzleEnter`.
  void onRender() override;
  // The glow.
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // Small props stand on the lid; everything else falls to the floor in front of or behind the
  // box. Never refuses.
  bool staticJudgeNode(LifeNode* node) override;
  // Writes `status` into the saved entry.
  void onExitTransitionStart() override;
  void onEnterTransitionFinish() override {}

  void lightAct();
  // Blocks the place's touches, squeezes the box, then opens the pop-up.
  void openPuzzlePopupByTap();
  void loadPuzzlePopup();
  // The newcomer-guide lock of taps: group 1, guide stage 1, home guide not finished.
  static bool guideLocked();

  Polygon _polyTb;
  Handle<Sprite> _light;
};

}  // namespace town::zvhome
