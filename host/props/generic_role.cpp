#include "host/props/generic_role.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <typeinfo>
#include <unordered_map>

#include "engine/action.h"
#include "engine/sprite_class.h"
#include "engine/texture.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/props/prop_catalogue.h"
#include "host/props/role_poses.h"
#include "host/services/log.h"

namespace town {

namespace {
constexpr int kPoseTag = 7301;
constexpr int kWalkTag = 7302;
constexpr int kFaceTag = 7303;
constexpr int kBreathTag = 7304;
constexpr int kEmojiTag = 7305;
constexpr int kJumpTag = 7306;
constexpr int kDanceTag = 7307;
// Depths of the head and hand parts among the character's pieces.
constexpr int kHeadZ = 40, kHandZ = 45;
// Seated legs are drawn this much of their length.
constexpr float kSeatedLeg = 0.35f;

std::string roleFolder(const std::string& kind) { return "common/role/" + kind + "/"; }

SharedPicture& hairPicture(int style) {
  static std::unordered_map<int, SharedPicture> byStyle;
  return sharedPictureFor(byStyle, style, [&] { return "common/role/hair/" + std::to_string(style) + ".png"; });
}

// The eye and mouth pictures of a look.
std::pair<SharedPicture, SharedPicture>& facePictures(const std::string& look) {
  static std::unordered_map<std::string, std::pair<SharedPicture, SharedPicture>> byLook;
  auto it = byLook.find(look);
  if (it == byLook.end())
    it =
        byLook
            .emplace(look, std::make_pair(SharedPicture("common/role/face/eye_" + look + ".png"),
                                          SharedPicture("common/role/face/mouth_" + look + ".png")))
            .first;
  return it->second;
}

// A part entry as the character keeps it: {"node": "PartNode", "params": {"part": n}}. Each is
// a copy of one made once per part number: a table copied node by node costs no comparisons,
// where inserting its keys does.
Value newPartEntry(int part) {
  struct Proto {
    Value entry, params;  // the entry's "params" slot is nil here: each copy gets its own table
  };
  static const std::array<Proto, 4> protos = [] {
    std::array<Proto, 4> out;
    for (int n = 1; n <= 3; ++n) {
      out[size_t(n)].params = Value::object({{"part", n}});
      out[size_t(n)].entry = Value::object({{"node", kPartClassName}, {"params", Value()}});
    }
    return out;
  }();
  const Proto& proto = protos[size_t(part >= 1 && part <= 3 ? part : 3)];
  Value params = Value::table();
  params.tablePtr()->map = proto.params.tablePtr()->map;
  Value e = Value::table();
  auto& m = e.tablePtr()->map;
  m = proto.entry.tablePtr()->map;
  std::next(m.begin())->second = std::move(params);  // "node" < "params"
  return e;
}

bool hasKind(const std::vector<std::string>& kinds, const std::string& k) {
  return kinds.empty() || std::find(kinds.begin(), kinds.end(), k) != kinds.end();
}
}  // namespace

// Where a character's pieces sit, as fractions of its body's width (w) and height (h).
struct RoleShape {
  Size body;           // default body size when the picture has none
  Point head;          // head centre (w, h)
  float headW, headH;  // head size (both in w)
  Point shoulder;      // left shoulder (w, h); the right one mirrors it
  float armLen, armW;  // arm length (h) and width (w)
  float handSize;      // hand part size (w)
  Point hip;           // left hip (w, h)
  float legLen, legW;  // leg length (h) and width (w)
  bool twoSegmentArms;
};

namespace {
const RoleShape& shapeOf(const std::string& k) {
  static const RoleShape baby{.body = {80, 110},
                              .head = {0.5f, 0.72f},
                              .headW = 0.95f,
                              .headH = 0.85f,
                              .shoulder = {0.18f, 0.45f},
                              .armLen = 0.2f,
                              .armW = 0.16f,
                              .handSize = 0.3f,
                              .hip = {0.36f, 0.2f},
                              .legLen = 0.2f,
                              .legW = 0.22f,
                              .twoSegmentArms = false};
  static const RoleShape small{.body = {90, 170},
                               .head = {0.5f, 0.8f},
                               .headW = 0.85f,
                               .headH = 0.75f,
                               .shoulder = {0.2f, 0.6f},
                               .armLen = 0.22f,
                               .armW = 0.14f,
                               .handSize = 0.3f,
                               .hip = {0.38f, 0.3f},
                               .legLen = 0.3f,
                               .legW = 0.2f,
                               .twoSegmentArms = false};
  static const RoleShape adult{.body = {110, 240},
                               .head = {0.5f, 0.87f},
                               .headW = 0.7f,
                               .headH = 0.6f,
                               .shoulder = {0.2f, 0.7f},
                               .armLen = 0.25f,
                               .armW = 0.12f,
                               .handSize = 0.28f,
                               .hip = {0.38f, 0.36f},
                               .legLen = 0.36f,
                               .legW = 0.18f,
                               .twoSegmentArms = true};
  if (k == "baby") return baby;
  if (k == "adult" || k == "zvFather" || k == "zvMother") return adult;
  static RoleShape twoSegmentSmall = [] {
    RoleShape s = small;
    s.twoSegmentArms = true;
    return s;
  }();
  if (k == "child" || k == "zv") return twoSegmentSmall;
  return small;
}
}  // namespace

// What every character of a kind shares: its shape and the pictures it shows, made once per
// kind and each looked up in the texture cache once while it stays as it is: a place builds
// many characters of few kinds.
struct RoleKind {
  explicit RoleKind(const std::string& kind)
      : name(kind),
        shape(shapeOf(kind)),
        leg(roleFolder(kind) + "leg.png"),
        arm(roleFolder(kind) + "arm.png"),
        hand(roleFolder(kind) + "hand.png"),
        backHead(roleFolder(kind) + "backhead.png"),
        head(roleFolder(kind) + "head.png") {}
  // head_N.png by face type
  SharedPicture& facedHead(int faceType) {
    return sharedPictureFor(faced, faceType,
                            [&] { return roleFolder(name) + "head_" + std::to_string(faceType) + ".png"; });
  }
  // N.png by the character's tag
  SharedPicture& body(int tag) {
    return sharedPictureFor(bodies, tag, [&] { return roleFolder(name) + std::to_string(tag) + ".png"; });
  }

