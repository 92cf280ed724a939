// The robot restaurant's tray return, a short belt that carries away what is put on it, and
// its self-checkout, which scans the prop on its tray, shows a price and takes a coin.
#pragma once

#include <memory>
#include <vector>

#include "app/luxurymall/node/MallFit.h"
#include "host/node/life_node.h"

namespace town {
class ScrollShader;
}

namespace town::luxurymall {

class S_capture_area : public StaticNode {
 public:
  void ctor(const Value& params) override;
  // It takes no taps: a touch on its front reaches what it holds behind it.
  bool hasTapHandlers() const override { return false; }
  // The belt picture with its scrolling texture and the mask under it.
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  void onExitTransitionStart() override {}

  void startConveyorBelt();
  // One step: everything on the belt 1.9 to the right; what passes the end leaves.
  void nodeBeMove();
  void loadDirty(int id, Point point);

  std::vector<Handle<Node>> _beltNode;
  Handle<Sprite> _belt;
  std::shared_ptr<ScrollShader> _shader;
  float _offset = 0;
  int _lableAct = 0;
};

class S_cash_register : public StaticNode {
 public:
  // Answers over every picture it shows (its top juts out to the left over the drawer and
  // the tray return, so only the pictures themselves take the touch).
  Rect getTouchBox() override { return shownPictureBox(this); }
  bool canBeTouch(const Point& world) override { return showsPictureAt(this, world); }
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onEnterTransitionFinish() override {}
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override {}

  bool slot(LifeNode* coin);
  void openGoodsImgUpdate(LifeNode* node);
  void stopGoodsImgUpdate();
  void changeNum(int number);
  void scannerScan();
  // Paid: the digits hide; with a prop watched (or a paid state restored) the tick shows.
  void buyFinish(bool restore = false);
  void doSlotAction(LifeNode* coin);
  void slotEnd(LifeNode* coin);
  // Host nodes inside a prop, counted down through host nodes.
  static int contentCount(Node* node);

  bool _buyFinish = false;
  bool _isPlaying = false;
  bool _isScan = false;
  int _goodsUpdate = 0;
  int _price = 0;
  Handle<Sprite> _scaner;
  Handle<Sprite> _screen;
  Handle<Sprite> _tick;
  std::vector<Handle<Sprite>> _nums;
  Handle<Node> _goodsImgNode;

 private:
  void watchStep(const Handle<LifeNode>& watched);
  int lastCount_ = -1;
  bool keepPaid_ = false;
  StillTap tap_ = [] {
    StillTap t;
    t.passCrossingMove = false;
    return t;
  }();
};

}  // namespace town::luxurymall
