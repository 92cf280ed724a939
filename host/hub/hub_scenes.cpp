#include "host/hub/hub_scenes.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/action.h"
#include "engine/clip.h"
#include "host/bar/fixed_bars.h"
#include "host/game.h"
#include "host/hub/egg_machine.h"
#include "host/life_tool.h"
#include "host/popup/base_popup.h"
#include "host/package.h"
#include "host/saved_layouts.h"
#include "host/scene_base.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/storage.h"
#include "host/town_ledger.h"

namespace town {

static constexpr float kTileW = 220, kTileH = 140, kGap = 24;
static constexpr int kColumns = 4;
static constexpr float kTapSlop = 10;
static constexpr float kTileMargin = 10;
static constexpr float kMachineBand = 150;  // the bottom band the capsule machine stands in
static constexpr float kWheelStep = (kTileH + kGap) / 3;
static constexpr float kSignReach = 32;  // how near a tap on a sign must be to it

// Where the tiles stood when the hub was last left: a child coming back finds them there.
static float g_hubScroll = 0;

static const char* kTownMapName = "townmap";
static const char* kStreetName = "street";

// ---------------- Hub ----------------

std::vector<std::string> SelectScene::offeredScenes() {
  std::vector<std::string> out;
  auto& reg = sceneRegistry();
  for (auto& n : reg.names()) {
    auto pkg = reg.packageOf(n);
    // Host scenes (the hub itself, test scenes) have no package.
    if (pkg && !pkg->empty()) out.push_back(n);
  }
  for (const char* n : {kTownMapName, kStreetName})
    if (reg.has(n)) out.push_back(n);
  return out;
}

// A tile's name as a child reads it: a known place's title, else the scene name with its
// "diy" prefix set apart, in one or two lines.
std::vector<std::string> SelectScene::tileTitle(const std::string& name) {
  static const std::map<std::string, std::vector<std::string>> titles = {
      {"zvhome", {"Home"}},
      {"diyroom", {"DIY room"}},
      {"diyroom02", {"DIY room 2"}},
      {"diyhouse", {"DIY house"}},
      {"bakery", {"Bakery"}},
      {"luxurymall", {"Mall"}},
      {"hospital", {"Hospital"}},
      {"supermarket", {"Supermarket"}},
      {"snackstreet", {"Snack street"}},
      {"Nursery", {"Nursery"}},
      {"Petshop", {"Pet shop"}},
      {"seniorhighschool", {"High school"}},
      {"dormitory", {"Dormitory"}},
      {"christmashouse", {"Christmas", "house"}},
      {"couture", {"Couture"}},
      {"diyvilla", {"DIY villa"}},
      {"diyhotel", {"DIY hotel"}},
      {"diycountrysidemanor", {"Countryside", "manor"}},
      {"diyluxuryhome", {"DIY luxury", "home"}},
      {"diypalace", {"Undersea", "palace"}},
      {"diyhome", {"DIY home"}},
      {"diyrestaurant", {"DIY", "restaurant"}},
      {"diymushroom", {"Mushroom", "house"}},
      {kTownMapName, {"Town map"}},
      {kStreetName, {"Street"}},
  };
  auto it = titles.find(name);
  if (it != titles.end()) return it->second;
  if (name.size() > 3 && name.compare(0, 3, "diy") == 0) return {"DIY", name.substr(3)};
  return {name};
}

void SelectScene::prepare() {
  auto bg = LayerColor::create(Color4B(250, 236, 200, 255), Size(V.w, V.h));
  bg->to(this, -10);
  auto title = Label::create("Town", 40);
  title->p(V.w_2, V.h - 50)->to(this, 10);
  // The tiles scroll in a window between the title and the machine's band at the bottom, so
  // neither ever stands over a tile.
  float top = V.h - 100;
  window_ = Rect(0, kMachineBand, V.w, top - kMachineBand);
  auto clip = ClipRectNode::create(window_);
  clip->to(this, 0);
  auto h = Node::create();
  h->to(clip.get(), 0);
  holder = h;
  auto names = offeredScenes();
  float left = (V.w - (kColumns * kTileW + (kColumns - 1) * kGap)) / 2;
  for (size_t i = 0; i < names.size(); ++i) {
    int col = int(i) % kColumns, row = int(i) / kColumns;
    bool town = names[i] == kTownMapName || names[i] == kStreetName;
    auto tile = LayerColor::create(town ? Color4B(150, 200, 120, 255) : Color4B(120, 170, 230, 255),
                                   Size(kTileW, kTileH));
    tile->setAnchorPoint({0, 0});
    tile->p(left + col * (kTileW + kGap), top - (row + 1) * kTileH - row * kGap)->to(h.get(), 1);
    tile->setName(names[i]);
    // One or two lines, each scaled down to fit the tile with a margin.
    auto lines = tileTitle(names[i]);
    float lineH = 32;
    float y0 = kTileH / 2 + (float(lines.size()) - 1) * lineH / 2;
    for (size_t k = 0; k < lines.size(); ++k) {
      auto label = Label::create(lines[k], 26);
      float w = label->getContentSize().width;
      if (w > kTileW - 2 * kTileMargin) label->setScale((kTileW - 2 * kTileMargin) / w);
      label->p(kTileW / 2, y0 - float(k) * lineH)->to(tile.get(), 1);
    }
    tiles.push_back({names[i], Handle<Node>(tile)});
  }
  // The capsule machine stays in the lower right corner, in its own band below the tiles.
  lucky::loadSharedValues();
  auto machine = EggMachine::create();
  machine->p(V.w - 110, 80)->to(this, 20);
  eggMachine = machine;
  int rows = (int(names.size()) + kColumns - 1) / kColumns;
  float needed = rows * kTileH + std::max(0, rows - 1) * kGap;
  minY_ = 0;
  maxY_ = std::max(0.0f, needed - window_.size.height);
  // Chevrons at the window's edges, outside it, so no tile lies under them: a tap on one
  // scrolls a row that way.
  auto chevron = [this](float y, float dir) {
    auto d = DrawNode::create();
    d->drawCircle(Point(0, 0), 17, Color4F(1, 1, 1, 0.85f), true);
    d->drawPolygon({Point(-10, 5 * dir), Point(10, 5 * dir), Point(0, -7 * dir)}, Color4F(0.2f, 0.35f, 0.6f, 1), 0,
                   Color4F(0, 0, 0, 0));
    d->p(V.w_2, y)->to(this, 15);
    return Handle<Node>(d);
  };
  moreBelow = chevron(window_.getMinY() - 20, 1);
  moreAbove = chevron(window_.getMaxY() + 20, -1);
  h->setPositionY(std::clamp(g_hubScroll, minY_, maxY_));
  updateSigns();
  // One handler for the whole screen: a drag scrolls the tiles, a tap enters one.
  setTouchHitTest(false);
  bindTouch({[this](float x, float y, const Touches&) {
               if (leaving_ || tracking_) return int(SIGN_TOUCH_BEGAN_SWALLOWS);
               tracking_ = true;
               start_ = last_ = Point(x, y);
               return int(SIGN_TOUCH_BEGAN_SWALLOWS);
             },
             [this](float x, float y, const Touches&) {
               if (!tracking_) return int(SIGN_TOUCH_NONE);
               if (Point(x, y).distance(start_) > kTapSlop) scrollBy(y - last_.y);
               last_ = Point(x, y);
               return int(SIGN_TOUCH_NONE);
             },
             [this](float x, float y, const Touches&) {
               if (!tracking_) return;
               tracking_ = false;
               if (Point(x, y).distance(start_) > kTapSlop) return;
               for (auto* sign : {&moreBelow, &moreAbove})
                 if (Node* n = sign->get(); n && n->isVisible() && n->getPosition().distance(Point(x, y)) < kSignReach) {
                   scrollBy(sign == &moreBelow ? kTileH + kGap : -(kTileH + kGap));
                   return;
                 }
               std::string name = tileAt(Point(x, y));
               if (!name.empty()) enterTile(name);
             },
             [this](float, float, const Touches&) { tracking_ = false; }});
}

void SelectScene::onKeyBack() {
  if (BasePopup* p = BasePopup::openIn(this)) p->onBackKey();
}

void SelectScene::scrollBy(float dy) {
  if (!holder) return;
  holder->setPositionY(std::clamp(holder->getPositionY() + dy, minY_, maxY_));
  g_hubScroll = holder->getPositionY();
  updateSigns();
}

bool SelectScene::onScrollWheel(float notches) {
  if (leaving_ || maxY_ <= 0) return false;
  scrollBy(-notches * kWheelStep);
  return true;
}

void SelectScene::updateSigns() {
  float y = holder ? holder->getPositionY() : 0;
  if (Node* n = moreBelow.get()) n->setVisible(y < maxY_ - 0.5f);
  if (Node* n = moreAbove.get()) n->setVisible(y > minY_ + 0.5f);
}

std::string SelectScene::tileAt(const Point& world) const {
  if (!window_.containsPoint(world)) return "";  // a tile's part outside the window is hidden
  for (auto& t : tiles)
    if (t.node && t.node->getBoundingBoxWorld().containsPoint(world)) return t.name;
  return "";
}

bool SelectScene::enterTile(const std::string& name) {
  if (leaving_) return false;
  if (!enterSceneWithLoading(name, sceneRegistry().tileParams(name))) {
    release_print("[HUB] could not enter", name);
    return false;
  }
  leaving_ = true;
  return true;
}

// ---------------- Town places ----------------

std::vector<Value> TownScene::sentEntries(int sceneId) {
  std::vector<Value> out;
  for (auto& [e, from] : sentWithStores(sceneId)) out.push_back(e);
  return out;
}

std::vector<std::pair<Value, TownScene::SentFrom>> TownScene::sentWithStores(int sceneId) {
  std::vector<std::pair<Value, SentFrom>> out;
  std::string sid = std::to_string(sceneId);
  // Each package keeps its own saved layouts; the town reads every package's list for it.
  std::string was = ST.package();
  bool common = ST.isCommon();
  ST.setCommon(false);
  for (auto& pkg : PackageRegistry::instance().names()) {
    ST.setPackage(pkg);
    SavedLayouts layouts;
    layouts.load();
    for (int floor = 1; floor <= 1; ++floor) {
      if (layouts.hasList(sid, floor))
        for (auto& e : layouts.list(sid, floor).items()) out.push_back({e.deepCopy(), SentFrom{pkg, false}});
      for (auto& e : layouts.arrivals(sid, floor).items()) out.push_back({e.deepCopy(), SentFrom{pkg, true}});
    }
  }
  ST.setPackage(was);
  ST.setCommon(common);
  return out;
}

void TownScene::prepare() {
  bool street = sceneId_ == kStreetSceneId;
  auto sky = LayerColor::create(street ? Color4B(180, 215, 240, 255) : Color4B(200, 230, 190, 255),
                                Size(V.w, V.h));
  sky->to(this, -20);
  auto ground = LayerColor::create(
      street ? Color4B(150, 150, 160, 255) : Color4B(120, 180, 90, 255), Size(V.w, 220));
  ground->to(this, -10);
  auto title = Label::create(title_, 36);
  title->p(V.w_2, V.h - 50)->to(this, 10);
  auto back = Sprite::create("common/ui/back.png");
  back->p(60, V.h - 60)->to(this, 20);
  back->bindTouch({[this](float, float, const Touches&) {
                     onKeyBack();
                     return int(SIGN_TOUCH_BEGAN_SWALLOWS);
                   },
                   nullptr, nullptr, nullptr});
  auto sent = sentWithStores(sceneId_);
  if (sent.empty()) {
    auto none = Label::create("Nobody is here yet", 24);
    none->p(V.w_2, V.h_2)->to(this, 5);
  }
  float step = sent.empty() ? 0 : std::min(200.0f, (V.w - 160) / float(sent.size()));
  for (size_t i = 0; i < sent.size(); ++i) {
    // Built from copies, with what each holds: showing them here never changes what the
    // places saved; only a finger taking one into the role bar does.
    LifeNode* n = LifeTool.loadUIAndChild(sent[i].first, this, false);
    if (!n) continue;
    float ch = n->getContentSize().height;
    float fit = ch > 0 ? std::min(1.0f, 300 / ch) : 1.0f;
    n->setScale(fit);
    n->setPosition(80 + step * (float(i) + 0.5f), 60 + n->getAnchorPoint().y * ch * fit);
    n->setLocalZOrder(int(i));
    n->_ignoreTouch = n->_myType != "RoleNode";
    shown.push_back(Handle<Node>(n->self()));
    from_.push_back(sent[i].second);
  }
  // The role bar, closed, with its icon where every place has it.
  auto bar = std::make_shared<RoleBar>();
  bar->to(this, 30);
  bar->build(nullptr);
  roleBar = Handle<Node>(bar);
  auto icon = Sprite::create("common/rolebar/icon.png");
  icon->p(60 + float(globals.X_OFFSET()), 60)->to(this, 31);
  roleIcon = Handle<Node>(icon);
  bindFingers();
}

bool TownScene::takeIntoRoleBar(Node* shownNode) {
  auto* bar = dynamic_cast<RoleBar*>(roleBar.get());
  RoleScrollview* row = bar ? bar->_roleScrollview.get() : nullptr;
  auto* role = asLife(shownNode);
  if (!row || !bar->_isEnter || !role || role->_myType != "RoleNode" || !role->_myInfo.isTable()) return false;
  size_t i = 0;
  while (i < shown.size() && shown[i].get() != shownNode) ++i;
  if (i >= shown.size()) return false;
  const SentFrom from = from_[i];
  std::string sid = std::to_string(sceneId_);
  std::string id = ledger::roleIdOf(role->_myInfo);
  // The stored entry this character was built from: by its id, else the one equal to it.
  auto matches = [&](const Value& e) {
    return id.empty() ? e.toString() == role->_myInfo.toString() : ledger::roleIdOf(e) == id;
  };
  StorageTransaction tx;
  std::string was = ST.package();
  bool common = ST.isCommon();
  ST.setCommon(false);
  ST.setPackage(from.package);
  SavedLayouts layouts;
  layouts.load();
  bool found = false;
  if (from.arrival) {
    std::vector<Value> keep;
    for (auto& e : layouts.arrivals(sid, 1).items()) {
      if (!found && matches(e)) found = true;
      else keep.push_back(e);
    }
    if (found) {
      layouts.clearArrivals(sid, 1);
      for (auto& e : keep) layouts.arrivals(sid, 1).push(e);
    }
  } else if (layouts.hasList(sid, 1)) {
    Value list = layouts.list(sid, 1);
    for (size_t k = 0; k < list.size() && !found; ++k)
      if (matches(list.at(k))) {
        list.removeAt(k);
        layouts.markDirty(sid, 1);
        found = true;
      }
  }
  if (found) {
    layouts.flush();
    // The running package's layouts in memory may still hold what that package sent here
    // (its arrivals are written again at every flush): they lose it too.
    auto& running = SavedLayouts::instance();
    for (Value list : {running.arrivals(sid, 1), running.hasList(sid, 1) ? running.list(sid, 1) : Value()})
      for (size_t k = 0; k < list.size(); ++k)
        if (matches(list.at(k))) {
          list.removeAt(k);
          break;
        }
  }
  ST.setPackage(was);
  ST.setCommon(common);
  if (!found) {
    release_print("[TOWN] a character on show is in no saved layout; it stays where it is");
    return false;
  }
  role->_ignoreTouch = false;
  if (!row->takeRole(role)) return false;
  shown.erase(shown.begin() + long(i));
  from_.erase(from_.begin() + long(i));
  return true;
}

void TownScene::bindFingers() {
  // One handler for the whole screen (the back button, bound on its own, comes first).
  setTouchHitTest(false);
  bindTouch({[this](float x, float y, const Touches&) {
               Point w(x, y);
               auto* bar = dynamic_cast<RoleBar*>(roleBar.get());
               if (Node* icon = roleIcon.get(); icon && bar && icon->getBoundingBoxWorld().containsPoint(w)) {
                 if (bar->_isEnter) bar->quit();
                 else bar->enter();
                 icon->runAction(act::rotateTo(0.2, bar->_isEnter ? 180 : 0));
                 return int(SIGN_TOUCH_BEGAN_SWALLOWS);
               }
               // Front-most first.
               for (size_t i = shown.size(); i-- > 0;) {
                 auto* n = asLife(shown[i].get());
                 if (!n || isNodeGone(n) || n->_ignoreTouch || !n->getBoundingBoxWorld().containsPoint(w)) continue;
                 dragged_ = shown[i];
                 dragStart_ = n->getPosition();
                 dragOffset_ = n->getPosition() - convertToNodeSpace(w);
                 n->setLocalZOrder(29);
                 return int(SIGN_TOUCH_BEGAN_SWALLOWS);
               }
               return int(SIGN_TOUCH_NONE);
             },
             [this](float x, float y, const Touches&) {
               if (Node* n = dragged_.get()) n->setPosition(convertToNodeSpace(Point(x, y)) + dragOffset_);
               return int(SIGN_TOUCH_NONE);
             },
             [this](float, float y, const Touches&) {
               Node* n = dragged_.get();
               dragged_ = Handle<Node>();
               if (!n || isNodeGone(n)) return;
               auto* bar = dynamic_cast<RoleBar*>(roleBar.get());
               // Let go over the open bar it goes in; anywhere else it goes back where it stood.
               if (bar && bar->_isEnter && y < bar->_height && takeIntoRoleBar(n)) return;
               n->setPosition(dragStart_);
               n->setLocalZOrder(0);
             },
             [this](float, float, const Touches&) {
               if (Node* n = dragged_.get()) n->setPosition(dragStart_);
               dragged_ = Handle<Node>();
             }});
}

void TownScene::onKeyBack() {
  if (leaving_) return;
  leaving_ = true;
  Value params = Value::table();
  params["fromScene"] = sceneName;
  if (game) game->enterScene("select", params, "fade", 0.3f, Color3(255, 255, 255));
}

void registerHubScenes() {
  g_hubScroll = 0;
  auto& reg = sceneRegistry();
  reg.add("select", "", [](const Value& params) -> ScenePtr {
    auto s = std::make_shared<SelectScene>();
    s->sceneName = "select";
    s->params = params.isTable() ? params : Value::table();
    return s;
  });
  reg.add(kTownMapName, "", [](const Value&) -> ScenePtr {
    auto s = std::make_shared<TownScene>(kTownMapSceneId, "Town map");
    s->sceneName = kTownMapName;
    return s;
  });
  reg.add(kStreetName, "", [](const Value&) -> ScenePtr {
    auto s = std::make_shared<TownScene>(kStreetSceneId, "Street");
    s->sceneName = kStreetName;
    return s;
  });
}

}  // namespace town
