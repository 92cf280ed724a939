// The serving window and the order basket hanging from it on two ropes: the basket wishes for
// a food (hamburger, cake, hot dog or pizza); a drop that carries the wished food is taken,
// the basket is hauled up, the shutters slam, and it comes down with a headgear and the next
// wish. Other small props can simply be put into it.
#pragma once

#include <vector>

#include "app/snackstreet/node/SnackNode.h"

namespace town::snackstreet {

class S_window : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_window";
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  // 1 open, 2 closed (the shutters slam over `time` each way; `callback` at the end).
  void windowController(int status, float time = 0.2f, std::function<void()> callback = {});
  void openWindow(std::function<void()> callback);
  void closeWindow(float time, std::function<void()> callback);

  Handle<Sprite> _windowTab[2];
  Handle<Sprite> _front;
  Handle<Node> _helpDot[2];
};

class S_basket : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_basket";
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  void onExitTransitionStart() override;

  int getNeedsFood();
  void changeNeedsFood();
  // Whether a food fulfils a wish.
  static bool fulfils(const LifeNode* food, int wish);
  bool successJudge(LifeNode* node) const { return fulfils(node, _needsFood); }
  // The dropped item carries the wished food (itself, or a food child, down through foods).
  bool jugedIsHaveFood(LifeNode* node) const;
  bool getChildTaste(LifeNode* node) const;
  void intoEvent(LifeNode* node);
  void pullBack();
  LifeNode* createHeadgear();
  void throwBasket();
  void basketRock();
  void clickFeedback();
  void stopClickFeedback();
  void loadRope();
  void updateLine();
  // Drops gone hot dogs and cakes from the lists; a list run empty withdraws its wish.
  void updateFood();
  void saveWishes();
  S_window* window() const;
  bool isRewarding() const { return _rewarding; }

  int _needsFood = 1;
  std::vector<int> _needsFoodTab;
  int _state = 0;
  Handle<Sprite> _logo;
  Handle<Node> _helpDot[2];
  Handle<DrawNode> _ropeNode[2];
  int _action = -1, _clickAct = -1, _updteSch = -1;
  std::vector<Handle<LifeNode>> _hotDog, _cakes;
  bool _rewarding = false;
  int _rewardedWish = 0;
};

}  // namespace town::snackstreet
