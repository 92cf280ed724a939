/*
 * Decides what each piece of the pizza stall accepts and where a dropped thing comes to rest. Most
 * staticJudgeNode methods here work alike: they measure the drop in the piece's own space, refuse
 * it outside a band, clamp the point to the usable surface and place the node there, returning
 * true only if they took it. The chair also keeps an occupied status that its role handlers must
 * hold in step with its children. The lamp shares the street's night mask with other code, so it
 * changes the mask only in equal steps up and down.
 */
#include "app/snackstreet/node/PizzaStall.h"

#include "app/snackstreet/layer/MainLayer.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::snackstreet {

namespace {
constexpr const char* kDir = "snackstreet/static/pizza/";
std::string pic(const std::string& n) { return std::string(kDir) + n; }
}  // namespace

// ---------------- Booth ----------------

void S_pizza_stall::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_pizza_stall";
  _imgName = pic("stall.png");
  _ignoreTouch = true;
  _canPlaceRole = true;
}

void S_pizza_stall::loadOther() {
  addPicture(this, pic("sign.png"), {543.0f, 484.4f});
  addPicture(this, pic("back.png"), {438.5f, 247.1f}, -998);
  if (MainLayer* l = snackLayer()) l->publish("_pizzastall", this);
}

bool S_pizza_stall::staticJudgeNode(LifeNode* node) {
  if (!isRole(node) || isNodeGone(node) || hasRoleChild(this)) return false;
  Drop d = interactiveDropOf(node, this);
  // The band that accepts is wider than the one that places. A role 100 wide is taken from x 300
  // to 960, then moved to between 500 and 760.
  if (!(d.p.y > 50 && d.p.y < 150 && d.p.x > d.w / 2 + 250 && d.p.x < 1010 - d.w / 2)) return false;
  Point p = d.p;
  Tool.limitNodePos(p, d.w / 2 + 450, 810 - d.w / 2, 80.f, 80.f);
  if (node->_categoryName == "baby") p.y += 36;
  // The back picture lies at -998, so -997 puts the vendor just in front of it and behind the
  // stall's other pictures.
  placeBottom(node, this, p, 5, -997);
  if (!isNodeGone(node)) node->setLocalZOrder(-997);
  return true;
}

// ---------------- Side table and back counter ----------------

void S_pizza_desk1::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_pizza_desk1";
  _imgName = pic("desk1.png");
  _ignoreTouch = true;
}

bool S_pizza_desk1::staticJudgeNode(LifeNode* node) {
  if (!isProp(node) || isNodeGone(node)) return false;
  Drop d = interactiveDropOf(node, this);
  if (!(d.w < 70)) return false;
  Point p = d.p;
  // The limits below use the height before clamping, as limitNodePos changes p.
  float y0 = p.y;
  // The table top slants, so the range moves left as the drop gets higher. An item 40 wide may
  // stand from x 92 to 124 at height 20, but from 20 to 60 at height 100. The room between the
  // limits is 70 + 0.1 * y0 less the width, which is why wider items are refused above.
  Tool.limitNodePos(p, d.w / 2 + (100 - y0) * 0.9f, 160 - d.w / 2 - 0.8f * y0, 20.f, 100.f);
  PlaceParams pp;
  // p is where the bottom centre should stand; the offset turns it into a position for the node's
  // own anchor.
  pp.pos = p + Tool.getChangeAnchorOffset(node, {0.5f, 0});
  node->placeNode(this, pp);
  return true;
}

void S_pizza_desk2::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_pizza_desk2";
  _imgName = pic("desk2.png");
  _ignoreTouch = true;
  _ignoreDetect = true;
}

void S_pizza_desk2::loadOther() { addPicture(this, pic("pack.png"), {571.3f, 27.9f}, 0, {0.5f, 0}); }

// ---------------- Racks ----------------

void S_pizza_rack::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_pizza_rack";
  _imgName = pic("rack/plate.png");
  _ignoreTouch = true;
  _baseTag = params.get("baseTag").truthy();
}

void S_pizza_rack::loadOther() {
  addPicture(this, pic("rack/pole" + std::to_string(_tag) + ".png"), {19.5f, 33.8f}, 0, {0.5f, 0});
  auto shadow = addPicture(this, pic("rack/shadow.png"), {90.1f, 19.8f}, -1);
  shadow->setVisible(_baseTag);
  _shadow = shadow;
}

