// The generic character: one class for every `R_` name, with limb pictures that show its poses
// and part nodes (head and two hands) that carry items.
//
// Part nodes are built from entries the character keeps in its own `child` list,
// {"node": "PartNode", "params": {"part": 1 | 2 | 3}} (head, left hand, right hand), so what a
// part carries is saved as that part entry's child and comes back in the part on the next visit.
#pragma once

#include <cmath>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/node/life_node.h"

namespace town {

class GenericProp;
class GenericRole;
struct ClassInfo;
struct RoleKind;
struct RoleShape;

// Handles kept under a small index (a character's limbs 1-8, parts 1-3, features 1-3), found and
// walked like a map of the indices set, in index order, from one array: a character is built
// with a dozen of them, and a map node for each cost more than the rest of setting it.
template <class T, int Max>
class IndexedHandles {
 public:
  using value_type = std::pair<const int, Handle<T>>;

  template <class Owner, class V>
  class Iter {
   public:
    Iter(Owner* o, int i) : o_(o), i_(i) { skip(); }
    V& operator*() const { return o_->slots_[i_]; }
    V* operator->() const { return &o_->slots_[i_]; }
    Iter& operator++() {
      ++i_;
      skip();
      return *this;
    }
    bool operator==(const Iter& x) const { return i_ == x.i_; }
    bool operator!=(const Iter& x) const { return i_ != x.i_; }

   private:
    void skip() {
      while (i_ <= Max && !o_->isSet(i_)) ++i_;
    }
    Owner* o_;
    int i_;
  };
  using iterator = Iter<IndexedHandles, value_type>;
  using const_iterator = Iter<const IndexedHandles, const value_type>;

  IndexedHandles() : IndexedHandles(std::make_integer_sequence<int, Max + 1>()) {}

  iterator begin() { return iterator(this, 0); }
  iterator end() { return iterator(this, Max + 1); }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, Max + 1); }
  iterator find(int i) { return inRange(i) && isSet(i) ? iterator(this, i) : end(); }
  const_iterator find(int i) const { return inRange(i) && isSet(i) ? const_iterator(this, i) : end(); }
  size_t count(int i) const { return inRange(i) && isSet(i) ? 1 : 0; }
  // The slot of `i`, set from now on. An index beyond the range has no slot: it gets an empty
  // handle of its own that nothing keeps.
  Handle<T>& operator[](int i) {
    if (!inRange(i)) {
      static thread_local Handle<T> none;
      none.reset();
      return none;
    }
    set_ |= uint32_t(1) << i;
    return slots_[i].second;
  }

 private:
  static_assert(Max >= 0 && Max < 32);
  template <int... I>
  explicit IndexedHandles(std::integer_sequence<int, I...>) : slots_{value_type(I, Handle<T>())...} {}
  static bool inRange(int i) { return i >= 0 && i <= Max; }
  bool isSet(int i) const { return (set_ >> i) & 1; }

  value_type slots_[Max + 1];
  uint32_t set_ = 0;
};

// A limb picture of a character (`_parts`): 1 head, 3/4 arms, 5/6 legs, 7/8 forearms of the
// kinds with two-segment arms.
class RoleLimb : public Sprite {
 public:
  std::string className() const override { return "RoleLimb"; }
  Point _position;  // rest position in the character's space
  int _dir = 1;     // -1 on the character's left, 1 on its right
  // Back to the rest place, upright and unscaled, over `time` seconds.
  void rest(float time = 0);
};

// The head (part 1) or a hand (2 left, 3 right) of a character.
class RolePart : public PartNode {
 public:
  // Reads `part` (1 to 3).
  void ctor(const Value& params) override;
  // The fields of part `idx` (1 to 3), as its constructor sets them.
  void setPart(int idx);
  // Joins its character (which lays it out) and registers as a drop target.
  void onRender() override;
  // A hand takes one prop at most 150 high and under 100 wide; a head takes one hat.
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  // Its world box grown by 10 units on each side.
  Rect getInteractiveBox() override;

  GenericRole* getRole() const;
  bool isHand() const { return _partIndex != 1; }
  // The first prop it carries, not counting `except`.
  LifeNode* carried(LifeNode* except = nullptr) const;
  // Its character redraws its hair for what the head carries.
  void showHair();
  // Whatever it carries falls to the floor.
  void placeNodeToFloor();
  void updatePlaceNode() { placeNodeToFloor(); }

  int _partIndex = 2;
  int _dir = -1;
  Handle<LifeNode> _placeNode;  // the item a drop put here, while it is still here
};

class GenericRole : public RoleNode {
 public:
  // Reads `name` (role id), `status`, `sex`, `faceType`, `hairStyle`, `hairColor`,
  // `isSpecialRole`, `notRaiseHand`; adds the part entries to its entry when missing.
  void ctor(const Value& params) override;
  void loadDisplay() override;
  // Builds limbs, face, hair and the part nodes.
  void loadOther() override;
  // Wears the first clothes among its children.
  void initData() override;
  // Stands up before falling to the floor.
  void placeFloor(std::optional<Point> point = std::nullopt) override;
  LifeNode* placeNode(Node* parent, const PlaceParams& params = {}) override;

