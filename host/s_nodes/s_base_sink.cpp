/*
 * Opening shows the stream and splash, starts the sound, fills the cups and starts the float
 * cycle; stopping hides the streams and ends sound and cycle. _isOpen makes repeated calls of
 * either kind harmless. The cycle and the sound are each held by an id or handle that is reset
 * when stopped, so both can be stopped again without effect. Each stream carries its own running
 * flag in its user data.
 */
#include "host/s_nodes/s_base_sink.h"

#include "engine/action.h"
#include "engine/director.h"
#include "engine/random.h"
#include "host/life_tool.h"
#include "host/props/generic_prop.h"
#include "host/s_nodes/s_node_util.h"

namespace town {

bool S_baseSink::openTag(const Node* stream) {
  if (!stream) return false;
  auto& ud = const_cast<Node*>(stream)->userData();
  // Looked up with find, so asking does not create the entry; a missing tag or one that is not a
  // bool reads as false.
  auto it = ud.find("_openTag");
  if (it == ud.end()) return false;
  auto* b = std::any_cast<bool>(&it->second);
  return b && *b;
}

void S_baseSink::setOpenTag(Node* stream, bool on) {
  if (stream) stream->userData()["_openTag"] = on;
}

void S_baseSink::ctor(const Value& params) {
  StaticNode::ctor(params);
  _status = params.get("status").asInt(1);
  if (params.get("colorId").isNumber()) _colorId = params.get("colorId").asInt();
}

void S_baseSink::loadOther() {
  Size cs = getContentSize();
  if (!_water) {
    auto w = snode::addPicture(this, "home/static/sink/tap/1.png", Point(cs.width / 2, cs.height),
                               10, Point(0.5f, 1));
    w->hide();
    _water = Handle<Node>(w);
  }
  if (!_waterFlower) {
    auto f = snode::addPicture(this, "home/static/sink/waterflower/1.png",
                               Point(cs.width / 2, cs.height / 3), 11, Point(0.5f, 0));
    f->hide();
    _waterFlower = Handle<Node>(f);
  }
  // stopWater() hides what is listed in _waters, so the single stream must be in it. A list
  // already filled by a subclass is kept.
  if (_waters.empty()) _waters.push_back(_water);
}

void S_baseSink::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (_floatAct) unschedule(_floatAct);
  _floatAct = 0;
  stopWaterSound();
}

void S_baseSink::waterFlowsOut(std::optional<int> type) {
  (void)type;
  if (_isOpen) return;
  _isOpen = true;
  if (Node* w = _water.get()) {
    w->stopAllActions();
    w->show();
    setOpenTag(w, true);
  }
  if (Node* f = _waterFlower.get()) f->show();
  loadWave();
  playWaterSound();
  // Reaches the cups that are children of the sink at this moment.
  cupFullWater();
  nodeFloating();
}

void S_baseSink::stopWater(std::optional<int> type) {
  (void)type;
  if (!_isOpen) return;
  _isOpen = false;
  if (_autoAct) unschedule(_autoAct);
  _autoAct = 0;
  for (auto& h : _waters)
    if (Node* w = h.get()) {
      w->stopAllActions();
      w->hide();
      setOpenTag(w, false);
    }
  if (Node* f = _waterFlower.get()) f->hide();
  stopFloat();
  stopWaterSound();
}

void S_baseSink::nodeFloating() {
  if (_floatAct) return;
  Handle<S_baseSink> h = snode::handleOf(this);
  auto tick = [h](float) {
    S_baseSink* s = h.get();
    if (!s) return;
    // Works on a copy of the child list. The index counts all children, streams included, so a
    // prop's drift direction depends on its place among them.
    std::vector<NodePtr> kids = s->getChildren();
    for (size_t i = 0; i < kids.size(); ++i) {
      auto* item = asLife(kids[i].get());
      if (item && !isNodeGone(item) && s->canFloat(item)) s->nodeFloatingAct(int(i) + 1, item);
    }
  };
  // Gives the first drift at once instead of one interval later.
  tick(0);
  _floatAct = schedule(tick, _floatInterval);
}

void S_baseSink::stopFloat() {
  if (_floatAct) unschedule(_floatAct);
  _floatAct = 0;
}

void S_baseSink::nodeFloatingAct(int index, LifeNode* item) {
  if (!item) return;
  // Index 1 moves by (-s, -1) and back, index 2 by (s, 1) and back, with s from 2 to 4. Each half
  // takes 0.5 to 0.6 s, so the whole drift fits the default 1.2 s interval. A shorter interval
  // would cut drifts before their return, and props would creep away.
  float d = index % 2 == 1 ? 1.f : -1.f;
  float s = float(rng().random(20, 40)) / 10.f;
  float t = float(rng().random(50, 60)) / 100.f;
  item->stopActionByTag(kMoveActTag);
  int id = item->runAction(
      act::sequence({act::moveBy(t, Point(-s * d, -d)), act::moveBy(t, Point(s * d, d))}),
      kMoveActTag);
  item->fields["_moveAct"] = id;
}

void S_baseSink::playWaterSound() {
  // Without this the old handle would be overwritten and its sound could no longer be stopped.
  if (_waterSound) sound.stopSound(_waterSound);
  _waterSound = soundEffect.playEffect("sfx26108005", true);
  if (!_waterSound) return;
  // The sound area follows the sink's horizontal place on the strip, or its own position when
  // there is no strip; height is dropped.
  Point at = LifeTool.strip() ? LifeTool.strip()->convertToNodeSpace(worldpoint()) : getPosition();
  setSoundArea(_waterSound, Point(at.x, 0), V.w_2 + 200, V.w + 400);
}

void S_baseSink::stopWaterSound() {
  if (_waterSound) sound.stopSound(_waterSound);
  _waterSound = SoundHandle();
}

void S_baseSink::cupFullWater() {
  std::vector<NodePtr> kids = getChildren();
  for (auto& c : kids) {
    auto* cup = asLife(c.get());
    if (cup && !isNodeGone(cup) && cup->_categoryName == "d_cup") fillCup(cup, _colorId);
  }
}

void S_baseSink::fillCup(LifeNode* cup, int colorId) {
  if (!cup) return;
  if (auto* prop = dynamic_cast<GenericProp*>(cup)) {
    // A GenericProp shows its drink itself; the rest of the method serves other cups.
    prop->appearWater(colorId);
    return;
  }
  // A cup of another kind: its `_colorId` and a drink picture over it, kept in its entry.
  // The cup's drink: its `_colorId` and the drink picture over it, kept in its entry.
  cup->fields["_colorId"] = colorId;
  // The child named "water" is reused, so a refill swaps the picture instead of stacking another.
  // Colour 4 shows common/cup/water4.png.
  Node* drink = cup->getChildByName("water");
  if (!drink) {
    auto d = Sprite::create("common/cup/water" + std::to_string(colorId) + ".png");
    d->setName("water");
    d->setPosition(cup->getContentSize().width / 2, cup->getContentSize().height / 2);
    cup->addChild(d, 1);
  } else if (auto* s = dynamic_cast<Sprite*>(drink)) {
    s->display("common/cup/water" + std::to_string(colorId) + ".png");
    s->show();
  }
  if (cup->_myInfo.isTable()) LifeTool.saveNodeInfo(cup, "colorId", Value(colorId));
}

}  // namespace town
