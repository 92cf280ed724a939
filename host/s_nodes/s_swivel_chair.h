// The swivel chair in two nodes: the base, whose tap raises or lowers the seat, and the seat,
// which takes one seated character or small props that ride up and down with it. Places give
// their pictures and the few rules in which their chairs differ as `SwivelChairValues`.
#pragma once

#include <optional>
#include <string>

#include "host/node/life_node.h"
#include "host/s_nodes/strip_pass_tap.h"

namespace town {

struct SwivelChairValues {
  std::string basePicture;
  std::string seatPicture;
  bool readImgName = true;         // the entries may name other pictures
  bool readPlacePosX = true;       // the seat's entry may give the seated x
  float placePosX = 77;            // x of a seated character
  std::optional<float> roleMaxY;   // upper bound of a character's drop y (none: no bound)
  std::optional<float> propMaxY;   // upper bound of a prop's drop y (none: the seat's height)
  std::optional<float> topTouchMaxY;  // a touch on the seat above this world y never taps
  bool reseatAtStart = true;       // characters restored on the seat are seated again
};

class S_baseSwivelChairTop;

class S_baseSwivelChair : public StaticNode {
 public:
  static constexpr float kMoveTime = 0.75f;
  static inline const Point kRaised{44.5f, 60.0f};
  static inline const Point kLowered{44.5f, 40.0f};

  explicit S_baseSwivelChair(SwivelChairValues values) : values_(std::move(values)) {}
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;

  // One toggle: the seat goes up (status 2) or down (status 1); ignored while it moves.
  void chairEvent();
  void chairUpAction(Node* top);
  void chairDownAction(Node* top);

  Handle<S_baseSwivelChairTop> _top;
  bool _touchTag = false;
  snode::StripPassTap _tap;

 protected:
  SwivelChairValues values_;
};

class S_baseSwivelChairTop : public StaticNode {
 public:
  explicit S_baseSwivelChairTop(SwivelChairValues values) : values_(std::move(values)) {}
  void ctor(const Value& params) override;
  // Registers with its base; characters restored on it sit again (where the place says so).
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;

  void chairEvent() {}
  // True when nothing lies or sits on the seat.
  bool getChildrenNum() const;
  S_baseSwivelChair* base() const { return dynamic_cast<S_baseSwivelChair*>(getParent()); }

  float _placePosX = 77;
  snode::StripPassTap _tap;

 protected:
  SwivelChairValues values_;
};

}  // namespace town
