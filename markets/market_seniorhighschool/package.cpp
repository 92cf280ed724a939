// Registration of the school package: its classes by module path (the blackboard papers
// declare other class names than their modules), its scene and its start.
#include "host/package.h"

#include "app/seniorhighschool/layer/ButtonLayer.h"
#include "app/seniorhighschool/layer/MainLayer.h"
#include "app/seniorhighschool/node/Floor1.h"
#include "app/seniorhighschool/node/Floor2.h"
#include "app/seniorhighschool/node/S_band.h"
#include "app/seniorhighschool/node/S_bandKit.h"
#include "app/seniorhighschool/node/S_checkerboard.h"
#include "app/seniorhighschool/node/S_classroom.h"
#include "app/seniorhighschool/node/S_radioBalance.h"
#include "app/seniorhighschool/node/S_clubFixtures.h"
#include "app/seniorhighschool/node/S_drawBoards.h"
#include "app/seniorhighschool/node/S_dustbin.h"
#include "app/seniorhighschool/node/S_furniture.h"
#include "app/seniorhighschool/node/S_game_machine.h"
#include "app/seniorhighschool/node/S_ice.h"
#include "app/seniorhighschool/node/S_model.h"
#include "app/seniorhighschool/node/S_storage.h"
#include "app/seniorhighschool/node/S_vending.h"
#include "app/seniorhighschool/scene/SeniorhighschoolScene.h"
#include "game_init.h"
#include "host/scene_base.h"

