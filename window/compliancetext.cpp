/*
 * Turns the outcome of a compliance check into text: notes, verdict, units, reasons for a refusal,
 * and the keys by which a standard is chosen. Functions with a `translated` flag pick an English
 * literal and pass it to Words, which looks it up or returns it as it stands; the others call
 * translate directly or return fixed symbols. One table answers the key lookups in both
 * directions. Nothing here changes state, so the calls need no order.
 */
#include "window/compliancetext.h"

#include "sheet/valuetext.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// The context of the lookup at run time. It must equal the literal in the QT_TRANSLATE_NOOP marks:
// those only register a text for extraction, and a text looked up under another context comes back
// in English.
const char* const Context = "Compliance";

// Returns the English source, not yet translated, as a pointer to a literal, so nobody frees it.
// The %1 and %2 markers are filled by ComplianceNoteText: a text that gains or loses a marker
// needs the matching change in the switch there.
const char* NoteSource(ComplianceNote::Kind kind) {
    switch (kind) {
    case ComplianceNote::Kind::Snapshot:
        return QT_TRANSLATE_NOOP("Compliance",
                                 "one spectrum, not the statistical assessment of the standard");
    case ComplianceNote::Kind::OrdersChecked:
        return QT_TRANSLATE_NOOP("Compliance",
                                 "orders 2 to %1 checked; the standard's limits go to order %2");
    case ComplianceNote::Kind::TotalOrders:
        return QT_TRANSLATE_NOOP("Compliance",
                                 "THD over orders 2 to %1; the standard's THD takes orders up "
                                 "to %2");
    case ComplianceNote::Kind::DcOffset:
        return QT_TRANSLATE_NOOP("Compliance", "component 0 is not zero: a current with a dc "
                                               "offset is not allowed (footnote b)");
    case ComplianceNote::Kind::Generation:
        return QT_TRANSLATE_NOOP("Compliance", "power generation equipment: the first row, "
                                               "whatever Isc/IL is (footnote c)");
    case ComplianceNote::Kind::AboveSixteenAmps:
        return QT_TRANSLATE_NOOP("Compliance", "the fundamental, %1 A, is above the 16 A per "
                                               "phase the standard is for");
    // Leaves for the return after the switch. With no default label, a compiler can warn when a
    // new kind is not listed.
    case ComplianceNote::Kind::ClassDPower:
        break;
    }
    return QT_TRANSLATE_NOOP("Compliance",
                             "class D limits are given for 75 W < P ≤ 600 W, not %1 W");
}

// Reads the source as UTF-8 because the class D note holds "≤", which Latin-1 cannot express.
// translate also falls back to the source when no translation is loaded.
QString Words(const char* source, bool translated) {
    return translated ? QCoreApplication::translate(Context, source) : QString::fromUtf8(source);
}

struct StandardKey {
    ComplianceStandard standard;
    const char* key;
};
// Each standard and each key stands here once, as both lookups stop at the first match. The order
// is the one ComplianceStandardKeys lists. Keys are read as Latin-1, so they must stay within it.
const StandardKey Keys[] = {
    {ComplianceStandard::Ieee519_2014, "ieee519-2014"},
    {ComplianceStandard::Ieee519_2022, "ieee519-2022"},
    {ComplianceStandard::Iec61000_3_2, "iec61000-3-2"},
    {ComplianceStandard::En50160, "en50160"},
};

} // namespace

// The kind decides what `first` and `second` mean: two orders, one measured value, or nothing.
QString ComplianceNoteText(const ComplianceNote& note, const NumberLocale& locale,
                           bool translated) {
    QString text = Words(NoteSource(note.kind), translated);
    switch (note.kind) {
    case ComplianceNote::Kind::OrdersChecked:
    case ComplianceNote::Kind::TotalOrders:
        // Each arg fills the lowest marker left, so `first` goes to %1 and `second` to %2: 25 and
        // 50 give "orders 2 to 25 checked; the standard's limits go to order 50". int() writes the
        // orders as whole numbers, without the locale's number format.
        return text.arg(int(note.first)).arg(int(note.second));
    case ComplianceNote::Kind::AboveSixteenAmps:
    case ComplianceNote::Kind::ClassDPower:
        // One value, amperes or watts, written with default options: of the caller's settings only
        // the locale shapes it.
        return text.arg(NumberText(note.first, locale, ValueTextOptions()));
    // These texts have no marker; calling arg on them would make Qt print a warning about a
    // missing argument.
    default:
        return text;
    }
}

QString ComplianceVerdictText(bool pass, bool translated) {
    // The marks stand around the literals because Words sees only a pointer, from which the
    // extraction tool could not collect the text.
    return pass ? Words(QT_TRANSLATE_NOOP("Compliance", "pass"), translated)
                : Words(QT_TRANSLATE_NOOP("Compliance", "FAIL"), translated);
}

