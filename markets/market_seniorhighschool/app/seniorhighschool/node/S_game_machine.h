// The club floor's arcade cabinet: the dig game seen through a window clipped to its screen.
// Paused under a start panel until a press on the screen; then the mole digs toward the held
// finger, and five seconds after the finger lifts the game pauses itself. The start jingle
// ducks the band's track; a stone hit flashes the screen red. A fresh map every visit.
#pragma once

#include <optional>

#include "app/seniorhighschool/node/game/Map.h"
#include "engine/clip.h"
#include "host/node/life_node.h"
#include "host/services/sound.h"

namespace town::seniorhighschool {

class S_game_machine : public StaticNode, public diggame::GameLayer {
 public:
  static constexpr float kAutoPause = 5;
  static constexpr int kPauseTag = 0x8201, kIdleTag = 0x8202, kHandTag = 0x8203, kPanelTag = 0x8204;
  static const Point kScreenPos;

  void ctor(const Value& params) override;
  void onRender() override;
  void onEnterTransitionFinish() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;

  void lightFlash() override;
  Node* guidArrow() const override { return _guidArrow.get(); }

  void frameUpdate();
  // Keeps the mole at the screen's centre, the map within its edges.
  void updateCamera();
  // The map position that centres `molePos` (screen space), within the map's edges.
  Point cameraTarget(Point mapPos, Point molePos) const;
  void startGame();
  void pauseGame();
  void armPause();
  void cancelPause();
  void playStartEffect();
  void startBtnIdle();
  void stopBtnIdle();
  diggame::Map* map() const { return _map.get(); }

  bool _gamePause = true;
  bool _gemeOver = false;
  bool _isClick = false;
  bool _isTouchBtn = false;
  bool _isAdvanced = false;
  bool _pausePending = false;
  std::optional<Point> _moveToPostion;
  Handle<Sprite> _screen;
  Size _screenSize;
  Point _screenFocusPos;
  Handle<ClipNode> _clip;
  Handle<diggame::Map> _map;
  Handle<Sprite> _guidArrow;
  Handle<Node> _mask;
  Handle<Sprite> _startNode, _hand, _startBtn;
  SoundHandle _startEffect;
  int _frameUpdate = 0;
};

}  // namespace town::seniorhighschool
