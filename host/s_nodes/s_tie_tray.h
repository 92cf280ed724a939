// Small display pieces that shops put on their counters: the tray, the tie rack and its tie
// slots. Each is built from the shop's picture folder (`folder`, e.g. "couture/static/"), which
// holds "tray/master.png", "tierack/master.png" and "tierack/nail.png".
#pragma once

#include <string>

#include "host/node/life_node.h"
#include "host/s_nodes/shelf_holder.h"

namespace town {

// Takes any prop under 300 x 300 whose foot is not below half its height under the tray's
// bottom, and sets it down in the tray's band.
class S_baseTray : public StaticNode {
 public:
  explicit S_baseTray(std::string folder) : folder_(std::move(folder)) {}
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;

 private:
  std::string folder_;
};

// A picture that carries the tie slots. No drop target: only a drop handed to it directly
// is judged (a prop under 200 x 105 over its upper band).
class S_baseTieRack : public StaticNode {
 public:
  explicit S_baseTieRack(std::string folder) : folder_(std::move(folder)) {}
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;

 private:
  std::string folder_;
};

// One tie hangs by its top centre from the slot's nail; a second tie is refused.
class S_baseTieEmpty : public StaticNode, public HangingHolder {
 public:
  static constexpr float kWidth = 33, kHeight = 62;
  explicit S_baseTieEmpty(std::string folder) : folder_(std::move(folder)) {}
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  // True when the slot holds a tie.
  bool detectChild() const;

 private:
  std::string folder_;
};

}  // namespace town
