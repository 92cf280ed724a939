// Props that hold a tethered treatment tool of the hospital: the drip bottle `D_infusion`
// (drip needle), the heart-rate monitor `D_heart_rate_monitor` (finger clip), the stethoscope
// stand `D_stethoscope` and the blood-pressure meter `D_sphygmomanometer` (arm clip). Each makes
// its tool (class "S_infusion_needle" of the running package, with the holder's tool tag) as an
// unsaved child when it is built, gives the point its tether starts from and runs a drip or
// pulse animation while its tool is attached to a character.
#pragma once

#include <string>

#include "host/props/generic_prop.h"

namespace town {

struct TetherHolderValues {
  int toolTag = 3;
  Point linePos;   // where the tether starts, as shares of the holder's content size
  Point toolPos;   // where the tool rests, as shares of the holder's content size
};

class TetherHolder : public GenericProp {
 public:
  static constexpr const char* kToolClass = "S_infusion_needle";

  void ctor(const Value& params) override;
  // Picture, then the tool.
  void loadOther() override;
  // The tether's start, in the holder's space.
  virtual Point getLinePos() const;
  // A drip (or pulse) picture that runs while the tool is attached.
  virtual void playInfusionAction();
  virtual void stopInfusionAction();
  bool isPlaying() const { return _playing; }
  LifeNode* tool() const { return _tool.get(); }

  TetherHolderValues _values;

 private:
  Handle<LifeNode> _tool;
  Handle<Sprite> _drip;
  bool _playing = false;
};

// Values of the holder classes by name (tool tag 3 for unknown names).
const TetherHolderValues& tetherHolderValues(const std::string& cls);
// Where an oxygen mask sits on a character's face, added to its place on the head part.
Point oxygenMaskOffset(const std::string& roleKind);

}  // namespace town
