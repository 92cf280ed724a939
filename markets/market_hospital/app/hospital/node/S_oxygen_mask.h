// Tethered treatment tools: the oxygen mask on the ward's wall supply, and the family of tools
// that hang from a holder prop (drip needle, stethoscope, finger and arm clips). A tool drags
// itself through its tap handlers, draws its tether every frame, attaches to a character's head
// or arm on release, and snaps back to its holder when the tether passes 400 units, when it is
// dropped on nothing, or when its wearer sits in the role bar or on the toilet.
#pragma once

#include "engine/sprite.h"
#include "host/node/life_node.h"

namespace town {
class GenericRole;
class TetherHolder;
}  // namespace town

namespace town::hospital {

class S_oxygen_mask : public StaticNode {
 public:
  static constexpr float kBreakDistance = 400;

  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  void playClickSound(int id) override;
  Rect getInteractiveBox() override { return getBoundingBoxWorld(); }
  void onExitTransitionStart() override;

  virtual void loadLine();
  virtual void judgeDetectNode();
  virtual void judgeDetectSucceed();
  // Back to the holder at its resting place.
  virtual void recoverInit();
  // A wearer in the role bar or on the toilet sends the tool back.
  void roleTakeEndedDetect(LifeNode* role);

  // The holder the tool hangs from and returns to (the strip for a mask).
  Node* initParent() const { return _initParent.get(); }
  TetherHolder* holderProp() const;
  GenericRole* role() const;
  // The finger point where the held tool goes (50 above it for tags 3 and above).
  Point fingerPoint(float x, float y) const;

  // ---- Fields ----
  Handle<Node> _initParent;
  bool _recover = true;
  Handle<LifeNode> _role;
  Handle<DrawNode> _line;
  Handle<Sprite> _dot1;  // the tool point
  Handle<Sprite> _dot2;  // the anchor point, on the holder
  Handle<Node> _particle;
  Handle<Node> _band;
  int _frameUpdate = 0;

 protected:
  // Moves the tool under `parent` at z keeping its place on the screen.
  void moveUnder(Node* parent, int z);
  void forgetRole();
  void redrawMaskLine();
  int _showPlan = 0;
};

class S_infusion_needle : public S_oxygen_mask {
 public:
  struct Row {
    const char* picture;
    std::vector<std::string> kinds;
    Color4F color;
    float stroke;
  };
  static const Row& settings(int tag);

  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  Rect getInteractiveBox() override;
  void loadLine() override;
  void judgeDetectNode() override;
  void judgeDetectSucceed() override;
  void recoverInit() override;

  void changeMode(int mode);
  void stopDrawLine();
  // The tether's end points and control points for the current mode; false without points.
  bool lineGeometry(Point& start, Point& c1, Point& c2, Point& end) const;
  void redrawLine();

  int _drawMode = 2;
  bool _isFollow = true;
  Color4F _color;
  float _stroke = 2;
  Handle<Sprite> _show;
  Handle<Node> _target;  // the first node found at the last release
};

}  // namespace town::hospital
