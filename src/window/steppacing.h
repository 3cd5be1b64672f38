#pragma once

// Milliseconds to wait after a step's stages so that the step lasts 1000 / rate ms; at least
// 1 ms, so a slow step still yields the thread.
inline int stepWaitMilliseconds(int physicsRate, int elapsedMilliseconds)
{
    const int wait = 1000 / physicsRate - elapsedMilliseconds;
    return wait > 0 ? wait : 1;
}
