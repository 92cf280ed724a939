// A fixture worked by still taps: every touch goes on to the strip, and a touch that stayed
// within 5 units while no other finger was down acts once the fixture is free. The action's
// last step frees it (`_touchTag`); a touch that ends beside another finger only frees it.
#pragma once

#include "app/luxurymall/node/MallFit.h"

namespace town::luxurymall {

class TapFixture : public StaticNode {
 public:
  void onTouchBegan2(float x, float y, const Touches& t) override {
    tap_.began(this, x, y, t);
    onTapBegan();
  }
  void onTouchMoved2(float x, float y, const Touches& t) override { tap_.movedTo(this, x, y, t); }
  void onTouchEnded2(float x, float y, const Touches& t) override {
    bool otherFinger = false;
    bool tapped = tap_.ended(this, x, y, t, &otherFinger);
    onTapEnded();
    if (otherFinger) {
      _touchTag = false;
      return;
    }
    if (!tapped || _touchTag) return;
    _touchTag = true;
    onTap();
  }
  // The action; it clears `_touchTag` when it is done.
  virtual void onTap() = 0;
  virtual void onTapBegan() {}
  virtual void onTapEnded() {}

  bool _touchTag = false;

 protected:
  StillTap tap_;
};

// A weak handle to a node of the tree.
template <class T>
Handle<T> handleOf(T* n) {
  return n ? Handle<T>(std::static_pointer_cast<T>(n->self())) : Handle<T>();
}

// Writes `_myInfo.params[key]` (the saved entry) without saving at once.
inline void setSavedParam(LifeNode* node, const std::string& key, const Value& v) {
  if (!node || !node->_myInfo.isTable()) return;
  if (!node->_myInfo.get("params").isTable()) node->_myInfo["params"] = Value::table();
  Value params = node->_myInfo.get("params");
  params[key] = v;
}

// The entry's number under `key`, or `fallback`.
inline int paramInt(const Value& params, const char* key, int fallback) {
  Value v = params.get(key);
  return v.isNumber() ? v.asInt() : fallback;
}

}  // namespace town::luxurymall
