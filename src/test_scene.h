// A small built-in scene entered when no market package provides the hub.
#pragma once

namespace town {
// Registers the scene "select" (until the hub exists) and "enginetest".
void registerTestScenes();
}  // namespace town
