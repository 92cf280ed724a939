// The toy shop at the left end of the second floor: the wall toy cabinet, the display desk with
// its spring sign, two lamps, the checkout counter with a cashier's place (its seat rule is
// shared by the trend-toy counter), and the photo corner: the large toy whose face turns and
// takes one sitter, the two lit backdrops and the two queue fences.
#pragma once

#include <array>

#include "app/luxurymall/node/DisplayDesk.h"

namespace town::luxurymall {

// The drop point and size of a released node's interactive box in `holder`'s space.
DropBox interactiveDropBox(LifeNode* node, const Node* holder);

class S_toy_cabinet : public StaticNode {
 public:
  // What the lower right shelf holds stands at this depth, in front of the glow of the shelf
  // lamp (98) that lights it, so a finger meets it over its whole picture.
  static constexpr int kLowerShelfDepth = 100;
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
};

// A checkout counter with one cashier's place: a character stands behind the counter at
// (180, 130), 40 lower unless its kind fits the counter, 60 higher for a baby. The members
// differ by what items they take and where a character may be released.
class ToyCounter : public StaticNode {
 public:
  bool staticJudgeNode(LifeNode* node) override;
  // The character kinds that stand at the counter's own height.
  static bool isFitter(const std::string& kind);
  // True while a character is among the counter's children.
  bool isExistenceRole() const;
  // Where a character's seat point is, by its kind.
  static Point seatPoint(const std::string& kind);

 protected:
  // Takes an item (true) or refuses it.
  virtual bool placeItem(LifeNode* node, DropBox b) = 0;
  // Whether a character released at this drop point may take the place.
  virtual bool roleInReach(const DropBox& b) const { return b.p.y > 50; }
};

class S_toy_cashier : public ToyCounter {
 public:
  void ctor(const Value& params) override;

 protected:
  bool placeItem(LifeNode* node, DropBox b) override;
};

class S_toy_desk : public DisplayDesk {
 public:
  static const DisplayDeskValues& deskValues();
  const DisplayDeskValues& values() const override { return deskValues(); }
};

class S_toy_sign : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool _busy = false;
  Handle<Sprite> _spring;
};

class S_toy_lamp : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;
  void showState();
};

class S_toy_largetoys : public StaticNode {
 public:
  static constexpr int kSlots = 3;
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  void onExitTransitionStart() override;
  // Turns the face carousel one slot.
  void changeExpression();
  static Point slotPoint(int slot);

  bool _sitRole = false;
  bool _isTouch = false;
  // Slot (index 0 for slot 1) to expression number.
  std::array<int, kSlots> _expressionId{1, 2, 3};
  // The expression pictures by number (index 0 for expression 1) and the slot each stands in.
  std::array<Handle<Sprite>, kSlots> _expression;
  std::array<int, kSlots> _slotOf{1, 2, 3};
};

// The large toy's tap area over its face.
class S_toy_largetoys_normal : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
};

class S_toy_photobg : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;
  std::string picture(int status) const;
  bool _busy = false;
};

class S_toy_fence : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;
  bool _busy = false;
  Handle<Sprite> _belt, _beltShadow;
};

}  // namespace town::luxurymall
