// The easel of the ground floor: a stand whose paper is pulled down like a blind, drawn on in
// place with the home's pens and wiped to a fresh sheet by a tap on the open stand.
#pragma once

#include <functional>

#include "host/node/life_node.h"

namespace town::zvhome {

class S_drawPaper;

class S_drawBorad : public StaticNode {
 public:
  static constexpr const char* kModule = "app.zvhome.node.S_drawBorad";
  static constexpr const char* kFolder = "zvhome/1/static/draw/";
  static constexpr float kHoldDownY = 21;  // the handle's y with the paper fully down

  // `isOpen` (default false), `paperIndex` (default 1).
  void ctor(const Value& params) override;
  // Top, paper and handle; the handle stands as for an open stand.
  void loadOther() override;
  void onEnterTransitionFinish() override;
  // A closed stand rolls its paper up.
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // Writes `isOpen`, the stand's only saved state.
  void onExitTransitionStart() override;

  void creatPaper();
  void doorEvent();
  void openDoor(std::function<void()> callBack = {});
  void closeDoor(std::function<void()> callBack = {});
  void resetPaper(std::function<void()> callBack = {});
  void updateMoveEvent();
  void loadUpdateMove();
  void closeIpdateMove();

  // The paper's picture file of `paperIndex`.
  static std::string paperPath(int paperIndex);

  bool _isOpen = false;
  int _paperIndex = 1;
  Handle<S_drawPaper> _paper;
  Handle<Sprite> _hold;
  float _initP = kHoldDownY;
  float _offset = 0;
  int _updateId = 0;

 private:
  void slideHold(float y, std::function<void()> callBack);
};

}  // namespace town::zvhome
