/*
 * Spreads the balls and the front rim over the strip and makes balls jump where the pool is
 * touched or something is dropped. loadBall and loadOther build the pictures as children of the
 * pool, and childToMainLayerBg then moves them to the strip, so the pool keeps only handles to
 * them. Touches and staticJudgeNode both pass a point in pool space to rectBallMove, which picks a
 * block of balls around it. Each ball's _isJumping flag stops a second jump during the first, and
 * _snd holds back further sounds until its timer has run out.
 */
#include "app/bakery/node/BallPool.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/bakery/node/BakeryNode.h"
#include "app/bakery/node/ToyCorner.h"
#include "engine/action.h"
#include "engine/random.h"
#include "host/package.h"

namespace town::bakery {

namespace {

// Resting points of the balls in the pool's space, row 1 (the front) first, left to right.
constexpr float kBallPoints[S_oceanUnder::kRows][S_oceanUnder::kColumns][2] = {
    {{42, 26}, {61, 28}, {84, 37}, {112, 38}, {146, 43}, {173, 46}, {191, 40}, {214, 30}, {233, 29}, {260, 25}, {275, 29}, {296, 34}},
    {{51, 49}, {83, 53}, {106, 59}, {128, 62}, {157, 67}, {178, 61}, {204, 60}, {228, 58}, {250, 53}, {271, 50}, {298, 51}, {314, 58}},
    {{64, 68}, {89, 74}, {111, 78}, {139, 79}, {174, 81}, {166, 86}, {192, 80}, {220, 79}, {248, 69}, {273, 73}, {294, 71}, {321, 75}},
    {{69, 88}, {87, 96}, {120, 97}, {143, 102}, {168, 101}, {167, 111}, {193, 105}, {217, 94}, {248, 91}, {306, 97}, {331, 90}, {343, 100}},
    {{62, 118}, {86, 110}, {113, 113}, {143, 127}, {166, 124}, {166, 132}, {189, 124}, {221, 113}, {285, 119}, {311, 115}, {340, 115}, {366, 110}},
    {{63, 130}, {97, 130}, {130, 137}, {173, 148}, {165, 142}, {255, 158}, {260, 133}, {279, 140}, {309, 132}, {336, 130}, {362, 125}, {385, 122}},
    {{80, 143}, {108, 147}, {134, 157}, {139, 166}, {168, 163}, {168, 173}, {276, 168}, {303, 154}, {327, 148}, {351, 144}, {380, 139}, {405, 136}},
};

constexpr int kSoundTag = 0x6d11;
constexpr int kJumpTag = 0x6d12;

}  // namespace

void S_oceanUnder::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_oceanUnder";
  _imgName = "bakery/static/oceanball/under2.png";
  _size = kSize;
  _moveCnt = 1;
  _snd.reset();
  _isMove = false;
}

void S_oceanUnder::onRender() {
  StaticNode::onRender();
  loadBall();
}

void S_oceanUnder::loadOther() {
  publish("_oceanUnder", this);
  // The front rim lies on the strip too, so it covers what stands in the pool.
  SpritePtr rim = Sprite::create("bakery/static/oceanball/under1.png");
  // With anchor and position both at zero, the rim's lower left corner lies on the pool's origin,
  // and its depth on the strip follows from that point.
  rim->setAnchorPoint(Point(0, 0));
  addChild(rim, 0);
  _rim = Handle<Sprite>(rim);
  childToMainLayerBg(rim.get(), Point(0, 0));
}

// The point goes from pool space through world space to strip space before the node changes
// parent. The z order is -10 times the strip y, so lower things are drawn in front: y 26 gives
// -260 and y 130 gives -1300. Without a strip the node stays where it was.
void S_oceanUnder::childToMainLayerBg(Node* node, Point pos, float size) {
  Strip* strip = LifeTool.strip();
  if (!node || !strip) return;
  Point at = strip->convertToNodeSpace(convertToWorldSpace(pos));
  // This reference keeps the node alive while it passes from one parent to the other.
  NodePtr keep = node->self();
  node->reparent(strip->self(), int(std::lround(-10 * at.y)));
  node->setPosition(at);
  node->setScale(size);
}

