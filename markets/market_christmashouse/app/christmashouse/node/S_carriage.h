// The gift sleigh and its reindeer. Props dropped on the sleigh are wrapped into gift boxes
// (at most seven ride), one character may sit in it; once the crystal ball has picked a
// destination the sleigh floats, and a tap flies it off: the gift cut-scene shows Santa throwing
// the gifts, each one with something inside is sent to the picked place, and the sleigh flies
// back along a curve to its place.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "host/node/armature_base.h"
#include "host/node/life_node.h"

namespace town::christmashouse {

class PopupGift;
class S_carriage;

// The reindeer harnessed to the sleigh: a skeleton whose movements chain through
// movementHandler (rest, float, start, run and fly loops, landing).
class Reindeer : public ArmatureBase {
 public:
  static constexpr const char* kFile = "bone/xunlu";
  static constexpr const char* kArmature = "xunlu";
  Reindeer() { TAG = "Reindeer"; }
  void onRender() override;

  void playBreath();
  void playFloat1();
  void playFloat2();
  void playStartRun1();
  void playStartRun2();
  void playRun();
  void playFly();
  void playGround();
  // The duration of the start ("qibu"), in seconds.
  float getStartRunTime() const { return getAnimationTime("qibu"); }
  void movementHandler(int kind, const std::string& movement) override;

  bool _canTouch = true;
  int _runNum = 0;
  bool _isFinish = false;
  std::string _name;
};

class S_carriage : public StaticNode {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.S_carriage";
  static constexpr const char* kStripField = "_carriage";
  static constexpr int kMaxGiftNum = 6;
  static constexpr int kBobTag = 7121;
  static constexpr int kFlightTag = 7122;
  static constexpr Point kSeat{190, 100};

  // The running place's sleigh (`LifeTool.rootNode._carriage`), or null.
  static S_carriage* current();

  void ctor(const Value& params) override;
  // Pictures, the reindeer, Santa and the return curve; registers on the strip.
  void loadOther() override;
  // The rider and the boxes it already holds.
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  // The sleigh answers over its reindeer too: a tap on the floating sleigh's team starts the
  // delivery as one on the sleigh does.
  Rect getTouchBox() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onEnterTransitionFinish() override {}

  // Where a released node goes: kind 1 a gift slot, kind 2 the seat; nothing when refused.
  std::optional<std::pair<Point, int>> getPutPos(LifeNode* node);
  // Wraps a prop into a box in the sleigh (tags drawn in series of three).
  void packing(LifeNode* node);
  LifeNode* loadPackingBox(LifeNode* node, int tag);
  void loadParticle(LifeNode* box);
  // Rises and floats, ready to deliver (the crystal ball's pick).
  void startFloat();
  void floatEvent();
  void startGivingGifts();
  void throwGift();
  void stopGivingGifts();
  void showSantaClaus();
  void hideSantaClaus();
  // Live gift boxes in throwing order.
  std::vector<LifeNode*> gifts() const;

  int _maxGiftNum = kMaxGiftNum;
  std::vector<Handle<LifeNode>> _giftTb;
  std::vector<int> _repeatTb;
  Handle<LifeNode> _seatRole;
  int _type = 1;  // 1 resting, 2 floating
  Handle<LifeNode> _role;  // Santa, built here, never saved
  Handle<Reindeer> _reindeer;
  std::vector<Point> _bezierPosTb;  // start, control 1, control 2, end (strip units)
  Handle<PopupGift> _popup;

 private:
  void openPopup();
  void enterPopup();
  void flyBack();
  void settle();
  // Unlocks the place when the cut-scene cannot be shown.
  void abortDelivery();
  void lockPlace(bool lock);
};

}  // namespace town::christmashouse
