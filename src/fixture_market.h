// A small place used by the end-to-end checks of the executable (enabled by TOWN_FIXTURES=1).
#pragma once
namespace town {
void registerFixtureMarket();
// The reach and put-back sweeps' own place (scene "sweepfix").
void registerSweepFixture();
}
