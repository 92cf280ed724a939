// The bedroom's three baby beds (tag 1 curtained, tag 2 with the bed lamp, tag 3 the rocking
// cradle) and the bed lamp whose beads circle while a baby lies in its bed.
#pragma once

#include "app/nursery/node/TouchBox.h"

#include <vector>

#include "host/node/life_node.h"
#include "host/services/sound.h"

namespace town::nursery {

class S_normal;

class S_bed1 : public StaticNode {
 public:
  // Answers over every picture it shows (TouchBox.h).
  Rect getTouchBox() override { return pictureTouchBox(this, StaticNode::getTouchBox()); }
  static constexpr const char* kModule = "app.nursery.node.S_bed1";
  static constexpr int kMaxProps = 4;     // a baby still lies down with this many props inside
  static constexpr int kMaxChildren = 10; // props are taken up to this many children
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onExitTransitionStart() override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;

  // The tag's lying rectangle (tags other than 1 and 2 take the cradle's).
  Rect lyingRect() const;
  void bedPlaceRole(LifeNode* node, bool noSnd);
  void changeQuilt(LifeNode* node, float disX = 10);
  void cartPlaceFloorAction();
  Point confirmPos(LifeNode* node);
  void workAction();
  void stopWork();
  void rock();
  void stopRock();
  void loadParticle();
  void touchEvent();
  void open();
  void close(bool noSnd = false);
  // The curtain runs its frames shut or open, the moon flickering, then its mask follows.
  void moveCurtain(bool closing);

  int _status = 0;
  int _curtainStatus = 1;
  int _bedStatus = 1;
  bool _isTouch = false;
  Handle<Sprite> _quilt, _shadow, _wheel1_1, _wheel2_1, _moon;
  std::vector<Handle<Sprite>> _curtainTbl;
  Handle<S_normal> _mask;
  Handle<Node> _particle;
  Handle<Node> _workAct;  // set while the cradle rocks (the bed itself)
  SoundHandle _snd{};
  bool _hasSnd = false;
};

class S_bedlamp : public StaticNode {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_bedlamp";
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void startEffect(float delayTime = 0);
  void stopEffect();
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;

  int _status = 0;
  bool _isTouch = false;
  Handle<Sprite> _dot;
  std::vector<Handle<Sprite>> _lampTbl;
  Handle<Node> _particle;
};

}  // namespace town::nursery
