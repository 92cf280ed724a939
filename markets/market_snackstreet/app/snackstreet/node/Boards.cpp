/*
 * Gives the street its drawing boards and its dustbin. On construction a board keeps a saved
 * picture only if its path lies under the picture folder; the wall or cover then fills in its own
 * default. Saving shoots the board into a file named by _fileNumber and makes that file the
 * board's picture, so the number has to be set before the first save. The dustbin stands apart: it
 * puts a dropped prop through a row of tests and swallows it when all of them pass.
 */
#include "app/snackstreet/node/Boards.h"

#include "app/snackstreet/node/SnackNode.h"
#include "engine/shot.h"
#include "engine/texture.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/services/files.h"
#include "host/services/globals.h"
#include "host/tools/tools.h"

namespace town::snackstreet {

// ---------------- Boards ----------------

void SnackBoard::ctor(const Value& params) {
  S_baseDrawBoard::ctor(params);
  _ignoreTouch = true;
  // A saved picture is used only when it is a file of the picture folder.
  if (!_imgTexture.empty()) {
    std::string dir = cameraPhotoPath();
    bool inside = !dir.empty() && _imgTexture.size() > dir.size() + 1 && _imgTexture.compare(0, dir.size(), dir) == 0 &&
                  _imgTexture[dir.size()] == '/';
    if (inside) {
      // The remainder has to come back from PH.combine as the very same path; a refused or
      // rewritten one counts as outside and leads to the default picture.
      auto joined = PH.combine(dir, _imgTexture.substr(dir.size() + 1));
      inside = joined && *joined == _imgTexture;
    }
    if (!inside) _imgTexture.clear();
  }
}

// The index is ignored, since a board has one file. The result is empty when PH.combine gives no
// path, and saveDrawPaper then stops.
std::string SnackBoard::getPaperPath(int) {
  auto p = PH.combine(cameraPhotoPath(), "snackstreet/" + std::to_string(_fileNumber) + ".png");
  return p ? *p : std::string();
}

std::string SnackBoard::saveDrawPaper() {
  std::string path = getPaperPath(_fileNumber);
  if (path.empty()) return "";
  if (auto dir = PH.combine(cameraPhotoPath(), "snackstreet")) IO.makeDirs(*dir);
  // Each save reuses the same file name, so a frame cached under it could go on showing the former
  // drawing.
  if (IO.exists(path)) R.removeSpriteFrameByImageName(path);
  // The board as drawn (its picture, canvas and extra pictures), on a transparent background.
  Rect box = getBoundingBoxWorld();
  ShotParams sp;
  sp.renderBackground = false;
  sp.rect = box;
  sp.nodes = {self()};
  sp.path = path;
  sp.isClippingNode = true;
  std::string written = SO.shot(sp);
  // A shot that gives no path leaves the board's current picture as it was.
  if (!written.empty()) updateImgTextue(written);
  return written;
}

void S_graffiti_wall::ctor(const Value& params) {
  SnackBoard::ctor(params);
  _categoryName = "s_graffiti_wall";
  _fileNumber = 0;
  _imgName.clear();
  if (_imgTexture.empty()) _imgTexture = "snackstreet/static/graffiti_wall/1.png";
  if (_contentSize.width <= 0) _contentSize = Size(495, 316);
}

void S_graffiti_wall::loadOther() {
  setContentSize(_contentSize);
  SnackBoard::loadOther();
  addPicture(this, "snackstreet/static/graffiti_wall/2.png", {250.1f, 158.0f}, 2);
}

void S_manhole_cover::ctor(const Value& params) {
  SnackBoard::ctor(params);
  _categoryName = "s_manhole_cover";
  // Covers need tags that differ from each other and from 0, the wall's number: tag 3 saves to
  // snackstreet/3.png.
  _fileNumber = _tag;
  _imgName = "snackstreet/static/manhole_cover/" + std::to_string(_tag) + ".png";
  if (_imgTexture.empty()) _imgTexture = "snackstreet/static/manhole_cover/0.png";
  if (_contentSize.width <= 0) _contentSize = Size(143.5f, 59.5f);
}

void S_manhole_cover::burshOperate(Sprite* brush, LifeNode* tool) {
  auto* prop = dynamic_cast<GenericProp*>(tool);
  if (!brush || (prop && prop->_isErase)) return;
  // The scraper: (zero, one minus source alpha) clears the canvas where the stroke passes.
  brush->setBlendOperator(CAIRO_OPERATOR_DEST_OUT);
  brush->setColor(Color3(254, 253, 237));
}

// A tool that is no GenericProp, null included, fails the cast and is allowed.
bool S_manhole_cover::isCanInteractive(LifeNode* tool) {
  auto* prop = dynamic_cast<GenericProp*>(tool);
  return !(prop && prop->_isErase);
}

// ---------------- Dustbin ----------------

void S_dustbin::ctor(const Value& params) {
  S_baseDustbin::ctor(params);
  _categoryName = "s_dustbin";
  _imgName = "snackstreet/static/dustbin/1.png";
  _widthShare = 0.5f;
}

void S_dustbin::loadOther() {
  S_baseDustbin::loadOther();
  addPicture(this, "snackstreet/static/dustbin/2.png", {61.4f, 70.2f}, 999);
  addPicture(this, "snackstreet/static/dustbin/3.png", {78.0f, 11.5f}, -1);
}

bool S_dustbin::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  if (node->_categoryName == "d_book") node->setNodeStatus(2);
  Drop d = dropOf(node, this, true);
  if (d.p.x < 0 || d.p.x > getContentSize().width) return false;
  if (auto* g = dynamic_cast<GenericProp*>(node); g && node->_categoryName == "d_skate" && g->hasRole()) return false;
  float binWidth = getBoundingBoxWorld().size.width;
  // Half the scaled width must be below the bin's: at scale 1 a bin 100 wide takes a prop 199 wide
  // and refuses one of 200.
  if (node->_myType != "DynamicNode" || node->_ignoreDustbin ||
      !(d.w * 0.5f * float(globals.MARKET_BG_SCALE2()) < binWidth))
    return false;
  // Set before drop() so the prop cannot be picked up again on its way in.
  node->_ignoreTouch = true;
  node->_ignoreDetect = true;
  drop(node);
  return true;
}

TOWN_PACKAGE_CLASS("snackstreet", S_graffiti_wall::kModule, S_graffiti_wall);
TOWN_PACKAGE_CLASS("snackstreet", S_manhole_cover::kModule, S_manhole_cover);
TOWN_PACKAGE_CLASS("snackstreet", S_dustbin::kModule, S_dustbin);

}  // namespace town::snackstreet
