/*
 * Shows a two-game board on the club floor and lets characters stand on it with one leg raised.
 * The board's pictures are moved onto the strip, and its content is handed to the root node for
 * display, so a touch must first release a node from there. The buttons stay children of the
 * board: they find it through their parent and register with it, which lets a switch of game end
 * their glow hints together.
 */
#include "app/seniorhighschool/node/S_checkerboard.h"

#include "engine/action.h"
#include "host/life_tool.h"
#include "host/props/generic_role.h"
#include "host/props/role_poses.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::seniorhighschool {

void S_checkerboard::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_checkerboard";
  // Any saved value other than 2 falls back to game 1, so gamePicture has just two possible
  // results.
  _tag = params.get("tag").asInt(1) == 2 ? 2 : 1;
  _canPlaceRole = true;
  _imgName.clear();
}

void S_checkerboard::loadOther() {
  auto base = Sprite::create("club/static/flight/base.png");
  Size bs = base->getContentSize();
  setContentSize(bs);
  base->setPosition(bs.width / 2, bs.height / 2);
  addChild(base, 0);
  auto board = Sprite::create(gamePicture());
  board->setPosition(bs.width / 2 + 10, bs.height / 2 + 5);
  base->addChild(board, -1);
  snode::addPicture(base.get(), "club/static/flight/shadow.png", Point(291.9f, 113.9f), -10000);
  _base = base;
  _board = board;
  // The pictures lie on the strip, under everything standing on the floor.
  if (Strip* strip = LifeTool.strip()) {
    Point at = strip->convertToNodeSpace(convertToWorldSpace(Point(bs.width / 2, bs.height / 2)));
    // The game picture and the shadow are children of the base and move with it. The target point
    // was taken from the board's own centre in world space, so the base stays where it was on
    // screen.
    base->reparent(strip->self(), -9998);
    base->setPosition(at);
    base->setScale(1);
  }
}

void S_checkerboard::initData() {
  float mid = getContentSize().width / 2;
  // Works on a copied list because the second loop changes parents, which would disturb a walk
  // over the live children. The poses come first, while the positions are still relative to the
  // board.
  std::vector<LifeNode*> content;
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !isNodeGone(l)) content.push_back(l);
  for (LifeNode* l : content)
    if (auto* role = dynamic_cast<GenericRole*>(l))
      rolePose::legRaiseAction(role, role->getPositionX() > mid ? 6 : 5, true);
  for (LifeNode* l : content)
    if (l->_categoryName != "s_checkerboard_btn") LifeTool.changeParentToRootNode(l, this, l->getPosition(), true);
}

bool S_checkerboard::staticJudgeNode(LifeNode* node) {
  auto* role = dynamic_cast<GenericRole*>(node);
  if (!role) return false;
  Rect b = node->getBoundingBoxWorld();
  Point p = convertToNodeSpace(Point(b.getMidX(), b.getMinY()));
  float w = getContentSize().width;
  // The foot must be more than 20 inside either side edge; there is no upper limit on y.
  if (!(p.x > 20 && p.x < w - 20 && p.y > 0)) return false;
  // The half of the board decides the number passed on: with a width of 400, x 300 gives 6, while
  // the exact middle, 200, gives 5.
  rolePose::legRaiseAction(role, p.x > w / 2 ? 6 : 5);
  Point at = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  if (Node* top = _top.get()) {
    node->runAction(act::sequence({act::delay(0.2), act::moveBy(0.1, Point(0, -5)), act::moveBy(0.1, Point(0, 5))}));
    top->runAction(act::sequence({act::delay(0.2), act::scaleTo(0.1, 1.1f, 0.95f), act::scaleTo(0.1, 1, 1)}));
  }
  PlaceParams pp;
  pp.pos = at;
  pp.high = 0;
  // The node is placed as the board's content first and only then handed to the root for display,
  // at the same point.
  node->placeNode(this, pp);
  LifeTool.changeParentToRootNode(node, this, at);
  return true;
}

void S_checkerboard::roleTouchBegan(LifeNode* node) {
  LifeTool.releaseFromRootHolder(node);
  auto* role = dynamic_cast<GenericRole*>(node);
  // Puts both legs back to their rest angle and place. Running actions are stopped first, or they
  // would go on moving a leg after the reset.
  if (role && role->_status != 1) {
    role->_status = 1;
    for (int i : {5, 6})
      if (auto it = role->_parts.find(i); it != role->_parts.end())
        if (RoleLimb* leg = it->second.get()) {
          leg->stopAllActions();
          leg->setRotation(0);
          leg->setPosition(leg->_position);
        }
  }
}

void S_checkerboard::nodeTouchBegan(LifeNode* node) { LifeTool.releaseFromRootHolder(node); }

// The direction is ignored: with two games, a step either way is the same swap.
void S_checkerboard::changeImg(int) {
  stopBtnGuide();
  _tag = _tag == 1 ? 2 : 1;
  if (Sprite* b = _board.get()) b->display(gamePicture());
}

void S_checkerboard::stopBtnGuide() {
  // The handles may outlive their buttons, so dead entries are skipped.
  for (auto& h : _btnTb)
    if (S_checkerboard_btn* b = h.get()) b->stopLightGuide();
}

void S_checkerboard::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (_myInfo.isTable()) _myInfo["params"]["tag"] = _tag;
}

// ---------------- Buttons ----------------

void S_checkerboard_btn::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_checkerboard_btn";
  _tag = params.get("tag").asInt(1);
  if (_imgName.empty()) _imgName = "club/static/flight/btn" + std::to_string(_tag) + ".png";
}

S_checkerboard* S_checkerboard_btn::board() const { return dynamic_cast<S_checkerboard*>(getParent()); }

void S_checkerboard_btn::loadOther() {
  Size cs = getContentSize();
  auto glow = snode::addPicture(this, "club/static/flight/btn_light.png", Point(cs.width / 2, cs.height / 2), -1);
  glow->runAction(act::repeatForever(act::sequence({act::fadeTo(0.6, 80), act::fadeTo(0.6, 255)})));
  _glow = glow;
  // Without this entry stopBtnGuide could not reach the button's glow.
  if (S_checkerboard* b = board()) b->_btnTb.push_back(snode::handleOf(this));
}

void S_checkerboard_btn::stopLightGuide() {
  if (Sprite* g = _glow.get()) {
    g->stopAllActions();
    g->hide();
  }
}

void S_checkerboard_btn::onTouchBegan2(float, float, const Touches&) {
  soundEffect.playEffect("sfx26102052");
  snode::squash(this, getScaleX(), {{0.9f, 0.9f}, {1, 1}}, 0.08f);
  if (S_checkerboard* b = board()) b->changeImg(_tag == 1 ? -1 : 1);
}

}  // namespace town::seniorhighschool
