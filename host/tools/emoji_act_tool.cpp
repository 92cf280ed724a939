/*
 * Starts and ends the emoji acts of characters. Every act passes through one guard that turns the
 * incoming node into a live GenericRole, so calls on null, gone or other kinds of node do nothing.
 */
#include "host/tools/emoji_act_tool.h"

#include "engine/action.h"
#include "host/props/generic_role.h"
#include "host/services/sound.h"

namespace town {

namespace {
// The sticker bar's emoji sound serves every act.
constexpr const char* kEmojiActSound = "sfx26101003";

// The gone check comes before the cast because dynamic_cast needs a live object.
GenericRole* liveRole(LifeNode* role) {
  if (!role || isNodeGone(role)) return nullptr;
  return dynamic_cast<GenericRole*>(role);
}
}  // namespace

std::string EmojiActToolFacade::soundOf(const std::string&) { return kEmojiActSound; }

void EmojiActToolFacade::playEmojiAction(LifeNode* role, const std::string& name) const {
  GenericRole* r = liveRole(role);
  if (!r) return;
  r->playEmojiAction(name, true);
  // Only these two names add the happy animation; other names rely on playEmojiAction alone.
  if (name == "laugh" || name == "happy") r->play_happy(true);
}

void EmojiActToolFacade::playEmojiActSnd(LifeNode* role, const std::string& name) const {
  if (!liveRole(role)) return;
  soundEffect.playEffect(soundOf(name));
}

void EmojiActToolFacade::recoveryAct(LifeNode* role) const {
  GenericRole* r = liveRole(role);
  if (!r) return;
  if (Sprite* e = r->_emoji.get(); e && !isNodeGone(e)) {
    e->stopAllActions();
    e->hide();
  }
  // The emoji is hidden in either case, but a sleeping character is not put back to standby.
  if (!r->_isSleep) r->play_standby();
}

}  // namespace town
