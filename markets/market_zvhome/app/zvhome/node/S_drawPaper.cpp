/*
 * Runs the easel's sheet: a canvas lying over a hidden picture inside a clip that the stand raises
 * and lowers. createClippingNode has to come before createRender, which hangs the canvas in the
 * clip and otherwise falls back to the base board. Drawing goes through drawEvent, where one kind
 * of pen cuts holes and other tools paint through the base. A finished stroke starts a timer, and
 * saveDraw then turns the canvas into the picture file that iniTexture can load again. _saveId and
 * _isDrawn together tell whether something still waits to be written.
 */
#include "app/zvhome/node/S_drawPaper.h"

#include <algorithm>
#include <cmath>

#include "app/zvhome/node/S_drawBorad.h"
#include "engine/texture.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/analytics.h"
#include "host/services/files.h"
#include "host/services/log.h"
#include "host/tools/tools.h"

namespace town::zvhome {

namespace {

constexpr const char* kUsedFlag = "_drawPaperUsed";
constexpr Color3 kPaperColor{254, 253, 237};

// The pointer form of any_cast gives null for another type, so a missing field and one that holds
// no bool both count as false.
bool flagged(LifeNode* node) {
  auto it = node->fields.find(kUsedFlag);
  if (it == node->fields.end()) return false;
  auto* b = std::any_cast<bool>(&it->second);
  return b && *b;
}

bool isErasingTool(LifeNode* node) {
  if (auto* prop = dynamic_cast<GenericProp*>(node)) return prop->_isErase;
  auto it = node->fields.find("_isErase");
  if (it == node->fields.end()) return false;
  auto* b = std::any_cast<bool>(&it->second);
  return b && *b;
}

// The world rectangle a canvas covers on screen.
Rect canvasWorldRect(const RenderCanvas* canvas) {
  // The canvas's local origin is its centre, so the corners lie half a size away on both sides.
  // Taking the minimum and the absolute difference keeps the rectangle positive even when a parent
  // is mirrored.
  Size s = canvas->canvasSize();
  Point a = canvas->convertToWorldSpace(Point(-s.width / 2, -s.height / 2));
  Point b = canvas->convertToWorldSpace(Point(s.width / 2, s.height / 2));
  return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

}  // namespace

void S_drawPaper::ctor(const Value& params) {
  S_baseDrawBoard::ctor(params);
  _categoryName = "s_drawPaper";
  _ignoreTouch = true;
  if (_imgTexture.empty()) _imgTexture = kBlankPaper;
  // One bad dimension replaces both, so a width of 200 with height 0 becomes 94 x 118.5.
  if (_contentSize.width <= 0 || _contentSize.height <= 0) _contentSize = Size(94, 118.5f);
  Value index = params.get("paperIndex");
  _paperIndex = index.isNumber() ? index.asInt() : 1;
  _isCanTouch = true;
}

S_drawBorad* S_drawPaper::stand() const { return dynamic_cast<S_drawBorad*>(getParent()); }

void S_drawPaper::createClippingNode() {
  setContentSize(_contentSize);
  auto sheetProbe = Sprite::create(kSheet);
  // Kept for setShowRect, which rebuilds the clip from this unscaled size whenever the handle
  // moves.
  _contendRect = sheetProbe->getContentSize();
  float w = _contendRect.width, h = _contendRect.height;
  auto clip = ClipRectNode::create(Rect(0, 10, w, h * 1.15f));
  // The clip sits 22 left of and 15 below the paper's origin. The picture and the canvas add the
  // same 22 and 15 back, which centres them on the paper. The z order matters: sheet 0, picture 1,
  // canvas 2, so a hole in the canvas uncovers the picture.
  clip->p(-22, -15)->to(this, 1);
  _clip = clip;
  auto sheet = Sprite::create(kSheet);
  sheet->setAnchorPoint({0, 0});
  sheet->setScaleY(1.15f);
  sheet->p(0, 0)->to(clip.get(), 0);
  _contend = sheet;
  auto show = Sprite::create(kShowPaper);
  show->p(_contentSize.width / 2 + 22, _contentSize.height / 2 + 15)->to(clip.get(), 1);
  _showPaper = show;
}

void S_drawPaper::createRender() {
  ClipRectNode* clip = _clip.get();
  if (!clip) {
    S_baseDrawBoard::createRender();
    return;
  }
  if (RenderCanvas* old = _render.get()) old->removeFromParent();
  auto canvas = RenderCanvas::create(_contentSize.width, _contentSize.height);
  if (!canvas) return;
  canvas->p(_contentSize.width / 2 + 22, _contentSize.height / 2 + 15)->to(clip, 2);
  _render = canvas;
}

// Puts the starting image on the canvas as its first drawing, so later strokes and erasing act on
// it like on paint. The base's drawEvent is named outright to pass by this class's tool handling
// and usage counting. A saved picture is fitted to the paper: 188 pixels wide on a 94 wide paper
// gives a scale of 0.5.
void S_drawPaper::iniTexture(bool isBank) {
  if (_imgTexture.empty()) return;
  bool blank = isBank || _imgTexture == kBlankPaper;
  auto sprite = Sprite::create(blank ? std::string(kBlankPaper) : _imgTexture);
  Size ps = sprite->getContentSize();
  if (blank) {
    sprite->setScaleY(1.15f);
  } else if (ps.width > 0 && ps.height > 0) {
    // A saved drawing comes back exactly as it was shot from the canvas.
    sprite->setScale(_contentSize.width / ps.width, _contentSize.height / ps.height);
    release_print("[DRAW] easel paper", _paperIndex, "starts from its saved picture");
  }
  S_baseDrawBoard::drawEvent(sprite, Point(_contentSize.width / 2, _contentSize.height / 2));
}

void S_drawPaper::resetTexture(bool isBlank) {
  // A save still waiting would otherwise write the picture file again after the wipe below has
  // removed it.
  if (_saveId) unschedule(_saveId);
  _saveId = 0;
  if (isBlank) {
    std::string path = getPaperPath(_paperIndex);
    if (!path.empty() && IO.exists(path)) {
      // The cached texture goes together with its file, so a later drawing under the same path
      // isn't shown with the old image.
      R.unloadTexture(path);
      IO.remove(path);
    }
    _imgTexture = kBlankPaper;
    _isDrawn = false;
  }
  createRender();
  iniTexture(isBlank);
  if (Sprite* show = _showPaper.get()) show->display(kShowPaper);
}

// Shifts the visible band without changing its height. An offset of -40 starts it at 50 instead of
// 10, which hides 40 more units at the bottom of the sheet.
void S_drawPaper::setShowRect(float offset) {
  if (ClipRectNode* clip = _clip.get())
    clip->setClippingRegion(Rect(0, 10 - offset, _contendRect.width, _contendRect.height * 1.15f));
}

void S_drawPaper::erase(Point point, const DrawParams& params, LifeNode* tool) {
  S_drawBorad* st = stand();
  if (!st || !st->_isOpen) return;
  S_baseDrawBoard::erase(point, params, tool);
  _isPenTouch = true;
}

// Usage is counted once per tool, because the flag is stored on the tool node and not on the
// paper. A null or gone tool still draws through the base but is not counted.
void S_drawPaper::drawEvent(const NodePtr& drawNode, std::optional<Point> pos, LifeNode* node) {
  bool live = node && !isNodeGone(node);
  if (live && node->_categoryName == "d_pen" && node->_tag == 1) {
    if (!flagged(node)) {
      node->fields[kUsedFlag] = true;
      statsOP.recordzvmkfst080();
    }
    drawEvent1(pos);
    return;
  }
  if (live && !flagged(node)) {
    node->fields[kUsedFlag] = true;
    statsOP.recordzvmkfst081();
  }
  S_baseDrawBoard::drawEvent(drawNode, pos);
}

void S_drawPaper::drawEvent1(std::optional<Point> pos, float scaleSize) {
  // Limits the blots to one series per 1/200 s; calls that arrive while the lock is set are
  // dropped, not queued.
  if (_drawLock) return;
  _drawLock = true;
  Handle<S_drawPaper> self = snode::handleOf(this);
  plan(
      [self] {
        if (auto* p = self.get()) p->_drawLock = false;
      },
      1.0f / 200);
  Point at = pos.value_or(Point(_contentSize.width / 2, _contentSize.height / 2));
  // Holds a handle and the position instead of the paper itself, since the later stamps may run
  // after the paper or its canvas is gone.
  auto stamp = [self, at](float scale) {
    S_drawPaper* p = self.get();
    RenderCanvas* canvas = p ? p->_render.get() : nullptr;
    if (!canvas) return;
    auto blot = S_baseDrawBoard::stampSprite(kBlot, kBlotSize);
    blot->setScale(scale);
    blot->setPosition(at);
    // Takes canvas pixels away where the blot is opaque, which is what lets the picture underneath
    // show.
    blot->setBlendOperator(CAIRO_OPERATOR_DEST_OUT);
    canvas->drawNode(*blot);
    p->_isDrawn = true;
  };
  float scale = scaleSize;
  stamp(scale);
  // Stamps 1 to 7 follow at 0.1 to 0.7 s, the last at about 1.07 times the first scale. kSaveDelay
  // must stay above 0.7 s for a save to include them.
  for (int k = 1; k < 8; ++k) {
    scale *= 1.01f;
    plan([stamp, scale] { stamp(scale); }, 0.1f * float(k));
  }
}

// Tools that don't erase keep their brush as it is. Painting over, rather than cutting out as
// drawEvent1 does, keeps the canvas covered so that erasing doesn't reveal the picture.
void S_drawPaper::burshOperate(Sprite* brush, LifeNode* node) {
  if (!brush || !node || isNodeGone(node) || !isErasingTool(node)) return;
  // The eraser paints the paper's colour back over the drawing.
  brush->setBlendOperator(CAIRO_OPERATOR_OVER);
  brush->setColor(kPaperColor);
}

std::string S_drawPaper::getPaperPath(int index) { return S_drawBorad::paperPath(index); }

std::string S_drawPaper::saveDrawPaper() {
  RenderCanvas* canvas = _render.get();
  std::string path = getPaperPath(_paperIndex);
  if (!canvas || path.empty()) return "";
  // The file is about to be overwritten under the same name, so the frame cached for it is dropped
  // first.
  if (IO.exists(path)) R.removeSpriteFrameByImageName(path);
  ShotParams sp;
  sp.rect = canvasWorldRect(canvas);
  sp.nodes = {canvas->self()};
  sp.path = path;
  sp.isClippingNode = true;
  sp.renderBackground = true;
  sp.backgroundColor = Color4B(255, 230, 201, 0);
  return SO.shot(sp);
}

void S_drawPaper::saveDraw() {
  if (_saveId) unschedule(_saveId);
  _saveId = 0;
  std::string path = saveDrawPaper();
  // After a failed save _isDrawn keeps its value, so a drawing marked unsaved gets another attempt
  // on exit.
  if (path.empty()) return;
  _imgTexture = path;
  _isDrawn = false;
}

void S_drawPaper::strokeFinished(LifeNode*) {
  // The brush blot spreads a little longer than the stroke: saved once it has.
  if (_saveId) unschedule(_saveId);
  Handle<S_drawPaper> self = snode::handleOf(this);
  // Restarted by each finished stroke, so several quick strokes end in a single save.
  _saveId = plan(
      [self] {
        if (auto* p = self.get()) {
          // Cleared before saving, so saveDraw doesn't try to unschedule the very call that is
          // running.
          p->_saveId = 0;
          p->saveDraw();
        }
      },
      kSaveDelay);
}

void S_drawPaper::doorEvent() {
  // A tap on the paper can only pull it down; on an open stand it does nothing here.
  if (S_drawBorad* st = stand(); st && !st->_isOpen) st->doorEvent();
}

void S_drawPaper::onExitTransitionStart() {
  // A waiting timer counts as unsaved work too; saveDraw cancels it and writes at once.
  if (_isDrawn || _saveId) saveDraw();
}

TOWN_PACKAGE_CLASS("zvhome", S_drawPaper::kModule, S_drawPaper);

}  // namespace town::zvhome
