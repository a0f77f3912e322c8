#include "window/phasorlayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

// How far the longest arrow reaches, as a share of half the smaller side.
constexpr double Reach = 0.9;
// The label's centre beyond the tip, along the arrow.
constexpr double LabelOffset = 10;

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

bool Overlaps(const QRectF& box, const std::vector<PhasorLayout::Arrow>& placed,
              const std::vector<QRectF>& taken) {
    return std::any_of(placed.begin(), placed.end(),
                       [&box](const PhasorLayout::Arrow& arrow) {
                           return arrow.labelBox.intersects(box);
                       }) ||
           std::any_of(taken.begin(), taken.end(),
                       [&box](const QRectF& other) { return other.intersects(box); });
}

// Beyond the tip if that place is free; else the nearest free place on rings around it, inside
// `bounds` where possible.
QRectF PlaceLabel(const QLineF& line, const QSizeF& size, const QRectF& bounds,
                  const std::vector<PhasorLayout::Arrow>& placed,
                  const std::vector<QRectF>& taken) {
    const QPointF direction = (line.p2() - line.p1()) / line.length();
    QRectF box(QPointF(0, 0), size);
    box.moveCenter(line.p2() + direction * LabelOffset);
    if (!Overlaps(box, placed, taken)) {
        return box;
    }
    const QPointF start = box.center();
    std::optional<QRectF> outside;
    constexpr int Rings = 6;
    constexpr int Steps = 16;
    for (int ring = 1; ring <= Rings; ++ring) {
        const double rx = ring * size.width();
        const double ry = ring * size.height();
        for (int step = 0; step < Steps; ++step) {
            // Outwards first, along the arrow, then round both ways.
            const double turn =
                (step % 2 == 0 ? 1 : -1) * ((step + 1) / 2) * (2 * std::numbers::pi / Steps);
            const double angle = std::atan2(direction.y(), direction.x()) + turn;
            QRectF candidate = box;
            candidate.moveCenter(start + QPointF(rx * std::cos(angle), ry * std::sin(angle)));
            if (Overlaps(candidate, placed, taken)) {
                continue;
            }
            if (bounds.contains(candidate)) {
                return candidate;
            }
            if (!outside) {
                outside = candidate;
            }
        }
    }
    return outside.value_or(box);
}

} // namespace

PhasorLayout LayoutPhasors(const std::vector<Phasor>& phasors, const QRectF& area,
                           const QSizeF& labelSize, const std::vector<QRectF>& taken) {
    PhasorLayout layout;
    layout.origin = area.center();

    std::vector<const Phasor*> shown;
    double largestPart = 0;
    for (const Phasor& phasor : phasors) {
        if (!std::isfinite(phasor.value.Re()) || !std::isfinite(phasor.value.Im())) {
            layout.notFinite << phasor.label;
            continue;
        }
        if (phasor.value.Re() == 0 && phasor.value.Im() == 0) {
            continue;
        }
        shown.push_back(&phasor);
        largestPart =
            std::max({largestPart, std::fabs(phasor.value.Re()), std::fabs(phasor.value.Im())});
    }
    const double halfSide = std::min(area.width(), area.height()) / 2;
    if (shown.empty() || !(halfSide > 0)) {
        return layout;
    }

    // Parts are taken relative to the largest one, so that no square or modulus overflows or
    // underflows anywhere in the double range: every finite value gets its true direction.
    const auto relative = [largestPart](const MC& z) {
        return QPointF(z.Re() / largestPart, z.Im() / largestPart);
    };
    double longest = 0; // relative to largestPart: between 1 and the square root of 2
    for (const Phasor* phasor : shown) {
        const QPointF part = relative(phasor->value);
        longest = std::max(longest, std::hypot(part.x(), part.y()));
    }
    const double reachPixels = Reach * halfSide;
    layout.pixelsPerUnit = reachPixels / longest / largestPart;
    const QRectF bounds = area.adjusted(-labelSize.width(), -labelSize.height(), labelSize.width(),
                                        labelSize.height());
    for (const Phasor* phasor : shown) {
        const QPointF part = relative(phasor->value) / longest * reachPixels;
        // Screen y grows downwards: the imaginary part goes up.
        const QPointF tip(layout.origin.x() + part.x(), layout.origin.y() - part.y());
        PhasorLayout::Arrow arrow{phasor->label, QLineF(layout.origin, tip), {}};
        if (arrow.line.length() > 0) { // far shorter than a pixel, it has no direction to draw
            arrow.labelBox = PlaceLabel(arrow.line, labelSize, bounds, layout.arrows, taken);
            layout.arrows.push_back(arrow);
        }
    }
    layout.scaleValue = RoundScaleValue(longest / 4 * largestPart);
    layout.scaleLength = layout.scaleValue / largestPart / longest * reachPixels;
    return layout;
}
