// The gift corner: the packing paper on the wrapping table (three sheets; a prop handed to it
// is wrapped into a gift box, a flower into a bouquet, and drops beside the table), the rolls
// on the wall shelf that give out packing-paper props, the shelf itself and a pile of presents.
#pragma once

#include <array>
#include <string>

#include "app/christmashouse/node/Furniture.h"
#include "host/node/life_node.h"

namespace town {
class D_packingbox;
}

namespace town::christmashouse {

// Wraps `item` into a new gift box under `parent`: the box stands where the item's bottom
// centre was, wrapped in paper `tag` (pictures from `prePath`, the host's own when empty); the
// item goes inside, hidden, and is saved there. Its own entry must already be out of the
// layout. Null when the box cannot be built.
D_packingbox* boxUp(LifeNode* item, Node* parent, int tag, const std::string& prePath);
// The wrapping effect on a new box or bouquet: its sound and two bursts over its middle.
void wrapEffect(LifeNode* result);

class S_packingpaper : public StaticNode, public PackingSheets {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.S_packingpaper";
  static constexpr const char* kBoxPrefix = "christmashouse/dynamic/box/";
  void ctor(const Value& params) override;
  // The sheets; registers on the table as its `_packingPaper`.
  void loadOther() override;
  void onExitTransitionStart() override;

  bool isOverSheets(LifeNode* node) override;
  // Wraps a prop with the topmost sheet left; false when nothing was wrapped (a pet, no sheet).
  bool packing(LifeNode* node) override;
  void paperSpreadOut();

  int _paperNum = 3;
  int _preType = 3;
  std::array<Handle<Sprite>, 3> _papers;
  std::array<Point, 3> _initPos{Point(40.1f, 50.0f), Point(81.1f, 47.9f), Point(112.0f, 47.6f)};

 private:
  LifeNode* wrapInBox(LifeNode* node, int sheet);
  LifeNode* wrapBouquet(LifeNode* node, int sheet);
};

// A roll of packing paper: a touch gives out a packing-paper prop, already in the hand. At most
// 20 of them lie in the cottage; beyond that the roll only clicks.
class S_paper : public StaticNode {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.S_paper";
  static constexpr const char* kDeclared = "S_paperShelf";
  static constexpr int kMaxPapers = 20;
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // Packing-paper props lying in the place.
  static int paperCount();
  bool _clicking = false;
};

class S_paperShelf : public StaticNode {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.S_paperShelf";
  void ctor(const Value& params) override;
  // Props on its top board; everything else falls from where it was released.
  bool staticJudgeNode(LifeNode* node) override;
};

class S_presents : public StaticNode {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.S_presents";
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
};

}  // namespace town::christmashouse
