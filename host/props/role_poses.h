// Poses of the characters that play along with instruments and games: the looping yoga pose
// and singing (each with its stop), back to standby, and standing on one raised foot. They run
// as tagged actions on the character's limbs, so a recovery or another pose ends them.
#pragma once

#include "host/props/generic_role.h"

namespace town::rolePose {

// Part indices of a character's limbs: 3 and 4 the arms, 5 and 6 the legs.
inline constexpr int kYogaTag = 7311, kSingTag = 7312, kLegTag = 7313;

// Arms raised, swaying slowly; loops until stopped.
void play_yoga1(GenericRole* role);
void stopYogaAction1(GenericRole* role);
// Happy face, the body sways and the arms wave; loops until stopped.
void play_sing(GenericRole* role);
void stopSingAction(GenericRole* role);
// Back to the standby look (a walk stops, the face is normal).
void playStandbyOrOther(GenericRole* role);
// Stands on one foot with leg `part` (5 or 6) raised; `restore` shows the pose at once (a
// saved pose at game start). `_status` becomes 4 (neither standing nor seated).
void legRaiseAction(GenericRole* role, int part, bool restore = false);
// True while the yoga pose or singing runs.
bool isPlaying(GenericRole* role);

}  // namespace town::rolePose
