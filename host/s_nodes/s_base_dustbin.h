// The dustbin base `app.common.s_nodes.S_baseDustbin`: small props dropped on the bin jump in
// and are gone from the place; what it does not take falls to the floor behind it.
#pragma once

#include <functional>

#include "host/node/life_node.h"

namespace town {

class S_baseDustbin : public StaticNode {
 public:
  // Drop rule: a book is closed first (status 2); a drop left of the bin is refused (false);
  // a swallowable prop is taken (drop); anything else falls behind the bin. Nodes marked
  // `_ignoreDustbin` are never swallowed.
  bool staticJudgeNode(LifeNode* node) override;
  // The tap: the bin bounces.
  void onTouchBegan2(float x, float y, const Touches& t) override;

  // Whether the bin swallows the node released at `dropPoint` (bin space).
  virtual bool canSwallow(LifeNode* node, const Point& dropPoint);
  // The swallow: sound, the jump into the bin, then particle, feedback(), the toolkit told
  // (LifeTool.updatetDustbinConfig) and the node removed.
  virtual void drop(LifeNode* node);
  virtual void createParticle();
  // The bin's bounce; `done` when it has settled.
  virtual void feedback(std::function<void()> done = {});
  // Where the swallowed node lands inside the bin before it goes (bin space).
  virtual Point dropTarget() const;

  // ---- Fields ----
  bool _dropping = false;
  bool _isTouch = false;
  // Share of the node's width that must fit the bin (node width x share x strip scale < bin).
  float _widthShare = 0.6f;
  // Scale the swallowed node shrinks to, as a share of its own.
  float _dropShrink = 0.5f;
  // Height of the swallowed node's jump into the bin.
  float _dropJump = 80;

 protected:
  static constexpr int kFeedbackTag = 0x5d30;
  int dropsRunning_ = 0;
};

}  // namespace town
