/*
 * Shows the view behind one of two doors and decides what happens to a character or prop dropped
 * on it. The tag selects picture, size, accepting area and inside scale from one table, which the
 * other methods read through look(). A drop is measured, kept within the area, moved sideways if
 * something in front would catch its touches, and placed inside at the reduced scale; a drop that
 * does not fit goes to the floor instead. A repeating action on a holder node lets leaves fall
 * over the picture.
 */
#include "app/zvhome/node/S_door_out.h"

#include "app/zvhome/node/DropPoint.h"
#include "app/zvhome/node/HomeFit.h"
#include "app/zvhome/node/S_door.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/tools/tools.h"

namespace town::zvhome {

namespace {
struct ViewLook {
  Size size;
  const char* picture;
  const char* night;
  Point at;  // negative: the centre
  S_door_out::Area area;
  float insideSize;
};
// The entries are function statics, so the returned reference stays valid. Any tag but 2 gets the
// front door's entry.
const ViewLook& look(int tag) {
  static const ViewLook front{Size(242, 345),
                              "zvhome/1/static/door/4.png",
                              "zvhome/1/static/door/4_night.png",
                              Point(-1, -1),
                              {5, 220, 60, 100},
                              0.75f};
  static const ViewLook living{Size(360, 311),
                               "zvhome/1/static/door3/view/5.png",
                               "zvhome/1/static/door3/view/5_night.png",
                               Point(150, 170),
                               {38, 340, 40, 103},
                               0.8f};
  return tag == 2 ? living : front;
}
}  // namespace

void S_door_out::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_door_out";
  if (_tag != 1 && _tag != 2) {
    release_print("[S_door_out] unknown tag", _tag, "shown as the front door's view");
    _tag = 1;
  }
  _insideSize = params.get("insideSize").isNumber() ? float(params.get("insideSize").asNumber())
                                                    : look(_tag).insideSize;
  _canPlaceRole = true;
  _contentSize = look(_tag).size;
}

S_door_out::Area S_door_out::area() const { return look(viewTag()).area; }

void S_door_out::loadOther() {
  const ViewLook& l = look(viewTag());
  setContentSize(l.size);
  // Only x is tested for the centre mark: the front view's -1 gives (121, 172.5), half of 242 x
  // 345.
  Point at = l.at.x < 0 ? Point(l.size.width / 2, l.size.height / 2) : l.at;
  addPicture(this, globals.IS_MARKET_NIGHT() ? l.night : l.picture, at, -28);
  littleFlow();
  publishOnLayer(viewTag() == 1 ? "_doorOut" : "_doorOut2", this);
}

void S_door_out::initData() {
  // Walks a copy of the child list. Fixtures of type StaticNode keep their own scale; the others
  // get their _size times the inside scale.
  for (auto& c : std::vector<NodePtr>(getChildren())) {
    auto* l = asLife(c.get());
    if (l && l->_myType != "StaticNode") l->setScale(relativeScale(this, _insideSize * l->_size));
  }
}

bool S_door_out::staticJudgeNode(LifeNode* node) {
  if (isNodeGone(node)) return false;
  if (viewTag() == 1) {
    // When no front door is published, the view accepts drops as if it were open.
    auto* door = publishedOnLayer<S_door>("_door");
    if (door && !door->_isOpen) return false;
  }
  DropBox b = dropBox(node, this);
  const Area a = area();
  float width = getContentSize().width;
  bool fits =
      isRole(node) || (isProp(node) && below(b.w, kMaxPropWidth) && below(b.h, kMaxPropHeight));
  if (b.p.x > 10 && b.p.x < width - 10 && b.p.y > 0 && fits) {
    // Half the width is taken off each side so that the whole body stays in the area: 60 wide in
    // the front view gives x limits of 35 and 190.
    Tool.limitNodePos(b.p, a.x1 + b.w / 2, a.x2 - b.w / 2, a.y1, a.y2);
    // In the living-room doorway the bell hangs in front of the view: what the view takes
    // stands clear of it, so a finger on its body takes it out again.
    if (viewTag() == 2) {
      float w = b.w * _insideSize, h = b.h * _insideSize;
      b.p.x = clearOfFrontAt(b.p, h, a.x1 + w / 2, a.x2 - w / 2);
    }
    InsidePlace how;
    how.factor = _insideSize;
    // In front of the view's water feature and lamp.
    how.z = frontOfFixtures(this);
    placeInside(node, this, b.p, how);
    return true;
  }
  // A drop outside the bounds or too large is still handled here, so the answer is true although
  // nothing was placed inside.
  placeFloorFor(node, -20);
  return true;
}

