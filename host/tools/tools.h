// Everything the market code calls of the host's helper surface.
#pragma once

#include "host/tools/action_fn.h"
#include "host/tools/display.h"
#include "host/tools/entrance_halo_tool.h"
#include "host/tools/guide_tool.h"
#include "host/tools/query.h"
#include "host/tools/table.h"
#include "host/tools/tool.h"
