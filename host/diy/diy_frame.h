// The fields and hooks the furnishing frame needs of a DIY main layer, one-floor
// (BaseDiyMainLayer) or multi-floor (DiyMultistoreyMainLayer) alike.
#pragma once

#include <vector>

#include "engine/node.h"
#include "host/node/life_node.h"
#include "host/services/sound.h"

namespace town {

class BaseMainLayer;

class DiyFrame {
 public:
  virtual ~DiyFrame() = default;
  // Wall quadrilaterals of the floor shown (corners lower left, upper left, upper right,
  // lower right).
  virtual std::vector<Polygon> getWallEdgePos() = 0;
  // Furnishing mode has just opened (a place closes its sliding door, say).
  virtual void openDIYEvent() {}

  bool _isInNewUserGuide = false;
  // Furnishing mode: on between two taps of the design button.
  bool _isDiyMode = false;
  std::vector<Handle<Node>> _diyColumns;  // columns, pool and diving board add themselves
  Handle<Node> _mask;                     // the entry mask (white cover)
  Handle<Node> _emptyNode;
  Handle<Node> _diyUi;
  Handle<Node> _diyContentBar;
  Handle<Node> _diyUiEmpty;  // holder of the two DIY bars
  Handle<Node> _diyFurniButton;  // the furniture maker's button beside the design button
  Handle<Node> _diyEdit;     // the furnishing overlay over the strip
  Handle<Node> _diypopup;
  Handle<LifeNode> _selectedPiece;
  std::vector<Handle<Node>> _editButtons;
  std::vector<SoundHandle> _musicTable;
};

// The frame of a main layer, null when it is no DIY layer.
inline DiyFrame* diyFrameOf(Node* layer) { return dynamic_cast<DiyFrame*>(layer); }

}  // namespace town
