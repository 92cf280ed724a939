// `EmojiActTool`: the short emoji acts of characters (an emoji over the head with a matching
// face and sound) and their end.
#pragma once

#include <string>

namespace town {

class LifeNode;

struct EmojiActToolFacade {
  // The emoji `name` over the character's head, held until recoveryAct, with its face.
  void playEmojiAction(LifeNode* role, const std::string& name) const;
  // The sound of the emoji act `name`.
  void playEmojiActSnd(LifeNode* role, const std::string& name) const;
  // Ends the emoji act: the emoji goes and the face is back to normal.
  void recoveryAct(LifeNode* role) const;
  // The effect id played for an emoji act.
  static std::string soundOf(const std::string& name);
};
inline constexpr EmojiActToolFacade EmojiActTool{};

}  // namespace town
