#include "sheet/letterstore.h"

#include "arith/rotation.h"

#include <algorithm>

namespace {
// Zero from static initialisation on, before any window exists.
LetterStore active;
} // namespace

MAC (&LetterValues)[LetterCount] = active.LetterValues;
MAC& RotationOperator = active.RotationOperator;
MAC& HarmonicOrders = active.HarmonicOrders;
double (&PowerTableRe)[OrderCount] = active.PowerTableRe;
double (&PowerTableIm)[OrderCount] = active.PowerTableIm;
int& CurrentOrder = active.CurrentOrder;
MC (&OrderValues)[OrderCount] = active.OrderValues;

ActiveLetterStore::ActiveLetterStore(LetterStore& store) : writeBack_(&store), previous_(active) {
    active = store;
}

ActiveLetterStore::ActiveLetterStore(const LetterStore& store)
    : writeBack_(nullptr), previous_(active) {
    active = store;
}

ActiveLetterStore::~ActiveLetterStore() {
    if (writeBack_ != nullptr) {
        *writeBack_ = active;
    }
    active = previous_;
}

namespace {

struct Powers {
    double re[OrderCount] = {};
    double im[OrderCount] = {};
};

// The running powers of a, worked out once: they come out the same every time, and the chain of
// fifty dependent products would otherwise dominate each evaluation.
const Powers& RotationPowers() {
    static const Powers powers = [] {
        Powers p;
        SheetRotationPowers(p.re, p.im, OrderCount);
        return p;
    }();
    return powers;
}

// The harmonic orders 0 to 50 as a table, for n.
struct Orders {
    double re[OrderCount] = {};
    double im[OrderCount] = {};
    constexpr Orders() {
        for (int i = 0; i < OrderCount; ++i) {
            re[i] = i;
        }
    }
};
constexpr Orders HarmonicOrderTable;

} // namespace

int ActiveHighestOrder() {
    return std::clamp(active.HighestOrder, DefaultHighestOrder, MaxHighestOrder);
}

void RebuildConstants() {
    const int highest = ActiveHighestOrder();
    // n straight from its table: the power tables would hold it only until a's powers replace
    // it below, and writing them twice was most of a short relationship's time.
    HarmonicOrders = MAC(HarmonicOrderTable.re, HarmonicOrderTable.im, highest);

    const Powers& powers = RotationPowers();
    std::copy(powers.re, powers.re + OrderCount, PowerTableRe);
    std::copy(powers.im, powers.im + OrderCount, PowerTableIm);
    RotationOperator = MAC(PowerTableRe, PowerTableIm, highest);
}
