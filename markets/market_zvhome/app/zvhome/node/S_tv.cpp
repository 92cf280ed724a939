/*
 * Runs a screen that steps through programmes; the tag picks one of three kinds, the third being a
 * computer without a power picture. A tap or a forced number enters updateStatus, which settles
 * _status together with the disc in the drawer, then closes the screen or lets changeScreen fade a
 * new picture in. _shows keeps the pictures in order of creation, and _tvShow is the last one that
 * finished fading in. The cabinet at the end passes its taps on to the drawer, found through the
 * layer.
 */
#include "app/zvhome/node/S_tv.h"

#include <algorithm>

#include "app/zvhome/node/HomeFit.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/random.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/services/log.h"
#include "host/tools/query.h"
#include "host/tools/tool.h"

namespace town::zvhome {

namespace {

struct ScreenKind {
  Size contentSize;
  const char* body;
  const char* overlay;  // tags 1 and 3; none for tag 2
  Point screenPos;
};

// The tag is used as an index without a check, so it must be 1 to 3; the ctor of S_tv sees to that
// by turning other tags into 1.
const ScreenKind& kindOf(int tag) {
  static const ScreenKind kinds[] = {
      {Size(156, 117), "zvhome/1/static/adScreen/1.png", "zvhome/1/static/adScreen/2.png",
       Point(75.4f, 59.9f)},
      {Size(163, 105), "zvhome/2/static/tv/master.png", nullptr, Point(163 / 2.f, 105 / 2.f)},
      {Size(200, 143), "zvhome/1/static/computer/base.png", "zvhome/1/static/computer/mask.png",
       Point(81.8f, 95.6f)},
  };
  return kinds[tag - 1];
}

std::vector<std::string> framePaths(const S_tv& tv, int state, std::vector<int> frames) {
  std::vector<std::string> out;
  for (int f : frames) out.push_back(tv.programmePicture(state, f));
  return out;
}

// Both ends are included and the direction follows from them: range(1, 6) counts up through 6, and
// range(5, 2) gives 5, 4, 3, 2.
std::vector<int> range(int from, int to) {
  std::vector<int> out;
  int step = from <= to ? 1 : -1;
  for (int i = from;; i += step) {
    out.push_back(i);
    if (i == to) break;
  }
  return out;
}

template <class T>
Handle<T> handleOf(T* node) {
  return Handle<T>(std::static_pointer_cast<T>(node->self()));
}

}  // namespace

// ---------------- Television ----------------

void S_tv::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_tv";
  if (_tag < 1 || _tag > 3) {
    release_print("[LAYOUT] S_tv: unknown tag", _tag, "taken as 1");
    _tag = 1;
  }
  _maxNum = _tag == 1 ? 5 : 4;
  // This has to follow the choice of _maxNum, as the upper limit depends on the tag: 5 is kept for
  // tag 1 but becomes 1 for the others.
  if (_status < 1 || _status > _maxNum) {
    release_print("[LAYOUT] S_tv: status", _status, "out of range; starting on programme 1");
    _status = 1;
  }
  _screenPos = kindOf(_tag).screenPos;
}

std::string S_tv::programmePicture(int state, int frame) const {
  std::string s = std::to_string(state), n = std::to_string(frame);
  if (_tag == 1) return "zvhome/1/static/adScreen/" + s + "/" + s + "_" + n + ".png";
  if (_tag == 2) return "zvhome/2/static/tv/anim/" + s + "/" + n + ".png";
  return "zvhome/1/static/computer/screen/" + s + ".png";
}

std::string S_tv::powerPicture(int frame) const {
  std::string n = std::to_string(frame);
  return _tag == 1 ? "zvhome/1/static/adScreen/open/1_" + n + ".png"
                   : "zvhome/2/static/tv/open/1_" + n + ".png";
}

// Tag 2 hangs its pictures in the clip so that they are cut to the screen's shape; the other kinds
// hang them on the body.
Node* S_tv::programmeParent() const {
  if (_tag == 2) return _clip.get();
  return _body.get();
}

void S_tv::loadOther() {
  const ScreenKind& k = kindOf(_tag);
  setContentSize(k.contentSize);
  auto body = addPic(this, k.body, Point(k.contentSize.width / 2, k.contentSize.height / 2), 0);
  _body = body;
  if (k.overlay) addPic(body.get(), k.overlay, _screenPos, 10001)->setOpacity(100);
  // The clip must exist before makeProgramme runs, because for tag 2 it is the parent the picture
  // is added to.
  if (_tag == 2) loadClip();
  if (!isOff()) {
    auto pic = makeProgramme();
    _tvShow = pic;
  }
  if (_tag != 3) loadPowerAni();
}

