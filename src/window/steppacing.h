#pragma once

#include <algorithm>
#include <chrono>

using StepClock = std::chrono::steady_clock;

struct StepDeadline {
    StepClock::time_point deadline;  // when the step ends and the next one starts
    int milliseconds;                // the step's whole duration, deadline to deadline
};

// Steps end on absolute deadlines, one period after the step's own start, so neither the time
// of the stages nor a sleep that overruns a little accumulates. A step whose stages reach its
// deadline still waits 1 ms, and the next period counts from there: a stall is not caught up by
// a burst of steps. On time, a step lasts exactly its period, so the achieved rate reads steady.
inline StepDeadline nextStepDeadline(StepClock::time_point stepStart, int physicsRate,
                                     StepClock::time_point stagesDone)
{
    using std::chrono::milliseconds;
    StepClock::time_point deadline = stepStart + milliseconds(1000 / physicsRate);
    if (stagesDone >= deadline)
        deadline = stagesDone + milliseconds(1);
    const auto duration = std::chrono::round<milliseconds>(deadline - stepStart);
    // The read-out divides by it.
    return {deadline, std::max(1, int(duration.count()))};
}
