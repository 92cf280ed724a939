/*
 * Steers scissors along a carpet outline that the child cuts by dragging. The node itself is
 * invisible and takes the touches, while two blade sprites under another parent copy its position
 * and rotation every frame. It jumps to the start of the path, then each drag step goes through
 * `_moveClass`, which answers the next position, and the stretch covered is handed to the carpet
 * to draw. When the last point has been reached, the scissors leave and clean up. `_touchTag`
 * blocks new touches during entrance, drag and exit, and `_snipping` keeps the cutting loop
 * single.
 */
#include "app/diyroom02/node/popup/CutScissor.h"

#include <cmath>

#include "engine/action.h"
#include "engine/director.h"
#include "app/diyroom02/node/Crafts.h"
#include "app/diyroom02/node/popup/DiyPopup.h"

namespace town::diyroom02 {

// The entry for shape id n is at index n - 1. `comeInAction()` uses the points as positions inside
// the carpet's paper node. The table is static, so the pointer kept in `_config` stays valid.
const std::vector<std::vector<Point>>& cutOutlines() {
  // Counter-clockwise from the lower right: up the right side, along the top, down the left
  // side and back along the bottom, stopping short of the first point.
  static const std::vector<std::vector<Point>> outlines = {
      // 1: 82 points
      {{413, 108}, {419, 113}, {422, 123}, {427, 129}, {432, 135}, {437, 143}, {440, 150}, {441, 159}, {440,
       167}, {437, 174}, {433, 182}, {428, 188}, {422, 194}, {416, 200}, {410, 205}, {403, 210}, {396, 214},
       {388, 218}, {381, 222}, {373, 225}, {366, 228}, {358, 230}, {350, 233}, {342, 235}, {333, 236}, {325,
       237}, {317, 238}, {309, 239}, {300, 239}, {292, 238}, {284, 238}, {276, 236}, {267, 235}, {259, 233},
       {251, 231}, {243, 228}, {236, 225}, {228, 222}, {220, 219}, {213, 215}, {206, 210}, {199, 206}, {193,
       201}, {186, 195}, {181, 189}, {176, 183}, {171, 175}, {168, 168}, {167, 159}, {168, 151}, {171, 144},
       {175, 136}, {180, 130}, {186, 123}, {192, 118}, {198, 113}, {205, 108}, {212, 104}, {220, 100}, {227,
       96}, {235, 93}, {243, 90}, {250, 88}, {258, 85}, {266, 83}, {275, 82}, {283, 81}, {291, 80}, {299, 79},
       {308, 79}, {316, 80}, {324, 80}, {332, 82}, {341, 83}, {349, 85}, {357, 87}, {365, 90}, {372, 93}, {380,
       96}, {388, 99}, {395, 103}, {403, 106}},
      // 2: 63 points
      {{359, 86}, {369, 88}, {380, 90}, {390, 93}, {400, 98}, {409, 103}, {418, 110}, {425, 119}, {430, 128},
       {433, 139}, {434, 150}, {434, 161}, {434, 171}, {432, 182}, {428, 192}, {422, 202}, {415, 210}, {406,
       216}, {396, 221}, {386, 225}, {376, 228}, {365, 230}, {354, 232}, {344, 233}, {333, 234}, {322, 234},
       {311, 234}, {300, 234}, {289, 234}, {278, 234}, {267, 233}, {256, 232}, {246, 231}, {235, 229}, {224,
       226}, {214, 222}, {204, 218}, {195, 212}, {187, 205}, {181, 196}, {176, 186}, {174, 175}, {173, 164},
       {173, 153}, {174, 142}, {176, 132}, {180, 122}, {187, 113}, {194, 105}, {204, 100}, {213, 95}, {224,
       91}, {234, 88}, {245, 86}, {256, 85}, {267, 84}, {278, 83}, {288, 83}, {299, 83}, {310, 83}, {321, 83},
       {332, 83}, {343, 83}},
      // 3: 59 points
      {{383, 100}, {394, 104}, {406, 105}, {416, 112}, {424, 119}, {431, 129}, {436, 139}, {438, 151}, {438,
       162}, {437, 174}, {433, 185}, {427, 195}, {419, 203}, {409, 210}, {399, 215}, {389, 220}, {378, 223},
       {366, 226}, {355, 228}, {343, 229}, {332, 230}, {320, 231}, {309, 231}, {297, 231}, {285, 231}, {274,
       230}, {262, 229}, {251, 228}, {239, 226}, {228, 223}, {217, 219}, {206, 215}, {196, 209}, {187, 202},
       {179, 193}, {173, 183}, {170, 172}, {169, 161}, {169, 149}, {172, 138}, {177, 127}, {184, 118}, {192,
       111}, {202, 105}, {213, 100}, {224, 96}, {235, 92}, {246, 90}, {257, 88}, {269, 87}, {281, 86}, {292,
       86}, {304, 86}, {315, 86}, {327, 86}, {339, 87}, {350, 88}, {362, 90}, {372, 96}},
      // 4: 52 points
      {{364, 92}, {377, 93}, {391, 90}, {403, 96}, {413, 104}, {420, 115}, {424, 128}, {425, 141}, {425, 154},
       {425, 167}, {425, 181}, {423, 194}, {418, 206}, {410, 216}, {399, 223}, {386, 228}, {374, 231}, {360,
       233}, {347, 233}, {334, 234}, {321, 234}, {308, 234}, {294, 234}, {281, 234}, {268, 234}, {255, 233},
       {242, 232}, {229, 230}, {216, 227}, {204, 222}, {193, 214}, {186, 203}, {182, 190}, {181, 177}, {181,
       164}, {181, 150}, {181, 137}, {183, 124}, {187, 112}, {195, 101}, {206, 94}, {219, 89}, {232, 86}, {245,
       85}, {258, 84}, {271, 83}, {284, 83}, {298, 83}, {311, 83}, {324, 83}, {337, 83}, {350, 86}},
      // 5: 53 points
      {{363, 94}, {375, 96}, {386, 103}, {398, 109}, {410, 115}, {421, 122}, {431, 130}, {440, 140}, {447,
       151}, {446, 164}, {441, 176}, {432, 186}, {423, 194}, {412, 201}, {400, 207}, {388, 213}, {376, 217},
       {364, 221}, {351, 224}, {338, 227}, {325, 229}, {312, 230}, {299, 230}, {286, 229}, {274, 228}, {261,
       226}, {248, 223}, {235, 219}, {223, 215}, {211, 210}, {199, 205}, {188, 198}, {178, 190}, {168, 181},
       {161, 170}, {158, 158}, {162, 145}, {169, 135}, {179, 126}, {189, 118}, {201, 112}, {212, 106}, {224,
       101}, {237, 97}, {249, 94}, {262, 91}, {275, 89}, {288, 88}, {301, 87}, {314, 87}, {327, 89}, {340, 91},
       {353, 91}},
  };
  return outlines;
}

std::shared_ptr<CutScissor> CutScissor::create(DiyPopup* popup, float scale) {
  auto s = std::make_shared<CutScissor>();
  if (popup) s->_popup = Handle<DiyPopup>(popup->selfAs<DiyPopup>());
  s->_scale = scale;
  s->_config = &cutOutlines();
  s->display(std::string(kFolder) + "right1.png");
  // Fully transparent: this sprite gives the node its size, and the blades made in `onEnter()` are
  // what the child sees.
  s->setOpacity(0);
  s->setAnchorPoint({0.44f, 0.47f});
  s->setScale(scale);
  std::weak_ptr<CutScissor> ws = s;
  s->bindTouch({[ws](float x, float y, const Touches&) {
                  auto c = ws.lock();
                  return c ? c->onTouchBegan(x, y) : int(SIGN_TOUCH_NONE);
                },
                [ws](float x, float y, const Touches&) {
                  auto c = ws.lock();
                  return c ? c->onTouchMovedTouch(x, y) : int(SIGN_TOUCH_NONE);
                },
                [ws](float x, float y, const Touches&) {
                  if (auto c = ws.lock()) c->onTouchEnded(x, y);
                },
                [ws](float x, float y, const Touches&) {
                  if (auto c = ws.lock()) c->onTouchEnded(x, y);
                }});
  return s;
}

CutScissor::~CutScissor() = default;

// Null when the pop-up is gone, when its craft is not a `Carpet`, or when the carpet has been
// removed; callers test for this each time instead of keeping the pointer.
Carpet* CutScissor::carpet() const {
  DiyPopup* p = _popup.get();
  if (!p) return nullptr;
  Carpet* c = dynamic_cast<Carpet*>(p->craft());
  return c && !isNodeGone(c) ? c : nullptr;
}

// A missing carpet or an id outside the table falls back to the first outline: with five outlines,
// ids 0 and 6 both give outline 1. The result is empty only when there is no table.
std::vector<Point> CutScissor::targetPath() const {
  int id = 1;
  if (Carpet* c = carpet()) id = c->_shapeId;
  if (!_config || _config->empty()) return {};
  if (id < 1 || id > int(_config->size())) id = 1;
  return (*_config)[size_t(id - 1)];
}

void CutScissor::setCraftPointIndex(int index) {
  if (Carpet* c = carpet()) c->currentPointIndex = index;
}

void CutScissor::onEnter() {
  Sprite::onEnter();
  // Entering again, for example after a change of parent, must not create a second pair of blades
  // or a second frame update.
  if (rendered_) return;
  rendered_ = true;
  Node* parent = getParent();
  if (!parent) return;
  // The blades are siblings of this node, not children, so that one can later lie above the paper
  // and the other below it. That is why `followBlades()` has to move them and `removeAll()` has to
  // remove them.
  auto right = Sprite::create(std::string(kFolder) + "right1.png");
  right->setAnchorPoint({0.44f, 0.47f});
  right->setScale(_scale);
  right->to(parent, parent->getLocalZOrder() + 18);
  _scissorRight = Handle<Sprite>(right);
  auto left = Sprite::create(std::string(kFolder) + "left1.png");
  left->setAnchorPoint({0.47f, 0.47f});
  left->setScale(_scale);
  left->to(parent, parent->getLocalZOrder() + 17);
  _scissorLeft = Handle<Sprite>(left);
  followBlades();
  Handle<CutScissor> h(selfAs<CutScissor>());
  frameUpdate_ = scheduleUpdate(
      [h](float) {
        if (auto* s = h.get()) s->followBlades();
      },
      0);
  _moveClass = std::make_unique<MoveClass>(this);
  _moveClass->currentPointIndex = 1;
}

// Goes through world space because after `comeInAction()` this node sits inside the paper while
// the blades sit beside it, so their coordinates differ.
void CutScissor::followBlades() {
  Node* parent = getParent();
  if (!parent) return;
  Point world = parent->convertToWorldSpace(getPosition());
  for (Sprite* b : {_scissorRight.get(), _scissorLeft.get()}) {
    if (!b || isNodeGone(b) || !b->getParent()) continue;
    b->setPosition(b->getParent()->convertToNodeSpace(world));
    b->setRotation(getRotation());
  }
  // The particles hang on the right blade, so the opposite angle cancels the rotation they would
  // inherit.
  if (ParticleSystem* p = _cutParticle.get()) p->setRotation(-getRotation());
}

// Enters by jumping to a spot 20 units before the first path point and then pushing forward onto
// it. Does nothing without a carpet and its paper, or once the exit has begun.
void CutScissor::comeInAction() {
  Carpet* c = carpet();
  if (!c || _comingOut) return;
  Node* paper = c->_carpet.get();
  if (!paper) return;
  // The outline is in the paper's coordinates, so the node must be inside the paper before any
  // path point is used as a position.
  changeParent(paper, 99999, true);
  // The upper blade over the paper, the lower one under it.
  if (Node* pp = paper->getParent()) {
    if (Sprite* r = _scissorRight.get()) r->changeParent(pp, paper->getLocalZOrder() + 18, true);
    if (Sprite* l = _scissorLeft.get()) l->changeParent(pp, paper->getLocalZOrder() - 18, true);
  }
  std::vector<Point> path = targetPath();
  if (path.size() < 2) return;
  Point d = path[1] - path[0];
  float len = d.length();
  // Two equal first points would give a length of zero; the fixed direction avoids dividing by it.
  Point u = len > 0 ? d / len : Point(1, 0);
  // The angle of the first stretch in degrees. For outline 1 the step from (413, 108) to (419,
  // 113) is (6, 5), so `a` is about 39.8 and the blades turn to about 85.2; the jump lands near
  // (397.6, 95.2).
  float a = std::atan2(d.y, d.x) * 180.f / float(M_PI);
  Handle<CutScissor> h(selfAs<CutScissor>());
  _comeInAct = runAction(act::sequence(
      {act::delay(0.5), act::spawn({act::jumpTo(24 / 60.0, path[0] - u * 20, 30, 1), act::rotateTo(24 / 60.0, 125 - a)}),
       act::delay(0.1), act::ease(act::moveBy(0.15, u * 20), "easein", 1), act::fn([h, a] {
         CutScissor* s = h.get();
         if (!s) return;
         s->_comeInAct = 0;
         s->_scissorsRot = 125 - a;
         s->cutGuide();
         // From here on the child can start to cut; `onTouchBegan()` refuses touches while the tag
         // is set.
         s->_touchTag = false;
       })}));
}

// Begins a cut if none is running and the entrance is over. The guide is stopped before the
// cutting loop starts, because both animate the same two blade sprites. The pop-up's own tag is
// raised for the length of the touch.
int CutScissor::onTouchBegan(float x, float y) {
  if (_touchTag || !_moveClass) return SIGN_TOUCH_NONE;
  _moveClass->setMovePoints(true);
  stopCutGuide();
  _isTouchEnded = false;
  openCutAni();
  _touchX = x;
  _touchY = y;
  _startPoint = getPosition();
  _touchPos = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
  _touchTag = true;
  if (DiyPopup* p = _popup.get()) p->_touchTag = true;
  return SIGN_TOUCH_BEGAN_SWALLOWS;
}

// Works with finger steps, not finger positions: `_touchX` and `_touchY` are updated at the end,
// so the next call measures from here. The carpet receives world points from before and after the
// step, as its own space may differ from this node's.
int CutScissor::onTouchMovedTouch(float x, float y) {
  // `cutFinish()` sets the flag, so remaining moves of the same touch cannot pull the scissors
  // along while they leave.
  if (_isTouchEnded || !_moveClass) return SIGN_TOUCH_MOVED_STOP;
  _moveClass->iscorner();
  Point before = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
  Point next = _moveClass->judgeDrawMove(getPosition(), x - _touchX, y - _touchY);
  setPosition(next);
  Point after = getParent() ? getParent()->convertToWorldSpace(next) : next;
  if (Carpet* c = carpet()) c->draw(before, after);
  _touchX = x;
  _touchY = y;
  _touchPos = after;
  _startPoint = next;
  return SIGN_TOUCH_NONE;
}

// Serves both release and cancel. If the exit is already running, the guide stays off and
// `_touchTag` stays set, otherwise the leaving scissors could be grabbed again.
void CutScissor::onTouchEnded(float, float) {
  if (!_comingOut) {
    cutGuide();
    _touchTag = false;
  }
  if (DiyPopup* p = _popup.get()) p->_touchTag = false;
  stopCutAni();
  // The outline counts as done when the point index has reached the number of points, 82 for
  // outline 1. An empty list would satisfy that at once, so it is excluded, and `_finishAll` lets
  // this branch run once.
  if (_moveClass && !_moveClass->_finishAll &&
      _moveClass->currentPointIndex >= int(_moveClass->crtMovePoints.size()) && !_moveClass->crtMovePoints.empty()) {
    _moveClass->_finishAll = true;
    _moveClass->_notFirstTouch = false;
    cutFinish();
  }
}

// Ends the snipping and unbinds touch before the exit, so no new cut can begin during it.
void CutScissor::cutFinish() {
  if (!_moveClass || _comingOut) return;
  _isTouchEnded = true;
  stopCutAni();
  unbindTouch();
  comeOutAction();
}

// The flag makes the exit happen once, whichever path leads here. A pending entrance is stopped
// because its callback would restart the guide and accept touches again.
void CutScissor::comeOutAction() {
  if (_comingOut) return;
  _comingOut = true;
  if (_comeInAct) stopAction(_comeInAct);
  _comeInAct = 0;
  _touchTag = true;
  stopCutGuide();
  if (Carpet* c = carpet()) c->isFinish();
  Handle<CutScissor> h(selfAs<CutScissor>());
  // The node jumps one screen width to the right, with the blades following through the frame
  // update, which therefore has to run until `removeAll()`.
  _comeOutAct = runAction(act::sequence({act::jumpBy(0.5, Point(V.w, 0), 130, 1), act::fn([h] {
                                           if (auto* s = h.get()) s->removeAll();
                                         })}));
}

// Adds a fixed 35 degrees to the angle given. The entrance's 125 - a is the same rule with `rot`
// at 90 - a.
void CutScissor::setScissorsRotation(float rot) {
  _scissorsRot = rot + 35;
  setRotation(_scissorsRot);
}

void CutScissor::setScissorsZOrder(int upZOrder, int bottomZOrder) {
  if (Sprite* r = _scissorRight.get()) r->setLocalZOrder(upZOrder);
  if (Sprite* l = _scissorLeft.get()) l->setLocalZOrder(bottomZOrder);
}

// For the side "right" this lists right1.png to right3.png in `kFolder`.
static std::vector<std::string> bladePictures(const char* side) {
  std::vector<std::string> v;
  for (int i = 1; i <= 3; ++i) v.push_back(std::string(CutScissor::kFolder) + side + std::to_string(i) + ".png");
  return v;
}

void CutScissor::openCutAni() {
  // A second start would overwrite the action ids of the first, and `stopCutAni()` could then no
  // longer stop those loops.
  if (_snipping) return;
  _snipping = true;
  Sprite* right = _scissorRight.get();
  Sprite* left = _scissorLeft.get();
  // The particles are created with the first cut and kept; later cuts show them again and restart
  // the system.
  if (ParticleSystem* p = _cutParticle.get()) {
    p->show();
    p->resetSystem();
  } else if (right) {
    auto ps = ParticleSystem::createPreset("dt_xiujianlz");
    ps->p(right->getContentSize().width * 0.3f, right->getContentSize().height * 0.7f)->to(right, 1);
    _cutParticle = Handle<ParticleSystem>(ps);
  }
  _cutSound = soundEffect.playEffect("sfx26120006");
  if (right) _rightAction = right->runAction(act::repeatForever(act::frames(bladePictures("right"), 0.1)));
  if (left) _leftAction = left->runAction(act::repeatForever(act::frames(bladePictures("left"), 0.1)));
}

void CutScissor::stopCutAni() {
  if (!_snipping) return;
  _snipping = false;
  if (ParticleSystem* p = _cutParticle.get()) p->hide();
  if (Sprite* r = _scissorRight.get()) {
    if (_rightAction) r->stopAction(_rightAction);
    // The loop can stop on any of its three frames, so the first picture is put back as the
    // resting state.
    r->display(std::string(kFolder) + "right1.png");
  }
  if (Sprite* l = _scissorLeft.get()) {
    if (_leftAction) l->stopAction(_leftAction);
    l->display(std::string(kFolder) + "left1.png");
  }
  _rightAction = _leftAction = 0;
  // The handle is cleared after stopping, so a later call does not stop the same sound twice.
  if (_cutSound) soundSystem().stop(_cutSound);
  _cutSound = SoundHandle();
}

// Hints at cutting by snipping twice after a pause, over and over. Both blades get the same delays
// and frame times and so move together; only the right one plays the sound, which keeps it from
// sounding double.
void CutScissor::cutGuide() {
  stopCutGuide();
  auto loop = [](const char* side, bool withSound) {
    auto pics = bladePictures(side);
    std::vector<ActionPtr> steps{act::delay(3)};
    if (withSound) steps.push_back(act::fn([] { soundEffect.playEffect("sfx26704021"); }));
    steps.push_back(act::frames(pics, 0.12));
    steps.push_back(act::frames(pics, 0.12));
    // An empty last step that holds the place: each blade replaces it through `steps.back()` with
    // one that restores its own first picture.
    steps.push_back(act::fn([] {}));
    return steps;
  };
  if (Sprite* r = _scissorRight.get()) {
    auto steps = loop("right", true);
    Handle<Sprite> hr(r->selfAs<Sprite>());
    steps.back() = act::fn([hr] {
      if (auto* s = hr.get()) s->display(std::string(kFolder) + "right1.png");
    });
    _rightGuideAct = r->runAction(act::repeatForever(act::sequence(steps)));
  }
  if (Sprite* l = _scissorLeft.get()) {
    auto steps = loop("left", false);
    Handle<Sprite> hl(l->selfAs<Sprite>());
    steps.back() = act::fn([hl] {
      if (auto* s = hl.get()) s->display(std::string(kFolder) + "left1.png");
    });
    _leftGuideAct = l->runAction(act::repeatForever(act::sequence(steps)));
  }
}

void CutScissor::stopCutGuide() {
  if (Sprite* r = _scissorRight.get()) {
    if (_rightGuideAct) r->stopAction(_rightGuideAct);
    // While snipping, the cutting loop decides which frame is shown, so the picture is left alone.
    // This matters in `onTouchEnded()`, where the guide is renewed before `stopCutAni()` runs.
    if (!_snipping) r->display(std::string(kFolder) + "right1.png");
  }
  if (Sprite* l = _scissorLeft.get()) {
    if (_leftGuideAct) l->stopAction(_leftGuideAct);
    if (!_snipping) l->display(std::string(kFolder) + "left1.png");
  }
  _rightGuideAct = _leftGuideAct = 0;
}

// The loops are stopped while the blade handles still resolve, and the blades are removed by hand
// since they are not children of this node. Removing the node itself comes last.
void CutScissor::removeAll() {
  stopCutAni();
  stopCutGuide();
  if (frameUpdate_) unschedule(frameUpdate_);
  frameUpdate_ = 0;
  unbindTouch();
  _touchTag = true;
  if (Sprite* r = _scissorRight.get()) r->remove();
  if (Sprite* l = _scissorLeft.get()) l->remove();
  _scissorRight.reset();
  _scissorLeft.reset();
  if (!isNodeGone(this)) remove();
}

}  // namespace town::diyroom02
