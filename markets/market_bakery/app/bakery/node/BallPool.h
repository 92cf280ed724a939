// The play corner's ball pool (`_oceanUnder`): 84 balls in seven rows lie on the strip with the
// depth of things on the floor, so what stands in the pool is covered by the balls in front of
// it. Taps, stirs and drops make the balls around the point jump; everything dropped in lands
// between the slanted side walls.
#pragma once

#include <optional>
#include <vector>

#include "host/node/life_node.h"
#include "host/services/sound.h"

namespace town::bakery {

class S_oceanUnder : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_oceanUnder";
  static constexpr int kRows = 7;
  static constexpr int kColumns = 12;
  static constexpr float kSize = 0.85f;
  // The depth band of what lies in the pool (pool space).
  static constexpr float kBackY = 80, kFrontY = 30;
  static constexpr float kSoundTime = 0.207f;

  struct Ball {
    Handle<Sprite> sprite;
    int _color = 1;
    Point _pos;  // resting point in the strip
    bool _isJumping = false;
  };

  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  // The box without its top 30 units.
  Rect getInteractiveBox() override;
  // Takes everything: the node lands in the pool's depth band, a prop between the walls, a
  // character on the pool's line. Never false.
  bool staticJudgeNode(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;

  void loadBall();
  // The balls around a point of the pool's space jump (and the standee wobbles for the middle
  // rows); answers how many jumped.
  int rectBallMove(Point pos);
  void playBallSound();
  // Moves a picture of the pool onto the strip at `pos` (pool space), with the floor's depth.
  void childToMainLayerBg(Node* node, Point pos, float size = kSize);
  Ball* ball(int row, int column);

  std::vector<std::vector<Ball>> _balls;
  int _row = kRows;
  int _column = kColumns;
  int _moveCnt = 1;
  // Set while a ball sound plays (0.207 s), even when the catalogue had no such sound.
  std::optional<SoundHandle> _snd;
  SoundHandle _endSnd{};
  bool _isMove = false;
  Handle<Sprite> _rim;
};

}  // namespace town::bakery
