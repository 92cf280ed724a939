// The drawer of the kids' wardrobe (tag 1) and of the loft bed's desk (tag 2): a tap slides it
// open or shut; while open it holds small props, shown smaller, and a cover picture of its
// holder hides it while shut.
#pragma once

#include "engine/geometry.h"
#include "host/node/life_node.h"

namespace town::zvhome {

// A holder whose drawer slot has a cover picture in front of the drawer.
class DrawerCoverOwner {
 public:
  virtual ~DrawerCoverOwner() = default;
  // The cover of the slot a drawer of `tag` and `index` stands in, or null.
  virtual Node* drawerCover(int tag, int index) = 0;
};

class S_drawer : public StaticNode {
 public:
  static constexpr int kClosed = 1;
  static constexpr int kOpen = 2;
  // Slot places by index (1 wardrobe, 2 bed desk left, 3 bed desk right).
  struct Slot {
    Point closedAtStart, closedAfterTap, open;
  };
  static Slot slotOf(int index);

  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;

  void changeDrawerStatus();
  void openDrawer();
  void closeDrawer();
  // The contents can be picked up (true) or not.
  void openTouch(bool flag);
  bool placeDrawer(LifeNode* node);
  // The holder's cover for this drawer, or null.
  Node* cover() const;

  int _index = 1;
  bool _movetag = false;
  Handle<Sprite> _front;

 private:
  void setCoverFront(bool front);
};

}  // namespace town::zvhome