namespace town {

// Each add ties a C++ class to its module path. The optional second argument gives the declared
// class name where it differs from the last part of that path.
void register_market_seniorhighschool(PackageRegistry& registry) {
  using namespace seniorhighschool;
  // The name given here is repeated as a literal in the scene's constructor and in the scene
  // registration at the end, so the three must change together.
  Package& p = registry.add("seniorhighschool", "app/seniorhighschool");
  // Goes with the Floor1 and Floor2 entries below. The scene's ctor accepts only 1 or 2 as
  // nowIndex and falls back to 1, so another floor needs a change there as well.
  p.floors = 2;
  // Only stores the callback. The Game object and the first-entry number come into being when it
  // is called, not during registration.
  p.gameInit = [] { seniorhighschool::gameInit(); };
  // Joined with the module name, as in "app.seniorhighschool.node.S_desk". The paths are plain
  // strings, so the compiler does not notice a misspelt one.
  const std::string node = "app.seniorhighschool.node.";
  // The class is MainLayer but its declared name is "Main", so the second argument is required;
  // the button layer follows the same pattern.
  p.add<MainLayer>("app.seniorhighschool.layer.MainLayer", "Main");
  p.add<ButtonLayer>("app.seniorhighschool.layer.ButtonLayer", "Button");
  // With no second argument, the path ends in the same name as the class.
  p.add<Floor1>(node + "Floor1");
  p.add<Floor2>(node + "Floor2");
  // Drawing boards and papers.
  p.add<seniorhighschool::S_black_board>(node + "S_black_board");
  // The node classes are written with their namespace because the using directive makes the
  // package's names visible as if they stood in town. A class of the same name in town would make
  // the short form ambiguous.
  p.add<seniorhighschool::S_black_board2>(node + "S_black_board2");
  p.add<seniorhighschool::S_white_board>(node + "S_white_board");
  p.add<seniorhighschool::S_whiteboard_shelf>(node + "S_whiteboard_shelf");
  // Declares the same name as the S_white_paper module two entries below. Declared names are
  // therefore not unique in this package, and only the module path tells the two apart.
  p.add<seniorhighschool::S_black_paper>(node + "S_black_paper", "S_white_paper");
  // Here the declared name S_white_paper2 has no module of its own in this list, so a search for
  // that path finds nothing.
  p.add<seniorhighschool::S_black_paper2>(node + "S_black_paper2", "S_white_paper2");
  p.add<seniorhighschool::S_white_paper>(node + "S_white_paper");
  // Storage.
  p.add<seniorhighschool::S_book_cabinet>(node + "S_book_cabinet");
  p.add<seniorhighschool::S_magazine_cabinet>(node + "S_magazine_cabinet");
  p.add<seniorhighschool::S_prop_cabinet>(node + "S_prop_cabinet");
  p.add<seniorhighschool::S_tape_cabinet>(node + "S_tape_cabinet");
  p.add<seniorhighschool::S_window_cabinet>(node + "S_window_cabinet");
  p.add<seniorhighschool::S_place_empty>(node + "S_place_empty");
  p.add<seniorhighschool::S_window_sill>(node + "S_window_sill");
  p.add<seniorhighschool::S_carton>(node + "S_carton");
  p.add<seniorhighschool::S_dustbin>(node + "S_dustbin");
  p.add<seniorhighschool::S_fold_paper>(node + "S_fold_paper");
  // Plain furniture.
  p.add<seniorhighschool::S_desk>(node + "S_desk");
  p.add<seniorhighschool::S_cabinet1>(node + "S_cabinet1");
  p.add<seniorhighschool::S_cabinet2>(node + "S_cabinet2");
  // A variant with its own class, not an alias of S_cabinet2; numbered variants each get their own
  // path.
  p.add<seniorhighschool::S_cabinet2_2>(node + "S_cabinet2_2");
  p.add<seniorhighschool::S_cabinet3>(node + "S_cabinet3");
  p.add<seniorhighschool::S_cabinet4>(node + "S_cabinet4");
  p.add<seniorhighschool::S_shelf1>(node + "S_shelf1");
  p.add<seniorhighschool::S_shelf2>(node + "S_shelf2");
  p.add<seniorhighschool::S_shelf3>(node + "S_shelf3");
  p.add<seniorhighschool::S_water_fountain>(node + "S_water_fountain");
  p.add<seniorhighschool::S_safecabinet>(node + "S_safecabinet");
  p.add<seniorhighschool::S_grid>(node + "S_grid");
  p.add<seniorhighschool::S_grid_door>(node + "S_grid_door");
  p.add<seniorhighschool::S_grid_doorlock>(node + "S_grid_doorlock");
  p.add<seniorhighschool::S_normal>(node + "S_normal");
  // S_door2 of the club floor also declares the name S_door, so code that goes by the declared
  // name meets both doors.
  p.add<seniorhighschool::S_door>(node + "S_door");
  // Desks, laptops, clocks, lamps, seats, radio and balance.
  p.add<seniorhighschool::S_computer>(node + "S_computer");
  p.add<seniorhighschool::S_clock>(node + "S_clock");
  p.add<seniorhighschool::S_front_desk>(node + "S_front_desk");
  p.add<seniorhighschool::S_learn_desk>(node + "S_learn_desk");
  p.add<seniorhighschool::S_computer_desk>(node + "S_computer_desk");
  p.add<seniorhighschool::S_desk_lamp>(node + "S_desk_lamp");
  p.add<seniorhighschool::S_desktop>(node + "S_desktop");
  p.add<seniorhighschool::S_top_light>(node + "S_top_light");
  p.add<seniorhighschool::S_chair>(node + "S_chair");
  p.add<seniorhighschool::S_cabinet3_chair>(node + "S_cabinet3_chair");
  p.add<seniorhighschool::S_chair1>(node + "S_chair1");
  p.add<seniorhighschool::S_chair_top>(node + "S_chair_top");
  p.add<seniorhighschool::S_ladder>(node + "S_ladder");
  // Shares its declared name with S_sound2 from the band corner; the paths keep them apart.
  p.add<seniorhighschool::S_sound>(node + "S_sound");
  p.add<seniorhighschool::S_balance>(node + "S_balance");
  p.add<seniorhighschool::S_balance_plate>(node + "S_balance_plate");
  // Club floor: doors, windows, shelves, candles and lamps.
  p.add<seniorhighschool::S_base_door>(node + "S_base_door");
  p.add<seniorhighschool::S_base_door2>(node + "S_base_door2");
  // Declares S_window, a name without a module path of its own here.
  p.add<seniorhighschool::S_window2>(node + "S_window2", "S_window");
  // The second class declared as S_door, beside the module of that name among the plain furniture.
  p.add<seniorhighschool::S_door2>(node + "S_door2", "S_door");
  p.add<seniorhighschool::S_window_base>(node + "S_window_base");
  p.add<seniorhighschool::S_window_shelf>(node + "S_window_shelf");
  p.add<seniorhighschool::S_bookshelf>(node + "S_bookshelf");
  p.add<seniorhighschool::S_candle_stack>(node + "S_candle_stack");
  p.add<seniorhighschool::S_spotlight>(node + "S_spotlight");
  p.add<seniorhighschool::S_sofa>(node + "S_sofa");
  p.add<seniorhighschool::S_carpet>(node + "S_carpet");
  p.add<seniorhighschool::S_door_out>(node + "S_door_out");
  // Chess board.
  p.add<seniorhighschool::S_checkerboard>(node + "S_checkerboard");
  p.add<seniorhighschool::S_checkerboard_btn>(node + "S_checkerboard_btn");
  // Band corner.
  p.add<seniorhighschool::S_sound2>(node + "S_sound2", "S_sound");
  p.add<seniorhighschool::S_band_btnBoard>(node + "S_band_btnBoard");
  p.add<seniorhighschool::S_band_board>(node + "S_band_board");
  p.add<seniorhighschool::S_band_screen>(node + "S_band_screen");
  p.add<seniorhighschool::S_band_piano>(node + "S_band_piano");
  p.add<seniorhighschool::S_band_drum>(node + "S_band_drum");
  p.add<seniorhighschool::S_band_drumFront>(node + "S_band_drumFront");
  p.add<seniorhighschool::S_band_drumLeft>(node + "S_band_drumLeft");
  p.add<seniorhighschool::S_band_drumRight>(node + "S_band_drumRight");
  p.add<seniorhighschool::S_band_trayBrace>(node + "S_band_trayBrace");
  p.add<seniorhighschool::S_band_tray>(node + "S_band_tray");
  // Vending machine and drone corner.
  p.add<seniorhighschool::S_vending_machine>(node + "S_vending_machine");
  p.add<seniorhighschool::S_vending_machine_door>(node + "S_vending_machine_door");
  p.add<seniorhighschool::S_vending_machine_screen>(node + "S_vending_machine_screen");
  p.add<seniorhighschool::S_model_console>(node + "S_model_console");
  p.add<seniorhighschool::S_model_btn_turn>(node + "S_model_btn_turn");
  p.add<seniorhighschool::S_model_btn_photo>(node + "S_model_btn_photo");
  p.add<seniorhighschool::S_model_rocker>(node + "S_model_rocker");
  p.add<seniorhighschool::S_model_screen>(node + "S_model_screen");
  p.add<seniorhighschool::S_model_printer>(node + "S_model_printer");
  p.add<seniorhighschool::S_model_cabinet>(node + "S_model_cabinet");
  p.add<seniorhighschool::S_model_table>(node + "S_model_table");
  // Arcade cabinet and air hockey.
  p.add<seniorhighschool::S_game_machine>(node + "S_game_machine");
  p.add<seniorhighschool::S_ice_desk>(node + "S_ice_desk");
  p.add<seniorhighschool::S_ice_handle>(node + "S_ice_handle");
  // A new node class needs a line in this list besides its include. Leaving it out still compiles,
  // and the class is then simply missing from the package.
  p.add<seniorhighschool::S_ice_ball>(node + "S_ice_ball");
  // kSceneName is also the TAG the scene sets in its constructor, so both follow the constant,
  // while the package name beside it is a literal.
  registerMarketScene<SeniorhighschoolScene>(kSceneName, "seniorhighschool");
}

}  // namespace town
