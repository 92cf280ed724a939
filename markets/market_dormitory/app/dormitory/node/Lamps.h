// The room and street lamps (lit or dark, kept as `isBright`), the vlogger and music corners'
// display screens (on or off, kept as `status`) and the music desk's lamp clock (four digit
// cells under four lamps, read from the device's time).
#pragma once

#include <optional>
#include <vector>

#include "engine/sprite.h"
#include "host/node/life_node.h"
#include "host/s_nodes/s_bright_lamp.h"

namespace town::dormitory {

class S_lamp : public S_baseBrightLamp {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void brightOpen() override;
  void brightClose() override;

  std::optional<float> _scaleX;
};

class S_display : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  // The stored state, with its sound.
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void changeStatus();
  void openTv();
  void closeTv();

  Handle<Node> _content;
};

class S_lamp_clock : public StaticNode {
 public:
  void ctor(const Value& params) override;
  // The four cells, each digit reading the device time again at its own interval.
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void changeStatus();

  static int getminuteNum();
  static int getminuteTenNum();
  static int getHourNum();
  static int getHourTenNum();

  bool _on = true;
  std::vector<Handle<Sprite>> _lampTable;
  std::vector<Handle<Sprite>> _numTable;
};

}  // namespace town::dormitory
