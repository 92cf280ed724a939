// The generic prop: one class for every `D_` name. Its kind (the class name without "D_")
// decides its category, its default picture and which optional services it offers.
#pragma once

#include <optional>
#include <string>

#include "engine/geometry.h"
#include "host/node/life_node.h"

namespace town {

class GenericRole;
class RolePart;
struct PropClassNames;
struct DrawParams;

// The eight colours of the drawing tools, by colour number 1 to 8 (other numbers wrap).
Color3 drawToolColor(int number);

class GenericProp : public DynamicNode {
 public:
  GenericProp() = default;

  // Reads `tag`, `status`, the picture keys (prop_catalogue.h) and the kind's own keys:
  // `ignoreTouch`, `ignoreUpdatePlaceNode`, `isPile`, `colorId` (cups), `hasBlot` (pets),
  // `seasionTag`, `typeId`, `coverType`, the sign-in numbers (street foods and gift boxes),
  // `isDirty` (dishes), `isRipe` (food), `tvStatus` (discs), `isBabyCloth`, `isHideHead`
  // (clothes).
  void ctor(const Value& params) override;
  void loadDisplay() override;
  void loadOther() override;
  // Look number: shows its picture and saves `status`.
  void setNodeStatus(int status) override;
  // A drawing tool (pen, crayon, eraser) dragged over a drawing board draws with its tip, the
  // point it is held by (its anchor).
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  // The stroke of a drawing tool: pens, crayons, spray cans (`D_painting`), paint buckets and
  // rollers paint in colour number `color` (default: the tag), an eraser (`_isErase`) rubs out.
  // False for every other kind.
  bool isDrawTool() const;
  DrawParams drawParams() const;
  // A prop let go by a finger that every fixture refused lands on a prop under it that takes
  // stacking; otherwise it falls to the floor.
  void placeFloor(std::optional<Point> point = std::nullopt) override;
  LifeNode* placeNode(Node* parent, const PlaceParams& params = {}) override;

  const std::string& kind() const { return kind_; }
  // Whether this prop offers an optional service (names in prop_catalogue.h).
  bool offers(const std::string& op) const;
  // The picture of a look number.
  std::string picturePath(int look) const;
  // With `touchSize`, the box scaled about its centre from `_size` to that size.
  Rect getTouchBox() override;
  int look() const { return look_; }

  // ---- Hanging props: hung look 1, loose look 2 (saved as `status`) ----
  void hangUpStatus();
  void dropStatus();
  void changeToHang() { hangUpStatus(); }
  void changeToHangState() { hangUpStatus(); }

  // ---- Headphones: the hats a headphone stand hangs (tags 82 and 83) ----
  bool isHeadPhone(int tag) const { return _categoryName == "d_hat" && (tag == 82 || tag == 83); }
  // How far headphones hang below a hook's top.
  float _headPhonesOffsetY = 30;

  // ---- Dustbins ----
  // True when the prop must not be thrown away: it is marked `_ignoreDustbin`, or it is a pet.
  bool judgeIgnoreDustbin() const { return _ignoreDustbin || _categoryName == "d_pet"; }

  // ---- Stacking ----
  // A holder that keeps the prop switches stacking on it off, and on again when it is lifted.
  void placeToNotStack() { _notStack = true; }
  void takeOutoNotStack() { _notStack = false; }
  // True forbids stacking onto it.
  void changeSuperposition(bool flag) { _superposition = flag; }
  bool canStack() const;
  // Whether props may ever rest on it (a holder that takes only characters says no).
  virtual bool takesProps() const { return true; }
  // A prop its entry makes untouchable (`ignoreTouch`: the nursery's feeding chairs and toy
  // basket) is furniture: it is never picked up, but what sits or lies in it is.
  bool loadTouchableWhenIgnored() const override { return _fixedByEntry; }
  bool _fixedByEntry = false;
  // Let go over the prop it was lifted from, it goes back onto that prop (before any fixture
  // is asked): goods a pack holds at its own point go back to that point; false when `base`
  // cannot take it there.
  bool returnOnto(GenericProp* base);

