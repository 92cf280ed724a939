/*
 * Runs a timed slide show and turns a tap into a choice of destination. The repeating action set
 * by changeBg calls cycleStep, which advances _index, brings in that group's background and hands
 * its names to the bubbles through applyGroup. The bubbles are children that enter themselves in
 * the ball's _frames when they load, and their taps come back up through pickBuilding. That call
 * stops the show, settles half-done fades, stores the name and lets the sleigh float;
 * recoverFrameTouch starts the show again from the same _index. Cross-fades leave two pictures
 * alive for a moment, so both classes find pictures by tag as well as by handle.
 */
#include "app/christmashouse/node/S_crystalball.h"

#include <algorithm>

#include "app/christmashouse/layer/MainLayer.h"
#include "app/christmashouse/node/ChristmasNode.h"
#include "app/christmashouse/node/S_carriage.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/s_nodes/drop_box.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/log.h"

namespace town::christmashouse {

namespace {

constexpr const char* kPre = "christmashouse/static/crystalball/";
constexpr Point kBgFirstPos(366.6f, 278.9f);
constexpr Point kBgPos(368, 272);

// The light and the snow: endless fade to 255 in 1 s, a wait of 1 s, a fade to 100 in 1 s.
void glimmer(Node* n) {
  n->runAction(act::repeatForever(act::sequence({act::fadeTo(1, 255), act::delay(1), act::fadeTo(1, 100)})));
}

}  // namespace

// A null entry leaves the bubble on what an earlier group gave it. With group 6, bubble 1 changes
// to "aquarium" while bubbles 2 and 3 still show "parkadven" and "parkcomplex" from group 5, and a
// tap on them picks those.
const std::array<std::array<const char*, 3>, S_crystalball::kGroups> S_crystalball::buildingTbl = {{
    {"kyhome", "home", "petshop"},
    {"mall", "seniorhighschool", "citycenter"},
    {"luxurymall", "cinema", nullptr},
    {"hospital", "ranch", "bakery"},
    {"parkwater", "parkadven", "parkcomplex"},
    {"aquarium", nullptr, nullptr},
    {"artclassroom", "kinderout", "scienceroom"},
    {"fairytaleforest", "castle", nullptr},
    {"diymushroom", "diypalace", nullptr},
    {"diyhome", "diyhotel", "diyroom"},
}};

// ---------------- The ball ----------------

void S_crystalball::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_crystalball";
  _imgName = std::string(kPre) + "1.png";
  // Matches the background and names that loadOther and initData show first, so the first
  // cycleStep moves on to group 2.
  _index = 1;
  _buildingname.clear();
}

// Repoints _bg without removing the picture it held, so the caller has to fade out or remove the
// old one. The opacity is cast to a byte and must lie within 0 to 255.
Sprite* S_crystalball::addBackground(int group, int z, Point pos, float opacity) {
  auto bg = snode::addPicture(this, kBgPath + std::to_string(group) + ".png", pos, z);
  bg->setScale(1.1f);
  bg->setOpacity(uint8_t(opacity));
  bg->setTag(kBgTag);
  _bg = Handle<Sprite>(bg);
  return bg.get();
}

void S_crystalball::loadOther() {
  addBackground(1, -2, kBgFirstPos, 255);
  auto light = snode::addPicture(this, std::string(kPre) + "light.png", {368, 276}, 1000);
  light->setScale(0.98f);
  glimmer(light.get());
  for (Point p : {Point(267, 342), Point(429, 386), Point(473, 221)})
    glimmer(snode::addPicture(this, std::string(kPre) + "snow.png", p, -1).get());
  snode::addPicture(this, std::string(kPre) + "dec1.png", {368, 112}, 1000);
  _polyTbl = {{176.67f, 149.99f}, {107.58f, 310.52f}, {33, 120.77f}, {109.22f, 92.36f}};
  if (auto* ml = mainLayer()) ml->_crystalball = snode::handleOf<LifeNode>(this);
  changeBg();
}

void S_crystalball::initData() { applyGroup(1); }

// Groups count from 1 and the table from 0. Bubble k is the k-th to have joined _frames, so the
// order in which the bubbles load decides which name they get; with fewer than three joined, the
// spare names are skipped.
void S_crystalball::applyGroup(int group) {
  if (group < 1 || group > kGroups) return;
  const auto& names = buildingTbl[size_t(group - 1)];
  for (size_t k = 0; k < names.size() && k < _frames.size(); ++k) {
    if (!names[k]) continue;
    if (auto* f = _frames[k].get(); f && !isNodeGone(f)) f->updateDisplay(names[k]);
  }
}

