/*
 * Places floor 1's fixed pictures on the strip from one table and hands the host the floor's walk
 * polygon and buffer-screen records. The polygon comes from MainLayer, while the records are built
 * here and used by Floor2 as well, so changing them changes both floors.
 */
#include "app/seniorhighschool/node/Floor1.h"

#include "app/seniorhighschool/layer/MainLayer.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"

namespace town::seniorhighschool {

namespace {
struct Row {
  const char* picture;
  int z;
  float ax, ay, x, y;
};
// The four wall tiles start 1000 units apart, from -22 to 2978. Anchor 0, 0 makes x and y the
// lower left corner; the shadows use 0.5, 0, so theirs is the bottom centre.
constexpr Row kRows[] = {
    {"seniorhighschool/background/1.png", -9999, 0, 0, -22.0f, -22},
    {"seniorhighschool/background/2.png", -9999, 0, 0, 978.0f, -22},
    {"seniorhighschool/background/3.png", -9999, 0, 0, 1978.0f, -22},
    {"seniorhighschool/background/4.png", -9999, 0, 0, 2978.0f, -22},
    {"seniorhighschool/background/5.png", -3000, 0, 0, 2545.3f, 255.0f},
    {"seniorhighschool/background/6.png", -3001, 0, 0, 2875.2f, 643.2f},
    {"seniorhighschool/static/desk/shadow_4.png", -8001, 0.5f, 0, 3019.5f, 38.3f},
    {"seniorhighschool/static/desk/shadow_4.png", -8001, 0.5f, 0, 3588.1f, 38.3f},
};
}  // namespace

Value schoolBufferInfo() {
  Value out = Value::table();
  out.push(Value::object({{"offset", Value(Point(78, -16))}, {"scaleNum", 1}, {"zorder", -8000}}));
  out.push(Value::object({{"offset", Value(Point(-95, 7.3f))}, {"scaleNum", 1.01}, {"zorder", -8000}}));
  return out;
}

void Floor1::loadNodes() {
  Strip* strip = LifeTool.strip();
  if (!strip) return;
  for (const Row& r : kRows) snode::addPicture(strip, r.picture, Point(r.x, r.y), r.z, Point(r.ax, r.ay));
}

Polygon Floor1::getFloorEdgePos() { return MainLayer::floorPolygon(1); }

Value Floor1::getBufferInfo() { return schoolBufferInfo(); }

}  // namespace town::seniorhighschool
