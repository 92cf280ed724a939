/*
 * Takes dropped props into five pieces of furniture: the drop point picks a compartment, is
 * clamped to that compartment's band, and the prop is attached there. The wardrobe, drawer and
 * standing shelf return false for what they cannot take, while the wall shelf and the pegboard put
 * it on the floor themselves and return true. The drawer also has a state, `_status` 1 for shut
 * and 2 for open, which is saved on every change and decides whether its contents answer touches.
 * Its front picture becomes a sibling in initData, so from then on body and front have to be moved
 * together through `_nodeList`.
 */
#include "app/christmashouse/node/Storage.h"

#include "app/christmashouse/node/ChristmasNode.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/s_nodes/drop_box.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::christmashouse {

// ---------------- Wardrobe ----------------

void S_closet::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_closet";
  _imgName = "christmashouse/static/closet/1.png";
}

void S_closet::loadOther() {
  // The own picture stands again as the front, so the body and decorations lie behind it.
  // (Opacity cascades to children here, so the own picture is taken off instead.)
  Size cs = getContentSize();
  // The size is read before the texture goes and set again after it, so the node keeps the
  // picture's size whatever taking the texture off does to it.
  setTexture(nullptr);
  setContentSize(cs);
  snode::addPicture(this, _imgName, {cs.width / 2, cs.height / 2}, 1);
  snode::addPicture(this, "christmashouse/static/closet/2.png", {147.0f, 223.2f}, 0);
  snode::addPicture(this, "christmashouse/static/closet/4.png", {154.0f, 315.6f}, 0);
  snode::addPicture(this, "christmashouse/static/closet/3.png", {164.7f, 350.0f}, 0);
}

bool S_closet::staticJudgeNode(LifeNode* node) {
  if (!isProp(node) || isNodeGone(node)) return false;
  Drop d = dropOf(node, this);
  Point p = d.p;
  float w = d.w;
  // The bands are tried in order: top, left compartment, right compartment; only the compartments
  // limit the width. A prop 60 wide let go at (140, 100) fits both compartments, but the left one
  // comes first and clamps x to 75 to 97.
  if (p.x >= 40 && p.x < 260 && p.y > 267) {
    Tool.limitNodePos(p, 62 + w / 2, 235 - w / 2, 280.f, 300.f);
  } else if (p.x >= 40 && p.x <= 140 && p.y > 40 && p.y < 260 && w < 100) {
    Tool.limitNodePos(p, 45 + w / 2, 127 - w / 2, 77.f, 80.f);
  } else if (p.x >= 140 && p.x <= 260 && p.y > 22 && p.y < 245 && w < 100) {
    Tool.limitNodePos(p, 160 + w / 2, 255 - w / 2, 35.f, 40.f);
  } else {
    return false;
  }
  placeBottom(node, this, p);
  return true;
}

// ---------------- Drawer ----------------

void S_drawer::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_drawer";
  if (params.get("imgPath").isString()) _imgPath = params.get("imgPath").asString();
  // Any saved status other than 2 counts as shut.
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
  _openPos = snode::paramPoint(params, "openPos", _position);
  _limitW = snode::paramNumber(params, "limitW", _limitW);
  _limitH = snode::paramNumber(params, "limitH", _limitH);
  Value lim = params.get("putLimit");
  if (lim.isTable() && lim.size() >= 4)
    for (size_t i = 0; i < 4; ++i) _putLimit[i] = float(lim.at(i).asNumber(_putLimit[i]));
  _frontPos = snode::paramPoint(params, "frontPos", _frontPos);
  _frontAddZ = params.get("frontAddZ").asInt(_frontAddZ);
  // Needs `_imgPath` to be read first. Tag 2 with the default folder gives `2_1.png` for the body
  // here and `2_2.png` for the front in loadOther.
  _imgName = _imgPath + std::to_string(_tag) + "_1.png";
  _ignoreDetect = _status == 1;
  _isTouch = true;
}

void S_drawer::loadOther() {
  _front = Handle<Sprite>(snode::addPicture(this, _imgPath + std::to_string(_tag) + "_2.png", _frontPos, 1, {0, 0}));
  _nodeList = {Handle<Node>(_front.get() ? _front.get()->self() : nullptr), Handle<Node>(self())};
}