void S_tv::loadClip() {
  Sprite* body = _body.get();
  if (!body) return;
  auto stencil = Sprite::create("zvhome/2/static/tv/clip.png");
  stencil->setAnchorPoint(Point(0, 0));
  stencil->setPosition(9, 8);
  auto clip = ClipNode::create(stencil);
  clip->setInverted(false);
  clip->setAlphaThreshold(0);
  body->addChild(clip, 0);
  // The light lies above the power picture at 10000, which in turn covers the programmes at 0 and
  // the moving pieces just below 10000.
  addPic(clip.get(), "zvhome/2/static/tv/light.png", Point(9, 8), 10001, Point(0, 0))
      ->setOpacity(120);
  _clip = clip;
}

void S_tv::loadPowerAni() {
  Node* parent = programmeParent();
  if (!parent) return;
  // The picture starts where a finished run would have left it: the first frame when the screen is
  // off, the last when it is on.
  auto power = addPic(parent, powerPicture(isOff() ? 1 : kPowerFrames), _screenPos, 10000);
  if (_tag == 1) power->setScale(0.772f);
  _powerAni = power;
}

SpritePtr S_tv::makeProgramme() {
  Node* parent = programmeParent();
  auto pic = Sprite::create(programmePicture(_status, 1));
  pic->setPosition(_screenPos);
  if (parent) parent->addChild(pic, 0);
  // New pictures go to the end, and showFaded relies on this order to tell which ones are older.
  _shows.push_back(pic);
  return pic;
}

void S_tv::initData() { playContent(_tvShow.get()); }

void S_tv::playContent(Sprite* pic) {
  if (_tag == 1)
    playTvContent1(pic);
  else if (_tag == 2)
    playTvContent2(pic);
  else
    playTvContent3(pic);
}

// With `fullPoint` the sound sits at the screen's own point on the strip; otherwise only its x
// counts and the ranges are wider.
SoundHandle S_tv::areaEffect(const std::string& id, bool fullPoint) {
  SoundHandle h = soundEffect.playEffect(id);
  Strip* strip = LifeTool.strip();
  Point sp = strip ? strip->convertToNodeSpace(worldpoint()) : getPosition();
  if (fullPoint)
    Tool.setEffect(h, sp, V.w_2, V.w);
  else
    Tool.setEffect(h, Point(sp.x, 0), V.w_2 + 200, V.w + 600);
  float stripX = strip ? strip->getPositionX() : 0;
  // This is the middle of the view in strip units. With a half width of 480, a strip at -320 and a
  // scale of 1, the centre is 800.
  sound.setSoundAreaCenter(Point((V.w_2 - stripX) / bgScale(), 0));
  return h;
}

void S_tv::stopProgrammeSounds() {
  sound.stopSound(_potSound);
  sound.stopSound(_tvSound);
  _potSound = SoundHandle();
  _tvSound = SoundHandle();
}

void S_tv::playTvContent1(Sprite* pic) {
  if (!pic) pic = _tvShow.get();
  if (isOff() || !pic) return;
  // The old sound is stopped before its handle is dropped; without that it could no longer be
  // stopped from here. Programmes other than 3 and 4 then stay silent.
  sound.stopSound(_potSound);
  _potSound = SoundHandle();
  if (_status == 3)
    _potSound = areaEffect("sfx26116021", true);
  else if (_status == 4)
    _potSound = areaEffect("sfx26116019", true);
  pic->stopAllActions();
  std::vector<int> frames = range(1, 6);
  // The way back leaves out frames 6 and 1, so the loop runs 1 to 6 and 5 to 2 without showing an
  // end frame twice in a row. Programme 4 jumps from 6 to 1 instead.
  if (_status != 4)
    for (int f : range(5, 2)) frames.push_back(f);
  pic->runAction(act::repeatForever(act::frames(framePaths(*this, _status, frames), 0.12)));
}

void S_tv::playTvContent2(Sprite* pic) {
  if (!pic) pic = _tvShow.get();
  if (isOff() || !pic) return;
  pic->stopAllActions();
  // The pieces of programme 3 are separate nodes in the clip, not part of its picture, so they
  // have to be taken away whichever programme follows.
  stopAnim2_3();
  sound.stopSound(_tvSound);
  static const char* kSounds[] = {"sfx26116055", "sfx26116056", "sfx26116057"};
  _tvSound = areaEffect(kSounds[std::clamp(_status, 1, 3) - 1], false);
  if (_status == 1)
    pic->runAction(act::repeatForever(act::frames(framePaths(*this, 1, range(1, 20)), 0.5)));
  else if (_status == 2)
    pic->runAction(act::repeatForever(act::frames(framePaths(*this, 2, range(1, 17)), 0.18)));
  else if (_status == 3)
    playAnim2_3();
}

