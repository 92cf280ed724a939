// The DIY room's front door with the outside view behind it: the frame `S_door` makes its leaf
// `S_door_sigle` (a tap opens or closes it) and a clip region holding the view `S_door_out`.
// While the door is open, props and characters dropped in the doorway go outside at 0.75 of
// their size and stay there, saved with the room, until picked up again through the doorway.
#pragma once

#include <string>
#include <vector>

#include "engine/clip.h"
#include "host/node/life_node.h"

namespace town::diyroom {

class S_door_out;
class S_door_sigle;

class S_door : public StaticNode {
 public:
  static constexpr Point kLeafPos{5.8f, 155.9f};
  void ctor(const Value& params) override;
  // Extent, the `_door` registration, the leaf, the frame picture and the clip region.
  void loadOther() override;
  void loadClip();
  // Moves a node under the clip region, keeping its local position.
  void addToClip(Node* node);
  void openDoor();
  void closeDoor();
  // Drops go to the outside view; false while there is none.
  bool staticJudgeNode(LifeNode* node) override;
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;
  // Yields to what the open doorway's outside view holds: a finger on it takes it as a finger
  // takes a prop anywhere (the touch search finds it, so the rest check and the sweeps see it).
  bool canBeTouch(const Point& world) override;
  // A tap on the leaf goes to the leaf, anything else to the view; never to the strip.
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  void onEnterTransitionFinish() override {}
  void onExitTransitionStart() override;
  // For callers outside the room: a character's entry rewritten for the street in front.
  void nextStep(LifeNode* role);
  // The leaf's module in the running package (each DIY package may bring its own leaf).
  static std::string leafModule();

  bool _isOpen = false;
  bool _isDoorMove = false;
  std::vector<Handle<S_door_sigle>> _doors;
  Handle<S_door_sigle> _openDoor;
  Handle<ClipRectNode> _clip;
  Handle<S_door_out> _door;

 private:
  S_door_sigle* leaf() const;
  S_door_out* view() const;
};

class S_door_sigle : public StaticNode {
 public:
  void ctor(const Value& params) override;
  // The handle; records itself as the door's `_openDoor`.
  void loadOther() override;
  // The door's saved state at once.
  void initData() override;
  void changeDoor();
  void handleAct();
  void openDoor(std::function<void()> callBack = nullptr);
  void closeDoor(std::function<void()> callBack = nullptr);
  void doorEvent();
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // Whatever is dropped on the closed leaf falls to the floor below it.
  bool staticJudgeNode(LifeNode* node) override;

  // Pictures of the leaf: closed, open, handle.
  virtual std::string closedPicture() const { return "diyroom/doorout/1.png"; }
  virtual std::string openPicture() const { return "diyroom/doorout/2.png"; }
  virtual std::string handlePicture() const { return "diyroom/doorout/handle.png"; }

  S_door* door() const { return _door.get(); }
  Handle<S_door> _door;
  Handle<Sprite> _handle;
};

// The second DIY room's leaf: the same leaf in that room's own pictures.
class S_door_sigle02 : public S_door_sigle {
 public:
  std::string closedPicture() const override { return "diyroom02/doorout/1.png"; }
  std::string openPicture() const override { return "diyroom02/doorout/2.png"; }
  std::string handlePicture() const override { return "diyroom02/doorout/handle.png"; }
};

class S_door_out : public StaticNode {
 public:
  static constexpr float kWidth = 205;
  void ctor(const Value& params) override;
  void loadOther() override;
  // Links itself to the door, moves into its clip region, shrinks and lists what is outside.
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  // What a character carries that is too big for the doorway is put down first.
  void judgeHandHeight(LifeNode* role);
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;
  LifeNode* getTouchNode(float x, float y);
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  void nodeTouchBegan(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  void onEnterTransitionFinish() override {}

  float _insideSize = 0.75f;
  std::vector<Handle<LifeNode>> _insideTb;
  Handle<LifeNode> _touchNode;
  Handle<S_door> _parent;

 private:
  void forget(LifeNode* node);
};

// Lets a node fall in front of a doorway: at its own size on the strip, `disy` below its floor
// point.
void fallBefore(LifeNode* node, float disy);

}  // namespace town::diyroom
