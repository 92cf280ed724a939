// The club floor's air-hockey table: two mallets dragged by fingers and a puck in a physics
// world without gravity; a puck in a goal drops in and a new one rises from the centre hole.
// The world runs only while the table is near the view; mallets and puck are saved on leaving
// (`handlePosTb`, `icePos`).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/clip.h"
#include "engine/physics/physics_world.h"
#include "host/node/life_node.h"
#include "host/services/sound.h"

namespace town::seniorhighschool {

class S_ice_desk;

class S_ice_handle : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;

  Handle<S_ice_desk> _desk;
  PhysicsBody _body;
  PhysicsJoint _joint;
  bool _handleWallEffect = false;
};

class S_ice_ball : public StaticNode {
 public:
  void ctor(const Value& params) override;
  Handle<S_ice_desk> _desk;
  PhysicsBody _body;
  bool _inHole = false;
  bool _ballWallEffect = false;
};

class S_ice_desk : public StaticNode {
 public:
  static constexpr float kStep = 1.0f / 60;
  static constexpr float kPuckRadius = 24;
  static constexpr float kFarRight = -2500;  // strip x (less the screen width) past which the world stops
  static const Point kDefaultPuck;
  static const Point kHolePuck;

  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void onExitTransitionStart() override;

  void loadHole();
  void loadWorld();
  S_ice_handle* addHandle(int tag, Point pos);
  // A puck at `pos`; with a body at once unless `rising`.
  S_ice_ball* addBall(Point pos, bool rising);
  void addBallBody(S_ice_ball* ball);
  void startPhysics();
  void stopPhysics();
  bool running() const { return _inScreen; }
  void judgeScreen();
  void tick();
  void updateZ(LifeNode* node);
  void goalCheck();
  void ballIn(S_ice_ball* ball, int dir, Point marker);
  void newBallFromHole();
  void onContact(const PhysicsContact& c);
  // Where a finger at world point `p` pulls a mallet, in the world's units.
  Point worldTarget(Point p) const { return convertToNodeSpace(p); }
  void registerTouch(LifeNode* node);
  static std::vector<Point> handlePolygon();

  std::vector<Point> _handlePosTb;
  Point _icePos;
  std::vector<Handle<S_ice_handle>> _iceHandleTb;
  Handle<S_ice_ball> _iceBall;
  std::vector<Handle<LifeNode>> _insideTb;
  std::unique_ptr<PhysicsWorld> _world;
  PhysicsBody _edge;
  std::vector<Handle<Node>> _holeCheckNodeTb;
  struct Door {
    Handle<Node> node;
    Point closed, open;
  };
  std::vector<Door> _holeDoorTb;
  Handle<ClipNode> _clip;
  bool _inScreen = false;
  bool _contactListener = false;
  SoundHandle _potSound;
  bool _hasPotSound = false;
  int _judgeScreenAct = 0;
  int _tick = 0;
};

}  // namespace town::seniorhighschool
