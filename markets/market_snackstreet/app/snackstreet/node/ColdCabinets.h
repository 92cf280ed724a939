// The dessert cabinet with its hinged glass door, the freezer with its two sliding panels, and
// the fruit rack: shelf bands for small props, which stay inert as drop targets until picked
// out; doors and panels saved, cold mist while they stand open.
#pragma once

#include <vector>

#include "app/snackstreet/node/SnackNode.h"
#include "engine/particles.h"
#include "host/s_nodes/cold_mist.h"

namespace town::snackstreet {

// What the three holders share: their held props are no drop targets until picked out, and the
// cold mist of the two cabinets.
class ColdHolder : public StaticNode {
 public:
  void initData() override;
  void nodeTouchBegan(LifeNode* node) override;
  // Starts (or restarts) the mist, with its sound and a one-shot burst.
  void loadColdParticle();
  void stopColdParticle();
  Point _mistAt, _burstAt;  // set by the cabinet
  snode::ColdMist _coldMist;
  Handle<ParticleSystem>& _particle = _coldMist.mist;

 protected:
  void hold(LifeNode* node, Point p, std::optional<int> z = std::nullopt);
};

class S_dessert_cabinet : public ColdHolder {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_dessert_cabinet";
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
};

class S_cabinet_door : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_cabinet_door";
  void ctor(const Value& params) override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  void clickFeedback();
  void controlDoor();
  void changeStatus(int status);
  bool isOpen() const { return _status == 2; }
};

class S_freezer : public ColdHolder {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_freezer";
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  // The mist from the panels' states: both alike cover the front.
  void changeStatus();
  static std::optional<int> getNodeZ(Point pos);
  void loadFreezerParticle(LifeNode* node);
  std::vector<Handle<LifeNode>> _door;
};

class S_freezerdoor : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_freezerdoor";
  void ctor(const Value& params) override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  void updateNodeData() override;
  void changeStatus(int status);
  void openDoor(std::function<void()> callback);
  void closeDoor(std::function<void()> callback);
  float targetX(int status) const;
  bool _cantouch = true;
};

class S_fruit_rack : public ColdHolder {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_fruit_rack";
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
};

}  // namespace town::snackstreet
