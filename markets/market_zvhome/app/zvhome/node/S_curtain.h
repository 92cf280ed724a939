// The two bathroom curtains: a tap draws a curtain aside or closes it in 0.7 s while its rings
// slide along their rail. The rings stand on the strip at fixed places along the rail.
#pragma once

#include <vector>

#include "engine/action.h"
#include "engine/sprite.h"
#include "host/node/life_node.h"

namespace town::zvhome {

class CurtainBase : public StaticNode {
 public:
  static constexpr float kMoveTime = 0.7f;
  // ---- What differs between the curtains ----
  virtual const char* picture() const = 0;
  virtual const char* ringPicture() const = 0;
  virtual Point curtainAnchor() const = 0;
  virtual int ringCount() const = 0;
  virtual Point ringClosed(int i) const = 0;
  virtual Point ringOpen(int i) const = 0;
  // The three steps of a ring (index i) and of the curtain, opening or closing.
  virtual std::vector<ActionPtr> ringSteps(int i, bool open) const = 0;
  virtual ActionPtr curtainSteps(bool open) const = 0;
  // The curtain's look without motion.
  virtual void showState(bool open) = 0;

  // `_status` 1 closed, 2 open (default 1).
  void ctor(const Value& params) override;
  // The rings onto the strip at their closed places.
  void loadOther() override;
  // The saved state without motion.
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // A prop or character in the bathtub under the finger is lifted before the curtain drawn
  // over it.
  bool canBeTouch(const Point& world) override;
  void openOrClose();
  bool isOpen() const { return _status == 2; }

  bool _canTouch = true;
  std::vector<Handle<Sprite>> _ringList;  // front and back ring of each index
  static int ringId(const Node* ring);

 protected:
  float baseScale() const;
};

class S_curtain1 : public CurtainBase {
 public:
  const char* picture() const override { return "zvhome/2/static/curtain/1.png"; }
  const char* ringPicture() const override { return "zvhome/2/static/curtain/2.png"; }
  Point curtainAnchor() const override { return Point(1, 1); }
  int ringCount() const override { return 7; }
  Point ringClosed(int i) const override;
  Point ringOpen(int i) const override;
  std::vector<ActionPtr> ringSteps(int i, bool open) const override;
  ActionPtr curtainSteps(bool open) const override;
  void showState(bool open) override;
};

class S_curtain2 : public CurtainBase {
 public:
  const char* picture() const override { return "zvhome/2/static/curtain/3.png"; }
  const char* ringPicture() const override { return "zvhome/2/static/curtain/4.png"; }
  Point curtainAnchor() const override { return Point(0, 1); }
  int ringCount() const override { return 4; }
  Point ringClosed(int i) const override;
  Point ringOpen(int i) const override;
  std::vector<ActionPtr> ringSteps(int i, bool open) const override;
  ActionPtr curtainSteps(bool open) const override;
  void showState(bool open) override;
};

}  // namespace town::zvhome
