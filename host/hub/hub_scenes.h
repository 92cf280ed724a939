// The hub (scene "select") and the town stand-ins: the town map (scene id 1, "townmap") and the
// street (scene id 103, "street"), which show the characters sent there from the places.
#pragma once

#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/sprite.h"
#include "host/value.h"

namespace town {

inline constexpr int kTownMapSceneId = 1;
inline constexpr int kStreetSceneId = 103;

// The hub: one labelled tile per market scene, and the town's two places; a tap enters one.
class SelectScene : public Scene {
 public:
  std::string className() const override { return "SelectScene"; }
  void prepare() override;
  // Closes the capsule pop-up when it is open; the hub itself has nowhere to go back to.
  void onKeyBack() override;
  // The scenes offered, in tile order: the market scenes, then "townmap" and "street".
  static std::vector<std::string> offeredScenes();
  // Enters the scene of a tile (once; later taps are ignored while leaving).
  bool enterTile(const std::string& name);
  // The title a tile shows, one or two lines.
  static std::vector<std::string> tileTitle(const std::string& name);
  // The tile under a screen point ("" when none).
  std::string tileAt(const Point& world) const;
  struct Tile {
    std::string name;
    Handle<Node> node;
  };
  std::vector<Tile> tiles;
  Handle<Node> holder;  // scrolls vertically when the tiles do not fit
  Handle<Node> eggMachine;  // the capsule machine (`_eggManchine`)
  Value params;
  // Scrolls the tiles by dy (within their limits), as a vertical drag would; the position is
  // kept for the next time the hub is shown.
  void scrollBy(float dy);
  // A mouse wheel turned by `notches` (positive: away from the user, as to scroll up) scrolls
  // a third of a row a notch; true when the tiles moved or could have.
  bool onScrollWheel(float notches);
  // How far the tiles can scroll (0 when they all fit).
  float maxScroll() const { return maxY_; }
  // The signs that more tiles lie below or above the window (shown only then).
  Handle<Node> moreBelow, moreAbove;

 private:
  void updateSigns();
  float minY_ = 0, maxY_ = 0;
  Rect window_;  // where tiles show, in screen space
  bool leaving_ = false;
  Point start_, last_;
  bool tracking_ = false;
};

// A town place that shows the characters sent to its scene id.
class TownScene : public Scene {
 public:
  TownScene(int sceneId, std::string title) : sceneId_(sceneId), title_(std::move(title)) {}
  std::string className() const override { return "TownScene"; }
  void prepare() override;
  void onKeyBack() override;
  int sceneId() const { return sceneId_; }
  // Every entry sent to this scene id from any package's saved layouts (copies).
  static std::vector<Value> sentEntries(int sceneId);
  std::vector<Handle<Node>> shown;  // the characters and props on show
  // The role bar, as in every place; a finger takes a character on show into it.
  Handle<Node> roleBar;
  Handle<Node> roleIcon;
  // A character on show goes into the open role bar with what it holds: its entry leaves the
  // saved layout that sent it here and joins the bar's record in one save. False when it
  // cannot (not a character, the bar closed).
  bool takeIntoRoleBar(Node* shownNode);

 private:
  // Where the entry of each node on show is stored: the package whose saved layouts sent it,
  // and whether it waits among that scene's arrivals.
  struct SentFrom {
    std::string package;
    bool arrival = false;
  };
  std::vector<SentFrom> from_;
  // Entries sent here with where each is stored.
  static std::vector<std::pair<Value, SentFrom>> sentWithStores(int sceneId);
  void bindFingers();
  Handle<Node> dragged_;
  Point dragOffset_, dragStart_;
  int sceneId_;
  std::string title_;
  bool leaving_ = false;
};

// Registers "select", "townmap" and "street" (replacing any earlier scene of those names).
void registerHubScenes();

}  // namespace town
