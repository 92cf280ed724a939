// The manor's shell: windows, curtain leaves and the single curtain, the doors (free leaves
// and the floor-2 frame that works its two leaves), the windmill. Pictures are under
// "diycountrysidemanor/static/".
#pragma once

#include <string>

#include "host/node/life_node.h"
#include "host/s_nodes/s_sliding_leaf.h"

namespace town::diycountrysidemanor {

// A window by `tag` ("window/<tag>.png"): a picture that takes no touch and no drops.
class S_window : public StaticNode {
 public:
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
};

// A curtain leaf by `tag` ("curtain/<tag>.png") drawn between `openPos` and `closePos` by a tap.
class S_curtain1 : public S_baseSlidingLeaf {
 public:
  void ctor(const Value& params) override;
};

// The single curtain by the floor's front edge ("curtain/single<tag>.png"): a tap sways it.
class S_curtain : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  bool _isSway = false;
};

// A door leaf by `tag` ("door/<tag>.png"). A free leaf (with end points) slides on a tap; a
// leaf in a frame is worked by the frame, and a tap on it works the frame.
class S_doorsingle : public S_baseSlidingLeaf {
 public:
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
};

// The door frame ("door/out<tag>.png") holding two leaves: a tap opens or shuts both, leaf 1
// sliding left and leaf 2 right by most of its width. `status` 1 open, 2 shut (default), saved.
class S_doorout : public StaticNode {
 public:
  static constexpr float kSlideShare = 0.8f;
  void ctor(const Value& params) override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void doorEvent();
  bool _isOpen = false;

 private:
  void slideLeaves(bool animate);
};

// The windmill: its tower ("windmill/1.png") and sails ("windmill/2.png") turning once in 8 s
// about the hub, forever.
class S_windmill : public StaticNode {
 public:
  static constexpr float kTurnTime = 8;
  static constexpr Point kHub{100, 260};
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  Handle<Node> _sails;
};

}  // namespace town::diycountrysidemanor
