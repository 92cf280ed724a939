// The bath clothes a tub makes for the characters it takes: a new cloth (tag 39 for a male
// character, 40 otherwise) is built in the tub and put on, the clothes worn before are thrown
// to the left of the tub, and at most 19 such clothes are kept (the oldest not worn goes).
#pragma once

#include <cstddef>
#include <vector>

#include "host/node/life_node.h"

namespace town {

class GenericProp;
class GenericRole;

struct BathClothes {
  static constexpr size_t kLimit = 18;

  // True for the bath clothes tags 39 and 40.
  static bool isBathCloth(const GenericProp* cloth);
  // The tag a character gets: 39 for sex 1 or 4, else 40.
  static int tagFor(const GenericRole* role);
  // A new cloth of `tag` built in `tub` (flagged new in its entry); the oldest unworn one
  // leaves play first when more than kLimit are on record.
  GenericProp* make(LifeNode* tub, int tag);
  // Puts `cloth` on the character; the clothes worn before (`old`) are shown loose and
  // released left of the tub's world box, no lower than y 120.
  void putOn(LifeNode* tub, GenericRole* role, GenericProp* cloth, GenericProp* old);
  // Takes the oldest cloth on record that nobody wears out of play; what it holds goes to its
  // holder or to the floor.
  void retireOne();

  std::vector<Handle<GenericProp>> list;
  Handle<GenericProp> last;
};

}  // namespace town
