/*
 * Copies the outcome of a compliance check into the letter, unit, highest order and per-order
 * values and limits that a spectrum is drawn from.
 */
#include "report/checkedspectrum.h"

#include "window/compliancetext.h"
#include "window/fields.h"

std::optional<CheckedSpectrum> CheckedSpectrumOf(const ComplianceView& view) {
    // get_if gives null when the variant holds another alternative, which becomes nullopt.
    const auto* result = std::get_if<ComplianceResult>(&view.check);
    if (result == nullptr) {
        return std::nullopt;
    }
    CheckedSpectrum checked{QString(QLatin1Char(Fields::RowLetter(view.choice.row))),
                            ComplianceUnitText(result->unit),
                            {},
                            result->highestOrder};
    for (const OrderVerdict& order : result->harmonics) {
        checked.orders.push_back({order.order, order.value, order.limit});
    }
    return checked;
}
