// A hinged door leaf of a supermarket cabinet: a tap opens or shuts it; an open door stands at
// its open point and catches no drops, a shut door stands at its shut point and hands every
// drop to its cabinet. Saves `status` (1 open, 2 shut) at every change.
#pragma once

#include <string>

#include "host/node/life_node.h"

namespace town::supermarket {

class S_base;

class S_cabinet_door : public StaticNode {
 public:
  static constexpr int kOpen = 1;
  static constexpr int kShut = 2;
  static constexpr float kCloseScale = 0.92f;

  void ctor(const Value& params) override;
  // To the shut point with the shut picture.
  void loadOther() override;
  // The shut picture; then the saved state, silently (unless the cabinet is being renovated).
  void initData() override;
  // A tap that ends where it began works the door.
  void onTouchEnded2(float x, float y, const Touches& t) override;
  // The cabinet decides.
  bool staticJudgeNode(LifeNode* node) override;

  // Ignored while a change runs; a tap toggles, a silent call shows the saved state.
  void doorEvent(bool noSnd = false);
  void openDoor(bool noSnd = false);
  void closeDoor(bool noSnd = false);
  // A one-shot burst in the cabinet (reachable through `openFnName`).
  void loadParticle();

  std::string picture(int status) const;
  S_base* cabinet() const;
  // Built-in geometry of a cabinet variant and door number ({open, close}), or nil.
  static Value builtInDoorInfo(int parentTag, int tag);

  int _parentTag = 1;
  std::string _imgPre;
  Value _doorInfo;
  Value _rect;
  bool _isFlipX = false;
  std::string _openFnName;
  bool _isDoorMove = false;
  float _closeScale = kCloseScale;

 private:
  static constexpr int kBounceTag = 0x5e11;
  void moveTo(const char* key);
  void finishClose();
};

}  // namespace town::supermarket