void S_crystalball::changeBg() {
  // Without this stop a second call would leave two cycles running, and groups would change twice
  // per period.
  stopActionByTag(kCycleTag);
  Handle<S_crystalball> self = snode::handleOf(this);
  runAction(act::repeatForever(act::sequence({act::delay(3), act::fn([self] {
                                                if (auto* b = self.get()) b->cycleStep();
                                              })})),
            kCycleTag);
}

void S_crystalball::cycleStep() {
  Sprite* old = _bg.get();
  if (!old || isNodeGone(old)) return;
  Handle<S_crystalball> self = snode::handleOf(this);
  Handle<Sprite> oldH(old->selfAs<Sprite>());
  // The fade runs on the picture, not on the ball, so stopping the ball's own actions does not
  // cancel it. Old dims for 0.5 s, then old and new cross for 0.5 s: 1 s in all, done well before
  // the next step 3 s later.
  old->runAction(act::sequence({act::fadeTo(0.5, 100), act::fn([self, oldH] {
                                  S_crystalball* b = self.get();
                                  if (!b) return;
                                  // Steps 1 to 10 and wraps: 3 % 10 + 1 = 4, and 10 % 10 + 1 = 1.
                                  b->_index = b->_index % kGroups + 1;
                                  Sprite* fresh = b->addBackground(b->_index, -1, kBgPos, 0);
                                  b->applyGroup(b->_index);
                                  fresh->runAction(act::fadeTo(0.5, 255));
                                  if (Sprite* o = oldH.get())
                                    o->runAction(act::sequence({act::fadeTo(0.5, 0), act::remove()}));
                                })}));
}

void S_crystalball::vortexEff() {
  removeVortex();
  auto v = snode::addPicture(this, "christmashouse/static/vortex.png", kBgPos, 1000);
  v->setScale(3);
  v->runAction(act::repeatForever(act::rotateBy(1, 360)));
  _vortexEff = Handle<Sprite>(v);
}

void S_crystalball::removeVortex() {
  if (Sprite* v = _vortexEff.get(); v && !isNodeGone(v)) v->remove();
  _vortexEff.reset();
}

void S_crystalball::closeFrameTouch() {
  for (auto& h : _frames)
    if (auto* f = h.get()) f->_ignoreTouch = true;
}

void S_crystalball::pickBuilding(S_crystalball_frame* frame) {
  if (!frame) return;
  // The cycling ends with any cross-fade under way: the current background stays, opaque.
  stopAllActions();
  // Collected first and removed afterwards, because removing a child inside the loop would change
  // the list being walked.
  std::vector<Node*> others;
  for (auto& c : getChildren()) {
    if (c->getTag() != kBgTag) continue;
    if (c.get() == _bg.get()) {
      // A tap in the first half of a cross-fade finds the old picture still current, with the
      // callback that advances _index pending. Stopping its actions drops that callback, so no new
      // group arrives after the pick.
      c->stopAllActions();
      c->setOpacity(255);
    } else {
      others.push_back(c.get());
    }
  }
  for (Node* n : others) n->remove();
  for (auto& h : _frames)
    if (auto* f = h.get()) f->showBuildingNow();
  // updateDisplay sets the name before its fade starts, so a tap during a fade picks the incoming
  // building, the one showBuildingNow has just drawn.
  _buildingname = frame->_buildingname;
  vortexEff();
  closeFrameTouch();
  release_print("点击建筑", _buildingname);
  if (S_carriage* sleigh = S_carriage::current()) sleigh->startFloat();
  // closeFrameTouch has already shut the bubbles, so a second tap cannot read a half-grown scale
  // here as the resting one.
  float s = frame->getScaleX();
  frame->runAction(act::sequence({act::scaleTo(1, 1.2f * s, 1.2f * s), act::scaleTo(1, s, s)}));
}

void S_crystalball::recoverFrameTouch() {
  removeVortex();
  changeBg();
  for (auto& h : _frames) {
    S_crystalball_frame* f = h.get();
    if (!f || isNodeGone(f)) continue;
    f->stopAllActions();
    // Stopping the actions can catch the bubble in mid-bob or mid-growth. The bob moves by
    // relative steps, so starting it from a shifted place would keep that shift; scale and
    // position are therefore restored first.
    f->setScale(relativeScale(this, f->_size));
    f->setPosition(f->_position);
    f->startBob();
    f->_ignoreTouch = false;
  }
}

