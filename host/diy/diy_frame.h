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
  // A piece is lifted in furnishing mode (`fromBar`: just taken out of the item bar) and let go.
  virtual void pieceDragBegan(LifeNode* piece, bool fromBar) { (void)piece, (void)fromBar; }
  virtual void pieceDragEnded(LifeNode* piece) { (void)piece; }

  // The item bar around a drag, in furnishing mode only: `barStepAside` sends it away at once
  // (a return under way is cancelled) and lists the node as carried; `barComeBack` takes the
  // node off the list and brings the bar back after 0.2 s when it is the piece just taken out
  // of the bar (`nowTouchNode`), else after 2 s. A carried node that goes before its release
  // (a dustbin takes it) is dropped from the list, and the bar comes back 2 s later.
  void barStepAside(LifeNode* node, bool fromBar = false);
  void barComeBack(LifeNode* node);
  static constexpr float kBarBackDelay = 2.0f;
  static constexpr float kBarBackDelayFromBar = 0.2f;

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
  std::vector<Handle<LifeNode>> _diyDymicTable;  // nodes carried in furnishing mode
  Handle<LifeNode> nowTouchNode;                 // the piece being taken out of the item bar
};

// The frame of a main layer, null when it is no DIY layer.
inline DiyFrame* diyFrameOf(Node* layer) { return dynamic_cast<DiyFrame*>(layer); }

}  // namespace town
