/*
 * Draws a cone's scoop and stacks cones as a chain of child nodes. The constructor only records
 * the saved state; loadOther draws the scoop through showIceCream, which can also refill a cone
 * later. d_icecreamCone adds a link to the chain and returnIceCream follows the links to the top.
 */
#include "host/props/icecream_cone.h"

#include "host/package.h"

namespace town {

void D_icecreamCone::ctor(const Value& params) {
  GenericProp::ctor(params);
  // Without a number the field stays empty, which differs from 0, no cup place.
  if (params.get("posIndex").isNumber()) _posIndex = params.get("posIndex").asInt();
  _showIceCream = params.get("showIceCream").asBool(false);
  _iceIndex = params.get("iceIndex").asInt(1);
  _isBase = params.get("isBase").asBool(false);
}

void D_icecreamCone::loadOther() {
  GenericProp::loadOther();
  if (_showIceCream) showIceCream(_iceIndex);
}

void D_icecreamCone::showIceCream(int index) {
  _showIceCream = true;
  _iceIndex = index;
  std::string own = picturePath(1);
  // The folder is kept up to its last slash: with "a/b/3_1.png" and index 2 the picture is
  // "a/b/2_1.png".
  size_t slash = own.rfind('/');
  std::string dir = slash == std::string::npos ? std::string() : own.substr(0, slash + 1);
  std::string picture = dir + std::to_string(index) + "_1.png";
  Sprite* s = _iceCream.get();
  // A live sprite is reused, so a refill doesn't add a second scoop.
  if (!s || isNodeGone(s)) {
    auto made = Sprite::create(picture);
    made->setAnchorPoint({0.5f, 0});
    addChild(made, 1);
    _iceCream = made;
    s = made.get();
  } else {
    s->display(picture);
  }
  const Size& cs = getContentSize();
  s->setPosition(cs.width / 2, cs.height * 0.8f);
}

D_icecreamCone* D_icecreamCone::stackedCone() const {
  for (auto& c : getChildren())
    if (auto* cone = dynamic_cast<D_icecreamCone*>(c.get()); cone && !isNodeGone(cone) && !cone->isRemoved())
      return cone;
  return nullptr;
}

D_icecreamCone* D_icecreamCone::returnIceCream() {
  D_icecreamCone* top = this;
  while (D_icecreamCone* up = top->stackedCone()) top = up;
  return top;
}

bool D_icecreamCone::d_icecreamCone(LifeNode* node) {
  auto* cone = dynamic_cast<D_icecreamCone*>(node);
  // Taking in a cone that carries this one would close the chain into a loop.
  if (!cone || cone == this || isNodeGone(cone) || cone->isAncestorOf(this)) return false;
  if (_showIceCream || stackedCone()) return false;
  cone->_posIndex = 0;
  cone->_putIceCream = false;
  cone->_ignoreDetect = false;
  if (cone->_myInfo.isTable()) cone->_myInfo["params"]["posIndex"] = 0;
  PlaceParams pp;
  pp.pos = Point(kStackX, kStackY);
  pp.z = -1;
  pp.high = 5;
  cone->placeNode(this, pp);
  return true;
}

void registerIceCreamCone(PackageRegistry& reg) { reg.addHost<D_icecreamCone>("D_icecreamCone"); }

}  // namespace town