  const std::string name;
  const RoleShape& shape;
  SharedPicture leg, arm, hand, backHead, head;
  std::unordered_map<int, SharedPicture> faced, bodies;
};

RoleKind& GenericRole::roleKind() const {
  // Asked several times for every character built: the last answer, while the kind stays.
  if (kind_ && kind_->name == _categoryName) return *kind_;
  static std::unordered_map<std::string, RoleKind> byKind;
  auto it = byKind.find(_categoryName);
  if (it == byKind.end()) it = byKind.try_emplace(_categoryName, _categoryName).first;
  kind_ = &it->second;
  return *kind_;
}

const RoleShape& GenericRole::shape() const { return roleKind().shape; }

// ---------------- Limbs ----------------

void RoleLimb::rest(float time) {
  stopAllActions();
  if (time <= 0) {
    setPosition(_position);
    setRotation(0);
    setScale(1);
    return;
  }
  runAction(
      act::spawn({act::moveTo(time, _position), act::rotateTo(time, 0), act::scaleTo(time, 1, 1)}));
}

// ---------------- Parts ----------------

void RolePart::ctor(const Value& params) {
  PartNode::ctor(params);
  const Value& number = params.ref("part");
  int idx = number.asInt(0);
  if (idx < 1 || idx > 3) {
    release_print("[ROLE] part entry with an unknown part number, taken as a right hand:",
                  number.toString());
    idx = 3;
  }
  setPart(idx);
}

void RolePart::setPart(int idx) {
  _partIndex = idx;
  _categoryName = idx == 1 ? "head" : "hand";
  _dir = idx == 2 ? -1 : 1;
  _ignoreTouch = true;  // the character is what a finger takes
}

GenericRole* RolePart::getRole() const { return dynamic_cast<GenericRole*>(getParent()); }

void RolePart::onRender() {
  PartNode::onRender();
  if (auto* role = getRole()) role->adoptPart(this);
  if (LifeTool.strip()) LifeTool.updateNodeData(this);
}

LifeNode* RolePart::carried(LifeNode* except) const {
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (l && l != except && !l->isRemoved() && l->_myType == "DynamicNode") return l;
  }
  return nullptr;
}

Rect RolePart::getInteractiveBox() {
  Rect r = getBoundingBoxWorld();
  float grow = 10;
  if (Strip* s = LifeTool.strip()) grow *= std::fabs(s->nodeToWorldTransform().a);
  return Rect(r.origin.x - grow, r.origin.y - grow, r.size.width + 2 * grow,
              r.size.height + 2 * grow);
}

bool RolePart::staticJudgeNode(LifeNode* node) {
  GenericRole* role = getRole();
  if (!role || isNodeGone(role) || !node || node->_myType != "DynamicNode") return false;
  if (role->_ignoreDetect || carried()) return false;
  float stripScale = 1;
  if (Strip* s = LifeTool.strip()) stripScale = std::fabs(s->nodeToWorldTransform().a);
  if (stripScale <= 0) stripScale = 1;
  PlaceParams pp;
  float scale = relativeScale(this, node->_size);
  const Size& cs = getContentSize();
  if (!isHand()) {
    auto* prop = dynamic_cast<GenericProp*>(node);
    if (!prop || !prop->offers("head")) return false;
    pp.pos = Point(cs.width / 2, cs.height * 0.55f) + anchorOffsetAt(node, {0.5f, 0}, scale);
  } else {
    if (role->_notRaiseHand) return false;
    Rect box = node->getCascadeBoundingBoxWorld();
    if (box.size.height / stripScale > 150 || box.size.width / stripScale >= 100) return false;
    pp.pos = Point(cs.width / 2, cs.height / 2) + anchorOffsetAt(node, {0.5f, 0.5f}, scale);
  }
  pp.z = 1;
  pp.high = 10;
  node->placeNode(this, pp);
  _placeNode = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(node->self()));
  if (!isHand()) role->roleInitHair();
  return true;
}

