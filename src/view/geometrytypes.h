/*
 * Double-precision points and float RGBA colours shared by emitters.
 */
#pragma once

struct Vec3 {
    double x, y, z;
};

struct Rgba {
    float r, g, b, a;
};
