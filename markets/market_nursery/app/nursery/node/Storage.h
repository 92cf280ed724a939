// The nursery's storage: the bedroom's wall cabinet, the toy cabinet with its sliding glass
// doors and drawers, the feeding corner's cabinet, the washstand drawer, the small shelves and
// trays and the toy box. They hold props in fixed slots and never take characters.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "host/node/life_node.h"

namespace town::nursery {

class S_normal;

// The slot a released node goes to (`judgeRect`): its interactive box's bottom centre (or
// bottom-left corner) in `space` and a test rectangle of the box's size from there; the first
// slot that contains the point, else the first that meets the rectangle.
std::optional<size_t> chooseSlot(LifeNode* node, Node* space, const std::vector<Rect>& slots, bool bottomLeft);

// The bedroom's cabinet (five slots) and the feeding corner's (two long shelves).
class S_slotCabinet : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  virtual const std::vector<Rect>& slots() const = 0;
  virtual bool bottomLeft() const { return false; }
  // Where a prop of box (w, h) whose box bottom centre is `q` stands in slot `s`.
  virtual Point clampIn(const Rect& s, Point q, float w, float h, LifeNode* node) const = 0;
  virtual std::optional<float> hop() const { return std::nullopt; }
  // The depth a prop placed in slot `s` takes (none: the host's default).
  virtual std::optional<int> zIn(size_t) const { return std::nullopt; }
  virtual bool shrinks(LifeNode* child, const Rect& box, const Rect& slot) const = 0;
};

class S_cabinet1 : public S_slotCabinet {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_cabinet1";
  void ctor(const Value& params) override;
  const std::vector<Rect>& slots() const override;
  Point clampIn(const Rect& s, Point q, float w, float h, LifeNode* node) const override;
  std::optional<int> zIn(size_t s) const override;
  bool shrinks(LifeNode* child, const Rect& box, const Rect& slot) const override;
};

class S_cabinet3 : public S_slotCabinet {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_cabinet3";
  void ctor(const Value& params) override;
  void loadOther() override;
  const std::vector<Rect>& slots() const override;
  bool bottomLeft() const override { return true; }
  Point clampIn(const Rect& s, Point q, float w, float h, LifeNode* node) const override;
  std::optional<float> hop() const override { return 2.f; }
  bool shrinks(LifeNode* child, const Rect& box, const Rect& slot) const override;
};

// The toy cabinet: two open shelves and two compartments behind the glass doors (`_status` 0
// covered, 1 open), three drawers and their covers.
class S_cabinet2 : public StaticNode {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_cabinet2";
  static const std::vector<Rect>& shelves();
  static const std::array<Rect, 2>& compartments();
  static const Rect kStrip;
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onEnterTransitionFinish() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  void updateStutus();

  std::array<int, 2> _status{0, 0};
  Handle<S_normal> _mask;
};

// A drawer that slides open downwards when its front is tapped (tag 1 in the toy cabinet,
// tag 2 in the washstand).
class S_drawer : public StaticNode {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_drawer";
  void ctor(const Value& params) override;
  void onRender() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  bool isOpen() const { return _orientation == -1; }
  // Whether an open drawer of the same cabinet, drawn in front of this one, lies at the point.
  bool openDrawerInFrontAt(const Point& world) const;
  float travel() const { return _tag == 1 ? 30.f : _tag == 2 ? 13.f : 20.f; }

  int _orientation = 1;
  bool _isTouch = false;
  Handle<Sprite> _top;
  Handle<S_normal> _mask;
};

// One leaf of the toy cabinet's sliding glass doors.
class S_glassdoor : public StaticNode {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_glassdoor";
  void ctor(const Value& params) override;
  void onRender() override;
  void onEnterTransitionFinish() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;
  // Target x of a slide (cabinet space).
  float targetX(bool open) const;

  int _glassType = 1;
  bool _isOpen = false;
  bool _canOpen = false, _canClose = false;
};

// A small shelf (tag 2, the bathroom's, 40 taller than its picture) or a baby chair's tray.
class S_shelf : public StaticNode {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_shelf";
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
};

// A toy box of up to 20 items at random heights.
class S_box : public StaticNode {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_box";
  static constexpr int kMaxItems = 20;
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
};

}  // namespace town::nursery
