#pragma once

#include "arith/mac.h"

#include <initializer_list>

// A harmonic vector from its first elements, element 0 first; the rest are zero.
inline MAC Vector(std::initializer_list<MC> elements) {
    MC h[MAC::Size];
    int k = 0;
    for (const MC& z : elements) {
        h[k++] = z;
    }
    return MAC(h);
}