void RolePart::nodeTouchBegan(LifeNode* node) {
  if (_placeNode.get() == node) _placeNode.reset();
  if (!isHand()) {
    if (auto* role = getRole()) role->roleInitHair(node);
  }
}

void RolePart::showHair() {
  if (auto* role = getRole()) role->roleInitHair();
}

void RolePart::placeNodeToFloor() {
  std::vector<LifeNode*> items;
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (l && !l->isRemoved() && l->_myType == "DynamicNode") items.push_back(l);
  }
  for (LifeNode* item : items) {
    LifeTool.pickNode(item);
    if (!isNodeGone(item) && item->getParent() == this) item->placeFloor();
  }
  _placeNode.reset();
  showHair();
}

// ---------------- Building ----------------

void GenericRole::ctor(const Value& params) {
  _categoryName = roleCategoryName(className());
  RoleNode::ctor(params);
  _faceType = _hairStyle = _hairColor = 1;
  _isSpecialRole = _notRaiseHand = false;
  // One pass over the entry's keys (layouts hold more than a thousand entries).
  if (TableData* t = params.tablePtr()) {
    for (const auto& [key, v] : t->map) {
      auto is = [&key = key](std::string_view name) { return keyIs(key, name); };
      if (is("sex")) {
        if (v.isNumber()) _sex = v.asInt();
      } else if (is("faceType")) {
        _faceType = v.asInt(1);
      } else if (is("hairStyle")) {
        _hairStyle = v.asInt(1);
      } else if (is("hairColor")) {
        _hairColor = v.asInt(1);
      } else if (is("isSpecialRole")) {
        _isSpecialRole = v.truthy();
      } else if (is("notRaiseHand")) {
        _notRaiseHand = v.truthy();
      } else if (is("roleType")) {
        if (const std::string* type = v.stringPtr()) _roleType = *type;
      }
    }
  }
  ensurePartEntries();
}

namespace {
struct PartEntryInfo {
  int number = 0;      // 1 to 3; 0 when the entry is not one of the character's parts
  bool plain = false;  // nothing but what a character writes into it (see newPartEntry) and
                       // a list of what the part carries: building it reads nothing else
};

// What a child entry of a character is, in one walk over its keys and its parameters' keys.
PartEntryInfo partEntryInfo(const Value& e) {
  TableData* t = e.tablePtr();
  if (!t) return {};
  const Value* node = nullptr;
  const Value* params = nullptr;
  bool other = !t->list.empty();
  for (const auto& [key, v] : t->map) {
    if (keyIs(key, "node")) node = &v;
    else if (keyIs(key, "params")) params = &v;
    else if (!keyIs(key, "child")) other = true;
  }
  const std::string* cls = node ? node->stringPtr() : nullptr;
  if (!cls || std::string_view(*cls) != std::string_view(kPartClassName)) return {};
  TableData* pt = params ? params->tablePtr() : nullptr;
  if (!pt) return {};
  const Value* part = nullptr;
  if (!pt->list.empty()) other = true;
  for (const auto& [key, v] : pt->map) {
    if (keyIs(key, "part")) part = &v;
    else other = true;
  }
  int n = part ? part->asInt() : 0;
  if (n < 1 || n > 3) return {};
  return {n, !other && part->isNumber() && part->asNumber() == n};
}
}  // namespace

void GenericRole::ensurePartEntries() {
  if (!_myInfo.isTable()) return;
  Value& kids = _myInfo["child"];
  if (!kids.isTable()) kids = Value::table();
  std::vector<Value>& list = kids.items();
  bool found[4] = {};
  for (const Value& e : list) found[partEntryInfo(e).number] = true;
  if (found[1] && found[2] && found[3]) return;
  list.reserve(list.size() + 3);
  for (int i = 1; i <= 3; ++i) {
    if (found[i]) continue;
    list.insert(list.begin() + std::ptrdiff_t(std::min(size_t(i - 1), list.size())), newPartEntry(i));
  }
  madePartEntries_ = !found[1] && !found[2] && !found[3];
}

void GenericRole::loadDisplay() {
  if (_imgName.empty()) {
    // The picture of its kind and tag, as every character of both shows it.
    RoleKind& kind = roleKind();
    SharedPicture& body = kind.body(_tag);
    _imgName = body.path();
    display(body);
    fitPlaceholder(this, kind.shape.body, body);
    return;
  }
  display(_imgName);
  fitPlaceholder(this, shape().body);
}

void GenericRole::loadOther() {
  buildLimbs();
  buildParts();
  if (_status == 2) sitPose();
}