void S_tv::playAnim2_3() {
  Node* clip = _clip.get();
  if (!clip) return;
  stopAnim2_3();
  const std::string dir = "zvhome/2/static/tv/anim/3/";
  auto plane = addPic(clip, dir + "plane.png", Point(40, 40), 9999);
  // The four moves add up to zero, so the plane does not drift however often the sequence repeats.
  plane->runAction(act::repeatForever(
      act::sequence({act::moveBy(1, Point(0, 20)), act::delay(1.15), act::moveBy(1, Point(0, -20)),
                     act::delay(1.1), act::moveBy(1, Point(0, 20)), act::delay(1.15),
                     act::moveBy(1, Point(0, -20)), act::delay(0.9)})));
  _animPieces.push_back(plane);
  auto scroll = [this](SpritePtr piece, float step) {
    Handle<Node> h(piece);
    piece->schedule(
        [h, step](float) {
          Node* n = h.get();
          if (!n) return;
          float x = n->getPositionX() - step;
          // A piece that passes -20 on the left comes back at 180. At 0.4 a tick and 60 ticks a
          // second, a column covers those 200 units in a little over 8 seconds.
          n->setPositionX(x < -20 ? 180 : x);
        },
        1.0f / 60.0f);
    _animPieces.push_back(piece);
  };
  for (Point p : {Point(20, 95), Point(75, 15), Point(130, 85), Point(185, 5)})
    scroll(addPic(clip, dir + "column.png", p, 9999), 0.4f);
  const std::pair<float, Point> clouds[] = {
      {0.6f, Point(65, 65)}, {1, Point(115, 20)}, {0.4f, Point(130, 80)}, {0.8f, Point(15, 40)}};
  for (auto& [s, p] : clouds) {
    auto cloud = addPic(clip, dir + "cloud.png", p, 9997);
    cloud->setScale(s);
    scroll(cloud, 0.2f);
  }
}

void S_tv::stopAnim2_3() {
  if (_tag != 2) return;
  for (auto& h : _animPieces)
    if (Node* n = h.get()) {
      n->stopAllActions();
      n->remove();
    }
  _animPieces.clear();
}

// The computer never gets a power picture, so for it this call and powerOff return at once.
void S_tv::powerOn() {
  Sprite* power = _powerAni.get();
  if (!power) return;
  power->stopAllActions();
  power->setVisible(true);
  std::vector<std::string> frames;
  for (int f : range(1, kPowerFrames)) frames.push_back(powerPicture(f));
  power->runAction(act::frames(std::move(frames), 0.05));
}

void S_tv::powerOff() {
  Sprite* power = _powerAni.get();
  if (!power) return;
  power->stopAllActions();
  power->setVisible(true);
  std::vector<std::string> frames;
  for (int f : range(kPowerFrames, 1)) frames.push_back(powerPicture(f));
  power->runAction(act::frames(std::move(frames), 0.05));
}

// Only tag 1 looks at the drawer. Switching on with a disc goes straight to the disc's programme,
// while programmes 3 and 4 are passed over unless their own disc is in. Without a disc, a tap on
// programme 1 therefore runs through 3 and 4 to 5 in one go; with disc 4 it stops at 4.
void S_tv::specialJudge() {
  if (_tag != 1) return;
  std::optional<int> disc;
  if (auto* layer = LifeTool.layer())
    if (auto* drawer = layer->publishedNode<S_tvCabinet_drawer>("_tvCabinetDrawer"))
      if (!isNodeGone(drawer) && drawer->hasDisc()) disc = drawer->_haveCdID.asInt();
  // A disc without a programme of this screen plays nothing.
  if (disc && (*disc < 1 || *disc >= _maxNum)) disc.reset();
  if (_status == 1 && disc) {
    powerOn();
    _status = *disc;
  }
  if (_status == 3 && disc != 3) _status = 4;
  if (_status == 4 && disc != 4) _status = 5;
}

void S_tv::updateStatus(std::optional<int> forced) {
  if (!forced) {
    _status += 1;
    // A tap never selects programme 2: from 1 the count goes on to 3. It is reached through a
    // forced number, a disc or a stored status.
    if (_status == 2) _status = 3;
    if (_status > _maxNum) _status = 1;
  } else {
    // The number is checked before anything changes, so a refused disc leaves the running
    // programme alone. The top status is refused too: with _maxNum 5, discs 1 to 4 pass.
    if (*forced < 1 || *forced >= _maxNum) {
      release_print("[TV] no programme", *forced, "on this screen; the disc is ignored");
      return;
    }
    if (isOff()) powerOn();
    _status = *forced;
  }
  // Forced numbers go through this as well, so on tag 1 a forced 3 lasts only if the drawer
  // already reports disc 3.
  specialJudge();
  if (isOff()) {
    colseScreen();
    return;
  }
  if (_status == 1) powerOn();
  changeScreen();
}

