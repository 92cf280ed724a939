/*
 * Opens the card pop-up on a tap and turns a finished card picture into a D_photo prop.
 * loadFinshCard applies the visit limit and describes the prop, dropCard creates and places it,
 * and capPlace then applies the limit for the whole place. The card number links prop and picture
 * file, so removeCard can delete both. The layer's _drawCard holds the visit's cards in order of
 * arrival and has to stay in step with removals.
 */
#include "app/christmashouse/node/S_postCard.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "app/christmashouse/layer/MainLayer.h"
#include "app/christmashouse/node/ChristmasNode.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/files.h"
#include "host/services/log.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::christmashouse {

namespace {
constexpr const char* kIndexField = "_index";
// The number stored by dropCard comes first; a prop without that field gets it from its picture
// path. The field must hold an int, or any_cast throws.
int indexOf(LifeNode* prop) {
  auto it = prop->fields.find(kIndexField);
  if (it != prop->fields.end()) return std::any_cast<int>(it->second);
  return S_postCard::cardNumberOf(prop->_imgName);
}
}  // namespace

void S_postCard::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_postCard";
  _ignoreDetect = true;
  _canTouch = true;
  _imgIndex = 0;
}

void S_postCard::onRender() {
  StaticNode::onRender();
  // The x scale is negative from here on, so code that needs the box's size reads the y scale, as
  // the squash in onTouchBegan2 does.
  setScaleX(-getScaleY());
}

void S_postCard::loadOther() {
  if (auto* ml = mainLayer()) ml->_postCard = snode::handleOf<LifeNode>(this);
  snode::addPicture(this, "christmashouse/static/christmaspopup/shadow.png", {87.4f, 67.0f}, -1);
  const Point deco[5] = {{36.7f, 71.9f}, {37.4f, 78.2f}, {37.8f, 84.5f}, {110.5f, 68.0f}, {76.3f, 13.9f}};
  for (int i = 0; i < 5; ++i)
    snode::addPicture(this, "christmashouse/static/popup/decorate/" + std::to_string(i + 1) + ".png", deco[i], 0);
}

void S_postCard::initData() {
  auto light = snode::addPicture(this, "christmashouse/static/christmaspopup/light.png", {81.2f, 69.9f}, 0);
  if (auto* ml = mainLayer()) ml->lightAction(light.get());
}

void S_postCard::onTouchBegan2(float, float, const Touches&) {
  if (!_canTouch) return;
  _canTouch = false;
  soundEffect.playEffect("sfx26102052");
  float s = getScaleY();
  Handle<S_postCard> self = snode::handleOf(this);
  runAction(act::sequence({act::scaleTo(0.1, -1.03f * s, 0.97f * s), act::scaleTo(0.1, -0.97f * s, 1.03f * s),
                           act::scaleTo(0.1, -s, s), act::fn([self] {
                             auto* box = self.get();
                             if (!box) return;
                             box->_canTouch = true;
                             if (auto* ml = mainLayer()) ml->loadCardPopup();
                           })}));
}

std::optional<std::string> S_postCard::cardPath(int n) {
  if (n < 1) return std::nullopt;
  std::string dir = cameraPhotoPath();
  if (dir.empty()) return std::nullopt;
  return PH.combine(dir, std::string(kCardFolder) + std::to_string(n) + ".png");
}

// Accepts digits followed by ".png" after the last card folder in the path. At most nine digits
// pass, so stoi cannot overflow an int.
int S_postCard::cardNumberOf(const std::string& path) {
  size_t at = path.rfind(kCardFolder);
  if (at == std::string::npos) return 0;
  std::string tail = path.substr(at + std::string(kCardFolder).size());
  if (tail.size() < 5 || tail.compare(tail.size() - 4, 4, ".png") != 0) return 0;
  std::string digits = tail.substr(0, tail.size() - 4);
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  int n = std::stoi(digits);
  // Only the picture folder's own card file counts.
  auto own = cardPath(n);
  // Rebuilding the path rejects look-alikes: "007.png" parses as 7, but card 7 is "7.png", so the
  // result is 0. A file of the same name in another folder fails likewise.
  return own && *own == path ? n : 0;
}

// The two halves are independent: number 0 has no path and leaves files alone, and a null or gone
// prop still lets the file go. The cached frame is dropped with the file, so it does not outlive
// the picture.
void S_postCard::removeCard(LifeNode* prop, int n) {
  if (auto path = cardPath(n); path && IO.exists(*path)) {
    R.removeSpriteFrameByImageName(*path);
    IO.remove(*path);
  }
  if (prop && !isNodeGone(prop)) {
    LifeTool.removeData(prop);
    prop->clearNodeData();
    prop->removeFromParent();
  }
}

