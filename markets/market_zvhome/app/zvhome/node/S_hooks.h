// Hook holders of the ground floor: the chilli string (five hooks), the umbrella stand (three
// places) and the wall shelf (three hooks). An offered item hangs on the free hook nearest the
// release with a short lift and drop; the holder shakes and the hung items swing.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/geometry.h"
#include "host/node/life_node.h"
#include "host/s_nodes/shelf_holder.h"

namespace town::zvhome {

class S_hookHolder : public StaticNode, public HangingHolder {
 public:
  // Recount: a hook is taken when a hung child stands within the radius of it.
  void resetSeats();
  // The free hook nearest `pos` (at most 1000 away; the later of two equal ones), or none.
  std::optional<int> vacancyCheck(Point pos) const;
  void shakeShelf();
  // Items meant to hang (entry param `canHang`) released over the holder hang on it; every
  // other release is refused.
  bool staticJudgeNode(LifeNode* node) override;

  std::vector<Point> _posList;
  std::vector<int> _vacancys;
  std::vector<int> _flipXList;  // chilli string only
  float _radius = 5;
  bool _shakeing = false;

 protected:
  // The hang: true when the item hangs.
  bool hangNode(LifeNode* node);
  virtual bool acceptsDrop(Point pos, const Rect& box) const;
  virtual float liftFor(LifeNode* node) const {
    (void)node;
    return 10;
  }
  virtual int restZ() const { return 500; }
  virtual int passZ() const { return 1500; }
  virtual bool furlsUmbrellas() const { return true; }
  virtual void beforePlace(LifeNode* node) { (void)node; }
  virtual void afterPlace(LifeNode* node, int hook) { (void)node, (void)hook; }
  virtual void atTop(LifeNode* node) { (void)node; }
  // The holder's own shake; `done` at its end.
  virtual void holderMotion(std::function<void()> done) = 0;
  virtual float swingAmplitude() const { return 0; }
  void setHooks(std::vector<Point> hooks);
};

class S_chili_kebab : public S_hookHolder {
 public:
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void initData() override;
  void nodeTouchBegan(LifeNode* node) override;
  bool placeNodeToShelf(LifeNode* node) { return hangNode(node); }

 protected:
  bool furlsUmbrellas() const override { return false; }
  void afterPlace(LifeNode* node, int hook) override;
  void atTop(LifeNode* node) override;
  void holderMotion(std::function<void()> done) override;
  float swingAmplitude() const override { return 0.5f; }
};

class S_umbrella_bucket : public S_hookHolder {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  bool placeNodeToBucket(LifeNode* node) { return hangNode(node); }

 protected:
  bool acceptsDrop(Point pos, const Rect& box) const override;
  float liftFor(LifeNode* node) const override;
  int restZ() const override { return 1; }
  int passZ() const override { return 111; }
  void holderMotion(std::function<void()> done) override;
};

class S_zvhome_shelf : public S_hookHolder {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void nodeTouchBegan(LifeNode* node) override;
  bool placeNodeToShelf(LifeNode* node) { return hangNode(node); }

 protected:
  void beforePlace(LifeNode* node) override;
  void holderMotion(std::function<void()> done) override;
  float swingAmplitude() const override { return 0.7f; }
};

}  // namespace town::zvhome
