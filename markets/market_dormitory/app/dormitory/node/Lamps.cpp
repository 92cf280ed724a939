/*
 * Drives three kinds of tapped fixture by swapping or hiding pictures over fixed layouts. The lamp
 * only supplies pictures and a width to its base class, while the display and the clock toggle
 * themselves on touch. The display keeps its state in `_status`, applies it in `initData` to the
 * screen picture `loadOther` made, and saves it after a tap. The clock keeps its lamp state in
 * memory only, and its digits refresh through repeating actions started in `loadOther`. Both reach
 * their child pictures through handles, checked before each use.
 */
#include "app/dormitory/node/Lamps.h"

#include "engine/action.h"
#include "engine/random.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"

namespace town::dormitory {

// ---------------- Lamp ----------------

void S_lamp::ctor(const Value& params) {
  S_baseBrightLamp::ctor(params);
  _categoryName = "s_lamp";
  _imgName = "dormitory/static/lamp/" + std::to_string(_tag) + ".png";
  if (params.get("scaleX").isNumber()) _scaleX = float(params.get("scaleX").asNumber());
}

void S_lamp::loadOther() {
  // Overrides the horizontal scale alone, turned into the parent's terms by `relativeScale`. The
  // test is for a given value, not for a non-zero one, so a stored 0 is applied too; a missing or
  // non-numeric scaleX leaves the scale as it was.
  if (_scaleX) setScaleX(*_scaleX * relativeScale(getParent(), _size));
}

void S_lamp::brightOpen() { display(_imgName); }

void S_lamp::brightClose() { display("dormitory/static/lamp/" + std::to_string(_tag) + "_1.png"); }

// ---------------- Display ----------------

namespace {
struct DisplayLook {
  Point screen;
  std::vector<std::tuple<const char*, int, Point>> extras;
};
const DisplayLook& displayLook(int tag) {
  static const DisplayLook looks[3] = {
      {{54.1f, 111.7f},
       {{"dormitory/static/display/shelf_1.png", -1, {55.1f, 33.5f}},
        {"dormitory/static/desk/speaker.png", -1, {-6.8f, 115.8f}},
        {"dormitory/static/desk/speaker.png", 10, {101.3f, 11.1f}}}},
      {{50.9f, 71.3f}, {}},
      {{70.7f, 101.4f}, {{"dormitory/static/display/shelf_2.png", -1, {77.8f, 19.9f}}}},
  };
  // A tag outside 1 to 3 takes the first layout: tag 3 reads looks[2], tag 7 reads looks[0].
  return looks[(tag >= 1 && tag <= 3 ? tag : 1) - 1];
}
}  // namespace

void S_display::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_display";
  _imgName = "dormitory/static/display/" + std::to_string(_tag) + "/1.png";
  _ignoreDetect = true;
  // Only a stored 0 means off; a missing status or another number becomes 1, so the toggle deals
  // with two values.
  _status = params.get("status").asInt(1) == 0 ? 0 : 1;
}

void S_display::loadOther() {
  const DisplayLook& look = displayLook(_tag);
  std::string f = "dormitory/static/display/" + std::to_string(_tag) + "/";
  // The content lies at z 1 under 3.png, which shares its point at z 2. Only the content is kept
  // in a handle, as it is the one part that switching shows or hides.
  _content = Handle<Node>(snode::addPicture(this, f + "2.png", look.screen, 1));
  snode::addPicture(this, f + "3.png", look.screen, 2);
  for (auto& [path, z, pos] : look.extras) snode::addPicture(this, path, pos, z);
}

void S_display::initData() {
  // Calls the setter for the stored state, not `changeStatus`, which would flip it and save the
  // result.
  if (_status == 0)
    closeTv();
  else
    openTv();
}

void S_display::onTouchBegan2(float, float, const Touches&) { changeStatus(); }

void S_display::changeStatus() {
  if (_status == 0)
    openTv();
  else
    closeTv();
  // Saved after the switch, so the new state is stored: a tap at 1 runs `closeTv`, which sets 0,
  // and 0 is written.
  if (_myInfo.isTable()) LifeTool.saveNodeInfo(this, "status", Value(_status));
}

void S_display::openTv() {
  soundEffect.playEffect("sfx26115002");
  if (Node* c = _content.get()) c->show();
  _status = 1;
}

void S_display::closeTv() {
  soundEffect.playEffect("sfx26111019");
  if (Node* c = _content.get()) c->hide();
  _status = 0;
}

// ---------------- Lamp clock ----------------

namespace {
// Cells run from the minute's units at the right to the hour's tens at the left; `kIntervals`
// (seconds) and the `digits` table in `loadOther` share this order and must change with it.
const Point kCells[4] = {{49, 58}, {38, 48}, {27, 38}, {17, 28}};
const float kIntervals[4] = {60, 600, 3600, 36000};
std::string digitPicture(int d) { return "dormitory/static/lamp_clock/num" + std::to_string(d) + ".png"; }
}  // namespace

// These four split the device time into digits: at 14:37 they give 7, 3, 4 and 1.
int S_lamp_clock::getminuteNum() { return deviceClock().now().minute % 10; }
int S_lamp_clock::getminuteTenNum() { return deviceClock().now().minute / 10; }
int S_lamp_clock::getHourNum() { return deviceClock().now().hour % 10; }
int S_lamp_clock::getHourTenNum() { return deviceClock().now().hour / 10; }

void S_lamp_clock::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_lamp_clock";
  _imgName = "dormitory/static/lamp_clock/1.png";
  _ignoreDetect = true;
  _on = true;
}

void S_lamp_clock::loadOther() {
  _lampTable.clear();
  _numTable.clear();
  int (*digits[4])() = {&getminuteNum, &getminuteTenNum, &getHourNum, &getHourTenNum};
  for (int i = 0; i < 4; ++i) {
    snode::addPicture(this, "dormitory/static/lamp_clock/4.png", kCells[i], 1);
    // The 1 is a placeholder until the action below first runs. The digit lies at z 2, between its
    // cell and the lamp picture.
    auto num = snode::addPicture(this, digitPicture(1), kCells[i], 2);
    _numTable.push_back(Handle<Sprite>(num));
    _lampTable.push_back(Handle<Sprite>(snode::addPicture(this, "dormitory/static/lamp_clock/2.png", kCells[i], 3)));
    Handle<Sprite> hn(num);
    auto read = digits[i];
    // The read comes before the delay, so the right digit shows at once and not after a first wait
    // of up to ten hours. The closure holds a handle, not the sprite itself, and copies `read`,
    // since the `digits` array ends with this call.
    num->runAction(act::repeatForever(act::sequence({act::fn([hn, read] {
                                                       if (Sprite* s = hn.get()) s->display(digitPicture(read()));
                                                     }),
                                                     act::delay(kIntervals[i])})));
  }
}

void S_lamp_clock::onTouchBegan2(float, float, const Touches&) { changeStatus(); }

void S_lamp_clock::changeStatus() {
  // Flipped once before the loop, so the four lamps change together.
  _on = !_on;
  for (auto& h : _lampTable) {
    Sprite* l = h.get();
    if (!l) continue;
    l->display(_on ? "dormitory/static/lamp_clock/2.png" : "dormitory/static/lamp_clock/3.png");
    soundEffect.playEffect(_on ? "sfx26109050" : "sfx26109026");
  }
}

TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_lamp", S_lamp);
TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_display", S_display);
TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_lamp_clock", S_lamp_clock);

}  // namespace town::dormitory
