// The refrigerator: an open interior with three shelves for small props, and its two hinged
// doors. The body shows cold air while a door is open.
#pragma once

#include <optional>
#include <string>

#include "app/zvhome/node/S_basedoor.h"
#include "engine/particles.h"
#include "host/node/life_node.h"

namespace town::zvhome {

class S_normal;

class S_refrigerator : public StaticNode {
 public:
  static constexpr const char* kModule = "app.zvhome.node.S_refrigerator";
  static constexpr float kInsideSize = 0.9f;
  static constexpr const char* kColdAir = "bingxianglz";
  static constexpr const char* kOpenBurst = "bingxiangdakailz";

  // `statusTb` {left, right}: 1 open, 2 shut (default both shut).
  void ctor(const Value& params) override;
  // Centre picture, shadow, shelf overlays and the drop mask.
  void loadOther() override;
  void initData() override;
  bool hasTapHandlers() const override { return false; }
  bool staticJudgeNode(LifeNode* node) override;
  void onExitTransitionStart() override;

  void updateStatusTb(const std::string& dir, bool isOpen);
  // The number of shut doors.
  int judgeDoorOpenNum() const;
  // The centre picture shows while both doors are shut.
  void judgeDoor();
  void loadColdParticle();
  void colseColdParticle();
  // The shelf a prop goes onto and its landing point, or nothing (below the bottom shelf).
  std::optional<Point> judgeDynamicNode(LifeNode* node, Point p, Size box);

  int _statusTb[2] = {2, 2};
  float _insideSize = kInsideSize;
  Handle<Sprite> _center;
  Handle<S_normal> _mask;
  Handle<ParticleSystem> _particle;
};

class S_refrigerator_door : public HingedDoor {
 public:
  static constexpr const char* kModule = "app.zvhome.node.S_refrigerator_door";

  void ctor(const Value& params) override;
  // A door saved open opens as a door just opened would (without sound or cold air).
  void initData() override;
  // The node lands on the floor 40 below the door.
  bool staticJudgeNode(LifeNode* node) override;
  void openEff() override;
  void closeEff() override;

  std::string shutPicture() const override;
  std::string openPicture() const override;
  bool mirrorShut() const override { return false; }
  bool mirrorOpen() const override { return !isLeft(); }
  void openStarted() override;
  void closeStarted() override;
  void closeLook() override;

  S_refrigerator* body() const { return dynamic_cast<S_refrigerator*>(getParent()); }
};

}  // namespace town::zvhome
