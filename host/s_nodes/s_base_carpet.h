// The carpet base `app.common.s_nodes.S_baseCarpet` (a rug that bounces and sparkles when
// tapped) and the tissue-box base `app.common.s_nodes.S_baseCarton` (a box that hangs one
// tissue and slides out a new one when the hanging one is pulled).
#pragma once

#include <vector>

#include "host/node/life_node.h"

namespace town {

class S_baseCarpet : public StaticNode {
 public:
  // `amplitude` (default 0.1), `ignoreTouch`, `isBright`.
  void ctor(const Value& params) override;
  // The tap: particle, squash by the amplitude, sound; ignored while it bounces.
  void onTouchBegan2(float x, float y, const Touches& t) override;
  virtual void loadParticle();

  float _amplitude = 0.1f;
  bool _isBright = false;
  bool _isTouch = false;
  bool _canDrag = false;

 protected:
  static constexpr int kBounceTag = 0x5d50;
};

class S_baseCarton : public StaticNode {
 public:
  // Registers as the layer's `_carton` (the first box of the place).
  void loadOther() override;
  // The hanging tissue lifted out of the box: drawPaper.
  void nodeTouchBegan(LifeNode* node) override;

  // The tissue was pulled: the box bounces and a new tissue follows (loadNewPaper). A tissue
  // is reported once.
  virtual void drawPaper(LifeNode* paper);
  // The next tissue, built into the box and saved at once.
  virtual void loadNewPaper();
  // Keeps at most `_maxPapers` tissues handed out: the oldest leaves the place.
  virtual void updatePaperNum();
  // Where a new tissue hangs (box space).
  virtual Point paperPosition() const;
  virtual bool isPaper(const LifeNode* node) const;
  // A tissue handed out, oldest first.
  void addPaper(LifeNode* paper);
  // A hint that a tissue can be pulled: the first child bobs (up 12, down 12, up 5, down 5).
  virtual void paperGuide();

  std::vector<Handle<LifeNode>> _papers;
  size_t _maxPapers = 19;
  bool _isTouch = false;
};

}  // namespace town
