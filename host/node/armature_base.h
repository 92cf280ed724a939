// The skeletal-animation bases of the markets: `ArmatureBase` (`app.common.ArmatureBase`), an
// armature built from {`file`, `armatureName`} whose movement ends reach `movementHandler`, and
// `ArmatureTouch` (what `classArmatureTouch(name)` makes), the same with touch handlers of its
// own.
#pragma once

#include <optional>
#include <string>

#include "engine/armature.h"
#include "host/value.h"

namespace town {

struct ArmatureParams {
  std::string file;          // "bone/rb"
  std::string armatureName;  // "rb"
  Node* layer = nullptr;     // the node the armature works for (kept as `_layer`)
  std::optional<Point> position;  // where it stands in its parent (kept as `_position`)
  Value values = Value::table();  // further keys of the subclass, kept in `_params`
};

class ArmatureBase : public Armature {
 public:
  std::string className() const override { return TAG; }
  std::string TAG = "ArmatureBase";

  // Builds the bones of `file` / `armatureName` and stands at `position`. Overrides call the
  // base first.
  virtual void ctor(const ArmatureParams& params);
  // Runs once when the node enters the tree (or at the latest on the first play).
  virtual void onRender() {}
  void onEnter() override;
  // A movement from its start: `loop` -1 as the data says, 0 once, 1 looping.
  void play(const std::string& movement, int loop = -1);
  // Hides or shows a bone; false for no such bone.
  bool hideBone(const std::string& bone, bool hidden = true) { return Armature::hideBone(bone, hidden); }
  // Swaps a bone's display; false for no such bone.
  bool change(const std::string& bone, const std::string& display) { return Armature::change(bone, display); }

  // The movement hook: 1 a one-shot movement ended, 2 a looping one finished a loop.
  virtual void movementHandler(int kind, const std::string& movement) { (void)kind, (void)movement; }
  void movementEvent(int kind, const std::string& movement) override;

  std::string _file;
  std::string _armatureName;
  Handle<Node> _layer;
  Point _position;
  Value _params = Value::table();

 protected:
  bool rendered_ = false;
};

// A touchable armature: its own onTouchBegan / Moved / Ended, bound when it enters the tree
// unless `unbindTouch()` was called.
class ArmatureTouch : public ArmatureBase {
 public:
  ArmatureTouch() { TAG = "ArmatureTouch"; }
  void onEnter() override;
  // A touch on the armature's box; the result is a SIGN_TOUCH_* value.
  virtual int onTouchBegan(float x, float y, const Touches& t) { (void)x, (void)y, (void)t; return SIGN_TOUCH_NONE; }
  virtual int onTouchMoved(float x, float y, const Touches& t) { (void)x, (void)y, (void)t; return SIGN_TOUCH_NONE; }
  virtual void onTouchEnded(float x, float y, const Touches& t) { (void)x, (void)y, (void)t; }
  // Touch taken away for good (the node never catches touches).
  void unbindArmatureTouch();

 private:
  bool touchWanted_ = true;
  bool bound_ = false;
};

}  // namespace town
