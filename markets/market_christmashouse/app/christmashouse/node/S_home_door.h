// The cottage's front door: a tap opens it (leaf picture and place, drawn further back) or
// closes it with a small squash. It takes nothing; `status` (1 closed, 2 open) is kept.
#pragma once

#include "host/node/life_node.h"

namespace town::christmashouse {

class S_home_door : public StaticNode {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.S_home_door";
  static constexpr int kClosedZ = -6000, kOpenedZ = -9900, kFoundOpenZ = -9994;
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }

  void doorEvent();
  void openDoor();
  void closeDoor();

  std::string _imgNamePre = "christmashouse/static/door/";
  bool _isFilpX = false;
  Point _closePos{289.5f, 188.3f};
  Point _openPos;
  Handle<Sprite> _door;
  bool _isDoorMove = false;
};

}  // namespace town::christmashouse
