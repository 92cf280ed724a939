/*
 * Decides where released props land on the boards and the pen tray, and supplies the drawing
 * papers with their pictures, strokes and sounds. A staticJudgeNode that takes a prop works out
 * its bottom centre in its own space, clamps or refuses that point, adds the offset to the prop's
 * anchor and calls placeNode; false means the prop was not taken. On the papers, iniTexture draws
 * the starting picture, while playSoundEff and stopSoundEff share one sound handle.
 */
#include "app/seniorhighschool/node/S_drawBoards.h"

#include <algorithm>
#include <filesystem>

#include "engine/action.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/files.h"
#include "host/tools/tools.h"

namespace town::seniorhighschool {

namespace {

bool hasKind(const std::vector<std::string>& kinds, const std::string& k) {
  return std::find(kinds.begin(), kinds.end(), k) != kinds.end();
}

// Bottom centre of the node's interactive box in `space`, and the box's world size.
Point boxFoot(LifeNode* node, Node* space, Size* size) {
  Rect r = node->getInteractiveBox();
  if (size) *size = r.size;
  return space->convertToNodeSpace(Point(r.getMidX(), r.getMinY()));
}

}  // namespace

// ---------------- Boards ----------------

void S_black_board::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_black_board";
  if (_imgName.empty()) _imgName = "seniorhighschool/static/blackboard/1.png";
  _ignoreTouch = true;
  _stickType = {"d_cut_paper", "d_paste_paper", "d_draw", "d_praise_flower", "d_hang_things", "d_photo", "d_photo2"};
}

// The parent ctor has already filled an empty _imgName with the first blackboard's picture, so a
// test for empty would not work here; params is asked instead.
void S_black_board2::ctor(const Value& params) {
  S_black_board::ctor(params);
  if (!params.get("imgName").isString()) _imgName = "seniorhighschool/static/blackboard2/1.png";
}

void S_black_board::loadOther() {
  Size cs = getContentSize();
  snode::addPicture(this, frontPicture(), Point(cs.width / 2, cs.height / 2), 0);
}

// pos is the sticker's bottom centre, so half its width stays free at the sides and its full
// height fits under 200. On the second blackboard a sticker 50 wide and 60 high is held to x 25 to
// 160 and y 0 to 140.
Point S_black_board::judgeDynamicNode(LifeNode* node, Point pos) {
  Rect r = node->getInteractiveBox();
  float w = r.size.width, h = r.size.height;
  Tool.limitNodePos(pos, w / 2, stickRight(w), 0.f, 200 - h);
  return pos;
}

// The drop point is clamped, not tested: a sticker of a listed kind is taken wherever it was
// released and moved to the nearest allowed spot.
bool S_black_board::staticJudgeNode(LifeNode* node) {
  if (!node || !hasKind(_stickType, node->_categoryName)) return false;
  Point p = judgeDynamicNode(node, boxFoot(node, this, nullptr));
  PlaceParams pp;
  pp.pos = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  pp.z = 10;
  node->placeNode(this, pp);
  return true;
}

void S_white_board::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_white_board";
  if (_imgName.empty()) _imgName = "seniorhighschool/static/whiteboard/1.png";
  _ignoreTouch = true;
}

void S_white_board::loadOther() { setOpacity(255); }

// ---------------- Pen tray ----------------

void S_whiteboard_shelf::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_whiteboard_shelf";
  if (_imgName.empty()) _imgName = "seniorhighschool/static/whiteboard/shelf.png";
}

bool S_whiteboard_shelf::isMarker(const LifeNode* node) {
  return node && node->_categoryName == "d_pen" && (node->_tag == 9 || node->_tag == 10 || node->_tag == 11);
}

void S_whiteboard_shelf::initData() {
  // A turned marker lies across the touch buckets of its new extent, not of its upright one.
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && isMarker(l)) {
      l->setRotation(90);
      l->updateNodeData();
    }
}