void S_drawer::initData() {
  // As a child of the drawer's parent the front no longer follows the drawer by itself; with `_z`
  // 30 and the default addition it is handed 250.
  if (auto* front = _front.get(); front && getParent())
    Tool.resetParent(front, getParent(), _frontAddZ + _z);
  // A drawer saved as open is built at its shut position and moved from there in no time. This
  // comes after the front has changed parent, so both nodes take the same offset in the same
  // coordinates.
  if (_status == 2) openDoor({}, 0);
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (!isProp(l) || l->isRemoved()) continue;
    l->setScale(kPropScale * l->_size);
    Tool.cascadeSetIgnoreDetect(l, true);
    // Shut: nothing in the drawer answers a finger, down to what a pack holds.
    if (_status == 1) cascadeSetIgnoreTouch(l, true);
  }
}

void S_drawer::changeStatus(int status) {
  _status = status;
  saveStatus(this, status);
}

// `flag` is the ignore value itself: true locks the contents, false lets them be touched. Children
// with an empty `_myType` are left alone.
void S_drawer::openTouch(bool flag) {
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->_myType.empty()) cascadeSetIgnoreTouch(l, flag);
}

// Each living node gets its own move, but `done` is tied to the first one only, so it runs once.
// With no node left it is called at once, so a caller waiting for it is not stuck.
void S_drawer::moveAll(Point offset, float time, std::function<void()> done) {
  bool first = true;
  for (auto& h : _nodeList) {
    Node* n = h.get();
    if (!n || isNodeGone(n)) continue;
    std::vector<ActionPtr> steps{act::ease(act::moveBy(time, offset), "backout")};
    if (first && done) steps.push_back(act::fn(done));
    first = false;
    n->runAction(act::sequence(steps));
  }
  if (first && done) done();
}

void S_drawer::openDoor(std::function<void()> callback, float time) {
  soundEffect.playEffect("sfx26113010");
  changeStatus(2);
  Handle<S_drawer> self = snode::handleOf(this);
  // The status is already 2 while the drawer slides, but detection and the contents' touches come
  // on only at the end of the move. The offset is relative: from (100, 50) to an open position of
  // (100, 20) both nodes move by (0, -30), and closeDoor applies the opposite.
  moveAll(_openPos - _position, time, [self, callback] {
    if (auto* d = self.get()) {
      d->_ignoreDetect = false;
      d->openTouch();
    }
    if (callback) callback();
  });
}

void S_drawer::closeDoor(std::function<void()> callback) {
  soundEffect.playEffect("sfx26113011");
  changeStatus(1);
  // The reverse of opening: the contents are locked before the move, so nothing can be picked up
  // while the drawer slides shut.
  _ignoreDetect = true;
  openTouch(true);
  moveAll(_position - _openPos, 0.35f, std::move(callback));
}

void S_drawer::onTouchBegan2(float, float, const Touches&) {
  if (!_isTouch) return;
  // `_isTouch` stays false until the move has ended, so taps during the slide are ignored. Since
  // the moves are relative, a second one started halfway would overlap the first.
  _isTouch = false;
  Handle<S_drawer> self = snode::handleOf(this);
  auto done = [self] {
    if (auto* d = self.get()) d->_isTouch = true;
  };
  if (_status == 2)
    closeDoor(done);
  else
    openDoor(done);
}

// Lifts the detection lock that staticJudgeNode or initData put on a prop lying in the drawer.
void S_drawer::nodeTouchBegan(LifeNode* node) {
  if (node) Tool.cascadeSetIgnoreDetect(node, false);
}

Rect S_drawer::getInteractiveBox() {
  Rect r = getBoundingBoxWorld();
  // An open drawer 50 high answers over a height of 60.
  if (_status == 2) r.size.height *= 1.2f;
  return r;
}

bool S_drawer::placeDrawer(LifeNode* node) {
  Rect own = node->getBoundingBoxWorld();
  // The bottom middle of the prop decides: in a drawer 110 wide its x must lie between 10 and 105,
  // both ends excluded.
  Point p = convertToNodeSpace(Point(own.getMidX(), own.getMinY()));
  return p.x > 10 && p.x < getContentSize().width - 5;
}