bool S_crystalball::staticJudgeNode(LifeNode* node) {
  // Refusals come before the node is changed, so a refused prop keeps its _ignoreDetect as it was.
  // A prop that carries something is refused too.
  if (!isProp(node) || isNodeGone(node) || LifeTool.getNodeChildNum(node) > 0) return false;
  Point p = dropOf(node, this).p;
  if (!isPointInPolygon(p, _polyTbl)) return false;
  node->_ignoreDetect = true;
  snode::InsidePlace how;
  how.factor = 0.8f;
  how.noSnd = true;
  snode::placeInside(node, this, p, how);
  return true;
}

// ---------------- A bubble ----------------

void S_crystalball_frame::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_crystalball_frame";
  _imgName = std::string(kPre) + "bubble.png";
  _buildingname = kDefault;
}

std::string S_crystalball_frame::buildingPicture(const std::string& name) {
  return std::string(kPre) + "building/" + name + "/1.png";
}

// The smaller of the two ratios wins, so neither side exceeds 80 %. A 200 x 50 picture in a 100 x
// 100 bubble gives min(0.4, 1.6) = 0.4 and is drawn 80 x 20. A null picture scales the bubble
// itself, to 0.8; an empty size returns before the division.
void S_crystalball_frame::adjustScale(Sprite* picture) {
  Node* p = picture ? static_cast<Node*>(picture) : this;
  Size own = getContentSize();
  Size pic = p->getContentSize();
  if (pic.width <= 0 || pic.height <= 0) return;
  float s = std::min(0.8f * own.width / pic.width, 0.8f * own.height / pic.height);
  p->setScale(s);
}

// Leaves _building alone; the callers store the result. The shared tag lets showBuildingNow find
// this picture even when _building points to another.
Sprite* S_crystalball_frame::addBuilding(const std::string& name, float opacity) {
  Size cs = getContentSize();
  auto pic = snode::addPicture(this, buildingPicture(name), {cs.width / 2, cs.height / 2}, -1);
  pic->setTag(kBuildingTag);
  pic->setOpacity(uint8_t(opacity));
  adjustScale(pic.get());
  return pic.get();
}

void S_crystalball_frame::loadOther() {
  _building = Handle<Sprite>(addBuilding(_buildingname, 255)->selfAs<Sprite>());
  if (auto* ball = dynamic_cast<S_crystalball*>(getParent())) ball->_frames.push_back(snode::handleOf(this));
}

void S_crystalball_frame::initData() { startBob(); }

void S_crystalball_frame::startBob() {
  stopActionByTag(kBobTag);
  runAction(act::repeatForever(act::sequence({act::moveBy(2, {0, 10}), act::moveBy(2, {0, -10})})), kBobTag);
}

// The old picture dims to 100 in 0.2 s, bringIn then adds the new one, and the old fades out over
// another 0.2 s. _building changes inside bringIn, so until then it still names the old picture.
// With no old picture the new one comes in directly.
void S_crystalball_frame::updateDisplay(const std::string& name) {
  _buildingname = name;
  Sprite* old = _building.get();
  Handle<S_crystalball_frame> self = snode::handleOf(this);
  auto bringIn = [self, name] {
    S_crystalball_frame* f = self.get();
    if (!f) return;
    Sprite* fresh = f->addBuilding(name, 0);
    fresh->runAction(act::fadeTo(0.4, 255));
    f->_building = Handle<Sprite>(fresh->selfAs<Sprite>());
  };
  if (!old || isNodeGone(old)) {
    bringIn();
    return;
  }
  old->runAction(act::sequence({act::fadeTo(0.2, 100), act::fn(bringIn), act::fadeTo(0.2, 0), act::remove()}));
}

// Stopping the actions also cancels a bringIn still waiting in updateDisplay, which would
// otherwise add a second picture later.
void S_crystalball_frame::showBuildingNow() {
  std::vector<Node*> pictures;
  for (auto& c : getChildren())
    if (c->getTag() == kBuildingTag) pictures.push_back(c.get());
  for (Node* n : pictures) {
    n->stopAllActions();
    n->remove();
  }
  _building = Handle<Sprite>(addBuilding(_buildingname, 255)->selfAs<Sprite>());
}

void S_crystalball_frame::onTouchBegan2(float, float, const Touches&) {
  if (_ignoreTouch) return;
  if (auto* ball = dynamic_cast<S_crystalball*>(getParent())) ball->pickBuilding(this);
}

TOWN_PACKAGE_CLASS("christmashouse", S_crystalball::kModule, S_crystalball);
TOWN_PACKAGE_CLASS("christmashouse", S_crystalball_frame::kModule, S_crystalball_frame);

}  // namespace town::christmashouse