// May run again: the old sprites hang on the strip, not on the pool, so they have to be removed
// one by one before the list is cleared.
void S_oceanUnder::loadBall() {
  for (auto& row : _balls)
    for (auto& b : row)
      if (Sprite* s = b.sprite.get()) s->removeFromParent();
  _balls.clear();
  int last = 0;
  for (int r = 0; r < kRows; ++r) {
    std::vector<Ball> row;
    for (int c = 0; c < kColumns; ++c) {
      int color = rng().random(1, 5);
      // Neighbours in the front row rarely share a colour: one more draw when they would.
      if (r == 0 && c > 0 && color == last) color = rng().random(1, 5);
      // The second draw may give the same colour again, so a front pair still matches in about one
      // case in 25.
      last = color;
      // Each ball strays up to 3 units from its table point; {42, 26} gives x 39 to 45 and y 23 to
      // 29. The strayed y also decides its depth.
      Point p(kBallPoints[r][c][0] + float(rng().random(-3, 3)), kBallPoints[r][c][1] + float(rng().random(-3, 3)));
      SpritePtr s = Sprite::create("bakery/static/oceanball/ball_front/" + std::to_string(color) + ".png");
      s->setAnchorPoint(Point(0.5f, 0));
      addChild(s, 1);
      s->setPosition(p);
      s->setRotation(float(rng().random(-10, 10)));
      childToMainLayerBg(s.get(), p);
      Ball b;
      b.sprite = Handle<Sprite>(s);
      b._color = color;
      // Read after the move to the strip, so it is in strip space, the space in which the sprite's
      // jump has to land.
      b._pos = s->getPosition();
      row.push_back(b);
    }
    _balls.push_back(std::move(row));
  }
}

// Rows and columns count from 1. Null for anything outside lets rectBallMove ask for a full block
// at the pool's edges without checking first.
S_oceanUnder::Ball* S_oceanUnder::ball(int row, int column) {
  if (row < 1 || row > int(_balls.size())) return nullptr;
  auto& r = _balls[size_t(row - 1)];
  if (column < 1 || column > int(r.size())) return nullptr;
  return &r[size_t(column - 1)];
}

Rect S_oceanUnder::getInteractiveBox() {
  Rect box = getBoundingBoxWorld();
  box.size.height = std::max(0.f, box.size.height - 30);
  return box;
}

// Scales the node, measures its foot in pool space, corrects that point and moves the node by the
// correction. The scale has to come first because the boxes are measured with it. Only a null or
// gone node is refused.
bool S_oceanUnder::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  node->setScale(node->_size / kSize);
  bool baby = isRole(node) && node->_categoryName == "baby";
  Rect box = baby ? node->getBoundingBoxWorld() : node->getCascadeBoundingBoxWorld();
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  // Half its width, measured in the pool's space like the walls.
  float h = std::abs(convertToNodeSpace(Point(box.getMaxX(), box.getMinY())).x - p.x);
  const Point from = p;
  // The depth band: a drop high up lands at the back edge, one low down at the front edge.
  p.y = std::clamp(p.y, kFrontY, kBackY);
  if (isProp(node)) {
    // A prop never straddles a slanted side wall; where both walls ask, the right one wins.
    float shift = 0;
    // The walls lean with the depth y. At y 30 the left wall spans x -25 to 10: a prop centred at
    // 20 with half width 25 would reach -5, so it shifts 15 to the right. A centre at -25 or less
    // keeps the prop outside the wall instead.
    if (p.x > p.y - 55) {
      if (p.x - h < p.y - 20) shift = (p.y - 20) - (p.x - h);
    } else if (p.x + h > p.y - 55) {
      shift = (p.y - 55) - (p.x + h);
    }
    // The right wall mirrors this, spanning x 295 to 330 at y 30. It is tested against the
    // unshifted p.x and overwrites the left wall's shift.
    if (p.x < p.y + 300) {
      if (p.x + h > p.y + 265) shift = (p.y + 265) - (p.x + h);
    } else if (p.x - h < p.y + 300) {
      shift = (p.y + 300) - (p.x - h);
    }
    p.x += shift;
  }
  // The node moves with its foot (pool units turned into its parent's).
  Node* parent = node->getParent();
  // Only the difference between the two points is applied, so a prop already inside the band and
  // clear of the walls stays where it was let go, whatever its anchor.
  Point worldFrom = convertToWorldSpace(from), worldTo = convertToWorldSpace(p);
  Point at = parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
  at = at + (worldTo - worldFrom);
  if (isRole(node)) {
    // Characters stand on one line, 20 left of the pool's place.
    Point own = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    at.x = own.x - 20;
  }
  node->setPosition(parent ? parent->convertToNodeSpace(at) : at);
  // The balls answer at the corrected foot point; for a character that is still the x of the drop,
  // not the line it was moved to.
  rectBallMove(p);
  placeFloorFor(node, 0, true);
  return true;
}

