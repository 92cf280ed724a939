// Decorations that answer a tap and take nothing: the photo frame (wobbles), the wall picture
// (swings from its top), the snowy grass (sways, squashes and rustles), the snowman and the
// Christmas tree (sways when tapped).
#pragma once

#include "host/node/life_node.h"

namespace town::christmashouse {

class S_photoframe : public StaticNode {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.S_photoframe";
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool _touchTag = false;
};

class S_picture : public StaticNode {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.S_picture";
  void ctor(const Value& params) override;
  // Swings from its top: the anchor moves to the top centre without moving it on screen.
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
};

class S_grass1 : public StaticNode {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.S_grass1";
  void ctor(const Value& params) override;
  // The sway, and the night picture when its file exists.
  void initData() override;
  // The clump stands in front of the floor: a finger on a prop or character lying in it
  // reaches that instead.
  bool canBeTouch(const Point& world) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void breathe();
  void night();
  void daytime();
  std::string nightPicture() const;

  int _typeId = 1;
  Handle<Sprite> _nightNode;
};

// A snowman standing outside the house; it takes nothing and a tap gives it a small wobble.
class S_snowman : public StaticNode {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.S_snowman";
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
};

// The Christmas tree in its base: takes nothing; a tap sways it.
class S_tree : public StaticNode {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.S_tree";
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
};

}  // namespace town::christmashouse
