// The little town map under the drone camera's lens: two backgrounds, nine places of the town
// with their rides and decorations, all moving for ever. Pure picture: nothing on it takes
// touches.
#pragma once

#include "engine/node.h"
#include "engine/sprite.h"

namespace town::seniorhighschool::modelmap {

// Picture prefix of the map and the camera screen.
inline constexpr const char* kPrefix = "club/static/model/";

// The map container at `pos` in `parent` (its content size the two backgrounds side by side),
// every piece built and every motion started.
NodePtr loadMap(Node* parent, Point pos, int z = 0);

// Depth of a place standing at height `y` on the map: lower places in front.
int placeZ(float y);

// The builders and motions, each started once when the map is built.
void loadAmusement(Node* map);
void loadCinema(Node* map);
void loadDiyroom(Node* map);
void loadHospital(Node* map);
void loadMall(Node* map);
void loadAquarium(Node* map);
void loadBakery(Node* map);
void loadGarage(Node* map);
void loadSeaside(Node* map);
void buildingBreath(Node* node);
void balloonFloat(Node* node, float strength = 1);
void shipAct(Node* node);
void tapeAct(Node* node);
void capsuleAct(Node* node);
void capsuleShadowAct(Node* node);

// Tag of a place node (its `getName()` is its folder name: "amusement", "bakery", ...).
inline constexpr int kPlaceTag = 0x7d00;

}  // namespace town::seniorhighschool::modelmap