  // ---- Poses ----
  // Seated: `_status` 2; returns the y offset a seat subtracts from its seat point.
  float sitAction();
  // Lying on its back, head to the left: `_status` 3; returns the y offset a bed subtracts.
  float lieAction();
  // Lying on its side: side 1 head to the left, 2 head to the right.
  float lieLeftAction(bool noSnd = false, int side = 1);
  // Standing: `_status` 1, upright, limbs at rest, awake.
  void recovery();
  // Writes a sitting or standing pose into the entry's `status`.
  void keepPose();
  void play_sleep();
  void play_happy(bool keep = false);
  void play_amazed();
  // Eats: a happy face and a chew (the food's colour number is not shown by this host).
  void play_eat(std::optional<int> color = std::nullopt, LifeNode* food = nullptr);
  void play_standby();
  void walkAction(bool fast = false, bool keepPose = false);
  void stopwalkAction(std::optional<float> time = std::nullopt, bool keepPose = false);
  void jumpAction(float time = 0.4f, bool happy = false);
  // Stands, ready to be put on the floor at `floorPoint`.
  void downAction(Point floorPoint);
  // An emoji picture over the head; it fades after 1.5 s unless `keep`.
  void playEmojiAction(const std::string& name, bool keep = false);

  // ---- Carrying and detection ----
  // What the parts of these kinds ("head", "hand"; none = both) carry falls to the floor; items
  // flagged `ignoreUpdatePlaceNode` stay on the head.
  void roleNodeFall(const std::vector<std::string>& kinds = {});
  // Dance `n` (1 to 3) until stopped: a timed state like the other poses; `_danceId` 0 when none.
  void play_dance_act(int n);
  void stop_dance_act();
  // Ears shown (a seated pose on a window sill).
  void showEar() { _showEar = true; }
  // The character and its parts as drop targets (no argument: detectable).
  void setIgnoreDetect(bool flag = false);
  // The leg limbs: part 5 on the character's left, part 6 on its right (null when missing).
  RoleLimb* getLeftLeg() const;
  RoleLimb* getRightLeg() const;
  // Stands on one foot with leg part `leg` (5 or 6) raised; `isInit` sets the pose without motion.
  void legRaiseAction(int leg, bool isInit = false);
  // Set while the character rides a vehicle that carries it (no behaviour of its own here).
  bool _policeWalk = false;
  // A shopping cart the character pushes (a `D_cart` in a hand) is put down: it falls to the
  // floor, at once when `instant`.
  void layDownCart(bool instant = false);
  // ---- Services of the stairs and landings ----
  // The depth of the character standing at `point` (of its parent): further back is deeper.
  int getZorderWithPlaceNode(Point point) const { return int(std::lround(-10 * point.y)); }
  // True while the character is transformed (`_isHenshin` in its fields).
  bool getHenshinTag() const;
  // A ski board the character holds falls (`ski`: that one only).
  void discardSkiBoard(LifeNode* ski = nullptr);
  // What may not be taken along (a pushed cart, items flagged `_noCarry`) falls.
  void roleNodeFallNoCarryProp();
  // Landed at `pos` (strip space) in front of a standing mirror (within its width and 120
  // units before its base): the character looks at itself and is pleased.
  void detectLifeMirror(Point pos);
  // 1 or 4 male, 2 female, 3 not known.
  int getRoleSex() const;
  RolePart* getHead() const { return part(1); }
  RolePart* getLeftHand() const { return part(2); }
  RolePart* getRightHand() const { return part(3); }
  RolePart* part(int index) const;
  // The part of this character built from `entry` (the very table), or null.
  RolePart* partBuiltFrom(const Value& entry) const;
  void insertTakeNode(LifeNode* node);

  // ---- Looks ----
  GenericProp* getClothesNode();
  void setClothesNode(GenericProp* cloth);
  // Hair hidden under a hat or hood, shown otherwise; `leaving` is an item being taken off.
  void roleInitHair(LifeNode* leaving = nullptr);
  void loadChangeParticle();

  // Places a part node by this character's shape (called by the part).
  void adoptPart(RolePart* part);
  const std::string& kind() const { return _categoryName; }

  // ---- Fields ----
  std::string _roleType = "human";
  bool _isSpecialRole = false;
  bool _notRaiseHand = false;
  bool _showEar = false;
  int _danceId = 0;
  bool _isSleep = false;
  bool _isWalk = false;
  std::optional<int> _sleepTag;
  std::optional<int> _sex;
  int _faceType = 1;
  int _hairStyle = 1;
  int _hairColor = 1;
  std::string _face = "normal";
  IndexedHandles<RoleLimb, 8> _parts;
  IndexedHandles<RolePart, 3> _partNode;
  IndexedHandles<Sprite, 3> _features;  // 1 eyes, 3 mouth
  std::optional<Size> _featureSize[4];       // the size each feature's stand-in is drawn at
  std::vector<Handle<Sprite>> _hairs;
  Handle<Sprite> _backHead;
  Handle<Sprite> _emoji;
  Handle<GenericProp> _clothesNode;
  std::vector<Handle<LifeNode>> _takeNodeTab;

 private:
  RoleKind& roleKind() const;
  const RoleShape& shape() const;
  mutable RoleKind* kind_ = nullptr;  // the last kind asked for
  void ensurePartEntries();
  bool madePartEntries_ = false;  // the constructor made all three part entries
  // Part `index` made from its entry as the toolkit would build it; false (nothing made) when
  // `info` makes another class.
  bool buildPlainPart(int index, const Value& entry, const ClassInfo& info);
  void buildLimbs();
  void buildParts();
  void setFace(const std::string& look);
  void sitPose();
  float lieOffset() const;
  float sitOffset() const;
  void stopPoseActions();
};

}  // namespace town
