/*
 * Draws a dough item from its colour, shape, pattern, batter kind and baked flag. The constructor
 * reads these from the entry, and the change methods then update a field, save its key and call
 * `refresh`, which redraws picture, tint and pattern together. A field changed without `refresh`
 * would not show.
 */
#include "host/props/dough_prop.h"

#include <algorithm>

#include "host/life_tool.h"
#include "host/props/prop_catalogue.h"

namespace town {

Color4B batterColor(int index) {
  static const Color4B kColors[6] = {{255, 241, 221, 255}, {255, 220, 170, 255},
                                     {255, 236, 234, 255}, {255, 255, 184, 255},
                                     {190, 221, 253, 255}, {169, 252, 182, 255}};
  if (index < 1 || index > 6) index = 1;
  return kColors[index - 1];
}

namespace {
// Missing, non-numeric and out-of-range values all become 0, meaning none: a shape of 7 with a
// limit of 5 gives 0.
int inRange(const Value& v, int hi) {
  int n = v.isNumber() ? v.asInt() : 0;
  return n >= 1 && n <= hi ? n : 0;
}
// A node without an entry table changes on screen only.
void saveKey(LifeNode* node, const std::string& key, const Value& value) {
  if (node->_myInfo.isTable()) LifeTool.saveNodeInfo(node, key, value);
}
}  // namespace

void DoughProp::ctor(const Value& params) {
  GenericProp::ctor(params);
  _isCookie = params.get("isCookie").truthy();
  _shape = inRange(params.get("shape"), kShapes);
  _icon = inRange(params.get("icon"), kPatterns);
  // Must follow the base constructor, which settles `_tag`.
  _color = batterColor(_tag);
}

// A shape wins over the batter look, which needs both the cookie kind and status 1. Colour 3 with
// shape 2, baked, gives "shape2/3_2.png".
std::string DoughProp::statePicture() const {
  std::string c = std::to_string(std::clamp(_tag, 1, 6));
  std::string path;
  if (_shape > 0)
    path = "bakery/dynamic/dough/shape" + std::to_string(_shape) + "/" + c + ".png";
  else if (_isCookie && _status == 1)
    path = "bakery/dynamic/dough/paste/" + c + ".png";
  else
    path = "bakery/dynamic/dough/" + c + ".png";
  return _isRipe ? lookPicture(path, 2) : path;
}

void DoughProp::loadDisplay() {
  if (!_imgName.empty()) {
    GenericProp::loadDisplay();
    return;
  }
  display(statePicture());
}

void DoughProp::loadOther() {
  GenericProp::loadOther();
  // Runs after the base, whose fixed tint for ripe food is replaced here by one made from the
  // batter colour.
  refresh();
}

void DoughProp::refresh() {
  if (_imgName.empty()) display(statePicture());
  // The batter colour tints the item; a baked one is drawn darker.
  Color3 tint(_color.r, _color.g, _color.b);
  // Worked out from `_color` each time, so repeated refreshes do not darken it further. Colour 2
  // (255, 220, 170) becomes about (204, 143, 85).
  if (_isRipe) tint = Color3(uint8_t(tint.r * 0.8f), uint8_t(tint.g * 0.65f), uint8_t(tint.b * 0.5f));
  setColor(tint);
  Size cs = getContentSize();
  if (_icon > 0) {
    Sprite* p = pattern_.get();
    if (!p || isNodeGone(p)) {
      auto made = Sprite::create("bakery/dynamic/dough/icon/" + std::to_string(_icon) + ".png");
      addChild(made, 5);
      pattern_ = made;
      p = made.get();
    } else {
      p->display("bakery/dynamic/dough/icon/" + std::to_string(_icon) + ".png");
    }
    fitPlaceholder(p, Size(cs.width * 0.5f, cs.height * 0.5f));
    p->setPosition(cs.width / 2, cs.height * 0.6f);
    p->show();
  } else if (Sprite* p = pattern_.get(); p && !isNodeGone(p)) {
    // Hidden, not removed, so a later stamp reuses the sprite.
    p->hide();
  }
}

void DoughProp::setColorWithTag(int colour, bool keepLook) {
  if (colour < 1 || colour > 6) return;
  _tag = colour;
  setTag(colour);
  _color = batterColor(colour);
  saveKey(this, "tag", colour);
  if (!keepLook && (_shape || _icon)) {
    _shape = _icon = 0;
    saveKey(this, "shape", 0);
    saveKey(this, "icon", 0);
  }
  refresh();
}

void DoughProp::changeToPaste() {
  // With nothing to clear, no save or redraw happens; colour and baked state are left alone either
  // way.
  if (_shape == 0 && _icon == 0) return;
  _shape = _icon = 0;
  saveKey(this, "shape", 0);
  saveKey(this, "icon", 0);
  refresh();
}

void DoughProp::changeShapeStatus(int shape) {
  if (shape < 1 || shape > kShapes) return;
  _shape = shape;
  saveKey(this, "shape", shape);
  refresh();
}

void DoughProp::loadIcon(int pattern) {
  if (pattern < 1 || pattern > kPatterns) return;
  _icon = pattern;
  saveKey(this, "icon", pattern);
  refresh();
}

void DoughProp::ripening(bool flag) {
  if (_isRipe == flag) return;
  _isRipe = flag;
  saveKey(this, "isRipe", flag);
  refresh();
}

}  // namespace town
