// The pull-out drawer of the ground floor: a body that holds small props, a cover picture that
// stays put, a front that slides down with the drawer, and a hit mask that takes every drop and,
// while the drawer is shut, every tap. The kitchen drawer and the dishwasher build on it.
#pragma once

#include <functional>

#include "host/node/life_node.h"

namespace town::zvhome {

class S_normal;

class S_baseDrawer : public StaticNode {
 public:
  static constexpr const char* kModule = "app.zvhome.node.S_baseDrawer";

  // The settings a drawer class gives itself.
  struct Spec {
    const char* category;
    bool openByDefault;
    float openOffset;
    float minX, maxX, minY, maxY;  // `_limitArea`
    Size limitRect;
    float insideSize;
    Size contentSize;
    const char* openSound;
    const char* closeSound;
  };
  virtual Spec spec() const;

  // `isOpen`, `insideSize`.
  void ctor(const Value& params) override;
  // Cover, body, front and mask.
  void loadOther() override;
  // The saved open state, depths and sizes of what lies inside.
  void initData() override;
  // Only the mask passes drops on (the drawer node is no drop target itself).
  bool staticJudgeNode(LifeNode* node) override;
  // While open, a tap on the drawer closes it.
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void nodeTouchBegan(LifeNode* node) override { (void)node; }
  void onExitTransitionStart() override;

  void drawerEvent();
  void openDrawer();
  void closeDrawer();
  virtual void openEff();
  virtual void closeEff();
  virtual void openStartEvent() {}
  virtual void openOverEvent() {}
  virtual void closeStartEvent() {}
  virtual void closeOverEvent() {}

  // The item flies over the front's top edge and drops into the drawer behind it.
  void jumpInside(LifeNode* node, Point startPos, Point endPos, Node* finishParent);
  // Items lying lower in the drawer are drawn in front.
  int getZorder(LifeNode* node, Point pos) const;
  void loadMask();

  // ---- Pieces of each class ----
  virtual const char* coverPicture() const { return "zvhome/1/static/kitchen/drawer/mask.png"; }
  virtual Point coverPoint() const { return Point(207.2f, 179.6f); }
  virtual const char* bodyPicture() const { return "zvhome/1/static/kitchen/drawer/2.png"; }
  virtual Point bodyPoint() const { return Point(70, 70); }
  virtual const char* frontPicture() const { return "zvhome/1/static/kitchen/drawer/1.png"; }
  // Places the front in the parent (base: anchor (0.5, 0) at the entry's position).
  virtual void placeFront(Sprite* front);
  virtual void addFrontLight() {}
  virtual void addFrontBubbles() {}
  // Lowest y of an item's bottom centre inside.
  virtual float minYFor(LifeNode* node) const {
    (void)node;
    return _limitArea.minY;
  }

  struct LimitArea {
    float minX, maxX, minY, maxY;
  };
  bool _isOpen = false;
  float _openOffset = 40;
  LimitArea _limitArea{10, 166, 10, 65};
  Size _limitRect{115, 80};
  float _insideSize = 1;
  Handle<Sprite> _door;
  Handle<S_normal> _mask;
  Handle<Sprite> _cover;
  bool _isMove = false;

 protected:
  static constexpr int kSlideTag = 0x2d30;
  Point _shutPosition;
  Point _frontShut;
  void slide(Node* n, float dy, std::function<void()> done = {});
  LifeNode* holderNode() const { return asLife(getParent()); }
};

}  // namespace town::zvhome
