/*
 * Lets tools paint on boards, each of which keeps its picture in an off-screen canvas and saves it
 * as a PNG. strokeAt offers a world point to the live boards; a board under it runs erase, which
 * fills the gap from the last point with stamps through fillEvent and eraseEvent. Each stamp marks
 * the board as drawn and lists it on the layer. Saving happens through saveAllDrawings or, for a
 * listed board that leaves by itself, in onExitTransitionStart. The saved path goes into the entry
 * as imgTexture, which ctor reads back.
 */
#include "host/s_nodes/s_base_draw_board.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/texture.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/files.h"
#include "host/services/log.h"

namespace town {

namespace {

constexpr int kBrushPixels = 32;

// The circle touches the edges of the square and the corners stay transparent. White lets a sprite
// tint it to any colour.
TexturePtr makeRoundBrush(int pixels) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels, pixels);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_arc(cr, pixels / 2.0, pixels / 2.0, pixels / 2.0, 0, 2 * 3.14159265358979);
  cairo_fill(cr);
  cairo_destroy(cr);
  // Cairo may hold back drawing; the flush completes it before the pixels are used as a texture.
  cairo_surface_flush(s);
  return std::make_shared<Texture>(s, "", false);
}

// A round white brush, tinted per stroke.
TexturePtr roundBrush() {
  // Built on first use and shared by the stamps that need it; colour, scale and blending are set
  // on the sprite, so the texture itself does not change.
  static TexturePtr tex = makeRoundBrush(kBrushPixels);
  return tex;
}

// Lists the boards by handle so that strokeAt and strokeEnd, which get no board, can reach them.
// loadOther adds a board, pruneBoards drops those that are gone.
std::vector<Handle<S_baseDrawBoard>>& liveBoards() {
  static std::vector<Handle<S_baseDrawBoard>> boards;
  return boards;
}

void pruneBoards() {
  auto& b = liveBoards();
  b.erase(std::remove_if(b.begin(), b.end(),
                         [](const Handle<S_baseDrawBoard>& h) { return isNodeGone(h); }),
          b.end());
}

}  // namespace

// Accepts a colour as a list of three numbers or as a table with r, g and b. Components are cut to
// 8 bits, so they must lie in 0..255: 256 would become 0. Absent colour and width stay unset and
// the board's own defaults apply.
DrawParams DrawParams::fromValue(const Value& v) {
  DrawParams p;
  Value c = v.get("color");
  if (c.isTable() && c.size() >= 3)
    p.color = Color3(uint8_t(c.at(0).asInt()), uint8_t(c.at(1).asInt()), uint8_t(c.at(2).asInt()));
  else if (c.isTable() && c.has("r"))
    p.color = Color3(uint8_t(c.get("r").asInt()), uint8_t(c.get("g").asInt()),
                     uint8_t(c.get("b").asInt()));
  if (v.get("brushWidth").isNumber()) p.brushWidth = float(v.get("brushWidth").asNumber());
  p.isErase = v.get("isErase").truthy();
  p.brushPath = v.get("brushPath").asString();
  return p;
}

S_baseDrawBoard::~S_baseDrawBoard() = default;

void S_baseDrawBoard::ctor(const Value& params) {
  StaticNode::ctor(params);
  std::string tex = params.get("imgTexture").asString();
  // A path whose file does not exist is ignored, so iniTexture is not given a missing picture from
  // the entry.
  if (!tex.empty() && IO.exists(tex)) _imgTexture = tex;
  Size cs = params.get("contentSize").asSize(Size());
  if (cs.width > 0 && cs.height > 0) _contentSize = cs;
  _isBank = params.get("isBank").truthy();
  if (params.get("brushWidth").isNumber()) _brushWidth = float(params.get("brushWidth").asNumber());
  // The index becomes part of the file name, so boards of the same category need different ones to
  // keep separate files.
  _paperIndex = params.get("paperIndex").asInt(_tag);
}

Size S_baseDrawBoard::surfaceSize() const {
  if (_contentSize.width > 0 && _contentSize.height > 0) return _contentSize;
  Size cs = getContentSize();
  if (cs.width > 0 && cs.height > 0) return cs;
  return Size(200, 150);
}

void S_baseDrawBoard::loadOther() {
  createClippingNode();
  // The canvas has to exist before iniTexture, since drawEvent does nothing without one.
  createRender();
  iniTexture(_isBank);
  pruneBoards();
  liveBoards().push_back(snode::handleOf(this));
}

void S_baseDrawBoard::createRender() {
  // The old canvas takes its picture with it, so whoever calls this has to draw the content again.
  if (RenderCanvas* old = _render.get()) old->removeFromParent();
  Size s = surfaceSize();
  auto canvas = RenderCanvas::create(s.width, s.height);
  if (!canvas) {
    release_print("[DRAW] no canvas for", className(), s.width, s.height);
    return;
  }
  Size cs = getContentSize();
  if (cs.width <= 0 || cs.height <= 0) {
    // A board without a size takes the canvas size, so that the centre computed below is real: 200
    // by 150 gives (100, 75).
    setContentSize(s);
    cs = s;
  }
  canvas->setPosition(cs.width / 2, cs.height / 2);
  addChild(canvas, 1);
  _render = canvas;
}

