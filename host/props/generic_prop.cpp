#include "host/props/generic_prop.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "engine/action.h"
#include "engine/texture.h"
#include "host/floor_fall.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/node/clean_target.h"
#include "host/props/generic_role.h"
#include "host/props/prop_catalogue.h"
#include "host/s_nodes/s_base_draw_board.h"
#include "host/s_nodes/shelf_holder.h"
#include "host/services/files.h"
#include "host/services/log.h"

namespace town {

namespace {
constexpr int kDirtFadeTag = 7201;
// A cooked or ripe food is drawn warmer.
constexpr Color3 kRipeTint(230, 170, 110);
// Colour number of plain water (cups filled at a basin or a fountain).
constexpr int kWaterColor = 4;
// Whether a name is `text`: the lengths first (a prop's kind is told against many names while a
// layout is built).
bool is(const std::string& name, std::string_view text) { return std::string_view(name) == text; }
// A food kind ("food", "foodRaw", "food2", ...).
bool isFood(const std::string& kind) { return kind.rfind("food", 0) == 0; }
// Catalogue number of the ice cream (`D_food`), whose picture may be a made cone's.
constexpr int kIceCreamTag = 132;

bool endsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() &&
         s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Inside a character or one of its parts.
bool isWornOrCarried(const Node* n) {
  for (const Node* p = n->getParent(); p; p = p->getParent()) {
    auto* l = dynamic_cast<const LifeNode*>(p);
    if (l && (l->_myType == "RoleNode" || l->_myType == "PartNode")) return true;
  }
  return false;
}

std::string prefixParam(const Value& params) {
  // The first non-empty text among the prefix keys, in this order; one pass over the keys.
  static constexpr std::string_view kKeys[] = {"prePath", "imgPre", "preName", "imgPath"};
  const Value* best = nullptr;
  size_t bestRank = std::size(kKeys);
  if (TableData* t = params.tablePtr()) {
    for (const auto& [key, v] : t->map) {
      for (size_t r = 0; r < bestRank; ++r) {
        if (key.size() != kKeys[r].size() || key != kKeys[r]) continue;
        if (v.isString() && !v.asString().empty()) {
          best = &v;
          bestRank = r;
        }
        break;
      }
    }
  }
  return best ? best->asString() : std::string();
}
}  // namespace

void fitPlaceholder(Sprite* s, Size size) {
  const TexturePtr& tex = s->getTexture();
  if (!tex || !tex->isPlaceholder()) return;
  if (TextureCache::instance().manifestSize(s->getPicture())) return;
  s->setContentSize(size);
  TextureCache::instance().sizedByCode(tex->path());
}

void fitPlaceholder(Sprite* s, Size size, SharedPicture& picture) {
  const TexturePtr& tex = s->getTexture();
  if (!tex || !tex->isPlaceholder()) return;
  if (picture.manifestSized()) return;
  s->setContentSize(size);
  // Reported once while the cache stays as it is: reporting it again changes nothing.
  if (picture.codeSizedNoted()) return;
  TextureCache::instance().sizedByCode(tex->path());
  picture.noteCodeSized();
}

Point anchorOffsetAt(const Node* node, Point target, float scale) {
  const Size& s = node->getContentSize();
  const Point& a = node->getAnchorPoint();
  return Point((a.x - target.x) * s.width * scale, (a.y - target.y) * s.height * scale);
}

// ---------------- Building ----------------

// The names derived from a class name, worked out once per class, and the kind's own pictures
// (those of props whose entry names none), made once per tag and look: a layout shows hundreds
// of props of a few kinds.
struct PropClassNames {
  std::string kind, category, type;
  std::unordered_map<std::uint64_t, SharedPicture> pictures;

