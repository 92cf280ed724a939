// The home's lamps: the desk lamp with its pull cord, the room lamp and the small lamp (tag 1 the
// star lamp outside the living-room door). A tap switches a lamp; a lamp that is off darkens the
// place by its shade value on the strip's shade mask.
#pragma once

#include <string>
#include <vector>

#include "engine/sprite.h"
#include "host/node/life_node.h"

namespace town::zvhome {

// Shared switch: state, shade value and the busy guard of the tap response.
class S_homeLamp : public StaticNode {
 public:
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // A lamp answers over the pictures of its state: a hanging lamp over its shade and light, a
  // wall lamp over its cord too.
  Rect getTouchBox() override;
  virtual void lampEvent() = 0;
  virtual bool isOn() const = 0;
  // Shifts the shade mask by the lamp's value: down when on, up when off.
  void setMaskOpacity();
  int shadeValue() const;

  std::vector<int> _valueTb;
  Handle<Sprite> _openType;
  Handle<Sprite> _closeType;
  bool _busy = false;

 protected:
  // The look of the state without sound or motion.
  virtual void showState();
  // The squash of the desk lamp and the small lamp; `_busy` while it runs.
  void squash();
  // The tag read from the entry, within 1..maxTag (logged and 1 otherwise).
  void checkTag(int maxTag, const char* cls);
};

class S_desk_lamp : public S_homeLamp {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void onExitTransitionStart() override;
  void lampEvent() override;
  bool isOn() const override { return _isOpen; }

  bool _isOpen = true;
  Handle<Sprite> _pull;

 protected:
  void showState() override;
};

class S_lamp : public S_homeLamp {
 public:
  void ctor(const Value& params) override;
  void loadDisplay() override {}
  void loadOther() override;
  void onExitTransitionStart() override;
  void lampEvent() override;
  bool isOn() const override { return _openTag == 1; }

  int _openTag = 1;
};

class S_small_lamp : public S_homeLamp {
 public:
  void ctor(const Value& params) override;
  void loadDisplay() override {}
  void loadOther() override;
  void onExitTransitionStart() override;
  void lampEvent() override;
  bool isOn() const override { return _openTag == 1; }
  bool staticJudgeNode(LifeNode* node) override;

  int _openTag = 1;
  std::string _prePath = "zvhome/1/static/door3/view/lamp/";
};

}  // namespace town::zvhome
