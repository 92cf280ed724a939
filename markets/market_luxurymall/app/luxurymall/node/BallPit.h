// The ball pit of the children's corner: the tub of 74 balls that jump under a finger with a
// rustle, and its three structures (left tower with ladder, hanging bridge, right tower), each a
// drop target with its own capacity.
#pragma once

#include <vector>

#include "app/luxurymall/node/TapFixture.h"
#include "host/services/sound.h"

namespace town::luxurymall {

class PitBall : public Sprite {
 public:
  std::string className() const override { return "PitBall"; }
  Point _pos;
  bool _isJumping = false;
};

class S_oceanball_pool : public StaticNode {
 public:
  // Answers over every picture it shows, its lit or open ones too.
  Rect getTouchBox() override { return shownPictureBox(this); }
  static const std::vector<Point>& ballPositions();
  static constexpr float kSettle = 0.207f;

  void ctor(const Value& params) override;
  void loadOther() override;
  void loadBalls();
  bool staticJudgeNode(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  // Every resting ball within 50 both ways of the point jumps; true when one did.
  bool rectBallMove(Point p);
  void playBallSound();

  std::vector<Handle<PitBall>> _balls;
  int _moveCnt = 1;
  SoundHandle _snd;
  bool _sndPending = false;
  bool _isMove = false;
  Point _beganPos;
};

// What tells the three structures apart.
struct StructureRule {
  const char* category;
  float roleMinX, roleMaxX, roleMinY;
  int maxNodes;
  int maxRoles;  // 0: no own limit
  float clampMinX, clampMaxX, clampMinY, clampMaxY;
  float roleSize;
  bool sways;
};

class OceanStructure : public StaticNode {
 public:
  virtual const StructureRule& rule() const = 0;
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  void partNodeFall(LifeNode* node);
  // The sound of a character taken.
  virtual void roleSound() { soundEffect.playEffect("sfx26104042"); }
  int rolesOn() const;
};

class S_oceanball_left : public OceanStructure {
 public:
  const StructureRule& rule() const override;
  void loadOther() override;
};

class S_oceanball_bridge : public OceanStructure {
 public:
  const StructureRule& rule() const override;
  void loadOther() override;
  void initData() override;
  void roleSound() override;
  void shakeAction();
  bool _shakeTag = false;
};

class S_oceanball_right : public OceanStructure {
 public:
  const StructureRule& rule() const override;
  void loadOther() override;
};

}  // namespace town::luxurymall
