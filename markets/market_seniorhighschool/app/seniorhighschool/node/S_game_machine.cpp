/*
 * Shows a scrolling dig map through a stencil clip and switches between a paused state under a
 * start panel and a playing state. Rendering builds the nodes paused; a per-frame update then
 * passes the held finger's point to the map's player and recentres the map on it. The touch
 * handlers read _gamePause to decide whether a press works the start button or steers, and
 * _isClick ties later moves and lifts to a press made during play. Starting and pausing animate
 * the same mask, panel, button and mole, so an animation left over from one can disturb the other.
 */
#include "app/seniorhighschool/node/S_game_machine.h"

#include <algorithm>

#include "app/seniorhighschool/layer/MainLayer.h"
#include "app/seniorhighschool/node/S_band.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tools.h"

namespace town::seniorhighschool {

namespace {

constexpr const char* kDir = "club/static/gamemachine/";
std::string pic(const std::string& n) { return std::string(kDir) + n; }
ActionPtr ease(ActionPtr a, const char* how) { return act::ease(std::move(a), how); }

}  // namespace

// Shared by the screen picture and lightFlash, so the flash lands on the screen.
const Point S_game_machine::kScreenPos(223.1f, 135.6f);

void S_game_machine::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_game_machine";
  _imgName = pic("1.png");
  _ignoreDetect = true;
}

void S_game_machine::onRender() {
  StaticNode::onRender();
  auto screen = snode::addPicture(this, pic("2.png"), kScreenPos, 10);
  _screen = screen;
  _screenSize = screen->getContentSize();
  _screenFocusPos = Point(_screenSize.width / 2, _screenSize.height / 2);
  snode::addPicture(screen.get(), pic("3.png"), _screenFocusPos, 0);
  auto stencil = Sprite::create(pic("map/1.png"));
  stencil->setPosition(_screenFocusPos);
  auto clip = ClipNode::create(stencil);
  clip->setAlphaThreshold(0);
  clip->setInverted(false);
  // At -1 the clip lies behind 3.png, which sits at 0 on the same parent. The map, arrow, mask and
  // panel are children of the clip, so the stencil's shape cuts them all.
  screen->addChild(clip, -1);
  _clip = clip;
  // The map, its mole invisible and its gems and power-ups still until play starts.
  auto map = diggame::Map::create(this);
  map->setPosition(0, 0);
  clip->addChild(map, 0);
  _map = Handle<diggame::Map>(map);
  if (diggame::Player* p = map->getPlayer()) p->setScale(0);
  map->stopMapAct();
  auto arrow = Sprite::create(pic("arrow.png"));
  arrow->setPosition(300, 100);
  arrow->setOpacity(200);
  arrow->setVisible(false);
  clip->addChild(arrow, 0);
  _guidArrow = arrow;
  // Dims the map and also serves as the press area for starting: onTouchBegan2 tests its world
  // box, so its size has to match the screen. At 998 it covers map and arrow but stays under the
  // panel at 999.
  auto mask = LayerColor::create(Color4B(0, 0, 0, 255), _screenSize);
  mask->setAnchorPoint(Point(0, 0));
  mask->setPosition(0, 0);
  mask->setOpacity(100);
  clip->addChild(mask, 998);
  _mask = Handle<Node>(mask);
  auto panel = Sprite::create(pic("start/1.png"));
  panel->setAnchorPoint(Point(0.5f, 0));
  panel->setPosition(_screenSize.width / 2, 40);
  clip->addChild(panel, 999);
  _startNode = panel;
  auto hand = snode::addPicture(panel.get(), pic("start/2.png"), Point(50, 45), 10, Point(0.15f, 0.3f));
  _hand = hand;
  auto btn = snode::addPicture(panel.get(), pic("start/btn.png"), Point(107, 46), 0, Point(0.52f, 0.57f));
  _startBtn = btn;
  updateCamera();
  startBtnIdle();
}

void S_game_machine::onEnterTransitionFinish() {
  StaticNode::onEnterTransitionFinish();
  // A second call finds the id set and returns, so the mole is not driven twice per frame.
  if (_frameUpdate) return;
  Handle<S_game_machine> self = snode::handleOf(this);
  _frameUpdate = scheduleUpdate([self](float) {
    if (auto* m = self.get()) m->frameUpdate();
  }, 1);
}

