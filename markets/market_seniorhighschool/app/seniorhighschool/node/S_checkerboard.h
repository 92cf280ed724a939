// The club floor's chess board: two games switched by its two buttons (the game saved as
// `tag`); characters stand on it on one raised foot. Its pictures and its content are shown
// under the strip while the content stays the board's in the saved layout.
#pragma once

#include <vector>

#include "host/node/life_node.h"

namespace town::seniorhighschool {

class S_checkerboard_btn;

class S_checkerboard : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  void onExitTransitionStart() override;
  void changeImg(int dir = 0);
  void stopBtnGuide();
  std::string gamePicture() const { return "club/static/flight/" + std::to_string(_tag) + ".png"; }

  std::vector<Handle<S_checkerboard_btn>> _btnTb;
  Handle<Sprite> _base, _board;
  Handle<Node> _top;
};

// A button on the board: a tap switches the board's game; it shows a glow hint until the
// board stops it.
class S_checkerboard_btn : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void stopLightGuide();
  S_checkerboard* board() const;

  Handle<Sprite> _glow;
};

}  // namespace town::seniorhighschool
