/*
 * Releases are judged by staticJudgeNode, which swallows a node only if the bin is open and the
 * base's canSwallow agrees. On a lidded bin a tap also runs openLid or closeLid, which share
 * `_opening` as a lock and change `_isOpen` at once. That state is written into the node's saved
 * parameters on exit and read back by ctor, with open as the default.
 */
#include "app/hospital/node/S_dustbin.h"

#include "engine/action.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::hospital {

namespace {
constexpr const char* kDir = "hospital/1/static/dustbin/";
std::string pic(const std::string& rest) { return std::string(kDir) + rest; }
}  // namespace

void S_dustbin::ctor(const Value& params) {
  S_baseDustbin::ctor(params);
  if (_imgName.empty()) _imgName = pic("dustbin1.png");
  _isOpen = params.has("isOpen") ? params.get("isOpen").truthy() : true;
}

void S_dustbin::loadOther() {
  S_baseDustbin::loadOther();
  setContentSize(Size(getContentSize().width, 100));
  if (!hasLid()) return;
  float w = getContentSize().width;
  // The shut lid at 101 is drawn over the bin's front at 100, while the raised lid at -1 lies
  // behind the bin.
  auto lid1 = snode::addPicture(this, pic("close.png"), Point(w / 2, 58.6f), 101);
  lid1->setVisible(false);
  _lid1 = Handle<Sprite>(lid1);
  _lid2 = Handle<Sprite>(snode::addPicture(this, pic("open.png"), Point(29.9f, 79.8f), -1));
  snode::addPicture(this, pic("dustbin2.png"), Point(w / 2, 0), 100, Point(0.5f, 0));
}

void S_dustbin::initData() {
  // Only the lidded bin can be shut.
  if (hasLid() && !_isOpen) closeLid();
}

bool S_dustbin::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  if (hasLid() && !_isOpen) return false;
  // A book changes status before it is measured, so the box below is that of its new state.
  if (node->_myType == "DynamicNode" && node->_categoryName == "d_book") node->setNodeStatus(2);
  Rect b = node->getCascadeBoundingBoxWorld();
  Point p = convertToNodeSpace(Point(b.getMidX(), b.getMinY()));
  if (p.x >= 0 && canSwallow(node, p)) {
    // Touch and detection are switched off before the drop starts, so the node cannot be picked up
    // while it falls.
    node->_ignoreTouch = true;
    node->_ignoreDetect = true;
    drop(node);
    return true;
  }
  return false;
}

void S_dustbin::createParticle() {
  if (auto ps = Tool.createParticle("lajitonglz", this)) ps->setPosition(getContentSize().width / 2, 60);
}

void S_dustbin::onTouchBegan2(float, float, const Touches&) {
  if (_dropping || _isTouch) return;
  _isTouch = true;
  // The wobble is scaled by the bin's proper size under its parent, so it ends at that size and
  // not at plain 1. It lasts 0.3 s, during which further taps are ignored.
  float s = relativeScale(getParent(), _size);
  Handle<S_dustbin> me = snode::handleOf(this);
  runAction(act::sequence({act::scaleTo(0.1, 1.1f * s, 0.9f * s), act::scaleTo(0.1, 0.9f * s, 1.1f * s),
                           act::scaleTo(0.1, s, s), act::fn([me] {
                             if (S_dustbin* d = me.get()) d->_isTouch = false;
                           })}));
  if (!hasLid()) return;
  if (_isOpen)
    closeLid();
  else
    openLid();
}

void S_dustbin::openLid() {
  if (_opening) return;
  _opening = true;
  // Set before the pictures change, so a release during the animation is already judged as into an
  // open bin.
  _isOpen = true;
  soundEffect.playEffect("sfx26102009");
  Handle<S_dustbin> me = snode::handleOf(this);
  feedback([me] {
    S_dustbin* d = me.get();
    if (!d) return;
    if (d->_lid1) d->_lid1->setVisible(false);
    if (d->_lid2) d->_lid2->setVisible(true);
    float s = relativeScale(d->getParent(), d->_size);
    d->runAction(act::sequence({act::scaleTo(0.08, 1.01f * s, 0.99f * s), act::scaleTo(0.08, 1.01f * s, 0.99f * s),
                                act::scaleTo(0.05, s, s), act::fn([me] {
                                  if (S_dustbin* b = me.get()) b->_opening = false;
                                })}));
  });
}

void S_dustbin::closeLid() {
  // Shares its lock with openLid: a tap that comes while the lid is still busy wobbles the bin but
  // leaves the lid alone.
  if (_opening) return;
  _opening = true;
  _isOpen = false;
  if (_lid1) _lid1->setVisible(true);
  if (_lid2) _lid2->setVisible(false);
  soundEffect.playEffect("sfx26102010");
  Handle<S_dustbin> me = snode::handleOf(this);
  feedback([me] {
    if (S_dustbin* d = me.get()) d->_opening = false;
  });
}

void S_dustbin::onExitTransitionStart() {
  S_baseDustbin::onExitTransitionStart();
  if (_myInfo.isTable()) _myInfo["params"]["isOpen"] = _isOpen;
}

}  // namespace town::hospital
