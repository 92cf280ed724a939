// The two catchers of dropped props: the basketball rim, through which a small prop flies and
// drops to the floor, and the lidded bathroom dustbin, which swallows what fits while open.
#pragma once

#include <string>
#include <vector>

#include "host/s_nodes/s_base_dustbin.h"

namespace town::dormitory {

class S_rim : public StaticNode {
 public:
  static constexpr float kMaxWidth = 96;
  static constexpr float kSpeed = 550;  // units a second to the ring

  void ctor(const Value& params) override;
  // The two ring pictures; registers as the layer's `_rim`.
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  void onExitTransitionStart() override;

  // Flies the node through the ring, then lets it fall to the floor.
  void throw2Rim(LifeNode* node, bool needRotate = true);
  // The ring shakes, with one of two sounds.
  void feedback();

  Point _rimPos{62.2f, 57};
  std::vector<Handle<Node>> _rim;
  bool _getTrophyOver = false;
};

class S_dustbin2 : public S_baseDustbin {
 public:
  void ctor(const Value& params) override;
  // Lid and shadow.
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  void drop(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;

  void touchEvent();
  void openCover();
  void closeCover();

  std::string _imgNamePre;
  Handle<Sprite> _cover;
  Handle<Node> _shadowPic;
  bool _isActing = false;

 private:
  static constexpr int kSquashTag = 0x6d11;
  static constexpr int kCloseTag = 0x6d12;
};

}  // namespace town::dormitory
