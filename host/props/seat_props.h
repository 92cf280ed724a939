// Seats that take characters: the seat rule shared by every one-row seat holder (bands of a seat
// row, recount from the holder's children, drop foot, seated placement, the lift out) and the
// host's movable seats, props that carry characters (baby chairs, baby cars, the rocking horse,
// wheelchairs).
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "host/props/generic_prop.h"

namespace town {

// One row of a seat table in the holder's own space: the x bounds, the seat's height and the
// height of its top.
struct SeatRow {
  float minX = 0, maxX = 0, seatY = 0, topY = 0;
};

namespace seat {

// Where an x of the holder's space falls among `count` seats sharing a row. With
// S = (minX + maxX) / (2 count), seat i owns the x strictly between 2 S (i - 1) and 2 S i and sits
// at (S (2 i - 1), seatY).
struct Space {
  float S = 0;
  int odd = 1;               // 2 i - 1; 1 when the x lies in no band
  std::optional<int> index;  // the seat number i (from 1); absent outside every band
  Point point(const SeatRow& row) const { return Point(S * float(odd), row.seatY); }
};
Space nodeSpace(const SeatRow& row, int count, float x);

// Seat flags (0 free, 1 taken) worked out from the holder's children: every child that is a node
// of the place (it has a `_myType`) and that `counts` accepts takes the seat whose band holds its
// x. A child outside every band takes none.
std::vector<int> recount(const Node* holder, const SeatRow& row, int count,
                         const std::function<bool(const LifeNode*)>& counts = {});

// The bottom centre of a node's own world box (its picture, without children) in the holder's
// space.
Point dropFoot(const LifeNode* node, const Node* holder);

// A character whose `_status` is 1.
bool isStandingRole(const LifeNode* node);
bool isBaby(const LifeNode* node);

// Seats a standing character: it sits, and the point is the seat point less the pose's offset
// plus `raise`.
Point sitDown(LifeNode* role, Point seatPoint, float raise = 0);

// Puts a node into the holder with its bottom centre at `p` (holder space).
LifeNode* placeAt(LifeNode* node, LifeNode* holder, Point p, PlaceParams params = {});

// A seated character being picked out of its seat: it stands (`_status` 1) with its feet
// straight at their rest places. One standing already is left alone.
void liftRole(LifeNode* node);

// Seats kept by their characters' role ids (`seatConfig`): `ids[i]` names the character on seat
// i + 1, nil or "" when the seat is free. Answers the sitter of each seat among the holder's
// character children: a character whose id stands in `ids` takes that seat; one that no seat
// names (an old save kept "" or null for it) takes the seat whose point (`seatPoints`, holder
// space) lies nearest to its x, the nearest free one when that is taken, and its id is written
// into `ids`. `*changed` is set when `ids` was rewritten.
std::vector<LifeNode*> sittersById(Node* holder, std::vector<Value>& ids, const std::vector<Point>& seatPoints,
                                   bool* changed = nullptr);

}  // namespace seat

// A prop that carries characters (`_canPlaceRole`): the toolkit offers it a released character
// once the fixtures under the character have refused it. It registers under its holder id
// (`tblIndex`) so a character saved in it comes back there, and keeps one seat: on a baby car
// only a standing baby gets in, on the others any standing character sits. It answers false to
// everything else, which then falls to the floor. The entry may give the seat point
// (`chairPos`) and the size characters have in it (`carSize`).
class MovableSeat : public GenericProp {
 public:
  // Reads `chairPos`, `carSize`, `contentSize` and the picture prefix `imgNamePre` (followed by
  // the tag and ".png").
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  // What it carries (a seated character, a wheelchair's balloon holder) is found for touches
  // and drops where it stands once the seat has come to rest.
  void placeFloor(std::optional<Point> point = std::nullopt) override;
  LifeNode* placeNode(Node* parent, const PlaceParams& params = {}) override;
  void carryAlong();

  // Its seat row: from `chairPos` when given, else the kind's place on its picture.
  SeatRow seatRow() const;
  bool babiesOnly() const { return kind() == "babycar"; }
  // A baby car takes standing babies only: a prop let go over it falls past.
  bool takesProps() const override { return !babiesOnly(); }
  // How much higher a baby sits than other characters (the baby chairs).
  float babyRaise() const { return kind() == "movechair" ? 15.f : 0.f; }

  std::optional<Point> _chairPos;
  std::optional<float> _carSize;
  std::vector<int> _seats;

 private:
  Size builtSize_;
  int settleId_ = 0;
};

class PackageRegistry;
void registerSeatProps(PackageRegistry& reg);

}  // namespace town
