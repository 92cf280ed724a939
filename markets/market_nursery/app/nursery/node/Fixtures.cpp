/*
 * Builds the room's fixed pieces: a window curtain, an outer door, wall lamps and a tissue box.
 * The curtain and the lamp each flip a two-value state on a tap, show it and write it back to
 * their entry when the scene is left, and loading replays a closed or unlit state without sound.
 * The lamps also share one night mask, which each changes by its own step. The tissue box animates
 * every new sheet out from behind itself.
 */
#include "app/nursery/node/Fixtures.h"

#include <string>

#include "engine/action.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/globals.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::nursery {

namespace {

SpritePtr pic(Node* parent, const std::string& path, Point pos, int z = 0, Point anchor = {0.5f, 0.5f}) {
  return snode::addPicture(parent, path, pos, z, anchor);
}

// Keeps the node's size from its picture but draws nothing of it.
void hideOwnPicture(Sprite* s) {
  // The size is read before the texture goes and set again afterwards, so whatever is placed by it
  // keeps its place.
  Size cs = s->getContentSize();
  s->setTexture(nullptr);
  s->setContentSize(cs);
}

// Closing runs from 1 to kFrames and opening runs back, so the last closing frame is the fully
// shut picture that a silent close shows directly. Pieces count from 1, as their folders do.
std::vector<std::string> curtainFrames(int piece, bool closing) {
  std::vector<std::string> out;
  for (int i = 1; i <= S_curtain::kFrames; ++i) {
    int f = closing ? i : S_curtain::kFrames + 1 - i;
    out.push_back("nursery/static/curtain/" + std::to_string(piece) + "/" + std::to_string(f) + ".png");
  }
  return out;
}

}  // namespace

// ---------------- Curtain ----------------

void S_curtain::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_curtain";
  _ignoreDetect = true;
  // Status 1 is open, which is also the default, and 2 is closed.
  _status = params.get("status").isNumber() ? params.get("status").asInt() : 1;
  _imgName = "nursery/static/curtain/pole.png";
}

void S_curtain::loadOther() {
  hideOwnPicture(this);
  setContentSize(Size(getContentSize().width, 126));
  // The view outside is chosen once, while loading.
  pic(this, globals.IS_MARKET_NIGHT() ? "nursery/static/curtain/outside_night.png" : "nursery/static/curtain/outside.png",
      {88.4f, 54.2f});
  auto pole = pic(this, "nursery/static/curtain/pole.png", {87.7f, 122.9f});
  struct Piece {
    Point pos;
    int z;
  };
  // Positions are in the pole's space, since the pieces are its children. Pieces 1 and 3 hang in
  // front of 2 and 4; the order must match the folders 1 to 4, because open and close find the
  // frames by index.
  const Piece pieces[] = {{{44.9f, 11.3f}, 2}, {{47.2f, 0}, 0}, {{144.2f, 11.3f}, 2}, {{135.6f, 0}, 0}};
  _curtainTbl.clear();
  for (int i = 0; i < 4; ++i)
    _curtainTbl.push_back(Handle<Sprite>(pic(pole.get(), "nursery/static/curtain/" + std::to_string(i + 1) + "/1.png",
                                             pieces[i].pos, pieces[i].z, {0.5f, 1})));
}

void S_curtain::initData() {
  // Closes without sound or animation; an open curtain already shows its first frames.
  if (_status == 2) close(true);
}

void S_curtain::onExitTransitionStart() {
  if (_myInfo.isTable()) _myInfo["params"]["status"] = _status;
}

void S_curtain::onTouchBegan2(float, float, const Touches&) { touchEvent(); }

// Taps are ignored for kBusy after one is accepted. A timer releases the lock, not the end of the
// frames, so kBusy and the length of the frame run must be kept in step.
void S_curtain::touchEvent() {
  if (_isTouch) return;
  _isTouch = true;
  _status = _status == 1 ? 2 : 1;
  if (_status == 1)
    open();
  else
    close();
  Handle<S_curtain> me = snode::handleOf(this);
  plan(
      [me] {
        if (S_curtain* c = me.get()) c->_isTouch = false;
      },
      kBusy);
}

void S_curtain::open() {
  soundEffect.playEffect("sfx26118008");
  for (int i = 0; i < int(_curtainTbl.size()); ++i)
    if (Sprite* s = _curtainTbl[size_t(i)].get()) {
      // Ends a run that is still going, so two runs do not set pictures on the same piece.
      s->stopAllActions();
      s->runAction(act::frames(curtainFrames(i + 1, false), kFrameTime));
    }
}

// With `noSnd` each piece jumps straight to its last frame.
void S_curtain::close(bool noSnd) {
  if (!noSnd) soundEffect.playEffect("sfx26118009");
  for (int i = 0; i < int(_curtainTbl.size()); ++i) {
    Sprite* s = _curtainTbl[size_t(i)].get();
    if (!s) continue;
    s->stopAllActions();
    if (noSnd)
      s->display(curtainFrames(i + 1, true).back());
    else
      s->runAction(act::frames(curtainFrames(i + 1, true), kFrameTime));
  }
}