RoleLimb* GenericRole::getLeftLeg() const {
  auto it = _parts.find(5);
  return it == _parts.end() ? nullptr : it->second.get();
}

RoleLimb* GenericRole::getRightLeg() const {
  auto it = _parts.find(6);
  return it == _parts.end() ? nullptr : it->second.get();
}

void GenericRole::legRaiseAction(int leg, bool isInit) { rolePose::legRaiseAction(this, leg, isInit); }

void GenericRole::buildLimbs() {
  RoleKind& pics = roleKind();
  const RoleShape& sh = pics.shape;
  Size b = getContentSize();
  reserveChildren(getChildrenCount() + 9);  // legs, arms, back of the head, head, three parts
  auto limb = [&](int idx, SharedPicture& pic, Point anchor, Point pos, Size size, int z,
                  int side) {
    auto l = std::make_shared<RoleLimb>();
    l->display(pic);
    fitPlaceholder(l.get(), size, pic);
    l->setAnchorPoint(anchor);
    l->_position = pos;
    l->_dir = side;
    l->setPosition(pos);
    addChild(l, z);
    _parts[idx] = Handle<RoleLimb>(l);
    return l.get();
  };
  Size legSize(sh.legW * b.width, sh.legLen * b.height);
  Size armSize(sh.armW * b.width, sh.armLen * b.height * (sh.twoSegmentArms ? 0.5f : 1));
  for (int side : {-1, 1}) {
    float x = side < 0 ? sh.hip.x : 1 - sh.hip.x;
    limb(side < 0 ? 5 : 6, pics.leg, {0.5f, 1}, {x * b.width, sh.hip.y * b.height}, legSize,
         1, side);
    float sx = side < 0 ? sh.shoulder.x : 1 - sh.shoulder.x;
    RoleLimb* arm = limb(side < 0 ? 3 : 4, pics.arm, {0.5f, 1},
                         {sx * b.width, sh.shoulder.y * b.height}, armSize, 2, side);
    if (sh.twoSegmentArms) {
      auto fore = std::make_shared<RoleLimb>();
      fore->display(pics.hand);
      fitPlaceholder(fore.get(), armSize, pics.hand);
      fore->setAnchorPoint({0.5f, 1});
      fore->_position = Point(armSize.width / 2, 0);
      fore->_dir = side;
      fore->setPosition(fore->_position);
      arm->addChild(fore, 1);
      _parts[side < 0 ? 7 : 8] = Handle<RoleLimb>(fore);
    }
  }
  // The plain pieces, centred on their points as Sprite::create makes them.
  auto piece = [](SharedPicture& pic, Size size) {
    auto s = createSpriteOf<Sprite>();
    s->display(pic);
    fitPlaceholder(s.get(), size, pic);
    return s;
  };
  Size headSize(sh.headW * b.width, sh.headH * b.width);
  auto back = piece(pics.backHead, headSize * 1.05f);
  back->setPosition(sh.head.x * b.width, sh.head.y * b.height);
  addChild(back, 3);
  _backHead = back;
  SharedPicture& headPic = _faceType > 1 ? pics.facedHead(_faceType) : pics.head;
  RoleLimb* head =
      limb(1, headPic, {0.5f, 0.5f}, {sh.head.x * b.width, sh.head.y * b.height}, headSize, 4, 1);
  Size hs = head->getContentSize();
  head->reserveChildren(3);
  // The face starts normal: its features are made showing it.
  static const std::string kNormal = "normal";
  if (_face != kNormal) _face = kNormal;
  auto& [eye, mouth] = facePictures(kNormal);
  auto feature = [&](int idx, SharedPicture& pic, Point at, Size size) {
    auto f = piece(pic, size);
    f->setPosition(at.x * hs.width, at.y * hs.height);
    head->addChild(f, 2);
    _features[idx] = f;
    _featureSize[idx] = size;
  };
  feature(1, eye, {0.5f, 0.55f}, Size(hs.width * 0.6f, hs.height * 0.2f));
  feature(3, mouth, {0.5f, 0.25f}, Size(hs.width * 0.3f, hs.height * 0.12f));
  auto hair = piece(hairPicture(_hairStyle), Size(hs.width, hs.height * 0.4f));
  hair->setPosition(hs.width / 2, hs.height * 0.85f);
  head->addChild(hair, 3);
  _hairs = {Handle<Sprite>(hair)};
}

