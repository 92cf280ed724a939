// The buttons on the line's machines: the work button starts its machine's work once per
// press and holds the belt until the machine reports the end; the chooser's two arrows step
// the machine's pattern forward and back.
#pragma once

#include <string>
#include <vector>

#include "app/bakery/node/Line.h"

namespace town::bakery {

class S_machine_btn_work : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_machine_btn_work";
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // A tap on the machine's body presses the button.
  void forceBeClickEvent() { touchSwitchEvent(); }
  // The press; ignored while the previous press is being served.
  void touchSwitchEvent();
  void resetBtn();

  std::string _imgPre = "bakery/static/make_machine/printing/btn_bakery/";
  std::vector<Handle<Sprite>> _btnList;
  Handle<LineMachine> _machine;
  bool _beClickWork = false;
};

class S_machine_btn_choose : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_machine_btn_choose";
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // The press of arrow `index` (0 forward, 1 back).
  void touchSwitchEvent(size_t index);

  std::string _imgPre = "bakery/static/make_machine/printing/btn_print/";
  std::vector<Point> _btnPosList{{28, 105}, {28, 15}};
  std::vector<Handle<Sprite>> _btnList;
  Handle<LineMachine> _machine;
};

// The press effect of both buttons: a copy of the pressed picture grows and fades.
void buttonPressEffect(Node* holder, Sprite* button, const std::string& picture);

}  // namespace town::bakery