// ---------------- Outer door ----------------

void S_door::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_door";
  _ignoreTouch = true;
  _ignoreDetect = true;
}

void S_door::loadOther() {
  // The door's picture is moved to a child so it can sit at its own offset, while the node keeps
  // only the size. With an empty path no child is made.
  std::string path = _imgName;
  hideOwnPicture(this);
  if (!path.empty()) _door = Handle<Sprite>(pic(this, path, {36.0f, 292.4f}));
}

// ---------------- Wall lamp ----------------

void S_lamp::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_lamp";
  _ignoreDetect = true;
  _openTag = params.get("openTag").isNumber() ? params.get("openTag").asInt() : 1;
  // A picture already set for the lamp is kept; this one only fills the gap.
  if (_imgName.empty()) _imgName = "nursery/static/lamp/2.png";
}

void S_lamp::loadOther() {
  _openType = Handle<Sprite>(pic(this, "nursery/static/lamp/1_1.png", {63.7f, 84.2f}, -1, {0.5f, 1}));
}

// Tag 1 is lit: it shows the lit picture and the glow behind it. Any other value shows the lamp
// off.
void S_lamp::showState() {
  display(_openTag == 1 ? "nursery/static/lamp/2.png" : "nursery/static/lamp/1.png");
  if (Sprite* g = _openType.get()) g->setVisible(_openTag == 1);
}

void S_lamp::initData() {
  // A lit lamp leaves the night mask alone, so only lamps that load switched off add their step.
  if (_openTag == 1) return;
  showState();
  setMaskOpacity();
}

void S_lamp::onExitTransitionStart() {
  if (_myInfo.isTable()) _myInfo["params"]["openTag"] = _openTag;
}

// Steps the mask relative to its present value, so it must run exactly once per change and after
// `_openTag` is set. If valueOf gives 30, switching off adds 30 and switching on takes 30 away,
// back to where it began.
void S_lamp::setMaskOpacity() {
  int v = valueOf(_tag);
  snode::stepNightMask(_openTag == 1 ? -v : v);
}

void S_lamp::onTouchBegan2(float, float, const Touches&) { lampEvent(); }

void S_lamp::lampEvent() {
  _openTag = _openTag == 1 ? 2 : 1;
  LifeTool.saveNodeInfo(this, "openTag", _openTag);
  setMaskOpacity();
  showState();
  soundEffect.playEffect(_openTag == 1 ? "sfx26104119" : "sfx26104114");
  // Guards the swing alone: a tap during it still switches the lamp but does not start a second
  // swing.
  if (_isAction) return;
  _isAction = true;
  Handle<S_lamp> me = snode::handleOf(this);
  actionFn.swingAction2(this, {}, [me] {
    if (S_lamp* l = me.get()) l->_isAction = false;
  });
}

// ---------------- Tissue box ----------------

void S_carton::ctor(const Value& params) {
  S_baseCarton::ctor(params);
  _categoryName = "s_carton";
  _ignoreDetect = true;
}

void S_carton::loadOther() {
  S_baseCarton::loadOther();
  pic(this, "nursery/static/carton/1_2.png", {27.3f, 6.5f}, -1);
}

void S_carton::loadNewPaper() {
  updatePaperNum();
  Value entry = Value::object(
      {{"node", "D_paper"}, {"params", Value::object({{"position", Value(kPaperPoint)}})}});
  LifeNode* paper = LifeTool.loadUI(entry, this);
  if (!paper) return;
  // Saved before the shrink and shift below, so the entry does not take the starting pose of the
  // animation.
  LifeTool.saveData(paper, paper->getPosition(), this, true);
  paper->setLocalZOrder(-1);
  // The loaded scale is read before shrinking, because each later step is a factor of it and the
  // last one returns to it.
  float s = float(paper->getScaleX());
  paper->setScale(0.9f * s);
  paper->setPositionY(-3.7f);
  Handle<LifeNode> h = snode::handleOf(paper);
  // The sheet drops to y -30 while growing to 1.1, springs back to -26 at its normal scale and
  // settles at -23, in 0.4 s altogether. Its data is refreshed only then, and only if the sheet
  // still exists.
  paper->runAction(act::sequence(
      {act::spawn({act::scaleTo(0.2, 1.1f * s, 1.1f * s), act::ease(act::moveTo(0.2, Point(28.5f, -30)), "in", 2)}),
       act::spawn({act::scaleTo(0.1, s, s), act::moveTo(0.1, Point(28.5f, -26))}), act::moveTo(0.1, Point(28.0f, -23)),
       act::fn([h] {
         if (LifeNode* p = h.get()) LifeTool.updateNodeData(p);
       })}));
}

}  // namespace town::nursery