void GenericRole::buildParts() {
  // The part entries in one pass over the children (the first entry of each part counts).
  Value entries[4];
  bool plain[4] = {};
  const std::vector<Value>& kids = _myInfo.ref("child").items();
  if (madePartEntries_ && kids.size() >= 3) {
    // The constructor made all three, first in the list: there is no other entry of a part.
    for (int i = 1; i <= 3; ++i) entries[i] = kids[size_t(i - 1)];
    plain[1] = plain[2] = plain[3] = true;
  } else {
    for (const Value& e : kids)
      if (PartEntryInfo p = partEntryInfo(e); p.number && entries[p.number].isNil()) {
        entries[p.number] = e;
        plain[p.number] = p.plain;
      }
  }
  madePartEntries_ = false;
  const ClassInfo* info = nullptr;
  bool asked = false;
  for (int i = 1; i <= 3; ++i) {
    if (part(i)) continue;
    if (entries[i].isNil()) {
      // Built in code without an entry: the part carries for the visit only.
      entries[i] = newPartEntry(i);
      plain[i] = true;
    }
    if (plain[i]) {
      if (!asked) {
        static const std::string kName(kPartClassName);
        info = PackageRegistry::instance().resolve(kName);
        asked = true;
      }
      if (info && buildPlainPart(i, entries[i], *info)) continue;
      info = nullptr;  // another class under the part name: every part the toolkit's way
    }
    LifeNode* made = LifeTool.loadUI(entries[i], this);
    if (!made) release_print("[ROLE] part not built:", i, "role=" + _name.toString());
  }
}

bool GenericRole::buildPlainPart(int index, const Value& entry, const ClassInfo& info) {
  // What the toolkit's build of the entry does, without reading it again: the class made,
  // named and given its entry, its constructor's fields set (no key but the part number),
  // added to the character at the depth the character gives it, then placed and registered.
  NodePtr made = info.make ? info.make() : nullptr;
  if (!made) return false;
  const Node& node = *made;
  if (typeid(node) != typeid(RolePart)) return false;
  auto p = std::static_pointer_cast<RolePart>(std::move(made));
  p->setClassInfo(info);
  p->_myInfo = entry;
  p->_tag = 1;
  p->setTag(1);
  p->setPart(index);
  addChild(p, index == 1 ? kHeadZ : kHandZ);
  adoptPart(p.get());
  if (LifeTool.strip()) LifeTool.updateNodeData(p.get());
  return true;
}

void GenericRole::adoptPart(RolePart* p) {
  if (!p) return;
  int idx = p->_partIndex;
  RolePart* old = part(idx);
  if (old && old != p) {
    // The same part built again from its entry (with what it carries): the new one takes over.
    std::vector<NodePtr> items;
    for (auto& c : old->getChildren())
      if (asLife(c.get())) items.push_back(c);
    for (auto& c : items) c->changeParent(p, c->getLocalZOrder());
    old->_myInfo = Value();
    LifeTool.clearNodeData(old);
    old->removeFromParent(true);
  }
  _partNode[idx] = Handle<RolePart>(std::static_pointer_cast<RolePart>(p->self()));
  const RoleShape& sh = shape();
  Size b = getContentSize();
  p->setAnchorPoint({0.5f, 0.5f});
  p->_size = _size;
  p->setScale(1);
  if (idx == 1) {
    p->setContentSize(Size(sh.headW * b.width, sh.headH * b.width));
    p->setPosition(sh.head.x * b.width, sh.head.y * b.height);
    p->setLocalZOrder(kHeadZ);
  } else {
    float sx = idx == 2 ? sh.shoulder.x : 1 - sh.shoulder.x;
    float hs = sh.handSize * b.width;
    p->setContentSize(Size(hs, hs));
    p->setPosition(sx * b.width, (sh.shoulder.y - sh.armLen) * b.height);
    p->setLocalZOrder(kHandZ);
  }
  p->_ignoreDetect = _ignoreDetect;
}

RolePart* GenericRole::part(int index) const {
  auto it = _partNode.find(index);
  if (it == _partNode.end()) return nullptr;
  RolePart* p = it->second.get();
  return isNodeGone(p) ? nullptr : p;
}

RolePart* GenericRole::partBuiltFrom(const Value& entry) const {
  // A part's entry is one table of the list, so comparing the tables finds it whatever part
  // the entry names (it may name none, or a wrong one).
  TableData* t = entry.tablePtr();
  if (!t) return nullptr;
  for (const auto& [i, h] : _partNode) {
    RolePart* p = h.get();
    if (p && p->_myInfo.tablePtr() == t && p->getParent() == this && !isNodeGone(p)) return p;
  }
  return nullptr;
}

void GenericRole::initData() {
  RoleNode::initData();
  // Seated only in a seat (a static holder or a prop that carries characters): one saved
  // sitting elsewhere (the floor, the role bar) stands up.
  if (_status == 2) {
    LifeNode* h = holder();
    if (!h || (h->_myType != "StaticNode" && !h->_canPlaceRole)) recovery();
  }
  getClothesNode();
}

LifeNode* GenericRole::placeNode(Node* parent, const PlaceParams& params) {
  LifeNode* r = RoleNode::placeNode(parent, params);
  for (auto& [i, h] : _partNode)
    if (RolePart* p = h.get()) p->_size = _size;
  return r;
}

void GenericRole::placeFloor(std::optional<Point> point) {
  if (_status != 1) recovery();
  RoleNode::placeFloor(point);
}

// ---------------- Face ----------------