void S_game_machine::frameUpdate() {
  if (_gemeOver) return;
  diggame::Map* map = _map.get();
  diggame::Player* mole = map ? map->getPlayer() : nullptr;
  // The stored point is sent again each frame until the touch ends, so the mole keeps heading for
  // a finger that rests still and sends no move events.
  if (mole && _moveToPostion) {
    mole->moveEvent(*_moveToPostion);
    if (Sprite* help = mole->_helpNode.get()) map->addClod(help->getPosition());
  }
  // Comes after the move so that the camera works from the mole's latest position. It also runs
  // during a pause.
  if (!_isAdvanced) updateCamera();
}

// The result is clamped so no gap shows beside the 1512 by 864 map. With a screen 300 wide (focus
// x 150) and the map at x 0, a mole at 400 gives -250, which stands; a mole at 100 gives 50, which
// becomes 0; the lower limit is 300 - 1512 = -1212.
Point S_game_machine::cameraTarget(Point m, Point p) const {
  Point want = m + _screenFocusPos - p;
  if (want.x > 0)
    want.x = 0;
  else if (want.x + 1512 < _screenSize.width)
    want.x = _screenSize.width - 1512;
  // The map hangs down from its position: at y = screen height its top edge meets the screen's
  // top, and at 864 its bottom edge meets the screen's bottom.
  if (want.y - 864 > 0)
    want.y = 864;
  else if (want.y < _screenSize.height)
    want.y = _screenSize.height;
  return want;
}

void S_game_machine::updateCamera() {
  diggame::Map* map = _map.get();
  diggame::Player* mole = map ? map->getPlayer() : nullptr;
  Sprite* screen = _screen.get();
  if (!map || !mole || !screen) return;
  // Shifting the map shifts this point by the same amount, so the target does not depend on where
  // the map stood before.
  Point p = screen->convertToNodeSpace(map->convertToWorldSpace(mole->getPosition()));
  map->setPosition(cameraTarget(map->getPosition(), p));
}

void S_game_machine::onTouchBegan2(float x, float y, const Touches&) {
  if (_gemeOver) return;
  Point world(x, y);
  if (_gamePause) {
    Node* mask = _mask.get();
    // While paused, a press anywhere on the mask counts as the button. It only shrinks the button
    // here; the game starts when the finger lifts.
    if (mask && mask->getBoundingBoxWorld().containsPoint(world)) {
      _isTouchBtn = true;
      if (Sprite* b = _startBtn.get()) b->runAction(act::scaleTo(0.2, 0.9f, 0.9f));
    }
    return;
  }
  // Without this, a pause armed by the previous lift could stop the game under a held finger.
  cancelPause();
  _moveToPostion = world;
  _isClick = true;
  if (Sprite* a = _guidArrow.get()) {
    a->setVisible(true);
    if (Node* parent = a->getParent()) a->setPosition(parent->convertToNodeSpace(world));
  }
  if (diggame::Player* mole = _map ? _map->getPlayer() : nullptr) mole->resetDigParticle();
  soundEffect.playEffect("sfx26139011");
}

void S_game_machine::onTouchMoved2(float x, float y, const Touches&) {
  if (_gemeOver || _gamePause || !_isClick) return;
  Point world(x, y);
  _moveToPostion = world;
  Sprite* a = _guidArrow.get();
  diggame::Player* mole = _map ? _map->getPlayer() : nullptr;
  if (!a) return;
  if (Node* parent = a->getParent()) a->setPosition(parent->convertToNodeSpace(world));
  // Turns the angle the other way round: 90 becomes 270.
  if (mole) a->setRotation(360 - PT.quadAngle(a->worldpoint(), mole->worldpoint()));
}

void S_game_machine::onTouchEnded2(float, float, const Touches&) {
  if (_gemeOver) return;
  // The lift position is not checked, so sliding off the mask still starts the game. The pause is
  // armed at once, so a game that nobody then touches stops by itself.
  if (_isTouchBtn) {
    _isTouchBtn = false;
    if (_gamePause) {
      startGame();
      armPause();
    }
    return;
  }
  if (_gamePause || !_isClick) return;
  armPause();
  _isClick = false;
  _moveToPostion.reset();
  if (Sprite* a = _guidArrow.get()) a->setVisible(false);
  if (diggame::Player* mole = _map ? _map->getPlayer() : nullptr) mole->stopDigParticle();
}

