#pragma once

class GeometrySink;

// The three world axes of length axisLength at the origin, then the checkered ground: 1 m cells
// within 100 m of the axes, 10 m cells out to 2000 m.
void emitGround(GeometrySink &sink, float axisLength);
