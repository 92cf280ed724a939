// The home's invisible hit mask: a rectangle without a picture that covers furniture and hands
// drops on to it, serves as a tap or drop area, or (tags 2 and 3) brings a feather duster or an
// umbrella down to a fixed height before it falls to the floor.
#pragma once

#include <functional>
#include <memory>

#include "host/node/life_node.h"

namespace town::zvhome {

class S_normal : public StaticNode {
 public:
  static constexpr const char* kModule = "app.zvhome.node.S_normal";
  static constexpr int kDusterColumn = 2;
  static constexpr int kUmbrellaColumn = 3;

  // A mask made in code: `position`, `contentSize`, `name` and `tag` from `params`, added to
  // `parent` at `z`. The creator then calls updateNodeData() and sets the flags it needs.
  static std::shared_ptr<S_normal> create(const Value& params, Node* parent, int z);

  void ctor(const Value& params) override;
  void loadDisplay() override {}
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  bool hasTapHandlers() const override { return onTap != nullptr; }
  void onTouchBegan2(float x, float y, const Touches& t) override;

  // The tap of a creator that uses the mask as a tap area.
  std::function<void(float x, float y, const Touches& t)> onTap;
  // A creator's own drop handling; when set it replaces the tag rules.
  std::function<bool(LifeNode* node)> onDrop;
};

}  // namespace town::zvhome