bool S_drawer::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node) || _status != 2 || isRole(node)) return false;
  // The size test uses the cascaded box, so whatever the prop carries has to fit too. The clamping
  // further down uses the prop's own width only.
  Rect box = node->getCascadeBoundingBoxWorld();
  if (box.size.width > _limitW || box.size.height > _limitH || box.getMinY() <= 0) return false;
  if (!placeDrawer(node)) return false;
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  float w = node->getBoundingBoxWorld().size.width;
  Tool.cascadeSetIgnoreDetect(node, true);
  // With the default limits a prop 40 wide is kept between x 36 and 70, at y 30.
  Tool.limitNodePos(p, _putLimit[0] + w / 2, _putLimit[1] - w / 2, _putLimit[2], _putLimit[3]);
  snode::InsidePlace how;
  // The same factor that initData applies, so a prop looks alike when just put in and after
  // loading.
  how.factor = kPropScale;
  how.high = 5;
  snode::placeInside(node, this, p, how);
  return true;
}

// ---------------- Wall shelf ----------------

void S_shelf1::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_shelf1";
  _imgName.clear();
}

// There is no picture to give a size, so it is set by hand; the width matches the 500 tested in
// staticJudgeNode.
void S_shelf1::loadOther() { setContentSize(Size(500, 50)); }

bool S_shelf1::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  Drop d = dropOf(node, this);
  Point p = d.p;
  // The whole width accepts a drop, but only the free part keeps it: a prop 60 wide let go at x
  // 400 ends up between 30 and 142.
  if (isProp(node) && p.x >= 0 && p.x < 500 && p.y > -10) {
    // The Christmas tree stands in front of the shelf from x 175 on: a prop let go there slides
    // onto the free part, where it can be seen and taken again.
    Tool.limitNodePos(p, d.w / 2, kFreeWidth - d.w / 2, 14.f, 18.f);
    placeBottom(node, this, p);
  } else {
    node->placeFloor();
  }
  return true;
}

// ---------------- Standing shelf ----------------

void S_shelf2::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_shelf1";
  _imgName = "christmashouse/static/shelf2/1.png";
}

void S_shelf2::loadOther() {
  snode::addPicture(this, "christmashouse/static/shelf2/2.png", {126.1f, 205.4f}, 0);
  snode::addPicture(this, "christmashouse/static/shelf2/3.png", {129.9f, 70.0f}, 1000);
  auto ring = snode::addPicture(this, "christmashouse/static/shelf2/4.png", {142.6f, 69.2f}, 1000);
  // Hangs on the ring, so its position is in the ring's coordinates, not the shelf's.
  snode::addPicture(ring.get(), "christmashouse/static/shelf2/5.png", {26.2f, 26.8f}, 1000);
}

bool S_shelf2::staticJudgeNode(LifeNode* node) {
  if (!isProp(node) || isNodeGone(node)) return false;
  Drop d = dropOf(node, this);
  Point p = d.p;
  if (p.x < 0 || p.x >= 220 || p.y < 20) return false;
  // The drop height picks the tier: from 250 up the top one, from 130 the middle one, below that
  // the bottom one. So y 130 lands between 160 and 170, and y 129 between 48 and 50.
  float lo = p.y >= 250 ? 270 : p.y >= 130 ? 160 : 48;
  float hi = p.y >= 250 ? 290 : p.y >= 130 ? 170 : 50;
  Tool.limitNodePos(p, 15 + d.w / 2, 210 - d.w / 2, lo, hi);
  placeBottom(node, this, p);
  return true;
}

// ---------------- Stocking pegboard ----------------

void S_plate::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_plate";
  _imgName = "christmashouse/static/plate/1.png";
}

bool S_plate::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  Drop d = dropOf(node, this);
  Point p = d.p;
  Size cs = getContentSize();
  // Only a `d_gift_bag` is hung up; characters and other props go to the floor. On a board 200
  // wide a bag 40 wide is kept between x 30 and 170.
  if (isProp(node) && node->_categoryName == "d_gift_bag" && p.x >= 0 && p.x < cs.width && p.y > 0 &&
      p.y < cs.height) {
    Tool.limitNodePos(p, 10 + d.w / 2, cs.width - 10 - d.w / 2, 10.f, cs.height - 20);
    placeBottom(node, this, p);
  } else {
    node->placeFloor();
  }
  return true;
}

TOWN_PACKAGE_CLASS("christmashouse", S_closet::kModule, S_closet);
TOWN_PACKAGE_CLASS("christmashouse", S_drawer::kModule, S_drawer);
TOWN_PACKAGE_CLASS("christmashouse", S_shelf1::kModule, S_shelf1);
TOWN_PACKAGE_CLASS("christmashouse", S_shelf2::kModule, S_shelf2);
TOWN_PACKAGE_CLASS("christmashouse", S_plate::kModule, S_plate);

}  // namespace town::christmashouse