void S_game_machine::armPause() {
  // A pending pause keeps its first deadline; only a press restarts the count. Lift at 0 s, press
  // at 3 s, lift at 4 s: the pause comes at 9 s.
  if (_pausePending) return;
  _pausePending = true;
  Handle<S_game_machine> self = snode::handleOf(this);
  runAction(act::sequence({act::delay(kAutoPause), act::fn([self] {
                             S_game_machine* m = self.get();
                             if (!m) return;
                             m->_pausePending = false;
                             m->pauseGame();
                           })}),
            kPauseTag);
}

void S_game_machine::cancelPause() {
  stopActionByTag(kPauseTag);
  // The stopped action can no longer clear the flag itself, and a flag left set would make
  // armPause refuse from then on.
  _pausePending = false;
}

void S_game_machine::playStartEffect() {
  auto* layer = dynamic_cast<MainLayer*>(LifeTool.layer());
  BaseMainLayer* base = LifeTool.layer();
  auto* speaker = base ? base->publishedNode<S_sound2>("_sound") : nullptr;
  if (speaker && isNodeGone(speaker)) speaker = nullptr;
  std::optional<SoundHandle> track;
  // _musicIndex counts from 1, so 1 reads slot 0, while 0 or a number beyond the table leaves
  // track empty and the jingle plays with no fade.
  if (layer && speaker && speaker->_musicIndex >= 1 && size_t(speaker->_musicIndex) <= layer->_musicTable.size())
    track = layer->_musicTable[size_t(speaker->_musicIndex - 1)];
  if (track) sound.voiceFadeTo(*track, 0, 0.3);
  _startEffect = soundEffect.playEffect("sfx26139010");
  if (!track) return;
  SoundHandle band = *track;
  Handle<S_sound2> sp = snode::handleOf(speaker);
  // The band's track comes back to the speaker's level: silent while the speaker is off.
  sound.setFinishCallback(_startEffect, [band, sp] {
    S_sound2* s = sp.get();
    sound.voiceFadeTo(band, s && s->isOn() ? 1 : 0, 0.3);
  });
}

void S_game_machine::startGame() {
  playStartEffect();
  _gamePause = false;
  diggame::Map* map = _map.get();
  if (map) map->startMapAct();
  // Has to precede the press animation below, because it stops every action on the button.
  stopBtnIdle();
  if (Sprite* b = _startBtn.get()) b->runAction(act::sequence({act::scaleTo(0.1, 0.9f, 0.9f), act::scaleTo(0.1, 1, 1)}));
  if (Node* mask = _mask.get()) {
    // The pause animation takes 0.9 s to darken the mask; a start within that time would otherwise
    // be followed by its late show and fade.
    mask->stopAllActions();
    mask->runAction(act::sequence({act::fadeTo(0.5, 0), act::hide()}));
  }
  if (Sprite* panel = _startNode.get()) {
    panel->stopActionByTag(kPanelTag);
    // startBtnIdle runs the panel's squash under kHandTag, and its scaling would fight the shrink
    // that follows.
    panel->stopActionByTag(kHandTag);
    panel->runAction(act::sequence({act::spawn({ease(act::scaleTo(0.5, 0.3f, 0.3f), "backIn"), act::fadeTo(0.5, 0)}), act::hide()}),
                     kPanelTag);
  }
  if (diggame::Player* mole = map ? map->getPlayer() : nullptr) {
    mole->stopAllActions();
    mole->setScale(0);
    // The mole starts growing at 0.4 s, just before the panel is gone at 0.5 s, and is full size
    // at 0.9 s. Steering is accepted from the start, since _gamePause is already false.
    mole->runAction(act::sequence({act::delay(0.4), ease(act::scaleTo(0.5, 1, 1), "backOut")}));
  }
}