  SharedPicture& picture(int tag, int look) {
    std::uint64_t key = (std::uint64_t(std::uint32_t(tag)) << 32) | std::uint32_t(look);
    return sharedPictureFor(pictures, key, [&] { return lookPicture(defaultPropPicture(kind, tag), look); });
  }
};

void GenericProp::ctor(const Value& params) {
  static std::unordered_map<std::string, PropClassNames> names;
  const std::string& cls = classNameRef();
  auto it = names.find(cls);
  if (it == names.end())
    it = names.emplace(cls, PropClassNames{propKind(cls), propCategoryName(cls), propTypeName(cls), {}}).first;
  classNames_ = &it->second;
  kind_ = it->second.kind;
  _categoryName = it->second.category;
  _typeName = it->second.type;
  DynamicNode::ctor(params);
  // A kind with a catalogue number of its own takes it when the entry names none.
  if (!params.ref("tag").isNumber()) {
    if (int t = defaultPropTag(kind_); t != _tag) {
      _tag = t;
      setTag(t);
    }
  }
  builtStatus_ = _status;
  look_ = _status;
  _imgName.clear();
  _ignoreTouch = _ignoreUpdatePlaceNode = _isPile = _isRipe = _hasBlot = _isDirty = false;
  _isBabyCloth = _isHideHead = false;
  _tvStatus = _drawColor = _tag;
  // Food family: pizzas are family 3, every other food 1 (an entry may say otherwise).
  _typeId = is(kind_, "foodPizza") ? 3 : 1;
  _seasionTag.reset();
  _shelfAngle.reset();
  _powderShow = false;
  _color = 4;
  _coverType.reset();
  _signinGiftId.reset();
  _signinGiftType.reset();
  _newSigninGiftId.reset();
  const Value* imgName = nullptr;
  const Value* pathName = nullptr;
  // One pass over the entry's keys (layouts hold more than a thousand entries).
  if (params.isTable()) {
    enum Key {
      kImgName, kPathName, kIgnoreTouch, kIgnoreUpdatePlaceNode, kIsPile, kIsRipe, kColorId, kHasBlot,
      kIsDirty, kTvStatus, kIsBabyCloth, kIsHideHead, kColor, kTag2, kCanOverlying, kPaperTag, kHangPos,
      kCanHang, kParticlePos, kParticleZ, kMatchName, kSeasionTag, kTypeId, kCoverType, kSigninGiftId,
      kSigninGiftType, kNewSigninGiftId, kType, kTouchSize, kPowderShow, kShelfAngle
    };
    static const KeyNames keys{"imgName", "pathName", "ignoreTouch", "ignoreUpdatePlaceNode", "isPile", "isRipe",
                               "colorId", "hasBlot", "isDirty", "tvStatus", "isBabyCloth", "isHideHead", "color",
                               "tag_2", "canOverlying", "paperTag", "hangPos", "canHang", "particlePos",
                               "particleZ", "matchName", "seasionTag", "typeId", "coverType", "signinGiftId",
                               "signinGiftType", "newSigninGiftId", "type", "touchSize", "powderShow",
                               "shelfAngle"};
    for (const auto& [key, v] : params.tablePtr()->map) {
      switch (keys.find(key)) {
        case kImgName: imgName = &v; break;
        case kPathName: pathName = &v; break;
        case kIgnoreTouch: _ignoreTouch = v.truthy(); break;
        case kIgnoreUpdatePlaceNode: _ignoreUpdatePlaceNode = v.truthy(); break;
        case kIsPile: _isPile = v.truthy(); break;
        case kIsRipe: _isRipe = v.truthy() && offers("ripening"); break;
        case kColorId:
          if (v.isNumber()) _colorId = v.asInt();
          break;
        case kHasBlot: _hasBlot = v.truthy() && offers("cleanBlot"); break;
        case kIsDirty: _isDirty = v.truthy() && offers("dirtyFadeOut"); break;
        case kTvStatus:
          if (v.isNumber()) _tvStatus = v.asInt();
          break;
        case kIsBabyCloth: _isBabyCloth = v.truthy(); break;
        case kIsHideHead: _isHideHead = v.truthy(); break;
        case kColor:
          if (v.isNumber()) _drawColor = v.asInt();
          break;
        case kTag2: _tag2 = v.asInt(0); break;
        case kCanOverlying: _canOverlying = v.truthy(); break;
        case kPaperTag:
          if (v.isNumber()) _paperTag = v.asInt();
          break;
        case kHangPos:
          if (v.isPoint()) _hangPos = v.asPoint();
          break;
        case kCanHang: _canHang = v.truthy(); break;
        case kParticlePos:
          if (v.isPoint()) _particlePos = v.asPoint();
          break;
        case kParticleZ: _particleZ = v.asInt(0); break;
        case kMatchName: _matchName = v.asString(); break;
        case kSeasionTag:
          if (v.isNumber()) _seasionTag = v.asInt();
          break;
        case kTypeId:
          if (v.isNumber()) _typeId = v.asInt();
          break;
        case kCoverType:
          if (v.isNumber()) _coverType = v.asInt();
          break;
        case kSigninGiftId:
          if (v.isNumber()) _signinGiftId = v.asInt();
          break;
        case kSigninGiftType:
          if (v.isNumber()) _signinGiftType = v.asInt();
          break;
        case kNewSigninGiftId:
          if (v.isNumber()) _newSigninGiftId = v.asInt();
          break;
        case kType: _type = v.asString(); break;
        case kTouchSize:
          if (v.isNumber()) _touchSize = float(v.asNumber());
          break;
        case kPowderShow: _powderShow = v.truthy() && is(kind_, "filterScreen"); break;
        case kShelfAngle:
          if (v.isNumber()) _shelfAngle = float(v.asNumber());
          break;
        default: break;
      }
    }
  }
  // Only the entry sets it here: a prop made untouchable by it is fixed furniture.
  _fixedByEntry = _ignoreTouch;
  if (imgName && imgName->isString()) {
    _imgName = imgName->asString();
  } else if (pathName && pathName->isString()) {
    _imgName = pathName->asString() + ".png";
    builtStatus_ = 1;  // a derived picture: looks follow the status
  }
  // An ice cream shows the cone picture it was handed out with, which lives in the picture
  // folder; a saved path anywhere else shows the plain ice cream.
  if (is(kind_, "food") && _tag == kIceCreamTag && !_imgName.empty() && !isInPictureFolder(_imgName)) {
    release_print("[PROP] ice cream picture outside the picture folder, plain ice cream shown:", _imgName);
    _imgName.clear();
  }
  // A printed bakery cake shows its photo file only from the picture folder.
  if (is(kind_, "foodCakeBakery") && !_imgName.empty() && !isPictureFolderPng(_imgName)) {
    release_print("[PROP] cake picture not a picture-folder PNG, plain cake shown:", _imgName);
    _imgName.clear();
  }
  // A photo given by a full path shows it only from the picture folder.
  if (is(kind_, "photo") && !_imgName.empty() && _imgName[0] == '/' && !isInPictureFolder(_imgName)) {
    release_print("[PROP] photo picture outside the picture folder, not shown:", _imgName);
    _imgName.clear();
  }
  _isErase = is(kind_, "eraser");
  if (is(kind_, "pet_spider") && _name.isNil()) _name = "spider";
  if (is(kind_, "pet_houselizard") && _name.isNil()) _name = "houselizard";
  if (is(kind_, "rabbit1")) _petType = "rabbit";
  // A fire extinguisher remembers where it was first laid out (in its cabinet): its home point,
  // kept in its entry so that it survives its moves.
  if (is(kind_, "extinguisher")) {
    Value home = params.get("initPos");
    if (!home.isPoint() && params.get("position").isPoint()) {
      home = params.get("position");
      Value p = params;
      p["initPos"] = home;
    }
    if (home.isPoint()) _initPos = home.asPoint();
  }
}

Rect GenericProp::getTouchBox() {
  Rect box = getBoundingBoxWorld();
  if (_touchSize <= 0 || _size <= 0) return box;
  float f = _touchSize / _size;
  Point c = box.center();
  Size s(box.size.width * f, box.size.height * f);
  return Rect(c.x - s.width / 2, c.y - s.height / 2, s.width, s.height);
}

std::string GenericProp::picturePath(int look) const {
  if (!_imgName.empty()) {
    if (look == builtStatus_) return _imgName;
    std::string base = _imgName;
    // A picture given for look n ("3_2.png") names the plain look "3.png".
    std::string mark = "_" + std::to_string(builtStatus_) + ".png";
    if (builtStatus_ > 1 && endsWith(base, mark))
      base = base.substr(0, base.size() - mark.size()) + ".png";
    return lookPicture(base, look);
  }
  std::string prefix = prefixParam(_myInfo.ref("params"));
  std::string base;
  if (prefix.empty())
    base = defaultPropPicture(kind_, _tag);
  else if (endsWith(prefix, ".png"))
    base = prefix;
  else
    base = prefix + std::to_string(_tag) + ".png";
  return lookPicture(base, look);
}

void GenericProp::loadDisplay() { showPicture(look_); }

void GenericProp::showPicture(int look) {
  // The kind's own picture, as picturePath would name it, when the entry names none.
  if (_imgName.empty() && classNames_ && prefixParam(_myInfo.ref("params")).empty()) {
    display(classNames_->picture(_tag, look));
    return;
  }
  display(picturePath(look));
}

Sprite* GenericProp::overlay(Handle<Sprite>& slot, const std::string& picture, Point anchor,
                             Point pos, int z, Size placeholder) {
  Sprite* s = slot.get();
  if (!s || isNodeGone(s)) {
    auto made = Sprite::create(picture);
    addChild(made, z);
    slot = made;
    s = made.get();
  } else {
    s->display(picture);
  }
  fitPlaceholder(s, placeholder);
  s->setAnchorPoint(anchor);
  s->setPosition(pos);
  return s;
}

void GenericProp::loadOther() {
  Size cs = getContentSize();
  // Goods listed in a pack without a place of their own show at the pack's place.
  // (Only a place node can be a pack: the type is asked of those alone.)
  if (auto* pack = asLife(getParent()) ? dynamic_cast<GenericProp*>(getParent()) : nullptr;
      pack && is(pack->kind_, "packaging") && !_myInfo.ref("params").ref("position").isPoint()) {
    Size ps = pack->getContentSize();
    setPosition(ps.width / 2, ps.height * 0.2f);
  }
  if (is(kind_, "clothes")) {
    // Wet and creased looks, shown only by the washing machine.
    Point mid(cs.width / 2, cs.height / 2);
    overlay(_water, "common/clothes/water.png", {0.5f, 0.5f}, mid, 1, cs * 0.8f)->hide();
    overlay(_wrinkle, "common/clothes/wrinkle.png", {0.5f, 0.5f}, mid, 2, cs * 0.8f)->hide();
  }
  if (_colorId && offers("appearWater")) appearWater(*_colorId);
  if (is(kind_, "filterScreen")) {
    Point mid(cs.width / 2, cs.height / 2);
    overlay(_powder, "common/filterScreen/powder.png", {0.5f, 0.5f}, mid, 1, cs * 0.7f)
        ->setVisible(_powderShow);
    _color = _powderShow ? 2 : 4;
  }
  if (_isRipe) setColor(kRipeTint);
  if (_hasBlot || _isDirty) showDirt(true, 0);
  // Clothes built inside a character are what it wears.
  if (is(kind_, "clothes")) {
    if (auto* role = dynamic_cast<GenericRole*>(getParent())) role->getClothesNode();
  }
  if (_tblIndex) {
    if (auto* layer = LifeTool.layer()) layer->ownerRoleStaticNode(this);
  }
}

bool GenericProp::offers(const std::string& op) const {
  return propKindOffers(kind_, _categoryName, op);
}

void GenericProp::save(const std::string& key, const Value& value) {
  if (_myInfo.isTable()) LifeTool.saveNodeInfo(this, key, value);
}

// ---------------- Looks ----------------

void GenericProp::showLook(int look) {
  look_ = look;
  showPicture(look);
}

void GenericProp::setNodeStatus(int status) {
  bool changed = status != _status || status != look_;
  _status = status;
  if (!changed) return;
  showLook(status);
  save("status", status);
}

void GenericProp::hangUpStatus() {
  if (offers("hangUpStatus")) setNodeStatus(1);
}

void GenericProp::dropStatus() {
  if (offers("dropStatus")) setNodeStatus(2);
}

void GenericProp::changeType(bool takeOut) {
  if (!offers("changeType")) return;
  _inPlayer = !takeOut;
  showLook(takeOut ? 1 : 2);
}

// ---------------- Stacking ----------------

bool GenericProp::canStack() const { return !_superposition && !_notStack && !_ignoreDetect; }

Color3 drawToolColor(int number) {
  static const Color3 kColors[] = {Color3(40, 40, 40),   Color3(228, 52, 52),  Color3(52, 110, 228),
                                   Color3(56, 168, 80),  Color3(246, 200, 40), Color3(246, 138, 36),
                                   Color3(148, 80, 200), Color3(238, 118, 170)};
  int i = ((number - 1) % 8 + 8) % 8;
  return kColors[i];
}

bool GenericProp::isDrawTool() const {
  return is(kind_, "pen") || is(kind_, "pen3") || is(kind_, "crayon") || is(kind_, "eraser") || is(kind_, "painting") ||
         is(kind_, "paint_bucket") || is(kind_, "roller");
}

DrawParams GenericProp::drawParams() const {
  DrawParams p;
  p.isErase = _isErase;
  if (!_isErase) p.color = drawToolColor(_drawColor);
  if (_isErase) p.brushWidth = 14.0f;
  return p;
}

namespace {

// A cleaning prop's drag wipes every CleanTarget under it, each once per drag (the wiped nodes
// are kept in the prop's `fields` until the finger lifts).
void wipeUnder(GenericProp* tool) {
  auto& any = tool->fields["wiped"];
  if (!any.has_value()) any = std::vector<Handle<LifeNode>>();
  auto* wiped = std::any_cast<std::vector<Handle<LifeNode>>>(&any);
  if (!wiped) return;
  for (LifeNode* n : LifeTool.getNodesByRect(tool->getBoundingBoxWorld())) {
    auto* target = dynamic_cast<CleanTarget*>(n);
    if (!target || n == tool || isNodeGone(n)) continue;
    bool seen = false;
    for (auto& h : *wiped) seen |= h.get() == n;
    if (seen) continue;
    wiped->push_back(Handle<LifeNode>(std::static_pointer_cast<LifeNode>(n->self())));
    target->cleanWeb(tool);
  }
}

}  // namespace

void GenericProp::onTouchMoved2(float x, float y, const Touches& t) {
  DynamicNode::onTouchMoved2(x, y, t);
  if (isDrawTool() && LifeTool.draggedNode() == this)
    S_baseDrawBoard::strokeAt(this, worldpoint(), drawParams());
  if (isCleaningKind(kind_) && LifeTool.draggedNode() == this) wipeUnder(this);
}

void GenericProp::onTouchEnded2(float x, float y, const Touches& t) {
  fields.erase("wiped");
  if (isDrawTool()) S_baseDrawBoard::strokeEnd(this);
  DynamicNode::onTouchEnded2(x, y, t);
  // The release goes on to the fixtures and then, when all refuse, to placeFloor.
  releasing_ = true;
  Handle<LifeNode> h(std::static_pointer_cast<LifeNode>(self()));
  plan(
      [h] {
        if (auto* p = dynamic_cast<GenericProp*>(h.get())) p->releasing_ = false;
      },
      0);
}

LifeNode* GenericProp::placeNode(Node* parent, const PlaceParams& params) {
  releasing_ = false;
  return DynamicNode::placeNode(parent, params);
}

bool GenericProp::restsOn(GenericProp* p, bool returning) {
  if (!p || p == this || isNodeGone(p) || isAncestorOf(p) || p->_isTouch) return false;
  // A holder that turns stacking off on what it holds stops new props resting on it, not the
  // prop's own content coming back (a packet into the bag it was taken from).
  bool stackable = returning ? !p->_superposition && !p->_ignoreDetect : p->canStack();
  // What hangs takes no new prop; what it held goes back into it (goods into a hung bag).
  if (!stackable || !p->takesProps() || !p->isVisibleCascade() || isWornOrCarried(p) ||
      (!returning && hangsFromHolder(p)))
    return false;
  Rect box = getBoundingBoxWorld();
  Rect pb = p->getBoundingBoxWorld();
  if (!pb.containsPoint(Point(box.getMidX(), box.getMinY()))) return false;
  return box.size.width <= 2 * pb.size.width;  // not far too big to rest on it
}

GenericProp* GenericProp::stackTarget() {
  std::vector<LifeNode*> list = LifeTool.getNodesByRect(getBoundingBoxWorld(), {"DynamicNode"});
  LifeTool.sortByPriority(list);
  for (LifeNode* n : list)
    if (auto* p = dynamic_cast<GenericProp*>(n); restsOn(p)) return p;
  return nullptr;
}

bool GenericProp::returnOnto(GenericProp* base) {
  if (!restsOn(base, true)) return false;
  releasing_ = false;
  // Goods a pack holds at its own point (their entry gives no place) go back to that point,
  // their entry again without a place or depth of its own, as the layout lists them.
  if (is(base->kind_, "packaging") && _myInfo.isTable() && !_myInfo.ref("params").ref("position").isPoint()) {
    Size ps = base->getContentSize();
    PlaceParams pp;
    pp.pos = Point(ps.width / 2, ps.height * 0.2f);
    pp.high = 10;
    placeNode(base, pp);
    if (!isNodeGone(this) && getParent() == base && _myInfo.isTable()) {
      Value& params = _myInfo["params"];
      params.erase("position");
      params.erase("z");
    }
    return true;
  }
  // Back where it was let go on the prop: its foot stays at the release point, at the depth
  // it had there (kept in its entry).
  Value savedZ = _myInfo.isTable() ? _myInfo.get("params").get("z") : Value();
  placeOnProp(base, std::nullopt, savedZ.isNumber() ? std::optional<int>(savedZ.asInt()) : std::nullopt);
  return true;
}

void GenericProp::stackOn(GenericProp* base) { placeOnProp(base, base->getContentSize().height * 0.8f, std::nullopt); }

void GenericProp::placeOnProp(GenericProp* base, std::optional<float> footY, std::optional<int> z) {
  Rect box = getBoundingBoxWorld();
  Point local = base->convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  const Size& bs = base->getContentSize();
  local.x = std::clamp(local.x, 0.0f, bs.width);
  local.y = footY ? *footY : std::clamp(local.y, 0.0f, bs.height);
  PlaceParams pp;
  pp.pos = local + anchorOffsetAt(this, {0.5f, 0}, relativeScale(base, _size));
  if (z) {
    pp.z = *z;
  } else {
    // In front of what the prop already holds.
    int front = 1;
    for (auto& c : base->getChildren())
      if (asLife(c.get())) front = std::max(front, c->getLocalZOrder() + 1);
    pp.z = front;
  }
  pp.high = 10;
  placeNode(base, pp);
}

void GenericProp::placeFloor(std::optional<Point> point) {
  bool released = releasing_;
  releasing_ = false;
  if (released && !point) {
    if (GenericProp* base = stackTarget()) {
      // The prop it is let go over holds it where a finger takes it again, or it falls by
      // the fall's rule (on the screen, let go there).
      HolderRestScope restCheck(this);
      stackOn(base);
      if (isNodeGone(this) || !restCheck.refused()) return;
      if (_placeNodeAction) stopAction(_placeNodeAction);
      _placeNodeAction = 0;
      DynamicNode::placeFloor(point);
      return;
    }
  }
  DynamicNode::placeFloor(point);
}

// ---------------- Food ----------------

void GenericProp::judgeDetectNode() {
  _ignoreTouch = false;
  placeStaticNode();
}

void GenericProp::powderShow() {
  if (!is(kind_, "filterScreen")) return;
  _powderShow = true;
  _color = 2;
  if (Sprite* p = _powder.get()) p->show();
  save("powderShow", true);
}

void GenericProp::powderUse() {
  if (!is(kind_, "filterScreen")) return;
  _powderShow = false;
  _color = 4;
  if (Sprite* p = _powder.get()) p->hide();
  save("powderShow", false);
}

void GenericProp::ripening(bool flag) {
  if (!offers("ripening")) return;
  if (_isRipe == flag) return;
  _isRipe = flag;
  setColor(flag ? kRipeTint : Color3::white());
  save("isRipe", flag);
}

// ---------------- Street foods ----------------

bool GenericProp::canPileFood() const {
  if (!isFood(kind_)) return false;
  // Raw slices pile; the whole breads of tags 43 to 46 do not.
  if (is(kind_, "foodRaw") && isRawBread()) return _isPile;
  return _isPile || is(kind_, "foodFruit") || is(kind_, "foodRaw");
}

void GenericProp::displayPileFood(LifeNode*) {
  if (!isFood(kind_) || _isPile) return;
  _isPile = true;
  save("isPile", true);
}

bool GenericProp::d_food(LifeNode* target) {
  auto* base = dynamic_cast<GenericProp*>(target);
  if (!base || base == this || isNodeGone(base) || isAncestorOf(base)) return false;
  if (!isFood(kind_) || !isFood(base->kind_) || !base->canStack()) return false;
  stackOn(base);
  return true;
}

void GenericProp::inCrepesPan() {
  if (isCrepe()) _inCrepesPan = true;
}

void GenericProp::leaveCrepesPan() {
  if (isCrepe()) _inCrepesPan = false;
}

bool GenericProp::DynamicJudgeNode(LifeNode* node) {
  if (!is(kind_, "crepes_box") || !node || node == this || isNodeGone(node) || node->isAncestorOf(this))
    return false;
  PlaceParams pp;
  pp.pos = Point(getContentSize().width / 2, 10) + anchorOffsetAt(node, {0.5f, 0}, relativeScale(this, node->_size));
  pp.high = 0;
  node->placeNode(this, pp);
  return true;
}

// ---------------- Money and skateboards ----------------

void GenericProp::changeBoxStatus(std::optional<bool> flag) {
  if (is(kind_, "coin")) _inBox = flag.value_or(false);
}

bool GenericProp::hasRole() const {
  for (auto& c : getChildren()) {
    auto* l = dynamic_cast<const LifeNode*>(c.get());
    if (l && !l->isRemoved() && l->_myType == "RoleNode") return true;
  }
  return false;
}

// ---------------- Cups ----------------

void GenericProp::appearWater(int colorId) {
  if (!offers("appearWater")) return;
  Size cs = getContentSize();
  overlay(_drink, "common/cup/water" + std::to_string(colorId) + ".png", {0.5f, 0},
          {cs.width / 2, cs.height * 0.1f}, 1, Size(cs.width * 0.8f, cs.height * 0.6f))
      ->show();
  bool changed = _colorId != colorId;
  _colorId = colorId;
  if (changed) save("colorId", colorId);
}

bool GenericProp::canAppearWater(LifeNode* holder) {
  if (!offers("canAppearWater") || !holder || getParent() != holder) return false;
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && l->_categoryName == "d_cover") return false;
  int color = kWaterColor;
  auto it = holder->fields.find("_colorId");
  if (it != holder->fields.end()) {
    if (auto* v = std::any_cast<int>(&it->second)) color = *v;
  }
  if (_colorId == color) return false;
  appearWater(color);
  return true;
}