  // ---- Made where it is: a dispenser's new prop ----
  // Comes to rest on the holder under it, or on the floor; saved and touchable again.
  void judgeDetectNode();

  // ---- Coffee filters (`D_filterScreen`): ground coffee, colour number 2 while it shows ----
  // Fills the filter with ground coffee (saved as `powderShow`).
  void powderShow();
  // A pour used the ground coffee up (colour number 4, saved).
  void powderUse();
  bool _powderShow = false;
  int _color = 4;
  Handle<Sprite> _powder;

  // ---- Food: cooked or ripe (saved as `isRipe`) ----
  virtual void ripening(bool flag);
  bool isRipening() const { return _isRipe; }

  // ---- Street foods ----
  // A food that can lie as a topping on another: fruit and raw slices, or one flagged `isPile`.
  bool canPileFood() const;
  // Switches the food to its piled look: it lies as a topping (saved as `isPile`).
  void displayPileFood(LifeNode* node = nullptr);
  // Puts this food on `target` as its topping, at the target's top; false when either is no
  // food or the target takes nothing on it.
  bool d_food(LifeNode* target);
  // Crepes: told when they come to lie on a griddle and when they leave it (`_inCrepesPan`).
  bool isCrepe() const { return kind_ == "foodCrepes"; }
  void inCrepesPan();
  void leaveCrepesPan();
  bool _inCrepesPan = false;
  // Crepe boxes: takes a prop into itself, its bottom centre on the box's floor. False for
  // every other kind.
  bool DynamicJudgeNode(LifeNode* node);

  // ---- Money and skateboards ----
  // Money is told by a case it lies in (true) and when it is picked out (none): `_inBox`.
  void changeBoxStatus(std::optional<bool> flag = std::nullopt);
  bool _inBox = false;
  // A skateboard (or any prop) carrying a character.
  bool hasRole() const;

  // ---- Cups ----
  // Shows the drink of a colour number (saved as `colorId`).
  void appearWater(int colorId);
  // Fills from a holder the cup stands in: the holder's `_colorId` field (int) or water (4).
  // False when the cup is not in that holder, is covered or already holds that drink.
  bool canAppearWater(LifeNode* holder);
  // Lets its lid (a child of category "d_cover") fall to the floor.
  void dropCover(LifeNode* holder = nullptr);

  // ---- Clothes ----
  // The clothes stacked on this one (each clothes child counts 1 plus its own count).
  int getSelfClothNum() const;
  // Dresses a character: these clothes go on at `at` (its space), the old ones fall.
  void replaceCloth(GenericRole* role, Point at);
  // ---- Worn items ----
  // Worn on a head part (hats, glasses). With `force` it goes on even when the head carries
  // something; an item of its own category already there falls to the floor.
  void head(RolePart* part, bool force = false);
  // Held in a hand part; what the hand held falls to the floor.
  void PartNode(RolePart* hand);
  // Hung on the character's body, as its child (saved under it).
  void RoleNode(GenericRole* role);

  // ---- Discs: look 2 inside a player, look 1 out (not saved; players restore it) ----
  void changeType(bool takeOut = false);

  // ---- Dirt on dishes and pets ----
  void dirtyFadeOut();
  // Running water reached the prop (a sink's washing): a dirty dish loses its dirt.
  void closeWater() { dirtyFadeOut(); }
  // Raw food of tags 43 to 46: whole breads (they ripen, they do not pile as toppings).
  bool isRawBread() const { return kind_ == "foodRaw" && _tag >= 43 && _tag <= 46; }
  // Washes a pet clean over `seconds` (saved as `hasBlot`).
  void cleanBlot(float seconds);
  void loadBlot(bool flag);

