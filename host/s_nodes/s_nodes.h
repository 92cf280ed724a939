// The host's static node bases (`app.common.s_nodes.*`) and the host's own `S_` classes.
#pragma once

#include "host/s_nodes/s_base_carpet.h"
#include "host/s_nodes/s_base_closestool.h"
#include "host/s_nodes/s_base_door.h"
#include "host/s_nodes/s_base_draw_board.h"
#include "host/s_nodes/s_base_dustbin.h"
#include "host/s_nodes/s_base_hanger.h"
#include "host/s_nodes/s_base_lamp.h"
#include "host/s_nodes/s_base_sink.h"
#include "host/s_nodes/s_bed_lateral.h"
#include "host/s_nodes/s_host_furniture.h"
#include "host/s_nodes/s_role_transfer.h"
#include "host/s_nodes/s_slot_machine.h"

namespace town {

class PackageRegistry;

// Registers the bases under their module paths ("app.common.s_nodes.S_baseDoor") and class
// names, and the host `S_` classes that layout tables name without a module. Idempotent.
void registerHostStaticNodes(PackageRegistry& reg);

}  // namespace town