void GenericProp::dropCover(LifeNode* holder) {
  if (!offers("dropCover")) return;
  std::vector<LifeNode*> covers;
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && l->_categoryName == "d_cover") covers.push_back(l);
  for (LifeNode* cover : covers) {
    LifeTool.pickNode(cover);
    if (isNodeGone(cover)) continue;
    if (holder && holder->_myType == "StaticNode")
      holder->placeFloorFor(cover);
    else
      cover->placeFloor();
  }
}

// ---------------- Clothes ----------------

int GenericProp::getSelfClothNum() const {
  int n = 0;
  for (auto& c : getChildren()) {
    auto* p = dynamic_cast<GenericProp*>(c.get());
    if (p && !p->isRemoved() && p->_categoryName == "d_clothes") n += 1 + p->getSelfClothNum();
  }
  return n;
}

void GenericProp::replaceCloth(GenericRole* role, Point at) {
  if (!role || isNodeGone(role)) return;
  GenericProp* old = role->getClothesNode();
  PlaceParams pp;
  pp.pos = at;
  pp.z = 1;
  pp.noIgnore = true;
  placeNode(role, pp);
  role->setClothesNode(this);
  if (_status == 2) setNodeStatus(1);
  if (old && old != this && !isNodeGone(old)) {
    old->show();
    old->_ignoreTouch = false;
    old->_noIgnore = false;
    old->_ignoreDetect = false;
    old->setNodeStatus(2);
    old->placeFloor();
  }
  role->loadChangeParticle();
  role->roleInitHair();
}

