/*
 * Draws the cabinets' shelf boards and decides where a released prop comes to stand in an empty
 * place, on a sill or in a carton. The shared cabinet base asks its subclass for a size and a list
 * of boards and lays them out. The receivers measure a drop with DropInfo::of, test it against
 * their own content size, limit the point to their floor band and set the prop down through
 * placeAt. They answer true when they have dealt with the node; the carton also does so for many
 * drops it does not keep.
 */
#include "app/seniorhighschool/node/S_storage.h"

#include <algorithm>
#include <cctype>

#include "host/s_nodes/s_node_util.h"
#include "host/tools/tools.h"

namespace town::seniorhighschool {

namespace {

std::string lower(std::string s) {
  // The cast is needed because std::tolower is undefined for negative char values.
  for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Both sides must be positive; a size of 0 by 50 gives the full 100 by 100 default, not a mix.
Size sizeParam(const Value& params) {
  Size s = params.get("contentSize").asSize(Size());
  return s.width > 0 && s.height > 0 ? s : Size(100, 100);
}

// p is where the bottom centre of the node should stand; the offset converts it to the node's own
// anchor. An empty `high` leaves the hop to placeNode.
void placeAt(LifeNode* node, Node* into, Point p, std::optional<float> high = std::nullopt) {
  PlaceParams pp;
  pp.pos = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  pp.high = high;
  node->placeNode(into, pp);
}

}  // namespace

// r stays in world units while p is in the receiver's space, so the judges compare the two
// directly as if the scales agree.
DropInfo DropInfo::of(LifeNode* node, Node* receiver) {
  DropInfo d;
  d.r = node->getInteractiveBox();
  d.p = receiver->convertToNodeSpace(Point(d.r.getMidX(), d.r.getMinY()));
  return d;
}

// ---------------- Shelf cabinets ----------------

void S_shelfCabinet::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = lower(className());
  _ignoreTouch = true;
  _ignoreDetect = true;
}

void S_shelfCabinet::loadOther() {
  Size e = extent();
  // A zero extent means the cabinet has a picture and keeps the size that gives it.
  if (e.width > 0) setContentSize(e);
  // Each further board lies deeper, so the order of boards() decides which one covers another.
  int z = -2;
  for (const Board& b : boards()) {
    snode::addPicture(this, b.picture, b.pos, z, Point(0, 0));
    z -= 2;
  }
}

void S_book_cabinet::ctor(const Value& params) {
  S_shelfCabinet::ctor(params);
  if (_imgName.empty()) _imgName = "seniorhighschool/static/bookcabinet/master.png";
}

std::vector<S_shelfCabinet::Board> S_book_cabinet::boards() const {
  return {{"seniorhighschool/static/bookcabinet/apart1.png", Point(5.4f, 258.4f)},
          {"seniorhighschool/static/bookcabinet/apart2.png", Point(5.1f, 170.2f)},
          {"seniorhighschool/static/bookcabinet/apart3.png", Point(5.5f, 81.0f)}};
}

std::vector<S_shelfCabinet::Board> S_magazine_cabinet::boards() const {
  const char* pic = "seniorhighschool/static/magazinecabinet/apart.png";
  return {{pic, Point(-1.4f, 51.0f)}, {pic, Point(-1.4f, -22.9f)}};
}

std::vector<S_shelfCabinet::Board> S_prop_cabinet::boards() const {
  return {{"seniorhighschool/static/propcabinet/apart1.png", Point(1.1f, 173.2f)},
          {"seniorhighschool/static/propcabinet/apart2.png", Point(1.1f, 64.7f)}};
}

std::vector<S_shelfCabinet::Board> S_tape_cabinet::boards() const {
  const char* pic = "seniorhighschool/static/tapecabinet/apart.png";
  return {{pic, Point(0.7f, 147.0f)}, {pic, Point(1.3f, 94.7f)}, {pic, Point(1.0f, 43.2f)}};
}

std::vector<S_shelfCabinet::Board> S_window_cabinet::boards() const {
  const char* pic = "seniorhighschool/static/windowcabinet/apart.png";
  return {{pic, Point(-10.7f, 153.4f)}, {pic, Point(-10.8f, 82.2f)}};
}

// ---------------- Empty place ----------------

void S_place_empty::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_place_empty";
  _imgName.clear();
  _contentSize = sizeParam(params);
  _ignoreTouch = true;
}

