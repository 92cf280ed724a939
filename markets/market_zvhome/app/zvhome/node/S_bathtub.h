// The bathtub of the bathroom and its bath tap. Props lie on a slightly slanted water line;
// up to two characters stand in it, shrunk and behind the rim, and change into bath clothes;
// pets in it are washed while the shower runs. The tap turns the water on and off.
#pragma once

#include <vector>

#include "app/zvhome/node/WetRoomKit.h"
#include "engine/sprite.h"
#include "host/node/life_node.h"
#include "host/s_nodes/bath_clothes.h"
#include "host/services/sound.h"

namespace town {
class GenericProp;
class GenericRole;
}  // namespace town

namespace town::zvhome {

class S_bathtub : public wet::StripTouch<StaticNode> {
 public:
  static constexpr float kRoleScale = 0.76f;
  static constexpr int kMaxRoles = 2;

  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  // The tub's world box, 200 wider to the right and 30 higher.
  Rect getInteractiveBox() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;

  // The water surface and its frame loop (called by the bath tap).
  void waterAction();
  void stopWaterAction();
  // Washes the pet given, or every pet in the tub, while the shower runs.
  void cleanPet(LifeNode* node = nullptr);
  bool showerRuns() const;

  // Props onto the water line; false when refused (`p` is the drop point, tub space).
  bool judgeDynamicNode(LifeNode* node, Point p);
  // Bath clothes (the host's) for a character that does not wear them yet.
  void replace(GenericRole* role);

  int _roleNum = 0;
  BathClothes _bathClothes;
  Handle<Sprite> _water;

 private:
  void putInside(LifeNode* node, Point p, float size);
};

class S_bath_button : public StaticNode {
 public:
  static constexpr const char* kWaterSound = "sfx26108005";
  void ctor(const Value& params) override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // The state into the entry; the running water ends with the place.
  void onExitTransitionStart() override;
  void onDestructor() override;

  void startPlayWater();
  void stopPlayWater();
  void bambooAction();
  S_bathtub* tub() const;

  bool _touchTag = false;  // while the tap turns
  SoundHandle _waterSound;
  int _startAct = 0, _endAct = 0, _bambooAct = 0;

 private:
  void writeState();
};

}  // namespace town::zvhome
