/*
 * Searches perStepMembers linearly for a member's row; qFatal ends the program when none matches.
 */
#include "perstepmembers.h"

#include <QtGlobal>

const PerStepMember &perStepMember(double SimulationState::*member)
{
    for (const PerStepMember &row : perStepMembers)
        if (row.member == member)
            return row;
    qFatal("a per-second slot names a member that is not held per step");
}
