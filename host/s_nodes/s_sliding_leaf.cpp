/*
 * Slides a leaf between its open and shut ends and saves the result. Taps reach setOpen through
 * toggle, while a holder calls setOpen itself. `_isMove` locks out further calls during a slide,
 * and `_hasEndPoints` decides whether the leaf saves its own state.
 */
#include "host/s_nodes/s_sliding_leaf.h"

#include "engine/action.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"

namespace town {

void S_baseSlidingLeaf::ctor(const Value& params) {
  StaticNode::ctor(params);
  Value open = params.get("openPos"), shut = params.get("closePos");
  // Both points are needed; with only one the leaf counts as fixed and saves nothing.
  _hasEndPoints = open.isPoint() && shut.isPoint();
  _openPos = open.asPoint(_position);
  _closePos = shut.asPoint(_position);
  Value st = params.get("status");
  if (st.isNumber()) {
    // Only 1 means open; any other number reads as shut.
    _isOpen = st.asInt() == 1;
  } else {
    _isOpen = _hasEndPoints && !(_position == _closePos);
  }
  _ignoreDetect = true;
}

void S_baseSlidingLeaf::initData() {
  StaticNode::initData();
  // A saved state stands at its end point; an unsaved leaf stays where its entry puts it.
  if (_myInfo.get("params").get("status").isNumber() && _hasEndPoints) setPosition(_isOpen ? _openPos : _closePos);
}

void S_baseSlidingLeaf::onTouchBegan2(float, float, const Touches&) {
  if (leafValues.tapWorks) toggle();
}

void S_baseSlidingLeaf::toggle() {
  if (_isMove) return;
  setOpen(!_isOpen);
}

void S_baseSlidingLeaf::setOpen(bool open, bool animate) {
  if (_isMove) return;
  // Set before the slide, so during it `_isOpen` already names the end being approached.
  _isOpen = open;
  // A fixed leaf's state is its holder's; its entry keeps the shut position.
  if (_hasEndPoints) LifeTool.saveNodeInfo(this, "status", Value(open ? 1 : 2));
  const std::string& sound = open ? leafValues.openSound : leafValues.closeSound;
  if (animate && !sound.empty()) soundEffect.playEffect(sound);
  // A fixed leaf shut at (100, 0) with `_slideBy` (80, 0) opens to (180, 0).
  Point to = _hasEndPoints ? (open ? _openPos : _closePos) : (open ? _closePos + _slideBy : _closePos);
  if (!animate) {
    setPosition(to);
    if (_hasEndPoints) updateNodeData();
    return;
  }
  _isMove = true;
  Handle<S_baseSlidingLeaf> h = snode::handleOf(this);
  runAction(act::sequence({act::ease(act::moveTo(leafValues.moveTime, to), "inOut", 2), act::fn([h] {
                             if (S_baseSlidingLeaf* l = h.get()) {
                               // Only this last step unlocks the leaf, so the sequence must run to
                               // its end. The position is saved here, once the end is reached,
                               // while the status was saved at the start.
                               l->_isMove = false;
                               if (l->_hasEndPoints) l->updateNodeData();
                             }
                           })}));
}

}  // namespace town
