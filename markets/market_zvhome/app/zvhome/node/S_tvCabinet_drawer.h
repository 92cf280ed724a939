// The disc drawer of the living-room TV cabinet: it holds one disc and makes the television play
// that disc's programme. The cabinet's tap slides it open or shut.
//
// The television is the main layer's `_tv`: its `_status` is the programme it shows, and it
// moves to a programme through TvProgrammes::updateStatus (or, for a television that does not
// derive from it, a `fields["updateStatus"]` entry holding a
// std::function<void(std::optional<int>)>). A number forces that programme; none moves it on.
#pragma once

#include <optional>

#include "host/node/life_node.h"

namespace town::zvhome {

class TvProgrammes {
 public:
  virtual ~TvProgrammes() = default;
  virtual void updateStatus(std::optional<int> programme) = 0;
};

class S_tvCabinet_drawer : public StaticNode {
 public:
  static constexpr const char* kModule = "app.zvhome.node.S_tvCabinet_drawer";
  static constexpr Point kDiscPlace{102.6f, 38};

  // `isOpen` (default false), `haveCdID` (the programme of the disc inside, default false).
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  // Publishes itself as `_tvCabinetDrawer`.
  void onEnterTransitionFinish() override;
  // The cabinet's tap works it; the drawer itself lets taps scroll the strip.
  bool hasTapHandlers() const override { return false; }
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  void onExitTransitionStart() override;

  void drawerEvent();
  void openDrawer();
  void closeDrawer();

  // The disc among the children, or null.
  LifeNode* disc() const;
  bool hasDisc() const { return _haveCdID.isNumber(); }

  bool _isOpen = false;
  Value _haveCdID = Value(false);
  Point _closeP;
  Point _openP;
  bool _isMove = false;
};

// The programme number a disc carries.
int discProgramme(LifeNode* disc);
// The television's programme and its change (nothing when there is no television).
std::optional<int> tvProgramme();
void tvUpdateStatus(std::optional<int> programme);

}  // namespace town::zvhome
