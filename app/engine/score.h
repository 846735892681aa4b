// How findings turn into a score out of 100.
#pragma once

#include <QtGlobal>

#include <algorithm>
#include <initializer_list>
#include <numeric>

namespace kavolin {

/// What one kind of finding costs: a base and a point for every few findings, or, from many on, a flat price.
struct Penalty {
    int base;
    int findingsPerPoint = 1;
    int many;
    int priceOfMany;

    constexpr int of(qint64 count) const
    {
        if (count <= 0)
            return 0;
        return count < many ? base + static_cast<int>(count) / findingsPerPoint : priceOfMany;
    }
};

constexpr int scoreAfter(std::initializer_list<int> penalties)
{
    return std::max(0, 100 - std::accumulate(penalties.begin(), penalties.end(), 0));
}

} // namespace kavolin
