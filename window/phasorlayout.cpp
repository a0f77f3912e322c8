#include "window/phasorlayout.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// How far the longest arrow reaches, as a share of half the smaller side.
constexpr double Reach = 0.9;

// 1, 2 or 5 times a power of ten, the one nearest to `target` on a logarithmic scale.
double RoundScaleValue(double target) {
    const double power = std::pow(10.0, std::floor(std::log10(target)));
    double best = power;
    for (const double step : std::array{1.0, 2.0, 5.0, 10.0}) {
        const double candidate = step * power;
        if (std::fabs(std::log(candidate / target)) < std::fabs(std::log(best / target))) {
            best = candidate;
        }
    }
    return best;
}

} // namespace

PhasorLayout LayoutPhasors(const std::vector<Phasor>& phasors, const QRectF& area) {
    PhasorLayout layout;
    layout.origin = area.center();

    std::vector<const Phasor*> shown;
    double longest = 0;
    for (const Phasor& phasor : phasors) {
        const double modulus = phasor.value.Modulus();
        if (modulus == 0 || !std::isfinite(modulus)) {
            continue;
        }
        shown.push_back(&phasor);
        longest = std::max(longest, modulus);
    }
    const double halfSide = std::min(area.width(), area.height()) / 2;
    if (shown.empty() || !(halfSide > 0)) {
        return layout;
    }

    layout.pixelsPerUnit = Reach * halfSide / longest;
    for (const Phasor* phasor : shown) {
        // Screen y grows downwards: the imaginary part goes up.
        const QPointF tip(layout.origin.x() + phasor->value.Re() * layout.pixelsPerUnit,
                          layout.origin.y() - phasor->value.Im() * layout.pixelsPerUnit);
        layout.arrows.push_back({phasor->label, QLineF(layout.origin, tip)});
    }
    layout.scaleValue = RoundScaleValue(longest / 4);
    layout.scaleLength = layout.scaleValue * layout.pixelsPerUnit;
    return layout;
}
