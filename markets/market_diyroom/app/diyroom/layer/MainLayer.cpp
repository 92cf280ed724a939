/*
 * Lays out the room's strip in a holder node, dresses it with windows, skirting lines and wall
 * columns, and keeps the floor polygon for later queries. `loadBgNode` has to come before
 * `loadBgModule`, which gives up when there is no strip. The window pictures and a dark mask
 * depend on the market's night flag.
 */
#include "app/diyroom/layer/MainLayer.h"

#include "engine/director.h"
#include "host/services/globals.h"
#include "host/services/sound.h"

namespace town::diyroom {

namespace {

// The raw pointer stays usable after return because the parent holds the sprite by then; callers
// use it for small changes after placing.
Sprite* piece(Node* parent, const std::string& pic, Point pos, int z, Point anchor = {0.5f, 0.5f}) {
  auto s = Sprite::create(pic);
  s->setAnchorPoint(anchor);
  s->p(pos)->to(parent, z);
  return s.get();
}

}  // namespace

void MainLayer::loadBgNode() {
  auto empty = Node::create();
  empty->setContentSize(Size(V.w, V.h));
  empty->to(this, 0);
  _emptyNode = empty;
  // The strip (myWidth = floor(6680 x scale), minX = screen width - myWidth, maxX = 0) at the
  // entry's x, with the toolkit's touch; it lives in the empty node.
  auto strip = createStrip(kHouseWidth);
  strip->reparent(empty, 0);
  setFloorEdgePos();
}

void MainLayer::loadBgModule() {
  if (!_bg) return;
  bool night = globals.IS_MARKET_NIGHT();
  loadWindows();
  loadWallLine();
  loadColumn();
  if (night) {
    // The mask is anchored at the strip's corner and stretched 3.1 times in width; z 9995 puts it
    // over the windows, lines and columns loaded above.
    auto* mask = piece(_bg.get(), "common/night_mask.png", {0, 0}, 9995, {0, 0});
    mask->setScaleX(3.1f);
    mask->setOpacity(150);
  }
  // The two backdrop halves and the house wall.
  BaseDiyMainLayer::loadBgModule();
}

void MainLayer::loadWindows() {
  bool night = globals.IS_MARKET_NIGHT();
  piece(_bg.get(), night ? "diyroom/doorout/win_night.png" : "diyroom/doorout/win.png", {1761.7f, 655.0f}, -9200);
  piece(_bg.get(), night ? "diyroom/doorout/win2_night.png" : "diyroom/doorout/win2.png", {6328.6f, 537.5f}, -9200);
}

void MainLayer::loadWallLine() {
  struct Row {
    Point at;
    int more;
    float gap;
  };
  const Row rows[] = {{{1584.5f, 272}, 3, 202}, {{2918.8f, 272}, 2, 144.5f}, {{3946.0f, 272}, 3, 354},
                      {{5537.5f, 272}, 2, 138}};
  const std::string line = "diyroom/background/ground/line/2.png";
  for (const Row& r : rows) {
    Sprite* first = piece(_bg.get(), line, r.at, -9995, {0, 0.5f});
    float w = first->getContentSize().width, h = first->getContentSize().height;
    // Later pieces are children of the first, so x counts from its left edge. `gap` is the
    // distance between starts, not the space between pieces: the first row puts them at w, w + 202
    // and w + 404.
    for (int i = 1; i <= r.more; ++i) piece(first, line, {w + r.gap * float(i - 1), h / 2}, 0, {0, 0.5f});
  }
  piece(_bg.get(), "diyroom/background/ground/line/1.png", {1428.2f, 122.1f}, -9995, {0, 0.5f});
  piece(_bg.get(), "diyroom/background/ground/line/1.png", {6538.2f, 122.1f}, -9995, {0, 0.5f})->setFlippedX(true);
}

void MainLayer::loadColumn() {
  struct Col {
    int n;
    Point at;
    int z;
    bool flip;
  };
  const Col cols[] = {{1, {2868.1f, 347.6f}, -9995, false}, {1, {3976.1f, 343.9f}, -9995, true},
                      {1, {5568, 342.3f}, -9995, true},     {4, {2875.4f, 447.8f}, -1500, false},
                      {4, {3967.9f, 445.0f}, -1500, false}, {4, {5561, 443.0f}, -1500, false}};
  for (const Col& c : cols)
    piece(_bg.get(), "diyroom/background/column/" + std::to_string(c.n) + ".png", c.at, c.z)->setFlippedX(c.flip);
}

void MainLayer::setFloorEdgePos() { _poly = houseFloorPolygon(); }

Polygon MainLayer::getFloorEdgePos(LifeNode*) { return _poly; }

std::vector<Polygon> MainLayer::getWallEdgePos() { return houseWallQuads(); }

void MainLayer::onEnterTransitionFinish() {
  BaseDiyMainLayer::onEnterTransitionFinish();
  _musicTable = sound.playMultipleMusic({kMusicTrack});
  // The list can be empty, and front() on an empty vector is undefined, hence the check.
  if (!_musicTable.empty()) sound.voiceFadeTo(_musicTable.front(), 1, 0);
}

}  // namespace town::diyroom