void S_place_empty::loadOther() { setContentSize(_contentSize); }

// The middle of the prop must lie between the floor and the top of the place, and its box may
// exceed the place by a little. In a place of 100 by 100, a 40 by 60 prop released at (10, 50) is
// accepted and moved to (20, 15).
std::optional<Point> S_place_empty::landing(Size e, const Rect& r, Point p) {
  float w = e.width, h = e.height, rw = r.size.width, rh = r.size.height;
  bool fits = rw < w + 5 && rh < h + 16 && p.x > 0 && p.x < w && p.y > -rh / 2 && p.y < h - rh / 2;
  if (!fits) return std::nullopt;
  Tool.limitNodePos(p, rw / 2, w - rw / 2, 0.f, 15.f);
  return p;
}

bool S_place_empty::staticJudgeNode(LifeNode* node) {
  if (!node || node->_myType != "DynamicNode") return false;
  DropInfo d = DropInfo::of(node, this);
  auto at = landing(getContentSize(), d.r, d.p);
  if (!at) return false;
  placeAt(node, this, *at, 2.f);
  return true;
}

// ---------------- Window sill ----------------

void S_window_sill::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_window_sill";
  _imgName.clear();
  _contentSize = sizeParam(params);
  _canPlaceRole = true;
  _status = params.get("status").asInt(0);
  _ignoreTouch = true;
}

void S_window_sill::loadOther() { setContentSize(_contentSize); }

// Unlike an empty place this sets no upper limit on the release height, except right of x 200. On
// a sill of 300 by 60, a 40 by 50 prop released at (10, 80) lands at (20, 45), while one at (250,
// 80) is refused.
std::optional<Point> S_window_sill::landing(Size e, const Rect& r, Point p) {
  float w = e.width, h = e.height, rw = r.size.width, rh = r.size.height;
  if (!(rw < w && rh < h + 10 && p.x > 0 && p.x < w && p.y > -rh / 2)) return std::nullopt;
  if (p.x > 200 && p.y > 45) return std::nullopt;
  Tool.limitNodePos(p, rw / 2, w - rw / 2, 0.f, 45.f);
  return p;
}

bool S_window_sill::staticJudgeNode(LifeNode* node) {
  if (!node || node->_myType != "DynamicNode") return false;
  DropInfo d = DropInfo::of(node, this);
  auto at = landing(getContentSize(), d.r, d.p);
  if (!at) return false;
  placeAt(node, this, *at);
  return true;
}

// ---------------- Carton ----------------

void S_carton::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_carton";
  if (_imgName.empty()) _imgName = "seniorhighschool/static/carton/1.png";
}

// The high depth draws this picture over props placed inside, which makes them look sunk into the
// box.
void S_carton::loadOther() { snode::addPicture(this, "seniorhighschool/static/carton/2.png", Point(79.5f, 39.9f), 1000); }

bool S_carton::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  DropInfo d = DropInfo::of(node, this);
  Size cs = getContentSize();
  float w = cs.width, h = cs.height, rw = d.r.size.width;
  Point p = d.p;
  bool target = node->_myType == "DynamicNode" && p.x > 0 && p.x < w && p.y > 0 && p.y < h && rw < w - 20;
  // A leatheroid in status 1 is not kept inside, but it can still be set on the floor below.
  if (node->_categoryName == "d_leatheroid" && node->_status == 1) target = false;
  if (target) {
    // Leaves a margin of 20 at each side: in a carton 160 wide, a prop 40 wide stands between x 40
    // and 120.
    Tool.limitNodePos(p, 20 + rw / 2, w - rw / 2 - 20, 44.f, 64.f);
    placeAt(node, this, p);
    return true;
  }
  // From here nodes of any type are handled, and the height is not limited: a release in the
  // carton's column goes to the floor, behind it when above three quarters of its height and in
  // front otherwise. False is left for releases beside it.
  if (!(p.x > -rw / 2 && p.x < w)) return false;
  if (p.y > h * 3 / 4)
    placeFloorFor(node, 0, true);
  else
    placeFloorFor(node, -5, false);
  return true;
}

}  // namespace town::seniorhighschool
