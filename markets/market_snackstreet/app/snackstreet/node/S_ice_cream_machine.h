// The ice-cream machine: a tap opens the ice-cream maker pop-up; it numbers the cone pictures
// in a ring of 24 slots (saved as `imgIndex`) and hands out each finished ice cream onto its
// counter, where ice creams can also be put back.
#pragma once

#include <string>

#include "app/snackstreet/node/SnackNode.h"

namespace town::snackstreet {

class S_ice_cream_machine : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_ice_cream_machine";
  static constexpr int kSlots = 24;
  static constexpr int kIceTag = 132;

  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  // The slot of the next picture, 0 to 23 (1 first); the count is saved before it wraps.
  int updateImgIndex();
  // Hands out an ice cream showing the picture at `iceImgPath`.
  LifeNode* createIce(const std::string& iceImgPath);

  // A saved `imgIndex` read as the machine reads it: a whole number 0 to 24, else 0.
  static int readImgIndex(const Value& v);
  // Whether a node is an ice cream.
  static bool isIceCream(const LifeNode* n);

  int _imgIndex = 0;
};

}  // namespace town::snackstreet
