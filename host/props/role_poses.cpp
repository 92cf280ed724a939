/*
 * Runs yoga and singing as repeating actions on the character and its arms, each pose under its
 * own tag. The name of the running pose is kept in the character's user data: starting a pose
 * first stops both, and a stop acts when its own name stands there. The leg raise sets `_status`
 * and leaves that record alone.
 */
#include "host/props/role_poses.h"

#include <string>

#include "engine/action.h"

namespace town::rolePose {

namespace {

RoleLimb* limb(GenericRole* role, int i) {
  auto it = role->_parts.find(i);
  return it == role->_parts.end() ? nullptr : it->second.get();
}

// The pose running now ("yoga", "sing" or none), kept on the character.
std::string& running(GenericRole* role) {
  auto& slot = role->userData()["playPose"];
  // A slot that holds no string yet is filled with an empty one, so the cast below can't give
  // null.
  if (!std::any_cast<std::string>(&slot)) slot = std::string();
  return *std::any_cast<std::string>(&slot);
}

// Ends pose `name` when it runs: its actions stop and the arms go back to rest.
bool stopPose(GenericRole* role, const std::string& name, int tag) {
  // With another pose running this changes nothing, which lets the play functions call both stops
  // blindly.
  if (running(role) != name) return false;
  running(role).clear();
  role->stopActionByTag(tag);
  for (int i : {3, 4})
    if (RoleLimb* l = limb(role, i)) {
      l->stopActionByTag(tag);
      l->rest(0.1f);
    }
  return true;
}

}  // namespace

void play_yoga1(GenericRole* role) {
  if (!role || isNodeGone(role)) return;
  stopYogaAction1(role);
  stopSingAction(role);
  running(role) = "yoga";
  for (int i : {3, 4}) {
    RoleLimb* arm = limb(role, i);
    if (!arm) continue;
    // `_dir` mirrors the arms: with 1 the arm swings between 150 and 127.5 degrees, with -1
    // between -150 and -127.5.
    float up = 150.f * float(arm->_dir);
    arm->runAction(act::repeatForever(act::sequence({act::rotateTo(0.6, up), act::rotateTo(0.6, up * 0.85f)})),
                   kYogaTag);
  }
  role->runAction(act::repeatForever(act::sequence({act::rotateTo(0.8, 3), act::rotateTo(0.8, -3)})), kYogaTag);
}

void stopYogaAction1(GenericRole* role) {
  if (!role || isNodeGone(role)) return;
  if (stopPose(role, "yoga", kYogaTag)) role->setRotation(0);
}

void play_sing(GenericRole* role) {
  if (!role || isNodeGone(role)) return;
  stopYogaAction1(role);
  stopSingAction(role);
  running(role) = "sing";
  role->play_happy(true);
  for (int i : {3, 4}) {
    RoleLimb* arm = limb(role, i);
    if (!arm) continue;
    float a = 40.f * float(arm->_dir);
    arm->runAction(act::repeatForever(act::sequence({act::rotateTo(0.3, a), act::rotateTo(0.3, a * 0.3f)})),
                   kSingTag);
  }
  // Read after `stopSingAction` has put the old scale back; read earlier, a restart in mid-sway
  // would take the stretched scale as the normal one.
  float sx = role->getScaleX(), sy = role->getScaleY();
  role->runAction(act::repeatForever(act::sequence({act::scaleTo(0.3, sx * 1.02f, sy * 0.98f), act::scaleTo(0.3, sx, sy)})),
                  kSingTag);
  role->userData()["singScale"] = Point(sx, sy);
}

void stopSingAction(GenericRole* role) {
  if (!role || isNodeGone(role)) return;
  if (!stopPose(role, "sing", kSingTag)) return;
  if (auto* s = std::any_cast<Point>(&role->userData()["singScale"])) role->setScale(s->x, s->y);
}

void playStandbyOrOther(GenericRole* role) {
  if (role && !isNodeGone(role)) role->play_standby();
}

void legRaiseAction(GenericRole* role, int part, bool restore) {
  if (!role || isNodeGone(role)) return;
  RoleLimb* leg = limb(role, part == 6 ? 6 : 5);
  if (!leg) return;
  role->_status = 4;
  leg->stopActionByTag(kLegTag);
  float a = 70.f * float(leg->_dir);
  // Counted from the stored `_position`, not the current one, so repeated calls don't lift the leg
  // higher.
  Point lifted = leg->_position + Point(0, 12);
  if (restore) {
    leg->setRotation(a);
    leg->setPosition(lifted);
  } else {
    leg->runAction(act::spawn({act::rotateTo(0.15, a), act::moveTo(0.15, lifted)}), kLegTag);
  }
}

bool isPlaying(GenericRole* role) { return role && !isNodeGone(role) && !running(role).empty(); }

}  // namespace town::rolePose