QString ComplianceUnitText(ComplianceUnit unit, bool translated) {
    switch (unit) {
    case ComplianceUnit::PercentOfIL:
        return Words(QT_TRANSLATE_NOOP("Compliance", "% of IL"), translated);
    case ComplianceUnit::PercentOfV1:
        return Words(QT_TRANSLATE_NOOP("Compliance", "% of V1"), translated);
    case ComplianceUnit::PercentOfI1:
        return Words(QT_TRANSLATE_NOOP("Compliance", "% of I1"), translated);
    case ComplianceUnit::Ampere:
        break;
    }
    // The ampere symbol is not looked up, so `translated` makes no difference to it.
    return QStringLiteral("A");
}

QString ComplianceStandardKey(ComplianceStandard standard) {
    for (const StandardKey& entry : Keys) {
        if (entry.standard == standard) {
            return QString::fromLatin1(entry.key);
        }
    }
    // A standard without a table entry gives a null string, so a new standard needs its row in
    // Keys.
    return QString();
}

std::optional<ComplianceStandard> ComplianceStandardOfKey(const QString& key) {
    for (const StandardKey& entry : Keys) {
        // The match is exact and case-sensitive: "iec61000-3-2" is found, "IEC61000-3-2" is not.
        if (key == QLatin1String(entry.key)) {
            return entry.standard;
        }
    }
    return std::nullopt;
}

QStringList ComplianceStandardKeys() {
    QStringList keys;
    for (const StandardKey& entry : Keys) {
        keys << QString::fromLatin1(entry.key);
    }
    return keys;
}

// There is no `translated` flag here: symbols such as "IL" and "λ" are the same in any language,
// while the two names made of words are looked up.
QString ComplianceInputName(ComplianceInput input) {
    switch (input) {
    case ComplianceInput::IL:
        return QStringLiteral("IL");
    case ComplianceInput::Isc:
        return QStringLiteral("Isc");
    case ComplianceInput::BusKv:
        return QCoreApplication::translate("Compliance", "Bus voltage");
    case ComplianceInput::Class:
        return QCoreApplication::translate("Compliance", "Class");
    case ComplianceInput::Lambda:
        return QStringLiteral("λ");
    case ComplianceInput::Watts:
        break;
    }
    return QStringLiteral("P");
}

namespace {

// Returns the sentence with %1 still in it; ComplianceRefusalText puts the input's name there. The
// text depends on which limits need the input, so IL and Isc share one.
QString NeededFor(ComplianceInput input) {
    switch (input) {
    case ComplianceInput::IL:
    case ComplianceInput::Isc:
        return QCoreApplication::translate("Compliance",
                                           "%1 is needed for IEEE 519 current limits");
    case ComplianceInput::BusKv:
        return QCoreApplication::translate("Compliance", "%1 is needed for IEEE 519 limits");
    case ComplianceInput::Class:
        return QCoreApplication::translate("Compliance", "%1 is needed for IEC 61000-3-2 limits");
    case ComplianceInput::Lambda:
        return QCoreApplication::translate("Compliance",
                                           "%1 is needed for IEC 61000-3-2 class C limits");
    case ComplianceInput::Watts:
        break;
    }
    return QCoreApplication::translate("Compliance",
                                       "%1 is needed for IEC 61000-3-2 class D limits");
}

} // namespace

// `refusal.input` shapes the text only for Missing and OutOfRange, and `inputs` is read only for
// WrongQuantity.
QString ComplianceRefusalText(const ComplianceRefusal& refusal, const ComplianceInputs& inputs) {
    const QString name = ComplianceInputName(refusal.input);
    switch (refusal.kind) {
    case ComplianceRefusal::Kind::Missing:
        return NeededFor(refusal.input).arg(name);
    case ComplianceRefusal::Kind::OutOfRange:
        // λ has an upper bound as well, hence its own sentence, which names it and takes no arg.
        // The other inputs need only be above 0.
        return refusal.input == ComplianceInput::Lambda
                   ? QCoreApplication::translate("Compliance", "λ must lie above 0 and at most 1")
                   : QCoreApplication::translate("Compliance", "%1 must be a number above 0")
                         .arg(name);
    case ComplianceRefusal::Kind::WrongQuantity:
        // Any standard other than EN 50160 gets the sentence about IEC 61000-3-2, so this kind
        // suits only those two.
        return inputs.standard == ComplianceStandard::En50160
                   ? QCoreApplication::translate("Compliance", "EN 50160 limits a supply voltage: "
                                                               "choose a voltage")
                   : QCoreApplication::translate("Compliance", "IEC 61000-3-2 limits a current: "
                                                               "choose a current");
    case ComplianceRefusal::Kind::NoFundamental:
        return QCoreApplication::translate("Compliance",
                                           "the letter has no fundamental: its orders "
                                           "cannot be taken in % of it");
    case ComplianceRefusal::Kind::NotFinite:
        break;
    }
    return QCoreApplication::translate("Compliance",
                                       "the letter has a component that is no finite number");
}