void S_postCard::loadFinshCard(const std::string& path, int n, bool now) {
  auto* ml = mainLayer();
  if (!ml) return;
  ++_imgIndex;
  // _imgIndex counts cards made, not cards left, so from the 13th on each new card pushes out the
  // front of _drawCard, if there is one.
  if (_imgIndex > kVisitLimit && !ml->_drawCard.empty()) {
    Handle<LifeNode> oldest = ml->_drawCard.front();
    ml->_drawCard.erase(ml->_drawCard.begin());
    LifeNode* prop = oldest.get();
    int number = prop && !isNodeGone(prop) ? indexOf(prop) : 0;
    removeCard(prop, number);
  }
  Point at = ml->convertToNodeSpace(convertToWorldSpace(Point(getContentSize().width / 2, getContentSize().height / 2)));
  // Up to 20 units of sideways scatter keep successive cards from landing on exactly the same
  // spot.
  at.x += float(N.random(-20, 20));
  Value params = Value::object({{"position", Value(at)}, {"imgName", Value(path)}, {"size", Value(0.1)},
                                {"touchSize", Value(0.2)}});
  Value entry = Value::object({{"node", Value("D_photo")}, {"params", params}});
  if (now) {
    dropCard(entry, n, true);
    return;
  }
  // The handle lets the delayed call do nothing if the box has gone in the meantime.
  Handle<S_postCard> self = snode::handleOf(this);
  plan([self, entry, n] {
    if (auto* box = self.get()) box->dropCard(entry, n, false);
  }, 1 / 60.f);
}

void S_postCard::dropCard(const Value& entry, int n, bool now) {
  auto* ml = mainLayer();
  if (!ml) return;
  LifeNode* prop = LifeTool.loadUI(entry, ml);
  _canTouch = true;
  if (!prop) return;
  // Has to be set before capPlace runs, which sorts the cards by this number.
  prop->fields[kIndexField] = n;
  ml->_drawCard.push_back(snode::handleOf(prop));
  Strip* strip = LifeTool.strip();
  if (now && strip) {
    // The place is being left: the card lies where it would land, saved there at once.
    Point landing = LifeTool.getFloorPoint(prop);
    Tool.resetParent(prop, strip);
    prop->setPosition(landing);
    prop->placeFloor(landing);
  } else {
    // The box hangs on the wall: the card falls from it onto the floor below, not to the
    // box's own foot, which is wall height.
    prop->placeFloor(LifeTool.getFloorPoint(prop));
  }
  capPlace();
}

// Counts D_photo props with a card number anywhere under the layer; other photos have number 0 and
// are left out. With 50 cards, the two lowest numbers go.
void S_postCard::capPlace() {
  auto* ml = mainLayer();
  if (!ml || !ml->_bg) return;
  // Cards are gathered before any is removed, since removal would alter the child lists during the
  // walk.
  std::vector<std::pair<int, Handle<LifeNode>>> cards;
  std::function<void(Node*)> walk = [&](Node* n) {
    for (auto& c : n->getChildren()) {
      auto* l = asLife(c.get());
      if (l && !l->isRemoved() && l->className() == "D_photo")
        if (int number = indexOf(l)) cards.emplace_back(number, snode::handleOf(l));
      walk(c.get());
    }
  };
  // The layer holds the strip, and a card on its way down.
  walk(ml);
  if (int(cards.size()) <= kPlaceLimit) return;
  std::sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  size_t extra = cards.size() - size_t(kPlaceLimit);
  for (size_t i = 0; i < extra; ++i) {
    LifeNode* prop = cards[i].second.get();
    release_print("[CHRISTMASHOUSE] postcard limit reached, the oldest goes:", cards[i].first);
    auto& list = ml->_drawCard;
    // Taken out of the visit list too, so the visit limit does not later spend a removal on a card
    // that is already gone.
    list.erase(std::remove_if(list.begin(), list.end(), [prop](const Handle<LifeNode>& h) { return h.get() == prop; }),
               list.end());
    removeCard(prop, cards[i].first);
  }
}

TOWN_PACKAGE_CLASS("christmashouse", S_postCard::kModule, S_postCard);

}  // namespace town::christmashouse
