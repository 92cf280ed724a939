/*
 * Stores small props on shelves and ties the cold air and the centre picture to the two doors. A
 * door reports each move to the body through updateStatusTb, and the body then works from the
 * number of shut doors. A drop on the body, or on the mask laid over it, reaches staticJudgeNode,
 * which asks judgeDynamicNode for a shelf and otherwise puts the node on the floor.
 */
#include "app/zvhome/node/S_refrigerator.h"

#include "app/zvhome/node/DropPoint.h"
#include "app/zvhome/node/S_normal.h"
#include "host/package.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::zvhome {

namespace {
// Floor heights from the top shelf down. judgeDynamicNode takes the first one below the drop, so
// the order must stay descending: y 120 skips 192 and takes 108.
constexpr float kShelves[] = {192, 108, 25};
}

// ---------------- Body ----------------

void S_refrigerator::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_refrigerator";
  if (_imgName.empty()) _imgName = "zvhome/1/static/refrigerator/inside.png";
  Value tb = params.get("statusTb");
  for (int i = 0; i < 2; ++i) {
    // Anything but 1, a missing entry included, reads as shut.
    int s = tb.isTable() && i < int(tb.size()) ? tb.at(size_t(i)).asInt(2) : 2;
    _statusTb[i] = s == 1 ? 1 : 2;
  }
}

void S_refrigerator::loadOther() {
  float w = getContentSize().width, h = getContentSize().height;
  _center = Handle<Sprite>(
      addPicture(this, "zvhome/1/static/refrigerator/center.png", Point(w / 2 + 1, 150.8f), 999));
  addPicture(this, "zvhome/1/static/refrigerator/shadow.png", Point(120.3f, 26.3f), -1);
  const Point shelves[] = {Point(120, 65.1f), Point(120, 147.6f), Point(120, 234.1f)};
  for (int i = 0; i < 3; ++i)
    addPicture(this, "zvhome/1/static/refrigerator/mask" + std::to_string(i + 1) + ".png",
               shelves[i], 9999);
  Value params = Value::object({{"position", Value(Point(w / 2, 20))},
                                {"contentSize", Value(Size(0.95f * w, h - 60))},
                                {"name", Value("mask")}});
  auto mask = S_normal::create(params, this, 8888);
  mask->updateNodeData();
  mask->_ignoreTouch = true;
  Handle<S_refrigerator> self = snode::handleOf(this);
  // A drop on the mask is judged by the body; the handle makes the mask refuse once the body is
  // gone.
  mask->onDrop = [self](LifeNode* node) {
    S_refrigerator* body = self.get();
    return body ? body->staticJudgeNode(node) : false;
  };
  _mask = Handle<S_normal>(mask);
}

void S_refrigerator::initData() {
  for (auto& c : std::vector<NodePtr>(getChildren())) {
    auto* l = asLife(c.get());
    if (isProp(l)) l->setScale(relativeScale(this, _insideSize * l->_size));
  }
  judgeDoor();
}

void S_refrigerator::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (_myInfo.isTable())
    _myInfo["params"]["statusTb"] = Value::list({Value(_statusTb[0]), Value(_statusTb[1])});
}

void S_refrigerator::updateStatusTb(const std::string& dir, bool isOpen) {
  _statusTb[dir == "left" ? 0 : 1] = isOpen ? 1 : 2;
}

int S_refrigerator::judgeDoorOpenNum() const {
  return (_statusTb[0] == 2 ? 1 : 0) + (_statusTb[1] == 2 ? 1 : 0);
}

void S_refrigerator::judgeDoor() {
  if (Sprite* c = _center.get()) c->setVisible(judgeDoorOpenNum() == 2);
}

void S_refrigerator::loadColdParticle() {
  // The door updates the table before this call, so exactly one shut door means the first was just
  // opened (2 to 1). Opening the second gives 0 and adds no air or sound.
  if (judgeDoorOpenNum() != 1) return;
  float w = getContentSize().width, h = getContentSize().height;
  if (ParticleSystem* p = _particle.get()) {
    p->resetSystem();
  } else {
    auto ps = Tool.createParticle(kColdAir, nullptr, false, false);
    ps->setPosition(w / 2, h - 60);
    addChild(ps, 500);
    _particle = Handle<ParticleSystem>(ps);
  }
  soundEffect.playEffect("sfx26105040");
  auto burst = Tool.createParticle(kOpenBurst, nullptr);
  burst->setPosition(w / 2, h / 2);
  addChild(burst, 500);
}