void S_game_machine::pauseGame() {
  _gamePause = true;
  diggame::Map* map = _map.get();
  if (map) map->stopMapAct();
  stopBtnIdle();
  Handle<S_game_machine> self = snode::handleOf(this);
  if (Sprite* b = _startBtn.get()) {
    b->setScale(0);
    // Starting at -180, the later turn by 180 brings the button upright as it grows; the idle loop
    // begins after that, one second into the pause.
    b->setRotation(-180);
    b->runAction(act::sequence({act::delay(0.5),
                                act::spawn({ease(act::scaleTo(0.5, 1, 1), "backOut"), ease(act::rotateBy(0.5, 180), "backOut")}),
                                act::fn([self] {
                                  if (auto* m = self.get(); m && m->_gamePause) m->startBtnIdle();
                                })}));
  }
  if (Sprite* panel = _startNode.get()) {
    panel->stopActionByTag(kPanelTag);
    // Grows back from the 0.3 scale and zero opacity that startGame left, once the mole's
    // half-second shrink is nearly over.
    panel->runAction(act::sequence({act::delay(0.4), act::show(),
                                    act::spawn({act::fadeTo(0.5, 255), ease(act::scaleTo(0.5, 1, 1), "backOut")})}),
                     kPanelTag);
  }
  if (Node* mask = _mask.get()) {
    mask->stopAllActions();
    mask->runAction(act::sequence({act::delay(0.4), act::show(), act::fadeTo(0.5, 100)}));
  }
  if (diggame::Player* mole = map ? map->getPlayer() : nullptr)
    mole->runAction(ease(act::scaleTo(0.5, 0, 0), "backIn"));
}

void S_game_machine::startBtnIdle() {
  Sprite* btn = _startBtn.get();
  Sprite* panel = _startNode.get();
  if (!btn || !panel) return;
  Handle<Sprite> hp = _startNode, hh = _hand;
  // One 2.2 s cycle: the panel's own play, the button's hop and squash, then its swell.
  auto panelPlay = act::fn([hp, hh] {
    // The turns add up to 0 (30 - 50 + 20 + 10 - 10 + 10 - 10) and take 1.9 s, so the hand is back
    // at its angle before the next cycle.
    if (Sprite* h = hh.get())
      h->runAction(act::sequence({act::rotateBy(0.2, 30), act::rotateBy(0.2, -50), act::rotateBy(0.3, 20),
                                  act::rotateBy(0.3, 10), act::rotateBy(0.3, -10), act::rotateBy(0.3, 10),
                                  act::rotateBy(0.3, -10)}),
                   kHandTag);
    if (Sprite* p = hp.get())
      p->runAction(act::spawn({act::sequence({act::scaleBy(0.1, 1.1f, 0.9f), act::scaleBy(0.1, 1.05f, 0.95f),
                                              act::scaleTo(0.1, 1, 1), act::scaleBy(0.1, 1.05f, 0.95f),
                                              act::scaleTo(0.1, 1, 1)}),
                               act::sequence({act::moveBy(0.15, Point(0, -8)), act::moveBy(0.15, Point(0, 8))})}),
                   kHandTag);
  });
  // Down 8, then a jump ending 8 higher, so repeated cycles do not drift. The scaling lasts 0.8 s
  // against 0.7 s for the movement, which makes the hop 0.8 s of the cycle.
  auto hop = act::spawn({act::sequence({act::moveBy(0.2, Point(0, -8)), act::jumpBy(0.5, Point(0, 8), 30, 1)}),
                         act::sequence({act::scaleTo(0.3, 0.8f, 1.1f), act::scaleTo(0.2, 1.1f, 0.8f),
                                        act::scaleTo(0.1, 0.9f, 1.05f), act::scaleTo(0.1, 1.05f, 0.95f),
                                        act::scaleTo(0.1, 1, 1)})});
  btn->stopActionByTag(kIdleTag);
  btn->runAction(act::repeatForever(act::sequence({panelPlay, hop, act::scaleTo(0.7, 1.2f, 1.2f), act::scaleTo(0.7, 1, 1)})),
                 kIdleTag);
}

void S_game_machine::stopBtnIdle() {
  if (Sprite* b = _startBtn.get()) {
    b->stopAllActions();
    b->setScale(1);
  }
}

// Each call adds its own picture, which peaks three times in 1.5 s and then removes itself, so
// overlapping flashes do not share state.
void S_game_machine::lightFlash() {
  auto flash = snode::addPicture(this, pic("map/mantis3.png"), kScreenPos, 10);
  flash->setOpacity(0);
  flash->runAction(act::sequence({act::fadeTo(0.25, 255), act::fadeTo(0.25, 180), act::fadeTo(0.25, 255),
                                  act::fadeTo(0.25, 80), act::fadeTo(0.25, 255), act::fadeTo(0.25, 0), act::remove()}));
}

}  // namespace town::seniorhighschool
