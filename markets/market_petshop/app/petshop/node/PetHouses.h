// The garden's holders for pets: the dog house with its flap door and the mask in front of
// it, the two-storey pet villa, the ladder with four rungs (holder 20) and the rabbit hutches.
#pragma once

#include <array>

#include "engine/sprite.h"
#include "host/node/life_node.h"

namespace town::petshop {

// Declared only, which is enough for a handle member.
class S_normal;

class S_doghouse : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_doghouse";
  static constexpr const char* kFlap = "petshop/static/doghouse/ani/";
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  void onExitTransitionStart() override;
  bool hasPet() const;
  // The status is 1 or 2 and nothing else; ctor and the tap handler keep it so.
  bool isOpen() const { return _status == 1; }
  void feedback(float delay = 0.1f);
  void openTent();
  void closeTent();
  void loadMask();
  // The flap picture, whose frames openTent and closeTent play.
  Handle<Sprite> _out;
  // Lives under the house's parent, so the house only refers to it. The handle stays empty if
  // loadMask found no parent.
  Handle<S_normal> _mask;

 private:
  void maskActive(bool on);
};

class S_pethouse : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_pethouse";
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  // The placement rectangle (1 to 4) a node meets, or 0.
  int judgeRect(LifeNode* node);
};

class S_ladder : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_ladder";
  // The index used on the main layer when the params give no tblIndex.
  static constexpr int kHolderId = 20;
  void ctor(const Value& params) override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  // Both kinds of touch free the rung, since pets and roles alike can stand here.
  void nodeTouchBegan(LifeNode* node) override { freeRung(node); }
  void roleTouchBegan(LifeNode* node) override { freeRung(node); }
  void playClickSound(int id) override;
  static Point standPos(int rung);
  // Entry r - 1 is 1 while rung r is taken. It is rebuilt from the children in initData, so a
  // placement must set it and a pick must clear it.
  std::array<int, 4> _standInfo{0, 0, 0, 0};

 private:
  void freeRung(LifeNode* node);
};

class S_rabbithouse : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_rabbithouse";
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  bool hasPet() const;
  void feedback();
  Handle<Sprite> _maskPicture;
};

}  // namespace town::petshop
