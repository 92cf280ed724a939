// The home-furnishing shop at the right end of the first floor: its display desk, show table and
// window sill (display-desk family), the cashier area with its counter and computer, and the
// hanging lamp.
#pragma once

#include "app/luxurymall/node/MallFit.h"

#include "app/luxurymall/node/DisplayDesk.h"

namespace town::luxurymall {

class S_home_desk : public DisplayDesk {
 public:
  static const DisplayDeskValues& deskValues();
  const DisplayDeskValues& values() const override { return deskValues(); }
  void loadOther() override;
};

class S_home_showtable : public DisplayDesk {
 public:
  static const DisplayDeskValues& deskValues();
  const DisplayDeskValues& values() const override { return deskValues(); }
};

class S_home_window : public DisplayDesk {
 public:
  static const DisplayDeskValues& deskValues();
  const DisplayDeskValues& values() const override { return deskValues(); }
  void ctor(const Value& params) override;
};

// The shop assistant's place: one character, who drops what it carries and takes nothing more.
class S_home_cashier : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  bool getChildrenNum() const;
  void setRoleNodeStatue(LifeNode* node);
};

class S_home_table : public StaticNode {
 public:
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
};

class S_home_computer : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void touchEvent();
  bool _touchLock = false;
};

class S_home_lamp : public StaticNode {
 public:
  // Answers over every picture it shows, its lit or open ones too.
  Rect getTouchBox() override { return shownPictureBox(this); }
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;
  void lampEvent();
  void setMaskOpacity();
  Handle<Sprite> _lamp, _light;
};

}  // namespace town::luxurymall
