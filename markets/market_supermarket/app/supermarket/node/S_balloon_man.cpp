#include "app/supermarket/node/S_balloon_man.h"

#include "host/life_tool.h"
#include "host/services/sound.h"
#include "host/s_nodes/s_node_util.h"

namespace town::supermarket {

namespace {
const std::string kFolder = "supermarket/static/balloon_man/";

// Pictures from..to (either way) of the figure's frames.
std::vector<std::string> framesRun(int from, int to) {
  std::vector<std::string> out;
  int step = from <= to ? 1 : -1;
  for (int n = from;; n += step) {
    out.push_back(kFolder + std::to_string(n) + ".png");
    if (n == to) break;
  }
  return out;
}
std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
}  // namespace

void S_balloon_man::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_balloon_man";
  _status = params.get("status").asInt(1);
  if (_status < 1 || _status > kDances) _status = 1;
  _ignoreDetect = true;
}

void S_balloon_man::onRender() {
  StaticNode::onRender();
  setContentSize(Size(180, 180));
}

void S_balloon_man::loadOther() {
  _balloonMan = Handle<Sprite>(snode::addPicture(this, kFolder + "1.png", Point(90, 130), 50));
}

Rect S_balloon_man::getTouchBox() {
  return snode::withShown(StaticNode::getTouchBox(), {_balloonMan.get(), _smoke.get()});
}

void S_balloon_man::onEnterTransitionFinish() {
  StaticNode::onEnterTransitionFinish();
  balloonManAct(_status);
}

std::vector<std::pair<std::vector<std::string>, double>> S_balloon_man::danceOf(int n) {
  switch (n) {
    case 1: return {{join(framesRun(1, 11), framesRun(11, 1)), 0.1}};
    case 2: return {{framesRun(12, 18), 0.1}};
    case 3: return {{framesRun(1, 11), 0.1}};
    case 4: return {{join(framesRun(12, 18), framesRun(18, 12)), 0.1}};
    case 5: return {{join(framesRun(19, 23), framesRun(23, 19)), 0.1}};
    case 6: return {{join(framesRun(1, 18), framesRun(18, 1)), 0.1}};
    case 7: return {{framesRun(1, 23), 0.09}, {framesRun(23, 1), 0.1}};
    default: return {};
  }
}

void S_balloon_man::balloonManAct(int n) {
  Sprite* figure = _balloonMan.get();
  if (!figure) return;
  figure->stopActionByTag(kDanceTag);
  std::vector<ActionPtr> parts;
  for (auto& [frames, seconds] : danceOf(n)) parts.push_back(act::frames(frames, seconds));
  if (parts.empty()) return;
  _balloonAct = figure->runAction(act::repeatForever(act::sequence(parts)), kDanceTag);
}

void S_balloon_man::onTouchBegan2(float, float, const Touches&) {
  if (_smoke.get()) return;
  smokeEffect();
  Handle<S_balloon_man> h = snode::handleOf(this);
  runAction(act::sequence({act::delay(0.2), act::fn([h] {
                             if (auto* b = h.get()) b->changeState();
                           })}));
}

void S_balloon_man::smokeEffect() {
  soundEffect.playEffect("sfx26109004");
  auto smoke = snode::addPicture(this, kFolder + "smoke/1.png", Point(80, 110), 50);
  smoke->setScale(1.5f);
  std::vector<std::string> frames;
  for (int i = 1; i <= 15; ++i) frames.push_back(kFolder + "smoke/" + std::to_string(i) + ".png");
  smoke->runAction(act::sequence({act::frames(frames, 0.06), act::remove()}));
  _smoke = Handle<Sprite>(smoke);
}

void S_balloon_man::changeState() {
  _status = _status % kDances + 1;
  balloonManAct(_status);
  if (_myInfo.isTable()) LifeTool.saveNodeInfo(this, "status", Value(_status));
}

}  // namespace town::supermarket
