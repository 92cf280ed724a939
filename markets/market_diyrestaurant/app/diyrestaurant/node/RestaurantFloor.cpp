/*
 * Builds the pictures of both floors and supplies the polygons that bound the walkable ground and
 * the walls. Pictures whose depth is written as an offset from L follow the main layer's
 * `_limitZor`; those with a plain number keep a fixed depth. Both floors share one strip, so the
 * upper floor's walk polygon starts at y 733.64 and not near 0.
 */
#include "app/diyrestaurant/node/RestaurantFloor.h"

#include "app/diyrestaurant/restaurant_values.h"
#include "engine/director.h"
#include "host/diy/diyroom_tool.h"
#include "host/life_tool.h"
#include "host/services/globals.h"

namespace town::diyrestaurant {

namespace {
const std::string kDir = "diyrestaurant/background/";

// Reads the base from the running layer; when the current layer is absent or not a multi-storey
// one, the cast yields null and the constant -11100 stands in.
int limitZor() {
  auto* l = dynamic_cast<MultistoreyMainLayer*>(LifeTool.layer());
  return l ? l->_limitZor : kLimitZor;
}
}  // namespace

void Floor1::loadNodes() {
  const int L = limitZor();
  // Back wall.
  addPicture(kDir + "wall/1.png", {-90.7f, 280.4f}, L - 15);
  // A higher z draws in front: where they overlap, wall 3 at L - 1 covers wall 2 at L - 13, which
  // covers wall 4 at L - 16.
  addPicture(kDir + "wall/2.png", {834.4f, -16.2f}, L - 13);
  addPicture(kDir + "wall/3.png", {1857.7f, -16.5f}, L - 1);
  addPicture(kDir + "wall/4.png", {-10.0f, 377.1f}, L - 16);
  addPicture(kDir + "wall/5.png", {3964.7f, -5.6f}, L - 1);
  // Opacity 150 of 255 leaves the shadow about 59 percent opaque; a null picture is skipped.
  if (Sprite* s = addPicture(kDir + "shadow/1.png", {840.8f, -1.7f}, L - 14)) s->setOpacity(150);
  if (Sprite* s = addPicture(kDir + "shadow/2.png", {1865.8f, 238.0f}, L - 13)) s->setOpacity(150);
  // Floor and the door picture.
  addPicture(kDir + "floor/1.png", {-15.5f, -12.6f}, L - 14);
  addPicture(kDir + "floor/2.png", {705.9f, -7.1f}, L - 12);
  addPicture(kDir + "door.png", {315.1f, 317.5f}, L);
  // Wall lines.
  if (Sprite* s = addPicture("diyroom/background/ground/line/1.png", {5408.7f, 206.6f}, L - 2, {0, 0.5f}))
    s->setFlippedX(true);
  // Both runs use the depth of the single line picture above, L - 2, so they lie behind walls 3
  // and 5 at L - 1.
  Value lines = Value::table();
  for (Point at : {Point(2456.9f, 358), Point(3908.6f, 358.2f)})
    lines.push(Value::object({{"pos", Value(at)}, {"z", L - 2}, {"length", 1500}}));
  DiyroomTool.loadWallLine(LifeTool.layer(), lines);
}

std::optional<FloorBackdrop::MoveRect> Floor1::getLimitMoveRect() {
  float s = float(globals.MARKET_BG_SCALE2());
  if (s <= 0) s = 1;
  // At scale 1 and a width of 1920 this gives 0 to 1920 - 3543 = -1623; a larger scale lowers the
  // second bound further.
  return MoveRect{0, V.fullSize.width - 3543 * s};
}

// The points form one outline, so their order matters: neighbours make the edges. Between x 776
// and 909 the border dips from y 290 to about 173, which leaves a notch out of the walkable
// ground.
Polygon Floor1::getFloorEdgePos() {
  return {{11.44f, 10.99f},   {102.97f, 292.20f},  {778.23f, 290.12f},  {775.69f, 172.92f},  {908.97f, 174.27f},
          {933.83f, 341.78f},  {1336.87f, 344.33f}, {1339.83f, 191.70f}, {1690.04f, 195.07f}, {1778.03f, 292.88f},
          {1866.02f, 331.71f}, {2404.05f, 334.02f}, {2564.79f, 228.09f}, {2684.89f, 228.35f}, {2672.24f, 346.39f},
          {3946.62f, 347.18f}, {3968.56f, 244.78f}, {4057.08f, 246.56f}, {4037.40f, 348.39f}, {5405.37f, 345.11f},
          {5541.10f, 7.96f}};
}

std::vector<Polygon> Floor1::getWallEdgePos() {
  return {{{2645.09f, 354.87f}, {2644.27f, 725.54f}, {3844.87f, 719.62f}, {3855.53f, 356.06f}},
          {{744.82f, 191.51f}, {751.28f, 683.96f}, {1172.29f, 685.77f}, {1174.13f, 350.51f}, {919.83f, 356.35f},
           {884.98f, 195.72f}},
          {{1743.07f, 345.22f}, {1739.05f, 708.51f}, {2643.91f, 703.14f}, {2651.58f, 244.61f}, {2580.40f, 249.02f},
           {2403.31f, 349.11f}},
          {{3905.84f, 359.66f}, {3907.46f, 709.96f}, {5402.46f, 706.36f}, {5402.96f, 354.41f}}};
}

void Floor2::loadNodes() {
  const int L = limitZor();
  // Floor.
  addPicture(kDir + "floor/4.png", {1537.3f, 720.4f}, L - 297);
  addPicture(kDir + "floor/4_1.png", {1537.3f, 720.4f}, L - 297);
  addPicture(kDir + "floor/15.png", {1105.3f, 720}, L - 297);
  addPicture(kDir + "floor/5.png", {2192.4f, 721.1f}, L - 296);
  addPicture(kDir + "floor/6.png", {3291.2f, 718.5f}, L - 295);
  addPicture(kDir + "floor/9.png", {3216.4f, 720.9f}, L - 296);
  // This piece and the mask below have plain depths, far in front of the floor at L - 297 (-11397
  // with the default base).
  addPicture(kDir + "floor/16.png", {1382.6f, 739.7f}, -2109);
  addPicture(kDir + "floor/7.png", {3151.1f, 813.8f}, L - 295, {0.5f, 0});
  // floor/8.png becomes a child of the mask sprite, so its position is in the mask's own space,
  // and it is left out when the mask is missing.
  if (Sprite* top = addPicture(kDir + "floor/7_mask.png", {3149.2f, 943.8f}, -9378, {0.5f, 0}))
    addPicture(kDir + "floor/8.png", {312.1f, 291.3f}, 0, {0.5f, 0.5f}, top);
  addPicture(kDir + "shadow/3.png", {1181.4f, 930.4f}, L - 298);
  addPicture(kDir + "shadow/4.png", {2193.0f, 1084.5f}, L - 298);
  addPicture(kDir + "shadow/6.png", {3239.5f, 1083.1f}, L - 298);
  addPicture(kDir + "shadow/5.png", {3633.7f, 798.5f}, L - 298);
  // Around the upper floor.
  addPicture(kDir + "floor/10.png", {1834.3f, 740.0f}, -1);
  addPicture(kDir + "floor/10.png", {2852.2f, 740.0f}, -1);
  addPicture(kDir + "floor/11.png", {831.0f, 189.8f}, L);
  addPicture(kDir + "floor/12.png", {1119.5f, 800.1f}, -1);
  addPicture(kDir + "4.png", {1293.6f, -6018.1f}, 33);
  // Fence.
  addPicture(kDir + "fence/1.png", {1168.3f, 742.9f}, 0);
  addPicture(kDir + "fence/2.png", {2191, 742.6f}, 0);
  addPicture(kDir + "fence/3.png", {3212.0f, 742.7f}, 0);
  addPicture(kDir + "fence/4.png", {3623.1f, 743.0f}, 0);
  addPicture(kDir + "fence/5.png", {1056.2f, 705.6f}, 0);
  // Outside view.
  if (Sprite* v = addPicture(kDir + "view/1.png", {-50, 730}, L - 302)) v->setScale(3.9f);
}

Polygon Floor2::getFloorEdgePos() {
  return {{1181.60f, 733.64f}, {1202.90f, 986.94f},  {1325.48f, 1079.35f}, {2903.29f, 1083.27f}, {2941.31f, 1071.35f},
          {3024.89f, 1072.59f}, {3032.66f, 1114.60f}, {3261.18f, 1116.71f}, {3269.23f, 1075.49f}, {3355.97f, 1074.81f},
          {3360.77f, 1084.78f}, {3540.76f, 1083.56f}, {3601.55f, 733.64f}};
}

}  // namespace town::diyrestaurant