bool S_door_out::takenInFrontAt(Point local) const {
  Point world = convertToWorldSpace(local);
  Node* strip = LifeTool.strip();
  // Climbs to the ancestor that sits directly on the strip. Draw order is compared between those
  // ancestors, since local z values only rank siblings; a fixture under the same ancestor as the
  // view does not count.
  auto onStrip = [strip](const Node* n) {
    while (n && n->getParent() != strip) n = n->getParent();
    return n;
  };
  const Node* mine = onStrip(this);
  if (!mine) return false;
  for (LifeNode* f : LifeTool.getNodesByRect(Rect(world.x - 0.5f, world.y - 0.5f, 1, 1), {"StaticNode"})) {
    if (isNodeGone(f) || f == this || isAncestorOf(f) || f->_ignoreTouch || !f->hasTapHandlers()) continue;
    if (!f->isVisibleCascade() || !f->getTouchBox().containsPoint(world) || !f->canBeTouch(world)) continue;
    const Node* top = onStrip(f);
    if (top && top != mine && top->getLocalZOrder() > mine->getLocalZOrder()) return true;
  }
  return false;
}

// Six points are probed: x - 10, x and x + 10, at half and three quarters of the height. For h 200
// that is 100 and 150 above p.y.
float S_door_out::clearOfFrontAt(Point p, float h, float lo, float hi) const {
  // A finger's width across the middle and the head.
  auto clear = [&](float x) {
    for (float dx : {-10.f, 0.f, 10.f})
      for (float k : {0.5f, 0.75f})
        if (takenInFrontAt(Point(x + dx, p.y + h * k))) return false;
    return true;
  };
  // Searches outward in steps of 5, left before right: from 150 it tries 145, 155, 140, 160.
  // Reaching hi - lo covers the range from any start within it.
  for (float d = 0; d <= hi - lo; d += 5)
    for (float x : {p.x - d, p.x + d})
      if (x >= lo && x <= hi && clear(x)) return x;
  return p.x;
}

void S_door_out::placeFloorFor(LifeNode* node, float disy, bool) { fallToFloorPoint(node, disy); }

void S_door_out::littleFlow() {
  auto holder = Node::create();
  addChild(holder, -27);
  _leafHolder = Handle<Node>(holder);
  Handle<S_door_out> self = snode::handleOf(this);
  holder->runAction(act::repeatForever(act::sequence({act::fn([self] {
                                                        S_door_out* view = self.get();
                                                        if (!view || !view->_leafHolder) return;
                                                        int n = N.random(1, 2);
                                                        for (int i = 0; i < n; ++i) {
                                                          auto leaf =
                                                              Sprite::create("common/leaf1.png");
                                                          view->_leafHolder->addChild(leaf, -27);
                                                          view->flowAction(leaf.get());
                                                        }
                                                      }),
                                                      act::delay(0.8)})));
}

// A leaf starts up to 20 above the top edge and falls between h - 50 and h - 10, so it ends 10 to
// 70 above the bottom, drifting left or straight down. It fades out over the same 2 to 6 s and
// then removes itself; otherwise leaves would pile up in the holder.
void S_door_out::flowAction(Node* leaf) {
  if (!leaf) return;
  int w = int(getContentSize().width), h = int(getContentSize().height);
  leaf->setOpacity(50);
  leaf->setPosition(float(N.random(-20, w + 20)), float(N.random(h, h + 20)));
  double t = N.random(20, 60) / 10.0;
  Point by(float(N.random(-w, 0)), -float(N.random(h - 50, h - 10)));
  leaf->runAction(
      act::sequence({act::fadeTo(0.12, 255),
                     act::spawn({act::moveBy(t, by), act::rotateBy(t, float(N.random(-180, 180))),
                                 act::fadeTo(t, 0)}),
                     act::remove()}));
}

TOWN_PACKAGE_CLASS("zvhome", S_door_out::kModule, S_door_out);

}  // namespace town::zvhome