// ---------------- Dirt ----------------

void GenericProp::showDirt(bool on, float fadeSeconds) {
  Size cs = getContentSize();
  Sprite* d = _dirt.get();
  if (on) {
    d = overlay(_dirt, "common/dirty/1.png", {0.5f, 0.5f}, {cs.width / 2, cs.height / 2}, 3,
                cs * 0.6f);
    d->stopActionByTag(kDirtFadeTag);
    d->setOpacity(255);
    d->show();
    return;
  }
  if (!d || isNodeGone(d)) return;
  d->stopActionByTag(kDirtFadeTag);
  if (fadeSeconds <= 0) {
    d->hide();
    return;
  }
  d->runAction(act::sequence({act::fadeOut(fadeSeconds), act::hide()}), kDirtFadeTag);
}

void GenericProp::dirtyFadeOut() {
  if (!offers("dirtyFadeOut") || !_isDirty) return;
  _isDirty = false;
  showDirt(false, 0.5f);
  save("isDirty", false);
}

void GenericProp::cleanBlot(float seconds) {
  if (!offers("cleanBlot") || !_hasBlot) return;
  _hasBlot = false;
  showDirt(false, std::max(0.0f, seconds));
  save("hasBlot", false);
}

void GenericProp::loadBlot(bool flag) {
  if (!offers("loadBlot")) return;
  if (!flag) {
    cleanBlot(0);
    return;
  }
  bool changed = !_hasBlot;
  _hasBlot = true;
  showDirt(true, 0);
  if (changed) save("hasBlot", true);
}

void setNotStack(LifeNode* node, bool on) {
  if (auto* p = dynamic_cast<GenericProp*>(node)) {
    if (on)
      p->placeToNotStack();
    else
      p->takeOutoNotStack();
  }
}

}  // namespace town