void S_refrigerator::colseColdParticle() {
  // Shutting one of two open doors gives 1, and the air goes on until the other is shut too.
  if (judgeDoorOpenNum() != 2) return;
  if (ParticleSystem* p = _particle.get()) p->stopSystem();
}

std::optional<Point> S_refrigerator::judgeDynamicNode(LifeNode* node, Point p, Size box) {
  const float* shelf = nullptr;
  for (const float& s : kShelves)
    if (s < p.y) {
      shelf = &s;
      break;
    }
  if (!shelf) return std::nullopt;
  scaleOnStrip(node, _insideSize);
  // For a box 40 wide and 20 high on the shelf at 108, x is kept in 38 to 200 and y in 108 to 144.
  Tool.limitNodePos(p, 18 + box.width / 2, 220 - box.width / 2, *shelf,
                    *shelf + 45 - 0.45f * box.height);
  if (box.height > 60) p.y = *shelf + 16;
  return p;
}

bool S_refrigerator::staticJudgeNode(LifeNode* node) {
  if (isNodeGone(node)) return false;
  // Refused outright, without the fall to the floor that other nodes get.
  if (node->_categoryName == "d_plant_pot3") return false;
  DropBox b = dropBox(node, this);
  Size box = cascadeSizeIn(node, this);
  float w = getContentSize().width;
  // The size limits count the prop as shrunk by `_insideSize`: at 0.9, a height of 75 becomes 67.5
  // and passes the limit of 70.
  if (isProp(node) && b.p.x > 0 && b.p.x < w && b.p.y < 282 &&
      below(_insideSize * box.width, 200) && below(_insideSize * box.height, 70)) {
    // A drop at y 25 or lower has no shelf beneath it and goes on to the floor.
    if (auto p = judgeDynamicNode(node, b.p, box)) {
      Point at = *p;
      if (node->_categoryName == "d_clean_tool" && node->_tag == 6) at.y += 30;
      InsidePlace how;
      how.factor = _insideSize;
      how.high = 5;
      placeInside(node, this, at, how);
      return true;
    }
  }
  placeFloorFor(node, -50);
  return true;
}

// ---------------- Doors ----------------

void S_refrigerator_door::ctor(const Value& params) {
  HingedDoor::ctor(params);
  _categoryName = "s_refrigerator_door";
  _openOffsetP = Point(22, -18);
  _imgName = shutPicture();
}

std::string S_refrigerator_door::shutPicture() const {
  return "zvhome/1/static/refrigerator/" + _dir + "/1.png";
}

std::string S_refrigerator_door::openPicture() const {
  // Both doors use the left one's picture; mirrorOpen flips it for the right one.
  return "zvhome/1/static/refrigerator/left/2.png";
}

void S_refrigerator_door::initData() {
  if (_status == 1) {
    changeDoorStatus(true);
    updateNodeData();
  }
}

bool S_refrigerator_door::staticJudgeNode(LifeNode* node) {
  if (isNodeGone(node)) return false;
  placeFloorFor(node, -40);
  return true;
}

void S_refrigerator_door::openEff() { soundEffect.playEffect("sfx26103033"); }
void S_refrigerator_door::closeEff() { soundEffect.playEffect("sfx26109033"); }

void S_refrigerator_door::openStarted() {
  openEff();
  if (S_refrigerator* b = body()) {
    // The table comes first, since judgeDoor and loadColdParticle both count the shut doors from
    // it.
    b->updateStatusTb(_dir, true);
    b->judgeDoor();
    b->loadColdParticle();
  }
}

void S_refrigerator_door::closeStarted() {
  // The centre picture is left alone here; closeLook brings it back through judgeDoor when both
  // doors are shut.
  if (S_refrigerator* b = body()) {
    b->updateStatusTb(_dir, false);
    b->colseColdParticle();
  }
  closeEff();
}

void S_refrigerator_door::closeLook() {
  if (S_refrigerator* b = body()) b->judgeDoor();
}

TOWN_PACKAGE_CLASS("zvhome", S_refrigerator::kModule, S_refrigerator);
TOWN_PACKAGE_CLASS("zvhome", S_refrigerator_door::kModule, S_refrigerator_door);

}  // namespace town::zvhome