// The foot must lie between y 20 and 250, and from 60 left to 40 right of the slanted line. With
// no offset, a foot at (100, 100) gives a line x of about 91.97, so the prop goes to (111.97, 100)
// at z 900. A lower prop gets a higher z and so stands in front.
std::optional<std::pair<Point, int>> S_whiteboard_shelf::layPoint(Point p, float w, bool pen, bool marker,
                                                                   Point offset) {
  if (w >= 80 || !(p.y > 20 && p.y < 250)) return std::nullopt;
  float y = std::min(p.y, 230.f);
  // Raising a low pen has to come before the line is computed, because the allowed x range depends
  // on the final y.
  if (pen && y < 40) y = 60;
  float line = (y - kLineB) / kLineK;
  if (!(p.x > line - 60 && p.x < line + 40)) return std::nullopt;
  Point out = Point(line + 20, y) + offset;
  int z = int(1000 - out.y);
  // A marker moves left by half its measured width and gains as much z: with width 60, the example
  // above becomes x 81.97 and z 930.
  if (marker) {
    out.x -= w / 2;
    z = int(1000 - out.y + w / 2);
  }
  return std::make_pair(out, z);
}

bool S_whiteboard_shelf::staticJudgeNode(LifeNode* node) {
  if (!node || node->_myType != "DynamicNode") return false;
  Size size;
  Point p = boxFoot(node, this, &size);
  bool marker = isMarker(node);
  auto lay = layPoint(p, size.width, node->_categoryName == "d_pen", marker,
                      Tool.getChangeAnchorOffset(node, Point(0.5f, 0)));
  if (!lay) return false;
  PlaceParams pp;
  pp.pos = lay->first;
  // Turned only after the tray has accepted it, so a refused marker keeps its rotation; width and
  // offset were measured before the turn.
  if (marker) node->setRotation(90);
  pp.z = lay->second;
  node->placeNode(this, pp);
  return true;
}

void S_whiteboard_shelf::nodeTouchBegan(LifeNode* node) {
  if (node && node->_categoryName == "d_pen") node->setRotation(0);
}

// ---------------- Papers ----------------

bool S_schoolPaper::insidePictureFolder(const std::string& path) {
  std::string dir = cameraPhotoPath();
  if (path.empty() || dir.empty() || !IO.exists(path)) return false;
  std::error_code ec;
  // Both paths are resolved before they are compared, so ".." parts and links count as the place
  // they lead to. A file beside the folder then has a relative path starting with ".." and is
  // refused.
  auto p = std::filesystem::weakly_canonical(path, ec);
  if (ec) return false;
  auto d = std::filesystem::weakly_canonical(dir, ec);
  if (ec) return false;
  auto rel = p.lexically_relative(d);
  return !rel.empty() && *rel.begin() != ".." && rel.is_relative();
}

// ctor is an ordinary virtual method, so defaultPicture() and blankPicture() reach the concrete
// paper's versions, which a C++ constructor could not do.
void S_schoolPaper::ctor(const Value& params) {
  S_baseDrawBoard::ctor(params);
  _ignoreTouch = true;
  // A saved drawing counts only when it lies in the picture folder; else the default picture.
  std::string tex = params.get("imgTexture").asString();
  _imgTexture = insidePictureFolder(tex) ? tex : defaultPicture();
  _firstCome = params.get("firstCome").asInt(1);
  _status = params.get("status").asInt(0);
  if (params.get("paintBucketColorIndex").isNumber())
    _paintBucketColorIndex = params.get("paintBucketColorIndex").asInt();
  _paintBucketColor = {Color3(255, 166, 60), Color3(210, 40, 40),  Color3(59, 194, 17),  Color3(250, 213, 20),
                       Color3(44, 116, 231), Color3(75, 226, 210), Color3(231, 59, 116), Color3(173, 78, 229)};
  _brushWidth = 1;
  _stickType = {"d_cut_paper", "d_paste_paper", "d_draw", "d_praise_flower"};
  _blankPicture = blankPicture();
}