  // ---- Fields ----
  bool _superposition = false;
  bool _notStack = false;
  bool _ignoreUpdatePlaceNode = false;
  bool _isPile = false;
  bool _isRipe = false;
  std::optional<int> _colorId;
  bool _isBabyCloth = false;
  bool _isHideHead = false;
  std::optional<int> _basketIndex;
  int _tvStatus = 1;
  bool _inPlayer = false;
  bool _isDirty = false;
  bool _hasBlot = false;
  bool _isErase = false;
  int _drawColor = 1;
  std::string _petType;
  std::optional<Point> _initPos;  // extinguishers: the home point in their cabinet
  // Keys of shop goods: a basket's second variant (`tag_2`) and whether crates stack on it
  // (`canOverlying`), a roll's paper (`paperTag`), the point it hangs by (`hangPos`) and
  // whether hooks take it (`canHang`), its particle's point and depth (`particlePos`,
  // `particleZ`), the category of the fixture it belongs to (`matchName`), the kind of a plain
  // prop (`type`, "toy").
  int _tag2 = 0;
  bool _canOverlying = false;
  std::optional<int> _paperTag;
  std::optional<Point> _hangPos;
  bool _canHang = false;
  // Photos: the touch box is the box the picture would have at this size (0: its own box).
  float _touchSize = 0;
  // Kitchenware that hangs on hooks: the angle it hangs at (`shelfAngle`); absent for props
  // that do not hang.
  std::optional<float> _shelfAngle;
  std::optional<Point> _particlePos;
  int _particleZ = 0;
  std::string _matchName;
  std::string _type;
  // Keys of the street's foods and gift boxes: the food family (`typeId`, 3 for pizzas, else 1
  // unless the entry says), the sauce on a pizza (`seasionTag`), the lid of a seasoning
  // (`coverType`), a gift box's sign-in reward numbers (`signinGiftId`, `signinGiftType`,
  // `newSigninGiftId`).
  int _typeId = 1;
  std::optional<int> _seasionTag;
  std::optional<int> _coverType;
  std::optional<int> _signinGiftId;
  std::optional<int> _signinGiftType;
  std::optional<int> _newSigninGiftId;
  Handle<Sprite> _water;    // clothes: wet look (hidden when built, never saved)
  Handle<Sprite> _wrinkle;  // clothes: creased look
  Handle<Sprite> _drink;    // cups
  Handle<Sprite> _dirt;     // dishes and pets

 private:
  void showLook(int look);
  void showDirt(bool on, float fadeSeconds);
  Sprite* overlay(Handle<Sprite>& slot, const std::string& picture, Point anchor, Point pos, int z,
                  Size placeholder);
  void save(const std::string& key, const Value& value);
  GenericProp* stackTarget();
  // Whether this prop, let go where it is, would rest on `base`. `returning`: `base` is the
  // prop it was lifted from, which takes it back even when a holder switched its stacking off
  // (that switch keeps other props from piling on it, not its own contents out).
  bool restsOn(GenericProp* base, bool returning = false);
  void stackOn(GenericProp* base);
  // Puts this prop on `base` with its foot at the release point's x (and y, unless `footY`
  // gives it), at depth `z` or in front of what `base` holds.
  void placeOnProp(GenericProp* base, std::optional<float> footY, std::optional<int> z);
  // Shows the picture of look `look` (picturePath's).
  void showPicture(int look);
  std::string kind_;
  PropClassNames* classNames_ = nullptr;  // of its class, made by the constructor
  int builtStatus_ = 1;
  int look_ = 1;
  bool releasing_ = false;
};

// A placeholder picture (no file, no manifest size) takes the size the layout wants.
void fitPlaceholder(Sprite* sprite, Size size);
// The same for a sprite that has just shown `picture` (`Sprite::display(SharedPicture&)`),
// without searching the cache's tables again.
void fitPlaceholder(Sprite* sprite, Size size, SharedPicture& picture);

// Offset that, added to a point of the parent's space, puts the node's `target` anchor there
// when the node is drawn at `scale` (unrotated).
Point anchorOffsetAt(const Node* node, Point target, float scale);

// A holder keeping `node` switches stacking on it off (`on`) or on again; other nodes than
// props are left as they are.
void setNotStack(LifeNode* node, bool on);

}  // namespace town
