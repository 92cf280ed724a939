// The street's music switch, the guitar case that collects money, and the lucky cat that
// waves and spits coins.
#pragma once

#include <vector>

#include "app/snackstreet/node/SnackNode.h"
#include "engine/particles.h"

namespace town::snackstreet {

class S_sound : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_sound";
  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void playClickSound(int id) override;
  void onExitTransitionStart() override;
  void openSound();
  void stopSound();
  // Raises (true) or lowers the street's track over 0.5 s.
  void controlVoice(bool isOpen);
  bool isOn() const { return _status == 2; }

  int _soundAct = -1;
  std::vector<Handle<ParticleSystem>> _particles;
  bool _isSing = false;
};

class S_guitar_box : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_guitar_box";
  // Depth of the case's front picture; money lies just in front of it.
  static constexpr int kFrontZ = 998;
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  void openBox();
  void closeBox();
  void changeStatus(int status);
  bool isOpen() const { return _status == 2; }

  Handle<Sprite> _cover;
};

class S_lucky_cat : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_lucky_cat";
  static constexpr size_t kCoins = 12;
  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  // The cat and the little table it sits on answer a tap as one.
  Rect getTouchBox() override;
  void changeStatus(int status);
  void armController();
  void startArmAct();
  void stopArmAct();
  void absorbCoin();
  void sprayCoin();
  void fishAction();
  LifeNode* loadCoin(Point pos);

  std::vector<Handle<LifeNode>> _coinTab;
  Handle<Sprite> _arm, _palm, _fish, _fin, _eye, _coin;
  int _armAct = -1, _palmAct = -1;
  Handle<Sprite> _table;
};

}  // namespace town::snackstreet