void S_white_paper::ctor(const Value& params) {
  S_schoolPaper::ctor(params);
  _categoryName = "s_white_paper";
  if (!params.get("imgName").isString()) _imgName = "seniorhighschool/static/whiteboard/1.png";
  _boardName = "school2";
}

void S_black_paper::ctor(const Value& params) {
  S_schoolPaper::ctor(params);
  _categoryName = "s_white_paper";
  if (!params.get("imgName").isString()) _imgName = "seniorhighschool/static/blackboard/paper.png";
  _boardName = "school1";
}

void S_black_paper2::ctor(const Value& params) {
  S_schoolPaper::ctor(params);
  _categoryName = "s_white_paper2";
  if (!params.get("imgName").isString()) _imgName = "seniorhighschool/static/blackboard2/paper.png";
  _boardName = "school3";
}

void S_schoolPaper::iniTexture(bool isBank) {
  std::string pic = isBank ? blankPicture() : _imgTexture;
  if (pic.empty()) return;
  auto sprite = Sprite::create(pic);
  Size s = surfaceSize();
  Size ps = sprite->getContentSize();
  // Each axis is scaled on its own to fill the surface: a 400 x 200 picture on an 800 x 600
  // surface gets scales 2 and 3.
  if (ps.width > 0 && ps.height > 0) sprite->setScale(s.width / ps.width, s.height / ps.height);
  drawEvent(sprite);
}

std::string S_schoolPaper::getPaperPath(int index) {
  auto p = PH.combine(cameraPhotoPath(), folder() + std::to_string(index) + ".png");
  return p ? *p : std::string();
}

std::string S_schoolPaper::strokeSound(int id) const {
  if (_brushTag == 2) return "sfx26150102";
  if (_brushTag == 3) return "sfx26150103";
  return id == 2 ? "sfx26150001" : "sfx26150101";
}

// While a handle is held, further calls do nothing, so strokes do not pile up sounds. The timer
// clears the handle as well as stopping the sound, otherwise no later stroke could be heard.
void S_schoolPaper::playSoundEff(int id) {
  if (_soundEff) return;
  _soundEff = soundEffect.playEffect(strokeSound(id));
  Handle<S_schoolPaper> me = snode::handleOf(this);
  plan(
      [me] {
        S_schoolPaper* p = me.get();
        if (!p || !p->_soundEff) return;
        sound.stopSound(p->_soundEff);
        p->_soundEff = SoundHandle();
      },
      0.2f);
}

void S_schoolPaper::stopSoundEff() {
  if (!_soundEff) return;
  // The delay runs on a child node of its own, so stopAllActions can restart the countdown without
  // ending actions that run on the paper itself.
  if (!_emptyForAct) {
    auto n = Node::create();
    addChild(n);
    _emptyForAct = n;
  }
  Node* n = _emptyForAct.get();
  n->stopAllActions();
  Handle<S_schoolPaper> me = snode::handleOf(this);
  n->runAction(act::sequence({act::delay(0.2), act::fn([me] {
                                S_schoolPaper* p = me.get();
                                if (!p || !p->_soundEff) return;
                                sound.stopSound(p->_soundEff);
                                p->_soundEff = SoundHandle();
                              })}));
}

void S_blackPaperBase::erase(Point point, const DrawParams& params, LifeNode* tool) {
  if (!isCanInteractive(tool)) return;
  DrawParams p = params;
  if (!p.color && !p.brushWidth && !p.isErase && p.brushPath.empty()) {
    p.brushWidth = _brushWidth;
    p.isErase = true;
    p.color = Color3(255, 255, 255);
  }
  if (p.brushWidth && *p.brushWidth <= 0) p.brushWidth = 0.1f;
  // The first point of a stroke draws nothing and is only remembered. Later steps fill from the
  // last point to this one, and the point is stored after drawing because fillEvent still needs
  // the old one.
  if (_lastPoint) {
    strokeDrawn_ = true;
    playSoundEff();
    fillEvent(*_lastPoint, point, p, tool);
    eraseEvent(point, p, tool);
    stopSoundEff();
  }
  setLastPos(point);
}

}  // namespace town::seniorhighschool