void GenericRole::setFace(const std::string& look) {
  _face = look;
  auto show = [&](int idx, SharedPicture& pic) {
    auto it = _features.find(idx);
    Sprite* f = it == _features.end() ? nullptr : it->second.get();
    if (!f) return;
    f->display(pic);
    if (_featureSize[idx]) fitPlaceholder(f, *_featureSize[idx], pic);
  };
  auto& [eye, mouth] = facePictures(look);
  show(1, eye);
  show(3, mouth);
}

// ---------------- Poses ----------------

float GenericRole::sitOffset() const {
  return shape().legLen * getContentSize().height * (1 - kSeatedLeg) * _size;
}

float GenericRole::lieOffset() const { return -getContentSize().width / 2 * _size; }

void GenericRole::stopPoseActions() {
  stopActionByTag(kPoseTag);
  stopActionByTag(kJumpTag);
  for (auto& [i, h] : _parts)
    if (RoleLimb* l = h.get()) {
      l->stopActionByTag(kWalkTag);
      l->stopActionByTag(kBreathTag);
    }
}

void GenericRole::sitPose() {
  for (int i : {5, 6}) {
    RoleLimb* leg = _parts.count(i) ? _parts[i].get() : nullptr;
    if (!leg) continue;
    leg->stopAllActions();
    leg->setPosition(leg->_position);
    leg->setRotation(0);
    leg->setScale(1, kSeatedLeg);
  }
}

float GenericRole::sitAction() {
  stopPoseActions();
  _isWalk = false;
  if (_status == 3) setRotation(0);
  _status = 2;
  sitPose();
  keepPose();
  return sitOffset();
}

void GenericRole::keepPose() {
  // Written into the entry (saved with the seat's next placement or the place's exit), so a
  // character saved in a seat is rebuilt in the seat's pose.
  if (!_myInfo.isTable() || (_status != 1 && _status != 2)) return;
  if (!_myInfo.get("params").isTable()) _myInfo["params"] = Value::table();
  _myInfo["params"]["status"] = _status;
}

float GenericRole::lieAction() { return lieLeftAction(true, 1); }

float GenericRole::lieLeftAction(bool noSnd, int side) {
  (void)noSnd;  // lying down makes no sound of its own
  stopPoseActions();
  _isWalk = false;
  for (auto& [i, h] : _parts)
    if (RoleLimb* l = h.get()) l->rest();
  _status = 3;
  setRotation(side == 2 ? 90 : -90);
  return lieOffset();
}

void GenericRole::recovery() {
  stopPoseActions();
  if (_status == 3) setRotation(0);
  _status = 1;
  keepPose();
  _isSleep = false;
  _isWalk = false;
  for (auto& [i, h] : _parts)
    if (RoleLimb* l = h.get()) l->rest();
  setFace("normal");
  if (Sprite* e = _emoji.get()) {
    e->stopAllActions();
    e->hide();
  }
}

void GenericRole::play_sleep() {
  _isSleep = true;
  setFace("close");
  if (RoleLimb* head = _parts.count(1) ? _parts[1].get() : nullptr) {
    head->stopActionByTag(kBreathTag);
    head->setRotation(8.0f * (getRotation() > 0 ? -1 : 1));
    head->runAction(act::repeatForever(
                        act::sequence({act::scaleTo(1.5, 1.0f, 1.03f), act::scaleTo(1.5, 1, 1)})),
                    kBreathTag);
  }
  playEmojiAction("sleep", true);
}

void GenericRole::play_standby() {
  if (_isWalk) stopwalkAction();
  setFace("normal");
}

void GenericRole::play_happy(bool keep) {
  if (_isSleep) return;
  setFace("happy");
  if (_status == 1 && getNumberOfRunningActions() == 0)
    runAction(act::jumpBy(0.3, Point(0, 0), 15, 1), kJumpTag);
  stopActionByTag(kFaceTag);
  if (!keep)
    runAction(act::sequence(
                  {act::delay(1.2), act::fn([this] { setFace(_isSleep ? "close" : "normal"); })}),
              kFaceTag);
}

void GenericRole::play_amazed() {
  if (_isSleep) return;
  setFace("amazed");
  playEmojiAction("amazed");
  stopActionByTag(kFaceTag);
  runAction(
      act::sequence({act::delay(1.0), act::fn([this] { setFace(_isSleep ? "close" : "normal"); })}),
      kFaceTag);
}

void GenericRole::play_dance_act(int n) {
  stop_dance_act();
  _danceId = n;
  setFace("happy");
  // Hops (1), a sway (2) or a turn-and-hop (3), in a loop.
  ActionPtr step;
  if (n == 2)
    step = act::sequence({act::rotateTo(0.3, -8), act::rotateTo(0.3, 8), act::rotateTo(0.3, 0)});
  else if (n == 3)
    step = act::sequence({act::jumpBy(0.4, Point(0, 0), 20, 1), act::rotateTo(0.2, 6), act::rotateTo(0.2, 0)});
  else
    step = act::jumpBy(0.4, Point(0, 0), 15, 2);
  runAction(act::repeatForever(step), kDanceTag);
}