// Turns the point into a row and column and makes the balls of the surrounding 3 by 3 block jump.
// For (150, 70) the row is floor(50 / 20) = 2 and the column floor(130 / 25) = 5, so rows 1 to 3
// and columns 4 to 6 are tried.
int S_oceanUnder::rectBallMove(Point pos) {
  int row = int(std::floor((pos.y - 20) / 20));
  int column = int(std::floor((pos.x - 40 + 10 * float(row)) / 25));
  if (row > 3) {
    // In the back rows the column moves left by half the row: (200, 110) gives row 4 and column 8,
    // which becomes 6.
    column -= row / 2;
    if (column <= 0) column = 1;
  }
  if (row > 7) row = 7;
  int jumped = 0;
  bool wobble = false;
  for (int i = row - 1; i <= row + 1; ++i) {
    for (int j = column - 1; j <= column + 1; ++j) {
      // Depends on the block's rows and the x alone, so the standee is called even when no ball in
      // the block is free to jump.
      if (i >= 3 && i <= 4 && pos.x > 30 && pos.x < 330) wobble = true;
      Ball* b = ball(i, j);
      Sprite* s = b ? b->sprite.get() : nullptr;
      if (!b || !s || b->_isJumping) continue;
      b->_isJumping = true;
      float t = float(rng().random(20, 60)) / 100.f;
      float height = float(rng().random(70, 80));
      if (rng().random(1, 5) == 1) {
        height = 110;
        t = 0.4f;
      }
      // The callback keeps a handle and the indices instead of the Ball pointer, since loadBall
      // may rebuild the list and the sprite on the strip may outlive the pool.
      Handle<S_oceanUnder> h(std::static_pointer_cast<S_oceanUnder>(self()));
      s->runAction(act::sequence({act::jumpTo(t, b->_pos, height, 1), act::fn([h, i, j] {
                                    if (S_oceanUnder* pool = h.get())
                                      if (Ball* done = pool->ball(i, j)) done->_isJumping = false;
                                  })}),
                   kJumpTag);
      ++jumped;
    }
  }
  if (wobble) {
    // The standee ignores the call while it wobbles already.
    if (auto* board = published<S_bread_board>("_breadBoard"); board && !isNodeGone(board)) board->boardAction();
  }
  if (jumped > 0) playBallSound();
  return jumped;
}

// Plays one of three sounds in turn: _moveCnt 1, 2, 3 gives ids ending in 17, 18, 19. The counter
// moves on only when the catalogue has the sound.
void S_oceanUnder::playBallSound() {
  if (_snd) return;
  std::string id = "sfx261060" + std::to_string(16 + _moveCnt);
  SoundHandle snd{};
  if (soundEffect.has(id)) {
    _moveCnt = _moveCnt % 3 + 1;
    snd = soundEffect.playEffect(id);
  }
  _snd = snd;
  Handle<S_oceanUnder> h(std::static_pointer_cast<S_oceanUnder>(self()));
  runAction(act::sequence({act::delay(kSoundTime), act::fn([h] {
                             S_oceanUnder* pool = h.get();
                             if (!pool) return;
                             pool->_snd.reset();
                             // The closing sound is left out while a finger is still stirring. A
                             // plain tap never sets _isMove, so it gets this sound when the timer
                             // ends.
                             if (!pool->_isMove) pool->_endSnd = soundEffect.playEffect("sfx26106020");
                           })}),
            kSoundTag);
}

void S_oceanUnder::onTouchBegan2(float x, float y, const Touches&) { rectBallMove(convertToNodeSpace(Point(x, y))); }

void S_oceanUnder::onTouchMoved2(float x, float y, const Touches&) {
  _isMove = true;
  rectBallMove(convertToNodeSpace(Point(x, y)));
}

void S_oceanUnder::onTouchEnded2(float, float, const Touches&) { _isMove = false; }

TOWN_PACKAGE_CLASS("bakery", S_oceanUnder::kModule, S_oceanUnder);

}  // namespace town::bakery