void S_baseDrawBoard::iniTexture(bool isBank) {
  std::string pic = isBank ? blankPicture() : _imgTexture;
  if (pic.empty()) return;
  auto sprite = Sprite::create(pic);
  Size s = surfaceSize();
  Size ps = sprite->getContentSize();
  // Each axis is stretched on its own to fill the surface: a 400 by 150 picture on a 200 by 150
  // board gets scales 0.5 and 1. Drawing through drawEvent directly leaves _isDrawn alone, so
  // loading a picture does not count as an unsaved change.
  if (ps.width > 0 && ps.height > 0) sprite->setScale(s.width / ps.width, s.height / ps.height);
  drawEvent(sprite);
}

void S_baseDrawBoard::drawEvent(const NodePtr& texture, std::optional<Point> pos) {
  RenderCanvas* canvas = _render.get();
  if (!canvas || !texture) return;
  Size s = canvas->canvasSize();
  texture->setPosition(pos.value_or(Point(s.width / 2, s.height / 2)));
  canvas->drawNode(*texture);
}

SpritePtr S_baseDrawBoard::stampSprite(const std::string& picture, float fallbackSize) {
  auto sprite = picture.empty() ? std::make_shared<Sprite>() : Sprite::create(picture);
  const TexturePtr& tex = sprite->getTexture();
  // Without a usable picture the stamp becomes a round dot. Its side is the width listed in the
  // manifest, or fallbackSize if nothing is listed: a listed 48 by 30 gives a 48 by 48 dot.
  if (!tex || tex->isPlaceholder()) {
    float side = fallbackSize;
    if (auto listed = TextureCache::instance().manifestSize(picture)) side = listed->width;
    sprite->setTexture(roundBrush());
    if (side > 0) sprite->setContentSize(Size(side, side));
  }
  sprite->setAnchorPoint(Point(0.5f, 0.5f));
  return sprite;
}

// Places one stamp, either painting or erasing depending on isErase. The order matters: the brush
// is fully set up, then burshOperate may adjust it, then it is drawn.
void S_baseDrawBoard::eraseEvent(Point point, const DrawParams& params, LifeNode* tool) {
  RenderCanvas* canvas = _render.get();
  if (!canvas) return;
  auto brush =
      params.brushPath.empty() ? std::make_shared<Sprite>() : Sprite::create(params.brushPath);
  if (params.brushPath.empty()) brush->setTexture(roundBrush());
  float width = params.brushWidth.value_or(_brushWidth);
  // Keeps the scale below positive when the width is zero or negative.
  if (width <= 0) width = 0.1f;
  Size bs = brush->getContentSize();
  // A brush 32 wide and a width of 16 give a scale of 0.5.
  if (bs.width > 0) brush->setScale(width / bs.width);
  brush->setAnchorPoint(Point(0.5f, 0.5f));
  brush->setPosition(point);
  if (params.isErase)
    brush->setBlendOperator(CAIRO_OPERATOR_DEST_OUT);
  else
    brush->setColor(params.color.value_or(_defaultColor));
  burshOperate(brush.get(), tool);
  drawEvent(brush, point, tool);
  _isDrawn = true;
  registerForSave();
}

// Stamps lie a third of the width apart so that they overlap into a line. Width 12 over a distance
// of 40 gives step 4, n = 10 and nine stamps. Both ends are left out: the earlier call stamped
// from, and erase stamps to.
void S_baseDrawBoard::fillEvent(Point from, Point to, const DrawParams& params, LifeNode* tool) {
  float width = params.brushWidth.value_or(_brushWidth);
  float step = std::max(1.0f, width / 3);
  float dist = from.distance(to);
  int n = int(std::floor(dist / step));
  // Limits the work for one long jump; beyond 2000 steps the stamps simply lie further apart.
  n = std::min(n, 2000);
  for (int i = 1; i < n; ++i) eraseEvent(from + (to - from) * (float(i) / float(n)), params, tool);
}

void S_baseDrawBoard::erase(Point point, const DrawParams& params, LifeNode* tool) {
  if (!isCanInteractive(tool)) return;
  strokeDrawn_ = true;
  // The first point of a stroke has no predecessor and gets a single stamp.
  if (_lastPoint) {
    playSoundEff();
    fillEvent(*_lastPoint, point, params, tool);
  }
  eraseEvent(point, params, tool);
  if (_lastPoint) stopSoundEff();
  setLastPos(point);
}

std::string S_baseDrawBoard::getPaperPath(int index) {
  std::string name = "drawboard/" + (_categoryName.empty() ? className() : _categoryName) + "_" +
                     std::to_string(index) + ".png";
  auto p = PH.combine(cameraPhotoPath(), name);
  return p ? *p : std::string();
}

std::string S_baseDrawBoard::saveDrawPaper() {
  RenderCanvas* canvas = _render.get();
  std::string path = getPaperPath(_paperIndex);
  if (!canvas || path.empty()) return "";
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) IO.makeDirs(parent.string());
  // The file is about to be overwritten, so a texture cached under the same path must not be
  // reused.
  TextureCache::instance().unload(path);
  if (!canvas->saveToFile(path)) return "";
  return path;
}

