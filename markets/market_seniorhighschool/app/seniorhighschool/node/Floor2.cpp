/*
 * Builds the club floor from two position tables plus two outside views, and keeps handles to the
 * decorations and views so that they can be reached after loading. The walk polygon is MainLayer's
 * for floor 2, and the buffer records are the ones floor 1 uses.
 */
#include "app/seniorhighschool/node/Floor2.h"

#include "app/seniorhighschool/layer/MainLayer.h"
#include "app/seniorhighschool/node/Floor1.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"

namespace town::seniorhighschool {

namespace {
struct Row {
  float x, y;
  int z;
};
constexpr Row kBackgrounds[] = {{454.5f, 338.3f, -9999}, {1425.0f, 338.3f, -9999}, {2394.7f, 338.3f, -9999},
                                {3365.0f, 338.3f, -9999}};
constexpr Row kDecorations[] = {{1255.6f, 665.0f, -9998}, {1272.8f, 512.6f, -9998}, {2765, 669.0f, -999},
                                {362.7f, 334.5f, 999}};
}  // namespace

void Floor2::loadNodes() {
  Strip* strip = LifeTool.strip();
  if (!strip) return;
  _decs.clear();
  int i = 0;
  for (const Row& r : kBackgrounds)
    snode::addPicture(strip, "club/background/" + std::to_string(++i) + ".png", Point(r.x, r.y), r.z);
  // Decorations are numbered from 1 in their own folder. The row order picks the file, so moving a
  // row also changes which picture stands there.
  i = 0;
  for (const Row& r : kDecorations)
    _decs.push_back(Handle<Sprite>(
        snode::addPicture(strip, "club/background/dec/" + std::to_string(++i) + ".png", Point(r.x, r.y), r.z)));
  // Depth -10000 is one below the backgrounds' -9999, so both views are drawn behind them.
  _outView1 = Handle<Sprite>(snode::addPicture(strip, "club/static/window/view.png", Point(2753.6f, 500), -10000));
  auto door = snode::addPicture(strip, "club/static/door/view.png", Point(1947, 476.4f), -10000);
  door->setScale(1.1f);
  _outView2 = Handle<Sprite>(door);
}

Polygon Floor2::getFloorEdgePos() { return MainLayer::floorPolygon(2); }

Value Floor2::getBufferInfo() { return schoolBufferInfo(); }

}  // namespace town::seniorhighschool
