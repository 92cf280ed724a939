// The furniture maker's gift box and entry sign. The box stands while made furniture waits
// (`PALACE_DIYFURNI_SUM`): one tap shakes it open and the waiting pictures hop out and fly into
// the DIY furniture button. The sign breathes; a tap leads to the furniture maker through the
// button layer.
#pragma once

#include <string>
#include <vector>

#include "host/node/life_node.h"

namespace town::diypalace {

inline constexpr const char* kDiyfurniSum = "PALACE_DIYFURNI_SUM";
inline constexpr const char* kDiyfurniStart = "PALACE_DIYFURNI_STARTINDEX";
inline constexpr int kDiyfurniRing = 6;

class S_diyfurni_box : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override {}
  void breakAction();
  void openBox(std::function<void()> callback = nullptr);
  void boxShake(std::function<void()> callback);
  void loadDiyFurni();
  void jumpAction(Node* node, Point offset, int index, int count);
  void flyToUi(Node* node, float size, int index, int count);

  // The waiting count (0 to 6) and the file that comes out first (1 to 6).
  static int waitingCount();
  static int startIndex();
  // The files in the order they come out: n = ((start - i) mod 6) + 1 for i = 1 .. count.
  static std::vector<int> fileOrder(int count, int start);
  static std::string picturePath(int n);

  bool _touchTag = false;
  int _touchId = -1;
  bool _opened = false;
  int _flights = 0;  // pictures on their way
};

class S_diyfurni_entry : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onRender() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override {}
  void breathAction();
  void stopBreathAction();
  void delayEnterDiyfurni();

  bool _touchTag = false;
  int _touchId = -1;
  bool _ledOn = false;
};

}  // namespace town::diypalace
