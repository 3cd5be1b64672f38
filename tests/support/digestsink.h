#pragma once

#include "geometrysink.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

// Takes a stream of millions of vertices without keeping it: counts, a 64-bit hash over the
// modes and the exact bits of every colour and vertex in order, and for each batch its mode,
// its size, the box its vertices span and the hash so far. Two streams with the same counts
// and hash are the same stream.
struct BatchDigest {
    Primitive mode;
    std::size_t vertices = 0;
    double minX = INFINITY, minY = INFINITY, minZ = INFINITY;
    double maxX = -INFINITY, maxY = -INFINITY, maxZ = -INFINITY;
    bool allFinite = true;
    std::uint64_t hashAfter = 0;  // of the stream up to this batch's end
};

class DigestSink final : public GeometrySink {
public:
    void begin(Primitive mode) override
    {
        mix(0x100 + std::uint64_t(mode));
        batches.push_back({mode});
        current = &batches.back();
    }
    void color(float r, float g, float b, float a) override
    {
        ++colours;
        mix(std::uint64_t(bitsOf(r)) << 32 | bitsOf(g));
        mix(std::uint64_t(bitsOf(b)) << 32 | bitsOf(a));
    }
    // Written out in full: a debug build spends most of a long stream's time here.
    void vertex(double x, double y, double z) override
    {
        ++vertices;
        std::uint64_t words[3];
        const double xyz[3] = {x, y, z};
        std::memcpy(words, xyz, sizeof words);
        std::uint64_t h = hash;
        for (std::uint64_t word : words) {
            h = (h ^ word) * multiplier;
            h = h ^ (h >> 32);
        }
        hash = h;
        BatchDigest &b = *current;
        ++b.vertices;
        if (x < b.minX)
            b.minX = x;
        if (x > b.maxX)
            b.maxX = x;
        if (y < b.minY)
            b.minY = y;
        if (y > b.maxY)
            b.maxY = y;
        if (z < b.minZ)
            b.minZ = z;
        if (z > b.maxZ)
            b.maxZ = z;
        b.allFinite = b.allFinite && std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
    }
    void end() override
    {
        mix(0x200);
        current->hashAfter = hash;
    }

    bool sameStreamAs(const DigestSink &other) const
    {
        return hash == other.hash && vertices == other.vertices && colours == other.colours &&
               batches.size() == other.batches.size();
    }

    std::uint64_t hash = 0;
    std::size_t colours = 0, vertices = 0;
    std::vector<BatchDigest> batches;

private:
    BatchDigest *current = nullptr;
    static std::uint64_t bitsOf(double v)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return bits;
    }
    static std::uint32_t bitsOf(float v)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return bits;
    }
    // Both steps can be undone, so a stream that differs in one word always ends in another
    // hash; the shift carries the high bits down, so that two flipped signs do not cancel.
    static constexpr std::uint64_t multiplier = 0x9e3779b97f4a7c15u;
    void mix(std::uint64_t word)
    {
        const std::uint64_t h = (hash ^ word) * multiplier;
        hash = h ^ (h >> 32);
    }
};
