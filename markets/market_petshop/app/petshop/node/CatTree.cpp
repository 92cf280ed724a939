/*
 * Swings a set of hanging pendants when the ball is tapped or a pet lands on a platform. The tree
 * registers itself in a layer field and creates the ball as its helper; platforms find the tree
 * through that field and call its effect, which passes the swing on to the ball and adds a sound.
 * A tap on the ball goes straight to the swing, without that sound. The ball's lock keeps a second
 * swing from starting before the pendants have settled.
 */
#include "app/petshop/node/CatTree.h"

#include "app/petshop/node/PetshopNode.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/action_fn.h"
#include "host/tools/tools.h"

namespace town::petshop {

S_cattree* catTree() { return layerField<S_cattree>("_catTree"); }

// ---------------- Cat tree ----------------

void S_cattree::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_cattree";
  _imgName = "petshop/static/cattree/1.png";
  _ignoreTouch = true;
  _ignoreDetect = true;
}

void S_cattree::loadOther() {
  setLayerField("_catTree", this);
  Value params = Value::object({{"position", Value(Point(23.6f, 280.1f))}, {"anchor", Value(Point(0.5f, 0))}});
  _ball = Handle<S_treeball>(makeHelper<S_treeball>("S_treeball", S_treeball::kModule, params, this, 1));
}

void S_cattree::putInEffect() {
  if (S_treeball* b = _ball.get()) b->ballEffect();
  soundEffect.playEffect("sfx26102052");
}

TOWN_PACKAGE_CLASS("petshop", S_cattree::kModule, S_cattree);

// ---------------- Ball ----------------

void S_treeball::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_treeball";
  _ignoreDetect = true;
  _imgName = "petshop/static/cattree/5.png";
}

void S_treeball::loadOther() {
  struct Pendant {
    Point at;
    int picture;
  };
  const Pendant pendants[6] = {{{32.1f, 99.4f}, 4}, {{84.2f, 53.0f}, 2},  {{202.4f, 41.3f}, 3},
                               {{228.7f, 17.4f}, 4}, {{298.8f, 83.3f}, 3}, {{325.2f, 58.5f}, 2}};
  // The anchor (0.5, 1) is the top centre of each picture, so a pendant hangs from its listed
  // point and turns about it.
  for (const Pendant& p : pendants)
    _lights.push_back(Handle<Sprite>(snode::addPicture(
        this, "petshop/static/cattree/" + std::to_string(p.picture) + ".png", p.at, -1, Point(0.5f, 1))));
}

void S_treeball::onTouchBegan2(float, float, const Touches&) { ballEffect(); }

void S_treeball::ballEffect() {
  if (_lock) return;
  _lock = true;
  actionFn.feedback(this, 0.35f, 0.35f);
  if (Node* tree = getParent()) actionFn.feedback(tree, 0.35f, 0.35f);
  _settled = 0;
  Handle<S_treeball> h = snode::handleOf(this);
  int count = 0;
  for (auto& l : _lights) {
    Sprite* s = l.get();
    if (!s) continue;
    ++count;
    // With 0 excluded the draw is -1 or 1, so each pendant picks its first direction: d = 1 starts
    // towards -9, d = -1 towards 9.
    float d = float(N.randomExcept(-1, 1, {0}));
    std::vector<float> big = {-9 * d, 0, 9 * d, 0, -4 * d, 0, 4 * d, 0};
    std::vector<float> small = {-2 * d, 0, 2 * d, 0};
    Handle<Sprite> hs = l;
    // Two stages run in a chain, the wide swing and then a small quicker one. Only the end of the
    // second counts as settled, and the sixth of six pendants releases the lock.
    pendulum(s, big, 0.1f, [h, hs, small] {
      Sprite* p = hs.get();
      if (!p) return;
      pendulum(p, small, 0.07f, [h] {
        S_treeball* b = h.get();
        if (b && ++b->_settled >= int(b->_lights.size())) b->_lock = false;
      });
    });
  }
  // With no pendant to swing no callback would ever run, so the lock is released here.
  if (count == 0) _lock = false;
}

TOWN_PACKAGE_CLASS("petshop", S_treeball::kModule, S_treeball);

// ---------------- Platform ----------------

void S_platform::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_treeball";
  _tag = params.get("tag").asInt(1);
  _imgName = "petshop/static/cattree/platform/" + std::to_string(_tag) + ".png";
}

Rect S_platform::band() const {
  switch (_tag) {
    case 2: return Rect(5.5f, 27.3f, 90, 20);
    case 3: return Rect(2.7f, 28.6f, 112, 30);
    default: return Rect(5.4f, 62, 196, 30);
  }
}

bool S_platform::staticJudgeNode(LifeNode* node) {
  if (!node || node->_myType != "DynamicNode" || node->_canPlaceRole) return false;
  Point p = footOf(node, this);
  Rect b = band();
  // A foot 10 or more units below the platform's origin, or right of the band's width, is refused;
  // other positions are pulled onto the board.
  if (p.y <= -10 || p.x > b.size.width) return false;
  float w = node->getBoundingBoxWorld().size.width;
  // The half width plus 5 keeps the prop's sides on the board. On the default band a prop 60 wide
  // gets x bounds 35 to 161 and y bounds 62 to 92.
  Tool.limitNodePos(p, w / 2 + 5, b.size.width - w / 2 - 5, b.origin.y, b.origin.y + b.size.height);
  PlaceParams pp;
  pp.pos = p + anchorOffset(node);
  node->placeNode(this, pp);
  if (isPet(node)) {
    // The resting scale is worked out afresh rather than read from the node, so a landing that
    // cuts off an earlier squash still ends at the proper size.
    float base = relativeScale(getParent(), _size);
    stopAllActions();
    runAction(act::sequence({act::delay(0.2), act::fn([] {
                               if (S_cattree* t = catTree()) t->putInEffect();
                             }),
                             act::scaleTo(0.1, 1.1f * base, 0.9f * base), act::scaleTo(0.1, base, base)}));
  }
  return true;
}

// Registered without the macro because the class name handed over, "S_treeball", differs from the
// C++ type; the module path still tells it from the ball.
static ::town::PackageClassRegistrar platformRegistrar(
    "petshop", S_platform::kModule,
    [] { return std::static_pointer_cast<::town::Node>(std::make_shared<S_platform>()); },
    "S_treeball");

}  // namespace town::petshop