// Applies _baseTag once more, so a value changed since loadOther shows in the shadow.
void S_pizza_rack::initData() {
  if (Sprite* s = _shadow.get()) s->setVisible(_baseTag);
}

bool S_pizza_rack::staticJudgeNode(LifeNode* node) {
  if (!isProp(node) || isNodeGone(node)) return false;
  Drop d = dropOf(node, this, true);
  float w = getContentSize().width;
  if (!(d.p.y > -20 && d.p.x > 0 && d.p.x < w && d.h < 80)) return false;
  Point p = d.p;
  // The left edge stays at 30 or more, clear of the pole's centre line at 19.5. Nothing checks for
  // other items, so a rack can hold several.
  Tool.limitNodePos(p, 30 + d.w / 2, w - d.w / 2, 20.f, 30.f);
  PlaceParams pp;
  pp.pos = p + Tool.getChangeAnchorOffset(node, {0.5f, 0});
  node->placeNode(this, pp);
  return true;
}

// ---------------- Chairs ----------------

void S_pizza_chair::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_pizza_chair";
  _imgName = pic("chair.png");
  _canPlaceRole = true;
  _status = 0;
}

// Status 1 means a role is seated. It is worked out from the children and not from saved data, and
// each role found is put back into its sitting pose.
void S_pizza_chair::initData() {
  _status = 0;
  for (auto& c : getChildren()) {
    auto* role = dynamic_cast<GenericRole*>(c.get());
    if (!role || role->isRemoved()) continue;
    _status = 1;
    role->sitAction();
  }
}

bool S_pizza_chair::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  Drop d = dropOf(node, this, false);
  float wc = getContentSize().width;
  // Only live children with a category name count, so a prop on the seat keeps a role off it.
  bool holdsSomething = false;
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->isRemoved() && !l->_categoryName.empty()) holdsSomething = true;
  if (auto* role = dynamic_cast<GenericRole*>(node);
      role && role->_status == 1 && !holdsSomething && d.p.x > -wc / 2 && d.p.x < 1.5f * wc && _status == 0) {
    _status = 1;
    // sitAction returns how far the pose must be lowered, so it runs before the position is built;
    // a return of 20 puts the role at height 53.
    float disy = role->sitAction();
    PlaceParams pp;
    pp.pos = Point(wc / 2, 73 - disy) + Tool.getChangeAnchorOffset(role, {0.5f, 0});
    role->placeNode(this, pp);
    return true;
  }
  // A prop leaves _status at 0, so it does not keep further props off the chair.
  if (isProp(node) && d.p.x > 0 && d.p.x < wc && d.p.y > 0 && _status == 0 && d.w < 120) {
    PlaceParams pp;
    pp.pos = Point(wc / 2, 68) + Tool.getChangeAnchorOffset(node, {0.5f, 0});
    node->placeNode(this, pp);
    return true;
  }
  return false;
}

void S_pizza_chair::roleTouchBegan(LifeNode* node) {
  auto* role = dynamic_cast<GenericRole*>(node);
  if (!role || role->_status == 1) return;
  // Back to the status that staticJudgeNode asks of a role, so that it can be seated again, here
  // or on another chair.
  role->_status = 1;
  _status = 0;
  for (int i : {5, 6}) {
    auto it = role->_parts.find(i);
    if (it != role->_parts.end())
      if (RoleLimb* limb = it->second.get()) limb->rest(0);
  }
}

// Props never change _status, so lifting one leaves nothing to undo.
void S_pizza_chair::nodeTouchBegan(LifeNode*) {}

// ---------------- Lamp ----------------

void S_pizza_lamp::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_pizza_lamp";
  _imgName.clear();
  _ignoreDetect = true;
  _openTag = params.get("openTag").asInt(1) == 2 ? 2 : 1;
}

void S_pizza_lamp::onRender() {
  StaticNode::onRender();
  // The lamp has no image of its own to take a size from; the pictures in loadOther are laid out
  // within this box.
  setContentSize(Size(100, 116.5f));
}

Rect S_pizza_lamp::getTouchBox() {
  Rect box = StaticNode::getTouchBox();
  if (Sprite* l = _light.get(); l && l->isVisible()) box = box.unionWith(l->getBoundingBoxWorld());
  return box;
}

