/*
 * Moves a digging character over a field of 4 by 4 tiles and lets stones stun it. moveEvent takes
 * a step from getMovePos, turns the player towards the guide arrow and then runs tileCheck, which
 * turns the new position into a tile and cell and offers the nearby records a collision check. A
 * stone is found only once updateTileInfo has written its record into a tile. Its hit comes back
 * through playerStrike, which clears _canMove so that moveEvent does nothing for half a second.
 * addPower works indirectly, by changing the speed limits getMovePos reads and the ring count
 * getAroundTile uses.
 */
#include <algorithm>
#include <cmath>

#include "app/seniorhighschool/node/game/Map.h"
#include "engine/action.h"
#include "engine/particles.h"
#include "host/tools/tools.h"

namespace town::seniorhighschool::diggame {

namespace {

constexpr const char* kDir = "club/static/gamemachine/";
std::string pic(const std::string& n) { return std::string(kDir) + n; }
// File names count from 1, so a folder with n = 2 gives 1.png and 2.png in playing order.
std::vector<std::string> frames(const std::string& folder, int n) {
  std::vector<std::string> out;
  for (int i = 1; i <= n; ++i) out.push_back(pic(folder + std::to_string(i) + ".png"));
  return out;
}
// Separate tags let one of the player's actions be stopped while the others run on.
constexpr int kRunTag = 0x8121, kClodFlipTag = 0x8122, kStrikeTag = 0x8123;
int sign(float v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

}  // namespace

std::shared_ptr<Player> Player::create(Map* map, GameLayer* layer) {
  auto p = std::make_shared<Player>();
  p->_map = map;
  p->_layer = layer;
  p->display(pic("player/act/1.png"));
  p->build();
  return p;
}

// Runs after display() in create, because the children are placed from the content size of the
// first picture. The soil, the helper nodes and the speed effects start hidden; later methods only
// switch them on and off.
void Player::build() {
  Size cs = getContentSize();
  auto soil = Sprite::create(pic("player/soil/1.png"));
  soil->setPosition(cs.width / 2 + 20, cs.height / 2);
  soil->setVisible(false);
  addChild(soil);
  _soil = soil;
  auto help = Sprite::create("common/helpnode.png");
  help->setPosition(cs.width / 2 + 100, cs.height / 2);
  help->setVisible(false);
  addChild(help, 7);
  _helpNode = help;
  auto centre = Sprite::create("common/helpnode.png");
  centre->setPosition(cs.width / 2, cs.height / 2);
  centre->setVisible(false);
  addChild(centre, 7);
  _centerNode = centre;
  auto speed = [&](const std::string& folder, Point at, float scale) {
    auto s = Sprite::create(pic(folder + "1.png"));
    s->setPosition(at);
    s->setScale(scale);
    s->setRotation(90);
    s->setVisible(false);
    addChild(s, 100);
    // The two frames loop from the start even while hidden, so addPower only has to change
    // visibility.
    s->runAction(act::repeatForever(act::frames(frames(folder, 2), 0.1)));
    return s;
  };
  _speed1 = speed("prop/effect/1/speed1/", Point(-20, cs.height / 2 - 5), 1);
  _speed2 = speed("prop/effect/1/speed2/", Point(cs.width / 2 + 5, cs.height / 2), 1.2f);
  if (auto ps = Tool.createParticle("yanshu", this, false, false)) {
    ps->setPosition(cs.width, cs.height / 2);
    ps->setScale(0.5f);
    ps->stopSystem();
    _particle = Handle<Node>(ps);
  }
}

Point Player::centreWorld() const {
  Sprite* c = _centerNode.get();
  return c ? c->worldpoint() : worldpoint();
}

// The target is in world space, the result in the parent's space. The step is _ratio times the
// distance, held between the speed limits: a product of 4 stays 4 under the normal limits 3 and 6,
// but becomes 6 under the boosted 6 and 10.
std::optional<Point> Player::getMovePos(Point target) const {
  Point w = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
  Point d = target - w;
  float len = std::sqrt(d.x * d.x + d.y * d.y);
  // A target nearer than _moveSpeed gives no step, which keeps the player from jittering around it
  // and, with a positive _moveSpeed, keeps the division by len away from zero.
  if (len < _moveSpeed) return std::nullopt;
  float speed = std::clamp(_ratio * len, _moveSpeedMin, _moveSpeedMax);
  Point p = getPosition() + d * (speed / len);
  p.x = std::clamp(p.x, 40.f, 1472.f);
  // y is negative throughout, since the field extends downwards from its origin.
  p.y = std::clamp(p.y, -830.f, -40.f);
  return p;
}

void Player::moveEvent(Point target) {
  std::optional<Point> next = getMovePos(target);
  if (!_canMove) return;
  Point w = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
  Node* arrow = _layer ? _layer->guidArrow() : nullptr;
  // Within 20 units of the arrow nothing is updated, neither angle nor collisions, as the
  // direction to so near a point would swing wildly.
  if (arrow && arrow->worldpoint().distance(w) < 20) return;
  if (next) {
    clodAnimation();
    if (Sprite* c = _clod.get()) c->setVisible(true);
    setPosition(*next);
  }
  // Turning and the tile check also run when there was no step, so a player at rest still meets
  // items. The angle comes after the move because it also carries the clod to the new position.
  adjustAngle();
  tileCheck();
}

void Player::adjustAngle() {
  Node* arrow = _layer ? _layer->guidArrow() : nullptr;
  if (!arrow) return;
  Point w = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
  float a = 360 - PT.quadAngle(arrow->worldpoint(), w);
  // Brings the angle into 0 up to but not including 360: a quadAngle of 0 gives 360 and wraps to
  // 0, while 200 gives 160.
  a = std::fmod(a, 360.f);
  if (a < 0) a += 360;
  setRotation(a);
  // Facing left would leave the picture upside down after the rotation, so it is mirrored between
  // 90 and 270 degrees.
  setFlippedY(a > 90 && a < 270);
  if (Sprite* c = _clod.get()) {
    c->setPosition(getPosition());
    c->setRotation(a);
  }
}

void Player::tileCheck() {
  if (!_map) return;
  Point p = getPosition();
  // Tiles are numbered from 1, four to a row, with rows going down. In the second column at y =
  // -1.5 tile heights this is 1 - 4 * (-1) + 1 = 6.
  int t = int(std::floor(p.x / Map::kTileW)) - 4 * int(std::ceil(p.y / Map::kTileH)) + 1;
  Maptile* tile = _map->tile(t);
  if (!tile) return;
  _currentMapTag = t;
  Point c = centreWorld();
  Point local = tile->convertToNodeSpace(c);
  // Columns and rows inside a tile count from 1, and rows count upwards from its bottom edge,
  // unlike the tile rows.
  int col = int(std::floor(local.x / Map::kCell)) + 1;
  int row = int(std::ceil(local.y / Map::kCell));
  _tileAroundPlayer = getAroundTile(col, row);
  Handle<Player> self(std::static_pointer_cast<Player>(shared_from_this()));
  for (const Found& f : _tileAroundPlayer) {
    // A collision handler may remove the player, so the handle is tested again before each record.
    if (!self.get()) return;
    Node* n = f.record.node.get();
    if (!n || isNodeGone(n)) continue;
    if (f.record.myType == "stone") {
      if (_canHurt)
        if (auto* s = dynamic_cast<Stone*>(n)) s->collisionPlayerCheck(c, this);
    } else if (auto* item = dynamic_cast<CellItem*>(n)) {
      item->collisionPlayerCheck(c, this);
    }
  }
}

// Builds cell offsets outwards from the eight neighbours, so (0, 0) is not among them. Each
// further ring is made by pushing the offsets of the previous one away from the centre.
std::vector<Point> Player::ringOffsets(int rings) {
  std::vector<Point> ring = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
  std::vector<Point> all = ring;
  for (int k = 2; k <= rings; ++k) {
    std::vector<Point> next;
    for (Point o : ring) {
      int sx = sign(o.x), sy = sign(o.y);
      next.push_back(Point(o.x + float(sx), o.y + float(sy)));
      // A corner yields two more offsets beside the pushed one: (1, 1) gives (2, 2), (1, 2) and
      // (2, 1), while (0, 1) gives only (0, 2).
      if (std::abs(o.x) == std::abs(o.y)) {
        next.push_back(Point(o.x, o.y + float(sy)));
        next.push_back(Point(o.x + float(sx), o.y));
      }
    }
    ring = next;
    all.insert(all.end(), ring.begin(), ring.end());
  }
  return all;
}

// Looks up the cells around column c, row r of the current tile, with four rings under the magnet
// and one otherwise. An offset that leaves the tile continues in the neighbouring one, and is
// dropped at the edge of the field. One wrap is enough as long as a tile has at least four columns
// and rows.
std::vector<Player::Found> Player::getAroundTile(int c, int r) const {
  std::vector<Found> out;
  if (!_map) return out;
  int t0 = _currentMapTag;
  for (Point o : ringOffsets(_attractPower ? 4 : 1)) {
    int t = t0, cc = c + int(o.x), rr = r + int(o.y);
    int col = (t - 1) % 4, row = (t - 1) / 4;
    if (cc < 1) {
      if (col == 0) continue;
      // Column 0 of tile 6 becomes the last column of tile 5.
      t -= 1;
      cc += Map::kCols;
    } else if (cc > Map::kCols) {
      if (col == 3) continue;
      t += 1;
      cc -= Map::kCols;
    }
    if (rr < 1) {
      if (row == 3) continue;
      // Cell rows count upwards but tile rows downwards, so leaving through the bottom leads to
      // the tile numbered 4 higher.
      t += 4;
      rr += Map::kRows;
    } else if (rr > Map::kRows) {
      if (row == 0) continue;
      t -= 4;
      rr -= Map::kRows;
    }
    Maptile* tile = _map->tile(t);
    if (!tile) continue;
    // The same numbering must be used for the keys of _objects; column 3 of row 2 is kCols + 3.
    int id = cc + (rr - 1) * Map::kCols;
    auto it = tile->_objects.find(id);
    if (it != tile->_objects.end() && !it->second.myType.empty()) out.push_back({t, id, it->second});
  }
  return out;
}

// The clod is a child of the map, not of the player, so it does not inherit the player's movement;
// adjustAngle copies position and angle to it.
void Player::clodAnimation() {
  if (!_clod && _map) {
    auto clod = Sprite::create("common/clod.png");
    clod->setScaleY(0.8f);
    clod->setVisible(false);
    clod->setPosition(getPosition());
    _map->addChild(clod, 5);
    _clod = clod;
    _clodFlip = true;
  }
  // moveEvent calls this for each step, and the pending flag limits it to one mirror flip per 0.2
  // seconds.
  if (_flipPending) return;
  _flipPending = true;
  Handle<Player> self(std::static_pointer_cast<Player>(shared_from_this()));
  runAction(act::sequence({act::delay(0.2), act::fn([self] {
                             Player* p = self.get();
                             if (!p) return;
                             if (Sprite* c = p->_clod.get()) c->setFlippedX(p->_clodFlip);
                             p->_clodFlip = !p->_clodFlip;
                             p->_flipPending = false;
                           })}),
            kClodFlipTag);
}

void Player::resetDigParticle() {
  if (auto* ps = dynamic_cast<ParticleSystem*>(_particle.get())) ps->resetSystem();
  // The particles restart on each call, but the frame loops start only once; otherwise repeated
  // calls would stack them.
  if (_running) return;
  _running = true;
  runAction(act::repeatForever(act::frames(frames("player/act/", 5), 1.0 / 8)), kRunTag);
  if (Sprite* s = _soil.get()) {
    s->setVisible(true);
    s->stopAllActions();
    s->runAction(act::repeatForever(act::frames(frames("player/soil/", 5), 1.0 / 8)));
  }
}

void Player::stopDigParticle() {
  if (auto* ps = dynamic_cast<ParticleSystem*>(_particle.get())) ps->stopSystem();
  _running = false;
  // Only the run loop is stopped by tag. Stopping all actions would also drop the timer that gives
  // _canMove back after a strike.
  stopActionByTag(kRunTag);
  display(pic("player/act/1.png"));
  if (Sprite* s = _soil.get()) {
    s->stopAllActions();
    s->setVisible(false);
  }
}

void Player::addPower(int type) {
  soundEffect.playEffect("sfx26139014");
  Handle<Player> self(std::static_pointer_cast<Player>(shared_from_this()));
  if (type == 1) {
    soundEffect.playEffect("sfx26139015");
    _speedPower = true;
    if (Sprite* s = _speed1.get()) s->setVisible(true);
    if (Sprite* s = _speed2.get()) s->setVisible(true);
    _moveSpeedMin = 6;
    _moveSpeedMax = 10;
    // The timer is not extended by a second pickup: with boosts at 0 and 2 seconds the speed ends
    // at 3, and the later timer finds the flag already cleared.
    plan([self] {
      Player* p = self.get();
      if (!p || !p->_speedPower) return;
      // The first boost to end ends the speed.
      p->_speedPower = false;
      if (Sprite* s = p->_speed1.get()) s->setVisible(false);
      if (Sprite* s = p->_speed2.get()) s->setVisible(false);
      p->_moveSpeedMin = 3;
      p->_moveSpeedMax = 6;
    }, 3);
  } else if (type == 2) {
    SoundHandle snd = soundEffect.playEffect("sfx26139016");
    _magnetSound = snd;
    _attractPower = true;
    Size cs = getContentSize();
    auto ring = Sprite::create(pic("prop/effect/2/1.png"));
    ring->setPosition(cs.width / 2, cs.height / 2);
    ring->setOpacity(0);
    addChild(ring, -1);
    std::vector<std::string> back;
    for (int i = 5; i >= 1; --i) back.push_back(pic("prop/effect/2/" + std::to_string(i) + ".png"));
    // Each pass ends at scale 0, so the next must set it back to 1 or it would stay invisible. The
    // raw pointer suffices because the ring runs this action itself.
    ActionPtr once = act::sequence({act::fn([r = ring.get()] { r->setScale(1); }),
                                    act::spawn({act::fadeTo(0.2, 255), act::frames(back, 4.0 / 60)}),
                                    act::spawn({act::scaleTo(0.1, 0, 0), act::fadeTo(0.1, 0)})});
    ring->runAction(act::sequence({act::repeat(once, 7), act::fn([self, snd] {
                                     // Stops the sound captured for this ring, because a later
                                     // pickup overwrites _magnetSound.
                                     sound.stopSound(snd);
                                     if (Player* p = self.get()) p->_attractPower = false;
                                   }),
                                   act::remove()}));
  }
}

void Player::playerStrike(Stone*) {
  // A hit during a strike is ignored, so it neither shakes the map again nor prolongs the half
  // second.
  if (_state == "strike") return;
  _canMove = false;
  _state = "strike";
  if (_map) _map->shakeEvent();
  Handle<Player> self(std::static_pointer_cast<Player>(shared_from_this()));
  runAction(act::sequence({act::delay(0.5), act::fn([self] {
                             if (Player* p = self.get()) {
                               p->_canMove = true;
                               p->_state = "";
                             }
                           })}),
            kStrikeTag);
}

// ---------------- Stones ----------------

std::shared_ptr<Stone> Stone::create(Map* map, int mTag) {
  auto s = std::make_shared<Stone>();
  s->_map = map;
  s->_mapTag = mTag;
  s->display(pic("stone/1.png"));
  return s;
}

// Files the stone under its cell number with the type "stone", the value tileCheck uses to pick
// the stone branch. The stone must already be owned by a shared pointer, as create ensures.
void Stone::updateTileInfo(int mapTag, int, int, int tag) {
  Maptile* t = _map ? _map->tile(mapTag) : nullptr;
  if (!t) return;
  Handle<Node> me(shared_from_this());
  t->_objects[tag] = CellRecord{me, t->cellCentre(tag), "stone"};
}

void Stone::collisionPlayerCheck(Point, Player* player) {
  if (_isCollision || !player || isNodeGone(player) || !ND.detectCollision(player, this)) return;
  _isCollision = true;
  Handle<Stone> self(std::static_pointer_cast<Stone>(shared_from_this()));
  // The stone stays inactive for 1.5 seconds while the player is held for 0.5, which leaves a
  // second to move away before the same stone can hit again.
  plan([self] {
    if (Stone* s = self.get()) s->_isCollision = false;
  }, 1.5f);
  player->playerStrike(this);
  feedback();
  soundEffect.playEffect("sfx26139013");
}

// Three actions run side by side: a sideways shake, a squash and a small hop. Each shake round
// moves -15 + 30 - 15 = 0, so the stone ends where it began.
void Stone::feedback() {
  float s = _size;
  std::vector<ActionPtr> shudder;
  for (int i = 0; i < 3; ++i) {
    shudder.push_back(act::moveBy(0.02, Point(-15, 0)));
    shudder.push_back(act::moveBy(0.04, Point(30, 0)));
    shudder.push_back(act::moveBy(0.02, Point(-15, 0)));
  }
  runAction(act::sequence(shudder));
  runAction(act::sequence({act::scaleTo(0.05, s - 0.15f, s + 0.1f), act::scaleTo(0.05, s - 0.1f, s - 0.05f),
                           act::scaleTo(0.05, s, s), act::scaleTo(0.05, s - 0.1f, s + 0.05f), act::scaleTo(0.05, s, s)}));
  // The last scaling leaves the height at s + 0.1, so the closing call restores the even scale s.
  runAction(act::sequence({act::jumpBy(0.25, Point(), 10, 1), act::scaleTo(0.1, s, s - 0.1f), act::scaleTo(0.1, s, s + 0.1f),
                           act::fn([this, s] { setScale(s); })}));
}

}  // namespace town::seniorhighschool::diggame