void S_baseDrawBoard::saveDraw() {
  std::string path = saveDrawPaper();
  // On failure _isDrawn stays set and _imgTexture keeps its former path.
  if (path.empty()) {
    release_print("[DRAW] drawing not saved:", className());
    return;
  }
  _imgTexture = path;
  _isDrawn = false;
  if (_myInfo.isTable()) {
    // While the place is being left, the path is written straight into the entry instead of
    // through saveNodeInfo.
    if (LifeTool.leaving)
      _myInfo["params"]["imgTexture"] = Value(path);
    else
      LifeTool.saveNodeInfo(this, "imgTexture", Value(path));
  }
}

void S_baseDrawBoard::updateImgTextue(const std::string& path) {
  if (path.empty()) return;
  TextureCache::instance().unload(path);
  _imgTexture = path;
  // A fresh canvas is needed because iniTexture draws on top: old strokes would show through
  // transparent parts of the new picture.
  createRender();
  iniTexture(false);
}

void S_baseDrawBoard::registerForSave() {
  BaseMainLayer* layer = LifeTool.layer();
  if (!layer) return;
  auto& list = saveDrawNodes(layer);
  // Called for every stamp, so the search keeps the board listed once.
  for (auto& h : list)
    if (h.get() == this) return;
  list.push_back(Handle<Node>(self()));
}

std::vector<Handle<Node>>& S_baseDrawBoard::saveDrawNodes(BaseMainLayer* layer) {
  static std::vector<Handle<Node>> none;
  if (!layer) {
    none.clear();
    return none;
  }
  auto& slot = layer->published["_saveDrawNodes"];
  // The pointer form of any_cast yields null for an empty slot or another type; the slot then
  // starts as an empty list, which makes the cast in the return valid.
  if (!std::any_cast<std::vector<Handle<Node>>>(&slot)) slot = std::vector<Handle<Node>>();
  return *std::any_cast<std::vector<Handle<Node>>>(&slot);
}

void S_baseDrawBoard::saveAllDrawings(BaseMainLayer* layer) {
  if (!layer) return;
  // Works on a copy and empties the list first, so changes to it during saving do not disturb the
  // loop. A board saved here is also no longer listed when it exits, so onExitTransitionStart does
  // not save it again.
  std::vector<Handle<Node>> list = saveDrawNodes(layer);
  saveDrawNodes(layer).clear();
  for (auto& h : list)
    if (auto* b = dynamic_cast<S_baseDrawBoard*>(h.get()); b && !isNodeGone(b)) b->saveDraw();
}

void S_baseDrawBoard::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  BaseMainLayer* layer = LifeTool.layer();
  if (!_isDrawn || !layer) return;
  auto& list = saveDrawNodes(layer);
  bool listed = std::any_of(list.begin(), list.end(),
                            [this](const Handle<Node>& h) { return h.get() == this; });
  if (!listed) return;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [this](const Handle<Node>& h) { return h.get() == this; }),
             list.end());
  saveDraw();
}

void S_baseDrawBoard::strokeAt(LifeNode* tool, const Point& world, const DrawParams& params) {
  pruneBoards();
  // Copied because erase calls hooks that could change the list of boards during the loop.
  std::vector<Handle<S_baseDrawBoard>> boards = liveBoards();
  for (auto& h : boards) {
    S_baseDrawBoard* b = h.get();
    if (!b || isNodeGone(b)) continue;
    RenderCanvas* canvas = b->_render.get();
    bool over = false;
    if (canvas && b->isVisibleCascade()) {
      Point c = canvas->canvasPointFromWorld(world);
      // Compared in canvas pixels with the edges included: on a 200 by 150 canvas, (200, 150) is
      // still inside.
      over = c.x >= 0 && c.y >= 0 && c.x <= float(canvas->pixelWidth()) &&
             c.y <= float(canvas->pixelHeight());
    }
    if (!over) {
      // Forgetting the last point when the tool leaves prevents a line across the board from the
      // exit point to where it comes back.
      if (b->lastTool_.get() == tool) b->setLastPos(std::nullopt);
      continue;
    }
    // A different tool starts its own line instead of continuing the previous tool's.
    if (b->lastTool_.get() != tool) b->setLastPos(std::nullopt);
    b->lastTool_ = snode::handleOf(tool);
    b->erase(canvas->canvasPointFromWorld(world), params, tool);
  }
}

void S_baseDrawBoard::strokeEnd(LifeNode* tool) {
  for (auto& h : liveBoards()) {
    S_baseDrawBoard* b = h.get();
    if (!b || isNodeGone(b)) continue;
    // A null tool ends the strokes on every live board. strokeFinished is called just for boards
    // where erase got past isCanInteractive since the last end.
    if (!tool || b->lastTool_.get() == tool) {
      bool drewHere = b->strokeDrawn_;
      b->strokeDrawn_ = false;
      b->setLastPos(std::nullopt);
      b->stopSoundEff();
      if (drewHere) b->strokeFinished(tool);
    }
  }
}

}  // namespace town
