/*
 * Puts garments on hangers and headwear on the hat stand, and lets the mannequin, stand and
 * speaker drop what they do not take in front of their foot. A hanger records its garment both
 * when the layout is loaded and when one is placed. The hat stand makes room before a normal
 * placement, while the restore at loading uses the same placement quietly. Nodes are tested again
 * with isNodeGone after host calls that move them, before they are used further.
 */
#include "app/couture/node/Wearing.h"

#include <vector>

#include "host/config/cloth_config.h"
#include "host/life_tool.h"
#include "host/services/sound.h"

namespace town::couture {

// ---------------- Mannequin and speaker ----------------

bool S_model2::staticJudgeNode(LifeNode* node) {
  // The base gets the first try, so only what it refuses falls to the floor.
  if (S_baseModel2::staticJudgeNode(node)) return true;
  return fallInFront(this, node);
}

void S_speaker::ctor(const Value& params) {
  S_baseSpeaker::ctor(params);
  // Set after the base call so that it holds: the speaker takes part in drop detection, and what
  // is let go over it can reach staticJudgeNode.
  _ignoreDetect = false;
}

bool S_speaker::staticJudgeNode(LifeNode* node) { return fallInFront(this, node); }

// ---------------- Hanger ----------------

void S_hanger::ctor(const Value& params) {
  S_baseHanger::ctor(params);
  _categoryName = "s_hanger";
  _tag = params.get("tag").asInt(1);
  _imgName = "couture/static/hanger/" + std::to_string(_tag) + ".png";
  _anchor = Point(0.5f, 1);
  _hasAnchor = true;
  _point = Point(32.9f, 30.4f);
}

void S_hanger::initData() {
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get())) {
      l->setScale(1);
      // The garment the layout hangs here is the hanger's own, so the hanger is full and a
      // garment let go over it goes on to the free hanger it is meant for.
      if (isClothes(l)) setClothesNode(l);
      // Only the first life node among the children is handled; later ones keep their scale.
      break;
    }
}

void S_hanger::nodeTouchBegan(LifeNode* node) {
  S_baseHanger::nodeTouchBegan(node);
  // A hanging garment is shown at scale 1, so its own size has to be given back when it is picked
  // up.
  if (node) node->setScale(node->_size);
}

Point S_hanger::hangTarget(LifeNode* node) {
  Point at = setClothPos(node);
  // Tag 439 hangs 35 further right than its table position, tags 726 and 727 hang 10 further left.
  if (node->_tag == 439) at.x += 35;
  else if (node->_tag == 726 || node->_tag == 727) at.x -= 10;
  return at;
}

void S_hanger::placeNodeToHanger(LifeNode* node) {
  if (!node || isNodeGone(node)) return;
  Point at = hangTarget(node);
  soundEffect.playEffect("sfx26102045");
  PlaceParams pp;
  pp.pos = at;
  pp.z = 1;
  pp.high = 10;
  // The hanger has just played its own sound, so the placement is told to stay silent.
  pp.noSnd = true;
  pp.size = 1;
  node->placeNode(this, pp);
  if (!isNodeGone(node)) setClothesNode(node);
}

// ---------------- Hat stand ----------------

void S_hat_model::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_hat_model";
  _imgName = "couture/static/hat_model/1.png";
}

bool S_hat_model::isHeadwear(const LifeNode* node) {
  return node && node->_myType == "DynamicNode" &&
         (node->_categoryName == "d_hat" || node->_categoryName == "d_headgear");
}

void S_hat_model::initData() {
  // Restoring is done in a second pass, because placing an item may change the child list that the
  // first pass walks. The handles let an item that has vanished in between be skipped.
  std::vector<Handle<LifeNode>> worn;
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    // Children without a type, such as plain pictures, have no entry to take out.
    if (!l || l->_myType.empty() || isNodeGone(l)) continue;
    LifeTool.removeData(l);
    if (isHeadwear(l)) worn.emplace_back(std::static_pointer_cast<LifeNode>(l->self()));
  }
  for (auto& h : worn)
    if (LifeNode* l = h.get(); l && !isNodeGone(l)) placeHatToModel(l, true);
}

bool S_hat_model::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Rect box = node->getBoundingBoxWorld();
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  float w = getContentSize().width;
  // The stand catches items up to 20 units beyond either side, whatever their height.
  if (p.x < -20 || p.x > w + 20) return false;
  if (!isHeadwear(node)) return fallInFront(this, node);
  placeHatToModel(node);
  return true;
}

S_hat_model::HatStatus S_hat_model::getHatStatus(LifeNode* node) const {
  HatStatus s;
  Value rec = clothRecord(clothTableName(node->_categoryName), node->_tag);
  // Where the clothing table has no value, the item gets no offset, scale 1 and no rotation.
  s.offset = rec.get("pos").asPoint(Point(0, 0));
  s.size = float(rec.get("size").asNumber(1));
  s.angle = float(rec.get("ang").asNumber(0));
  return s;
}

Point S_hat_model::hatTarget(LifeNode* node) const {
  HatStatus s = getHatStatus(node);
  bool hat = node->_categoryName == "d_hat";
  if (hat && (node->_tag == 232 || node->_tag == 236)) s.offset.y = -160;
  Point at(getContentSize().width / 2, hat ? 60.f : 10.f);
  // Only half of the y offset counts, and x stays centred. Hats 232 and 236 end at 60 - 80 = -20;
  // a hat with an offset of 20 ends at 70.
  at.y += s.offset.y / 2;
  return at;
}

void S_hat_model::placeHatToModel(LifeNode* node, bool noSnd) {
  if (!node || isNodeGone(node)) return;
  // The old headwear has to leave before the new item becomes a child, or it would be knocked off
  // as well. The quiet restore skips this, so saved items do not push each other down.
  if (!noSnd) updateHead();
  if (isNodeGone(node)) return;
  HatStatus s = getHatStatus(node);
  if (node->_categoryName == "d_hat" && (node->_tag == 232 || node->_tag == 236)) s.size = 0.4f;
  Point at = hatTarget(node);
  PlaceParams pp;
  pp.pos = at;
  pp.z = 2;
  pp.high = noSnd ? 0.f : 10.f;
  pp.noSnd = noSnd;
  pp.size = s.size;
  node->placeNode(this, pp);
  if (isNodeGone(node)) return;
  // Angle, point and scale are set after placeNode, so they replace what it left on the item.
  node->setRotation(s.angle);
  node->setPosition(at);
  node->setScale(0.85f);
}

void S_hat_model::updateHead() {
  // Collected first, because lifting an item off changes the child list.
  std::vector<Handle<LifeNode>> worn;
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (isHeadwear(l) && !isNodeGone(l)) worn.emplace_back(std::static_pointer_cast<LifeNode>(l->self()));
  }
  for (auto& h : worn) {
    LifeNode* l = h.get();
    if (!l || isNodeGone(l)) continue;
    LifeTool.pickNode(l);
    if (isNodeGone(l)) continue;
    // The resting point is worked out only after the item has been lifted off, and is kept in
    // front of the stand's foot.
    l->placeFloor(floorPointInFront(this, l));
  }
}

}  // namespace town::couture