void S_tv::changeScreen() {
  areaEffect("sfx26116054", false);
  auto pic = makeProgramme();
  pic->setOpacity(0);
  // The content has to start before the fade: the players for tags 1 and 2 stop all actions on the
  // picture, which would cancel a fade already running and leave it invisible.
  playContent(pic.get());
  Handle<S_tv> h = handleOf(this);
  Handle<Sprite> p(pic);
  pic->runAction(act::sequence({act::fadeTo(0.4, 255), act::fn([h, p] {
                                  S_tv* tv = h.get();
                                  Sprite* s = p.get();
                                  if (tv && s) tv->showFaded(s);
                                })}));
}

// Called when a picture has fully faded in. After quick taps _shows may hold A, B and C: B's end
// removes A and keeps C, whose own end later removes B.
void S_tv::showFaded(Sprite* pic) {
  // Every picture older than this one has been replaced.
  std::vector<Handle<Sprite>> keep;
  bool found = false;
  for (auto& h : _shows) {
    Sprite* s = h.get();
    if (!s) continue;
    if (s == pic) found = true;
    if (!found) {
      s->stopAllActions();
      s->remove();
    } else {
      keep.push_back(h);
    }
  }
  _shows = std::move(keep);
  if (found) _tvShow = Handle<Sprite>(std::static_pointer_cast<Sprite>(pic->self()));
}

void S_tv::colseScreen() {
  stopProgrammeSounds();
  areaEffect("sfx26116054", false);
  stopAnim2_3();
  // For tags 1 and 2 the programme pictures stay in place under the power picture and are removed
  // once the next programme has faded in.
  if (_tag != 3) {
    powerOff();
    return;
  }
  // The computer has no power picture: its screens fade out and go.
  for (auto& h : _shows) {
    Sprite* s = h.get();
    if (!s) continue;
    // Stopping the actions also drops a pending fade-in with its callback, so showFaded cannot
    // bring back a screen that is closing.
    s->stopAllActions();
    s->runAction(act::sequence({act::fadeTo(0.4, 0), act::remove()}));
  }
  _shows.clear();
  _tvShow.reset();
}

void S_tv::onTouchBegan2(float x, float y, const Touches&) {
  if (Sprite* body = _body.get(); body && TH.isTouchAlpha(body, Point(x, y))) return;
  updateStatus();
}

bool S_tv::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  if (_tag == 3) {
    Rect box = node->getInteractiveBox();
    Point p = bottomCentreIn(box, this);
    Node* parent = getParent();
    if (p.x > 0 && p.y > 0 && node->_myType != "RoleNode" && parent) {
      Point inParent = bottomCentreIn(box, parent);
      PlaceParams pp;
      // The prop becomes a child of the screen's parent, standing 5 to 10 below the screen's own
      // position: with the screen at 60, between 50 and 55.
      pp.pos =
          Point(inParent.x, _position.y - float(rng().random(5, 10))) + bottomAnchorOffset(node);
      // Set down in front of the television's foot, so drawn in front of it.
      pp.z = frontOfFixtures(parent);
      node->placeNode(parent, pp);
      return true;
    }
  }
  // Everything else is left to whatever the screen stands on, and refused if that is not a life
  // node.
  if (auto* holder = asLife(getParent())) return holder->staticJudgeNode(node);
  return false;
}

void S_tv::onEnterTransitionFinish() {
  StaticNode::onEnterTransitionFinish();
  // The computer is left out, so that it does not take the "_tv" name from the screen published
  // under it.
  if (_tag == 3) return;
  if (BaseMainLayer* layer = LifeTool.layer()) layer->publish("_tv", this);
}

void S_tv::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  // The status reached by taps or discs is written into the entry on leaving, so the entry does
  // not keep the one the screen started with.
  if (_myInfo.isTable()) _myInfo["params"]["status"] = Value(_status);
}

// ---------------- TV cabinet ----------------

void S_tvCabinet::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_tvCabinet";
  _imgName = "zvhome/1/static/cabinet/3/1.png";
}

void S_tvCabinet::loadOther() {
  addPic(this, "zvhome/1/static/cabinet/3/3.png", Point(135.3f, 63), 55);
}

void S_tvCabinet::onTouchBegan2(float, float, const Touches&) {
  BaseMainLayer* layer = LifeTool.layer();
  auto* drawer = layer ? layer->publishedNode<S_tvCabinet_drawer>("_tvCabinetDrawer") : nullptr;
  // The drawer is looked up on every tap and may be missing or already gone; the tap then does
  // nothing.
  if (drawer && !isNodeGone(drawer)) drawer->drawerEvent();
}

void S_tvCabinet::placeFloorFor(LifeNode* node, float disy, bool behind) {
  placeFloorInFront(this, node, disy, behind);
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_tv", S_tv);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_tvCabinet", S_tvCabinet);

}  // namespace town::zvhome
