#pragma once

#include "arith/waveform.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Where a spectrum's bars would be too thin, orders 2 on share a bar in groups of `size`
// orders, each bar the root sum of squares of its orders (their RMS together, in % of the
// fundamental); order 1 keeps a bar of its own. Places count from 0 for order 1.
namespace SpectrumGroups {

inline int PlaceOf(int order, int size) {
    return order <= 1 ? 0 : 1 + (order - 2) / size;
}

inline int PlaceCount(int highestOrder, int size) {
    return PlaceOf(highestOrder, size) + 1;
}

inline int FirstOrder(int place, int size) {
    return place == 0 ? 1 : 2 + (place - 1) * size;
}

// The root sum of squares of the bars of the place's orders that `bars` holds.
inline double Percent(const std::vector<SpectrumBar>& bars, int place, int size) {
    const int first = FirstOrder(place, size);
    const int last = place == 0 ? 1 : first + size - 1;
    double sum = 0;
    for (int k = first; k <= std::min(last, static_cast<int>(bars.size())); ++k) {
        sum = std::hypot(sum, bars[static_cast<std::size_t>(k - 1)].percent);
    }
    return sum;
}

} // namespace SpectrumGroups