bool S_pizza_lamp::canBeTouch(const Point& world) {
  // Asks the base class for the box, as the override here would add the light and let it win over
  // things standing in it.
  return StaticNode::getTouchBox().containsPoint(world) || !snode::otherTakesAt(this, world);
}

void S_pizza_lamp::loadOther() {
  addPicture(this, pic("lamp.png"), {50, 88.25f}, 1);
  _bulb = addPicture(this, pic("bulb1.png"), {50, 33.5f}, -1);
  _light = addPicture(this, pic("light.png"), {53.4f, 56.1f}, -1, {0.5f, 1});
  if (auto dust = Tool.createParticle("dengchenlz", this, std::nullopt, false)) {
    dust->setPosition(50, -30);
    dust->setLocalZOrder(-1);
    dust->setScale(0.9f);
    _dust = Handle<ParticleSystem>(dust);
  }
}

// Shows _openTag in bulb, light and dust, but leaves the night mask alone: callers step that
// themselves, once per change.
void S_pizza_lamp::showState() {
  bool on = _openTag == 1;
  if (Sprite* b = _bulb.get()) b->display(pic(on ? "bulb1.png" : "bulb2.png"));
  if (Sprite* l = _light.get()) l->setVisible(on);
  if (ParticleSystem* p = _dust.get()) {
    p->setVisible(on);
    if (on)
      p->resetSystem();
    else
      p->stopSystem();
  }
}

void S_pizza_lamp::initData() {
  // A lit lamp is the starting state and needs no step. One loaded as off adds its 15 to the mask
  // here, which the next tap takes away again.
  if (_openTag != 2) return;
  showState();
  snode::stepNightMask(kMaskStep);
}

void S_pizza_lamp::onTouchBegan2(float, float, const Touches&) {
  if (_lampAct >= 0) return;
  // The resting place is noted before the dip and returned to exactly, so repeated taps don't make
  // the lamp drift.
  Point rest = getPosition();
  _lampAct = runAction(act::sequence(
      {act::moveBy(0.1, {0, -10}), act::moveTo(0.1, rest), act::fn([this] { _lampAct = -1; })}));
  _openTag = _openTag == 1 ? 2 : 1;
  snode::stepNightMask(_openTag == 1 ? -kMaskStep : kMaskStep);
  showState();
  soundEffect.playEffect(_openTag == 1 ? "sfx26104119" : "sfx26104114");
}

void S_pizza_lamp::onExitTransitionStart() {
  // Writes the state to the key that ctor reads, so a lamp left off comes back off.
  if (_myInfo.isTable() && _myInfo.get("params").isTable()) _myInfo["params"]["openTag"] = _openTag;
}

// ---------------- Menu board ----------------

void S_pizza_menu::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_pizza_menu";
  _imgName = pic("menu.png");
  _ignoreDetect = true;
}

void S_pizza_menu::onTouchBegan2(float, float, const Touches&) {
  if (_isTouch) return;
  _isTouch = true;
  soundEffect.playEffect("sfx26102052");
  float m = _size;
  // The wobble is relative to _size and ends on it: at size 0.5 the first step is 0.515 by 0.485.
  // Taps are ignored until its 0.3 seconds are over.
  runAction(act::sequence({act::scaleTo(0.1, 1.03f * m, 0.97f * m), act::scaleTo(0.1, 0.97f * m, 1.03f * m),
                           act::scaleTo(0.1, m, m), act::fn([this] { _isTouch = false; })}));
}

TOWN_PACKAGE_CLASS("snackstreet", S_pizza_stall::kModule, S_pizza_stall);
TOWN_PACKAGE_CLASS("snackstreet", S_pizza_desk1::kModule, S_pizza_desk1);
TOWN_PACKAGE_CLASS("snackstreet", S_pizza_desk2::kModule, S_pizza_desk2);
TOWN_PACKAGE_CLASS("snackstreet", S_pizza_rack::kModule, S_pizza_rack);
TOWN_PACKAGE_CLASS("snackstreet", S_pizza_chair::kModule, S_pizza_chair);
TOWN_PACKAGE_CLASS("snackstreet", S_pizza_lamp::kModule, S_pizza_lamp);
TOWN_PACKAGE_CLASS("snackstreet", S_pizza_menu::kModule, S_pizza_menu);

}  // namespace town::snackstreet