void GenericRole::stop_dance_act() {
  if (_danceId == 0) return;
  stopActionByTag(kDanceTag);
  _danceId = 0;
  setRotation(0);
  setFace("normal");
}

void GenericRole::play_eat(std::optional<int>, LifeNode*) {
  if (_isSleep) return;
  // Three bites: the mouth shuts and opens, then the face is happy for a moment.
  stopActionByTag(kFaceTag);
  std::vector<ActionPtr> steps;
  for (int i = 0; i < 3; ++i) {
    steps.push_back(act::fn([this] { setFace("close"); }));
    steps.push_back(act::delay(0.15));
    steps.push_back(act::fn([this] { setFace("happy"); }));
    steps.push_back(act::delay(0.15));
  }
  steps.push_back(act::delay(0.4));
  steps.push_back(act::fn([this] { setFace(_isSleep ? "close" : "normal"); }));
  runAction(act::sequence(std::move(steps)), kFaceTag);
}

void GenericRole::walkAction(bool fast, bool keepPose) {
  if (!keepPose && _status != 1) recovery();
  _isWalk = true;
  double t = fast ? 0.1 : 0.2;
  for (int i : {3, 4, 5, 6}) {
    RoleLimb* l = _parts.count(i) ? _parts[i].get() : nullptr;
    if (!l) continue;
    l->stopActionByTag(kWalkTag);
    float a = (i >= 5 ? 15.0f : 10.0f) * float(l->_dir) * (i == 3 || i == 6 ? 1.0f : -1.0f);
    l->runAction(act::repeatForever(act::sequence({act::rotateTo(t, a), act::rotateTo(t, -a)})),
                 kWalkTag);
  }
}

void GenericRole::stopwalkAction(std::optional<float> time, bool keepPose) {
  _isWalk = false;
  float t = time.value_or(0.1f);
  for (int i : {3, 4, 5, 6}) {
    RoleLimb* l = _parts.count(i) ? _parts[i].get() : nullptr;
    if (!l) continue;
    l->stopActionByTag(kWalkTag);
    if (!keepPose || _status == 1) l->rest(t);
  }
}

void GenericRole::jumpAction(float time, bool happy) {
  stopActionByTag(kJumpTag);
  runAction(act::jumpBy(std::max(0.05f, time), Point(0, 0), 30, 1), kJumpTag);
  if (happy) play_happy();
}

void GenericRole::downAction(Point floorPoint) {
  (void)floorPoint;  // the caller puts the character there
  recovery();
}

void GenericRole::playEmojiAction(const std::string& name, bool keep) {
  Size b = getContentSize();
  Sprite* e = _emoji.get();
  if (!e) {
    auto made = Sprite::create();
    addChild(made, 100);
    _emoji = made;
    e = made.get();
  }
  e->display("common/emoji/" + name + ".png");
  fitPlaceholder(e, Size(48, 48));
  e->setPosition(b.width / 2, b.height + 30);
  e->stopAllActions();
  e->show();
  e->setOpacity(255);
  e->setScale(0);
  if (keep) {
    e->runAction(act::ease(act::scaleTo(0.2, 1, 1), "backout"), kEmojiTag);
  } else {
    e->runAction(act::sequence({act::ease(act::scaleTo(0.2, 1, 1), "backout"), act::delay(1.5),
                                act::fadeOut(0.3), act::hide()}),
                 kEmojiTag);
  }
}

// ---------------- Carrying ----------------

void GenericRole::roleNodeFall(const std::vector<std::string>& kinds) {
  for (int i = 1; i <= 3; ++i) {
    RolePart* p = part(i);
    if (!p || !hasKind(kinds, p->_categoryName)) continue;
    std::vector<LifeNode*> items;
    for (auto& c : p->getChildren()) {
      auto* l = asLife(c.get());
      if (!l || l->isRemoved() || l->_myType != "DynamicNode") continue;
      auto* prop = dynamic_cast<GenericProp*>(l);
      if (!p->isHand() && prop && prop->_ignoreUpdatePlaceNode) continue;  // worn, stays on
      items.push_back(l);
    }
    for (LifeNode* item : items) {
      LifeTool.pickNode(item);
      if (!isNodeGone(item) && item->getParent() == p) item->placeFloor();
    }
  }
  roleInitHair();
}

void GenericRole::setIgnoreDetect(bool flag) {
  _ignoreDetect = flag;
  for (auto& [i, h] : _partNode)
    if (RolePart* p = h.get()) p->_ignoreDetect = flag;
}

void GenericRole::layDownCart(bool instant) {
  for (int i : {2, 3}) {
    RolePart* hand = part(i);
    LifeNode* held = hand ? hand->carried() : nullptr;
    if (!held || held->_categoryName != "d_cart") continue;
    if (instant) held->stopAllActions();
    held->placeFloor();
  }
}

