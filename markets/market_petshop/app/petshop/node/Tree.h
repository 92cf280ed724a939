// The big tree of the garden: its hollow hides one pet or small props behind the bark and it
// sheds leaves; its crowns and the bushes around it rustle when tapped; crown 1 carries spider
// webs: the spider dropped on it spins a new web, and a tapped web is swept away.
#pragma once

#include "host/node/life_node.h"

namespace town::petshop {

class S_spider_web;

class S_tree : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_tree";
  void ctor(const Value& params) override;
  // The bark in front of the hollow and the endless leaf fall.
  void loadOther() override;
  // Tails of pets in the hollow hidden.
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  bool hasPet() const;
  void feedback(float delay);
  // How many leaves are falling now (read by tests).
  int leavesFalling() const;
  Handle<Node> _leafHolder;

 private:
  void leafCycle();
};

class S_treecrown : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_treecrown";
  // Crown 1 keeps at most this many webs; a spider dropped away from them then goes elsewhere.
  static constexpr int kMaxWebs = 6;
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  // A new web at a point of the crown, saved at once.
  S_spider_web* loadNet(Point pos);
  int webCount() const;
  bool swaying() const { return _swaying; }
  bool _swaying = false;
};

class S_spider_web : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_spider_web";
  static constexpr Point kHangPoint{47.8f, -68.9f};
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override { return takeSpider(node, false); }
  // The web's own box and the column under it down to the hang point, where its spider
  // hangs on the thread: a spider let go where it hangs is over its web.
  Rect getInteractiveBox() override;
  // The spider hangs in the web; unless `notChange` the web is raised to z 9999.
  bool takeSpider(LifeNode* node, bool notChange);
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void nodeTouchBegan(LifeNode* node) override;
  // A raised web saves its own z.
  void onExitTransitionStart() override;
  void cleanWeb();
  Handle<Node> _line;
  std::optional<int> _lastZ;
  bool _isClick = false;
};

// A spider prop (by its name).
bool isSpider(const LifeNode* n);

}  // namespace town::petshop
