/*
 * Lays out the hospital's ground floor in code. loadNodes() adds the background pictures,
 * washroom, wall clock and night mask to the strip, mostly from tables of Row values that addRow()
 * turns into sprites. It also stores the washroom picture in the strip's fields, where toilet()
 * looks it up, so toilet() gives null before that. The clock's handles are kept in members, and
 * setClockHands() uses them once at load and then on every tick.
 */
#include "app/hospital/node/Floor1.h"

#include <string>

#include "engine/action.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_host_furniture.h"
#include "host/services/globals.h"
#include "host/tools/tools.h"

namespace town::hospital {

namespace {

// One background picture. x and y place its anchor, which is the bottom left corner unless ax and
// ay say otherwise, and z is its depth on the strip.
struct Row {
  const char* picture;
  float x, y;
  int z;
  float sx = 1, sy = 1;
  float ax = 0, ay = 0;
  float tileW = 0, tileH = 0;  // tiled over this size when set
};

// The picture is passed separately so that a caller can swap it and keep the row's placing, as the
// night forecourt does. Only tileW decides whether the picture is tiled. The strip owns the
// sprite, so the returned pointer is good only while the sprite stays there.
Sprite* addRow(Node* strip, const Row& r, const std::string& picture) {
  SpritePtr s = r.tileW > 0 ? U.loadSpriteTile(picture, Size(r.tileW, r.tileH)) : Sprite::create(picture);
  s->setAnchorPoint(Point(r.ax, r.ay));
  s->setScaleX(r.sx);
  s->setScaleY(r.sy);
  s->setPosition(r.x, r.y);
  strip->addChild(s, r.z);
  return s.get();
}

constexpr const char* kToiletFrame1 = "hospital/1/static/toilet/4.png";
constexpr const char* kToiletFrame2 = "hospital/1/static/toilet/3.png";

}  // namespace

Value hospitalBufferInfo() {
  Value out = Value::table();
  out.push(Value::object({{"offset", Value(Point(78, -16))}, {"scaleNum", 1}, {"zorder", -8000}}));
  out.push(Value::object({{"offset", Value(Point(-95, 7.3f))}, {"scaleNum", 1.01}, {"zorder", -8000}}));
  return out;
}

Value Floor1::getBufferInfo() { return hospitalBufferInfo(); }

float Floor1::hourHandAngle(int hour, int minute) { return S_clock::hourAngleAt(hour, minute); }

ToiletPicture* Floor1::toilet() {
  Strip* strip = LifeTool.strip();
  if (!strip) return nullptr;
  auto it = strip->fields.find("_toilet");
  if (it == strip->fields.end()) return nullptr;
  // The pointer form of any_cast gives null on a type mismatch instead of throwing. The type must
  // match exactly, so the entry has to be stored as Handle<Node>, not as a handle to
  // ToiletPicture.
  auto* h = std::any_cast<Handle<Node>>(&it->second);
  Node* n = h ? h->get() : nullptr;
  return isNodeGone(n) ? nullptr : dynamic_cast<ToiletPicture*>(n);
}

void Floor1::loadNodes() {
  Strip* strip = LifeTool.strip();
  if (!strip) return;
  bool night = globals.IS_MARKET_NIGHT();
  // Forecourt, then the indoor walls and floors (first to third screens).
  const Row first[] = {
      {"hospital/1/background/1/1.png", -0.6f, 359.1f, -10004, 1.25f, 1.25f},
      {"hospital/1/background/1/3.png", -17.4f, 291.2f, -10003, 1.35f, 1.35f},
      {"hospital/1/background/1/4.png", -118.3f, 248, -10003, 1.3f, 1.3f},
      {"hospital/1/background/1/5.png", -1.5f, -114, -10004, 1.25f, 1.25f},
      {"hospital/1/background/2/1_1.png", 839.2f, -3.2f, -9951},
      {"hospital/1/background/2/1_2.png", 1859.9f, -54.3f, -9952},
      {"hospital/1/background/2/1_3.png", 2877.2f, -41.8f, -9953},
      {"hospital/1/background/2/1_4.png", 3724.8f, -16.5f, -9954},
      {"hospital/1/background/2/1_5.png", 844.5f, -61.9f, -9955},
      {"hospital/1/background/2/3.png", 1163.8f, 247.1f, -9950, 1.35f, 1.35f},
      {"hospital/1/background/2/5.png", 1955.5f, 272.7f, -9949},
      {"hospital/1/background/2/3_1.png", 2516, 295, -9950, 1, 1, 0, 0, 1040, 496},
      {"hospital/1/background/2/3_1.png", 3800, 295, -9950, 1, 1, 0, 0, 500, 496},
      {"hospital/1/background/2/3_2.png", 3550, 617, -9950, 1, 1, 0, 0, 250, 200},
  };
  // The night picture is chosen by position in the table, so the forecourt row must stay first.
  for (size_t i = 0; i < std::size(first); ++i) {
    std::string pic = first[i].picture;
    if (i == 0 && night) pic = "hospital/1/background/1/1_night.png";
    addRow(strip, first[i], pic);
  }
  // The washroom and its door frames.
  auto toiletPic = std::make_shared<ToiletPicture>();
  toiletPic->display("hospital/1/static/toilet/5.png");
  toiletPic->setAnchorPoint(Point(0, 0));
  toiletPic->setPosition(3556.5f, 291.6f);
  strip->addChild(toiletPic, -9955);
  // The two frames are anchored at their centres, unlike the table rows, so their coordinates are
  // midpoints. At depth -4500 they draw in front of the washroom picture at -9955.
  Sprite* f1 = addRow(strip, {kToiletFrame1, 3677.2f, 447.2f, -4500, 1, 1, 0.5f, 0.5f}, kToiletFrame1);
  Sprite* f2 = addRow(strip, {kToiletFrame2, 3676.0f, 627.9f, -4500, 1, 1, 0.5f, 0.5f}, kToiletFrame2);
  toiletPic->_frame1 = Handle<Sprite>(std::static_pointer_cast<Sprite>(f1->self()));
  toiletPic->_frame2 = Handle<Sprite>(std::static_pointer_cast<Sprite>(f2->self()));
  // The handle is wrapped as Handle<Node> because toilet() asks for exactly that type.
  strip->fields["_toilet"] = Handle<Node>(toiletPic);
  // Second column, partitions and the rooms at the right end.
  const Row rest[] = {
      {"hospital/1/background/2/5.png", 2573, 272.7f, -9949},
      {"hospital/1/background/2/3_0.png", 4395.6f, 198.6f, -4947},
      {"hospital/1/background/2/3_0.png", 4399.0f, 400, -4948},
      {"hospital/1/background/3/1.png", 4531.8f, 275, -9949, 1, 1.08f},
      {"hospital/1/background/3/2.png", 5554.4f, 100, -9949, 1, 1.08f},
      {"hospital/1/background/3/3.png", 4566, -25.2f, -9999, 1.2f, 1.2f},
      {"hospital/1/background/3/4.png", 5200.1f, 111.8f, -9949},
      {"hospital/1/background/3/5.png", 4409.3f, 202.8f, -4500, 1.2f, 1.2f},
      {"hospital/1/background/3/6.png", 4596.4f, -51.5f, -4500, 1.2f, 1.2f},
  };
  // Depth separates the layers: walls and floors lie between -9999 and -9949, while the partitions
  // at -4948 to -4500 draw over them and over anything placed in between.
  for (const Row& r : rest) addRow(strip, r, r.picture);

  // The wall clock: hands set now and then every second.
  auto face = Sprite::create("hospital/1/static/clock/1.png");
  face->setAnchorPoint(Point(0.5f, 0.5f));
  face->p(3156.7f, 547.2f)->to(strip, -9949);
  auto hour = Sprite::create("hospital/1/static/clock/4.png");
  // Anchored at the bottom centre, the hand turns about its lower end. Both hands and the cap are
  // children of the face, so their positions are in the face's space and follow it if it is moved.
  hour->setAnchorPoint(Point(0.5f, 0));
  hour->p(45.8f, 45.4f)->to(face.get());
  auto minute = Sprite::create("hospital/1/static/clock/5.png");
  minute->setAnchorPoint(Point(0.5f, 0));
  minute->setScale(1.3f);
  minute->p(42.6f, 46.5f)->to(face.get());
  auto cap = Sprite::create("hospital/1/static/clock/3.png");
  // Depth 10 keeps the cap above both hands, which are added at the default depth.
  cap->p(44.3f, 46.6f)->to(face.get(), 10);
  _clock = Handle<Sprite>(face);
  _hourHand = Handle<Sprite>(hour);
  _minuteHand = Handle<Sprite>(minute);
  // The repeating action waits a second before its first call, so without this call the hands
  // would show their unturned position for that second.
  setClockHands();
  // The action belongs to the clock face on the strip, not to this object. A weak pointer avoids
  // keeping the backdrop alive through it, and once the backdrop is gone the tick does nothing.
  std::weak_ptr<Node> self = this->self();
  face->runAction(act::repeatForever(act::sequence({act::delay(1), act::fn([self] {
                                                      if (auto me = std::dynamic_pointer_cast<Floor1>(self.lock()))
                                                        me->setClockHands();
                                                    })})));

  // The main layer leaves the strip's general night mask clear, so this picture alone darkens the
  // floor. Opacity 150 of 255 is about 59 percent, and depth 9995 puts it over the furniture and
  // background added here.
  if (night) {
    auto mask = Sprite::create("common/night_mask.png");
    mask->setAnchorPoint(Point(0, 0));
    mask->setScaleX(1.9f);
    mask->setOpacity(150);
    mask->p(0, 0)->to(strip, 9995);
  }
}

void Floor1::setClockHands() {
  // Both hands use one reading of the time, so they cannot disagree when the minute changes
  // between them. A hand that no longer exists is skipped.
  DeviceTime t = deviceClock().now();
  if (Sprite* m = _minuteHand.get()) m->setRotation(minuteHandAngle(t.minute));
  if (Sprite* h = _hourHand.get()) h->setRotation(hourHandAngle(t.hour, t.minute));
}

// The outline of the walkable floor in strip coordinates, which the main layer copies after the
// floor is loaded. The points run left to right along the back edge, and the closing edge returns
// along the front from (5690, 15) to (0, 0), so their order must be kept. A recess shows as a jump
// in y: from (1208, 134) up to (1212, 258), along to (1455, 252) and back down to (1450, 139).
Polygon Floor1::getFloorEdgePos() {
  return {{0, 0},       {16, 114},    {284, 98},    {737, 93},    {822, 135},   {878, 133},
          {1007, 133},  {1095, 124},  {1208, 134},  {1212, 258},  {1455, 252},  {1450, 139},
          {1784, 136},  {1960, 141},  {1956, 260},  {2218, 258},  {2457, 261},  {2483, 231},
          {2680, 230},  {2702, 250},  {3525, 252},  {3828, 258},  {3856, 180},  {4532, 180},
          {4683, 181},  {4683, 233},  {4886, 237},  {5042, 211},  {5224, 214},  {5297, 119},
          {5644, 113},  {5690, 15}};
}

}  // namespace town::hospital
