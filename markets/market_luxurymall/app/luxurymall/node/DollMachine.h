// The claw machine of the first floor: a physics world of its own behind the glass (a doll pit,
// a prize chute, six dolls and a claw whose body a mouse joint pulls), stepped only while the
// machine is near the screen. A doll that touches the chute floor becomes a saved `D_doll`.
#pragma once

#include <string>
#include <vector>

#include "app/luxurymall/node/TapFixture.h"
#include "engine/physics/physics_node.h"
#include "host/services/sound.h"

namespace town::luxurymall {

class S_doll_machine;

// A jaw picture with its body and its hinge on the hub.
class ClampJaw : public Sprite {
 public:
  std::string className() const override { return "ClampJaw"; }
  std::string _name;
  PhysicsBody body;
  PhysicsJoint _revoluteJoint;
  int _shakeAct = 0;
};

// A doll picture in the pit.
class DollPicture : public Sprite {
 public:
  std::string className() const override { return "DollPicture"; }
  int _id = 0;
  std::string _name;
  bool _hasDown = false;
  PhysicsBody body;
};

// The claw: moves by moving its mouse joint's target, closes, rises, returns to the left end
// and opens above the chute.
class Clamp : public Sprite {
 public:
  static constexpr float kLeftLimit = 130, kRightLimit = 400, kBottomLimit = 220, kTopLimit = 390;
  static constexpr float kRestY = 344.7f;
  static constexpr float kMotorSpeed = 30;

  static std::shared_ptr<Clamp> make(Point point);
  std::string className() const override { return "Clamp"; }
  void onEnter() override;
  // Transparency, head, rods and star; publishes `_clamp`.
  void loadOther();
  void updateMasterPos();
  void addMouseJoint(PhysicsWorld& world);

  void moveToLeft();
  void moveToRight();
  void moveToBottom();
  void moveToTop();
  void stopMoveClamp();
  void openClamp(bool over = false);
  void closeClamp();
  // Both jaws driven open (+1) or closed (-1).
  void driveJaws(int dir);
  void clampShake(ClampJaw* jaw, int dir);
  void stopClampShake(ClampJaw* jaw);
  void playSndClampMoveLR(int direct);
  void playSndClampMoveUD(int direct);
  void playSndClampOpen(bool hasDoll);
  void stopSndClampMove();
  // A doll met by the claw's own body on its way down.
  void onContact();

  // Where the claw stands; a move's next target; the joint's target.
  Point current() const { return getPosition(); }
  Point target() const;
  bool descending() const { return _isClampping && !_isCloseClamp; }

  Point _point;
  bool _isCloseClamp = false;
  bool _isClampping = false;
  int _actionMoveClamp = 0;
  int _actionCloseClamp = 0;
  PhysicsJoint _mouseJoint;
  SoundHandle _sndClampMove, _sndClampMove2;
  Handle<Sprite> _master;
  std::string _name;
  PhysicsBody body;

 private:
  S_doll_machine* machine() const;
  std::vector<ClampJaw*> jaws() const;
  // Starts a move loop: `step` runs now and every 1/30 s until it answers false.
  void startMove(std::function<bool(Clamp*)> step);
  void setTargetPoint(Point p);
  bool rendered_ = false;
  int riseTicks_ = 0;
};

class S_doll_machine : public StaticNode {
 public:
  static constexpr float kRatio = 32;  // design units per metre, for the whole world
  static constexpr float kStep = 1.0f / 60.0f;

  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void initData() override {}
  void onExitTransitionStart() override;

  void loadLight();
  void loadDollMachineWorld();
  void loadWorld();
  PhysicsBody createNewStaticBody(Node* obj, const std::string& name, Point pos, float angle, float width,
                                  float height, BodyType type = BodyType::Static);
  void loadClamp();
  void loadDoll();
  std::vector<int> getDollIds() const;
  void createDollBody(DollPicture* doll);
  void createClampLineBody();
  void createClampBody();
  void createCenterBody();
  void addClampRevoluteJoint(ClampJaw* jaw, int index);
  void addRevoluteJoint();
  void addRopeJoint();
  void judgeScreen();
  // The on-screen rule: the screen's right edge strictly between strip x 2450 and 4050.
  static bool onScreen(float stripX, float screenW, float scale);
  void openTick();
  void closeTick();
  void openContactListener();
  void closeContactListener();
  void tick();
  void contactListenerCallBack(const PhysicsContact& contact);
  void dollDown(DollPicture* doll);
  void createDoll(DollPicture* doll);
  void clampSetSensor(bool isSensor);
  void dollPickedup();
  void lightTwinkle();
  void stopLightTwinkle();

  PhysicsWorld* world() const;
  Clamp* clamp() const;
  std::vector<DollPicture*> dolls() const;
  std::vector<ClampJaw*> clamps() const;

  int _status = 0;  // 2 running, 1 stopped, 0 not yet decided
  Handle<PhysicsNode> _physics;
  PhysicsBody _edge;
  Handle<Clamp> _clamp;
  std::vector<Handle<ClampJaw>> _clamps;
  Handle<Node> _clampRotateNode;
  PhysicsBody _hubBody;
  PhysicsJoint _hubJoint;
  PhysicsJoint _rope;
  std::vector<Handle<DollPicture>> _dolls;
  int _dollNum = 0;
  std::vector<Handle<Sprite>> _lights;
  Handle<Sprite> _border;
  bool contactListener = false;

 private:
  int tickId_ = 0;
};

}  // namespace town::luxurymall