bool GenericRole::getHenshinTag() const {
  for (const char* key : {"_isHenshin", "_henshin"}) {
    auto it = fields.find(key);
    if (it == fields.end()) continue;
    if (auto* b = std::any_cast<bool>(&it->second)) {
      if (*b) return true;
    } else {
      return true;
    }
  }
  return false;
}

namespace {
// The items the hands of a character carry, matching `pick`.
std::vector<LifeNode*> heldItems(const GenericRole* r, const std::function<bool(LifeNode*)>& pick) {
  std::vector<LifeNode*> out;
  for (int i = 1; i <= 3; ++i) {
    RolePart* p = r->part(i);
    if (!p) continue;
    for (auto& c : p->getChildren())
      if (auto* l = asLife(c.get()); l && !l->isRemoved() && l->_myType == "DynamicNode" && pick(l)) out.push_back(l);
  }
  return out;
}
bool isSkiBoard(const LifeNode* n) { return n->_categoryName == "d_skiboard" || n->_categoryName == "d_ski"; }
}  // namespace

void GenericRole::discardSkiBoard(LifeNode* ski) {
  for (LifeNode* item : heldItems(this, [ski](LifeNode* n) { return isSkiBoard(n) && (!ski || n == ski); })) {
    LifeTool.pickNode(item);
    if (!isNodeGone(item)) item->placeFloor();
  }
}

void GenericRole::roleNodeFallNoCarryProp() {
  layDownCart(true);
  auto noCarry = [](LifeNode* n) {
    auto it = n->fields.find("_noCarry");
    return it != n->fields.end();
  };
  for (LifeNode* item : heldItems(this, noCarry)) {
    LifeTool.pickNode(item);
    if (!isNodeGone(item)) item->placeFloor();
  }
}

void GenericRole::detectLifeMirror(Point pos) {
  Strip* strip = LifeTool.strip();
  if (!strip || isNodeGone(this)) return;
  for (auto& c : strip->getChildren()) {
    auto* m = asLife(c.get());
    if (!m || m->isRemoved() || m->_categoryName != "s_mirror") continue;
    Rect box = m->getBoundingBox();
    if (pos.x < box.getMinX() || pos.x > box.getMaxX()) continue;
    if (pos.y > box.getMinY() || pos.y < box.getMinY() - 120) continue;
    play_happy();
    return;
  }
}

int GenericRole::getRoleSex() const {
  if (_sex) return *_sex;
  if (_categoryName == "zvFather") return 1;
  if (_categoryName == "zvMother") return 2;
  return 3;
}

void GenericRole::insertTakeNode(LifeNode* node) {
  if (!node) return;
  _takeNodeTab.erase(std::remove_if(_takeNodeTab.begin(), _takeNodeTab.end(),
                                    [](const Handle<LifeNode>& h) { return isNodeGone(h); }),
                     _takeNodeTab.end());
  _takeNodeTab.push_back(Handle<LifeNode>(std::static_pointer_cast<LifeNode>(node->self())));
}

// ---------------- Looks ----------------

GenericProp* GenericRole::getClothesNode() {
  GenericProp* c = _clothesNode.get();
  if (c && !isNodeGone(c) && c->getParent() == this) return c;
  _clothesNode.reset();
  for (auto& k : getChildren()) {
    // Limbs and the back of the head are plain sprites: only place nodes are asked their class.
    auto* p = asLife(k.get()) ? dynamic_cast<GenericProp*>(k.get()) : nullptr;
    if (p && !p->isRemoved() && p->_categoryName == "d_clothes") {
      setClothesNode(p);
      return p;
    }
  }
  return nullptr;
}

void GenericRole::setClothesNode(GenericProp* cloth) {
  if (!cloth) {
    _clothesNode.reset();
    roleInitHair();
    return;
  }
  _clothesNode = Handle<GenericProp>(std::static_pointer_cast<GenericProp>(cloth->self()));
  // Worn clothes are part of the character: not taken off by a finger, nothing dropped on them.
  cloth->_ignoreTouch = true;
  cloth->_noIgnore = true;
  cloth->_ignoreDetect = true;
  roleInitHair();
}

void GenericRole::roleInitHair(LifeNode* leaving) {
  bool covered = false;
  if (RolePart* head = part(1)) {
    for (auto& c : head->getChildren()) {
      auto* p = dynamic_cast<GenericProp*>(c.get());
      if (p && p != leaving && !p->isRemoved() && p->offers("head") && p->kind() != "glasses")
        covered = true;
    }
  }
  GenericProp* cloth = _clothesNode.get();
  if (cloth && cloth != leaving && !isNodeGone(cloth) && cloth->_isHideHead) covered = true;
  for (auto& h : _hairs)
    if (Sprite* s = h.get()) s->setVisible(!covered);
}

void GenericRole::loadChangeParticle() {
  stopActionByTag(kPoseTag);
  float sx = getScaleX(), sy = getScaleY();
  runAction(act::sequence({act::scaleTo(0.12, sx * 1.1f, sy * 1.1f), act::scaleTo(0.12, sx, sy)}),
            kPoseTag);
}

}  // namespace town
