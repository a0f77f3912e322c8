#include "window/tfbazaxe.h"

#include "arith/mac.h"
#include "sheet/errors.h"
#include "sheet/evaluator.h"
#include "sheet/letterstore.h"
#include "sheet/numbertext.h"
#include "sheet/orderreplay.h"
#include "sheet/phasorline.h"
#include "sheet/phasorlinescales.h"
#include "sheet/quotedtext.h"
#include "sheet/relationshipreading.h"
#include "sheet/roundingscale.h"
#include "sheet/siprefix.h"
#include "sheet/tonarrow.h"
#include "window/desktopservices.h"
#include "window/fielderror.h"
#include "window/sheetsnapshot.h"

#include <QDir>
#include <QScopeGuard>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace {

const char* const InertTexts[Fields::InertCount] = {
    "O*1.79", "M^2", "L^2", "N^2", "R*S", "P*Q/T", "K+U", "EditNFTrX", "EditNFTrY", "EditNFTrZ"};

// Only marked for translation here; tr(NotFinite) looks it up when it is thrown, so the context
// must stay the class name.
const char* const NotFinite = QT_TRANSLATE_NOOP("TFBazaXE", "The result is not a finite number.");

using NumberRead = float (*)(const QString&, const NumberLocale&);

// A working value read, failing with the field named and its text quoted as it stands.
float ReadAt(Field field, const QString& text, NumberRead read, const TFBazaXE& window) {
    try {
        return read(text, window.Locale());
    } catch (const ConversionError& e) {
        const QString quoted = QuotedText(text);
        // Empty unless the failure fits a number typed in the other decimal convention; the
        // general message then takes its place.
        const QString hint =
            WrongConventionMessage(e, quoted, window.Locale(), window.FormatAdvice());
        throw FieldError(field,
                         hint.isEmpty() ? ConversionError::MessageFor(quoted, e.Why()) : hint);
    }
}

// One evaluation of a sheet text over a fresh narrow copy, failing with the place named and
// the text quoted from where the failing number starts, as typed.
template <class Result>
Result ScanAt(const QString& place, std::optional<Field> field, const QString& text,
              Result (*evaluate)(char*, const NumberLocale&, ScanObserver*), const TFBazaXE& window,
              ScanObserver* observer = nullptr) {
    try {
        return evaluate(ToNarrow(text), window.Locale(), observer);
    } catch (const ConversionError& e) {
        const std::string_view narrow = ToNarrow(text);
        const QString hint = WrongConventionMessage(e, ScanFailureQuote(narrow, e), window.Locale(),
                                                    window.FormatAdvice());
        throw FieldError(place, field, hint.isEmpty() ? ScanFailureMessage(narrow, e) : hint);
    } catch (const TextTooLongError& e) {
        throw FieldError(place, field, e.Message());
    }
}

} // namespace

// The numbers in the names follow no regular step, so the pairs are spelled out instead of
// computed.
const std::array<TFBazaXE::RowButtons, Fields::VisibleRows> TFBazaXE::TransferButtons = {{
    {"BitBtn3", "BitBtn17"},
    {"BitBtn7", "BitBtn18"},
    {"BitBtn8", "BitBtn19"},
    {"BitBtn9", "BitBtn20"},
    {"BitBtn11", "BitBtn21"},
    {"BitBtn12", "BitBtn22"},
    {"BitBtn13", "BitBtn1"},
    {"BitBtn14", "BitBtn2"},
    {"BitBtn15", "BitBtn4"},
    {"BitBtn16", "BitBtn5"},
    {"BitBtn23", "BitBtn6"},
    {"BitBtn24", "BitBtn25"},
}};

// systemLocale_ copies the member, not the parameter, which has been moved from by then. This
// needs locale_ to be declared before systemLocale_ in the class.
TFBazaXE::TFBazaXE(NumberLocale locale, QObject* parent)
    : QObject(parent), locale_(std::move(locale)), systemLocale_(locale_) {
    for (int i = 0; i < Fields::InertCount; ++i) {
        texts_[Fields::Index(Fields::Inert(i))] = QString::fromLatin1(InertTexts[i]);
    }
}

// Starts from systemLocale_, not from the locale in use, so switching formats back and forth
// leaves no trace of the one before. Texts already in the fields are not rewritten; only later
// reads and writes follow the new format.
void TFBazaXE::SetNumberFormat(NumberFormat format) {
    format_ = format;
    locale_ = LocaleFor(format, systemLocale_);
}

QString TFBazaXE::FormatAdvice() const {
    // The advice is for switching to the other convention: while a comma is in use, it tells how
    // to get the point.
    const QString& advice = locale_.decimal == "," ? adviceForPoint_ : adviceForComma_;
    return advice.isEmpty() ? tr("View > Number format") : advice;
}

ValueTextOptions TFBazaXE::ShownValueOptions() const {
    ValueTextOptions options;
    options.notation = notation_;
    return options;
}

void TFBazaXE::SetText(Field field, const QString& text) {
    QString& current = texts_[Fields::Index(field)];
    // Equal text ends here without a signal, so a slot that writes back what it was just given
    // cannot start a loop.
    if (current == text) {
        return;
    }
    current = text;
    emit TextChanged(field, text);
}

// Switches the way the working value is entered and starts the conversion that goes with it.
// Choosing the current choice again does nothing, so a value is not converted twice. polarTexts_
// remembers that the texts are modulus and angle even while LC is chosen: MU, LC, AB still reaches
// RadioButtonABClick, while McosFi, AB only closes the panel.
void TFBazaXE::SelectChoice(Choice choice) {
    if (choice == choice_) {
        return;
    }
    choice_ = choice;
    emit ChoiceChanged(choice);
    switch (choice) {
    case Choice::AB:
        // Reads and clears the flag in one go, so it is already down when the conversion runs.
        if (std::exchange(polarTexts_, false)) {
            RadioButtonABClick();
        } else {
            // Nothing to convert; the panel closes as after a conversion.
            SetPanelVisible(Panel::LC, false);
        }
        break;
    case Choice::MU:
        polarTexts_ = true;
        RadioButtonMUClick();
        break;
    case Choice::McosFi:
        polarTexts_ = false;
        RadioButtonMcosFiClick();
        break;
    case Choice::LC:
        RadioButtonLCClick();
        break;
    }
}

void TFBazaXE::SetPanelVisible(Panel panel, bool visible) {
    bool& current = panels_[static_cast<int>(panel)];
    if (current == visible) {
        return;
    }
    current = visible;
    emit PanelVisibilityChanged(panel, visible);
}

QString TFBazaXE::GridCell(int column, int row) const {
    // The parameters come as column, row but the array is indexed row first. A cell outside the
    // grid reads as empty, and SetGridCell ignores a write to one.
    if (column < 0 || column >= GridColumns || row < 0 || row >= GridRows) {
        return {};
    }
    return grid_[row][column];
}

void TFBazaXE::SetGridCell(int column, int row, const QString& text) {
    if (column < 0 || column >= GridColumns || row < 0 || row >= GridRows) {
        return;
    }
    QString& current = grid_[row][column];
    if (current == text) {
        return;
    }
    current = text;
    emit GridCellChanged(column, row, text);
}

void TFBazaXE::WriteWorkingValue(double re, double im) {
    SetText(Fields::EditRE, DisplayFormat(re, locale_));
    SetText(Fields::EditIM, DisplayFormat(im, locale_));
}

MAC TFBazaXE::EvaluateExpression(const QString& text) {
    // Over this model's letters at its N; a text entered again is not parsed again.
    const CompiledPhasorLine& line = expression_.For(text, locale_);
    const PhasorLineContext context(letters_.LetterValues, letters_.HighestOrder);
    const MAC value = line.Evaluate(context);
    expressionNotes_ = line.Notes(context);
    // The result is already rectangular: the choice only says so; no conversion runs.
    if (choice_ != Choice::AB) {
        choice_ = Choice::AB;
        emit ChoiceChanged(choice_);
    }
    SetPanelVisible(Panel::LC, false);
    const MC h = value.Harmonic(1);
    SetText(Fields::EditRE, RoundTripFormat(h.Re(), locale_));
    SetText(Fields::EditIM, RoundTripFormat(h.Im(), locale_));
    return value;
}

// Common path of the three conversions, which differ in the MC member function they pass and in
// whether the second part must be a power factor. The panel closes even if reading then fails, but
// the two texts are replaced only after every check has passed.
void TFBazaXE::ConvertWorkingValue(Operation operation, PowerFactorRule rule) {
    SetPanelVisible(Panel::LC, false);
    const float x = ReadAt(Fields::EditRE, Text(Fields::EditRE), &LenientRead, *this);
    const float y = ReadAt(Fields::EditIM, Text(Fields::EditIM), &LenientRead, *this);
    // Outside [-1, 1] the reactive part has no real value; refuse before writing anything.
    if (rule == PowerFactorRule::Required && (y < -1 || y > 1)) {
        throw FieldError(Fields::EditIM, tr("The power factor must lie between -1 and 1."));
    }
    MC z(x, y);
    // A zero second part is not converted at all.
    if (y != 0) {
        z = (z.*operation)();
    }
    // Checked before writing, so a result that overflowed does not replace what the user typed.
    if (!std::isfinite(z.Re()) || !std::isfinite(z.Im())) {
        throw FieldError(Fields::EditRE, tr(NotFinite));
    }
    WriteWorkingValue(z.Re(), z.Im());
}

void TFBazaXE::ToRectangular() {
    ConvertWorkingValue(&MC::FromPolarDeg);
}

void TFBazaXE::ToPolar() {
    ConvertWorkingValue(&MC::ToPolarDeg);
}

void TFBazaXE::FromModulusAndPowerFactor() {
    ConvertWorkingValue(&MC::FromModulusCosPhi, PowerFactorRule::Required);
}

void TFBazaXE::OpenLCPanel() {
    SetPanelVisible(Panel::LC, true);
}

void TFBazaXE::WriteReactance(double reactance) {
    // Computed in double, held in single precision like every number the panel reads.
    const float x = static_cast<float>(reactance);
    // Tested after narrowing: 1e39 is finite as a double but becomes infinite as a float.
    if (!std::isfinite(x)) {
        throw FieldError(Fields::EditLC, tr(NotFinite));
    }
    const MC z(0, x);
    // Only the imaginary part is written; the real part in EditRE stays as the user left it.
    SetText(Fields::EditIM, FullPrecisionFormat(z.Im(), locale_));
    // The texts now count as rectangular, so choosing AB next closes the panel and converts
    // nothing.
    polarTexts_ = false;
    SetPanelVisible(Panel::LC, false);
}

void TFBazaXE::SetFrequencyText(const QString& text) {
    if (frequencyText_ == text) {
        return;
    }
    frequencyText_ = text;
    emit FrequencyTextChanged(text);
}

QString TFBazaXE::FrequencyPlace() {
    return tr("Frequency");
}

double TFBazaXE::Frequency() const {
    float f = 0;
    try {
        f = StrictRead(frequencyText_, locale_);
    } catch (const ConversionError& e) {
        // The frequency is not a field of the sheet, so the error carries a place name and no
        // field to go to.
        throw FieldError(FrequencyPlace(), std::nullopt,
                         ConversionError::MessageFor(QuotedText(frequencyText_), e.Why()));
    }
    // Written as !(f > 0) so that NaN is refused too; f <= 0 would be false for it.
    if (!(f > 0) || !std::isfinite(f)) {
        throw FieldError(FrequencyPlace(), std::nullopt,
                         tr("The frequency must be a positive number of hertz."));
    }
    return f;
}

// The number of EditLC, read strictly or leniently as the button wants, then an optional SI
// prefix (p, n, u or µ, m) and an optional unit (H for the inductance, F for the capacitance).
// A prefix reads as its exponent: "100u" is the very number "100e-6" is.
float TFBazaXE::ReadLC(NumberRead read, Unit unit) const {
    const QString text = Text(Fields::EditLC);
    QString number = text.trimmed();
    const QChar wanted = unit == Unit::Henry ? u'H' : u'F';
    const QChar other = unit == Unit::Henry ? u'F' : u'H';
    if (number.endsWith(other)) {
        throw FieldError(Fields::EditLC, unit == Unit::Henry
                                             ? tr("An inductance is given in H, not in F.")
                                             : tr("A capacitance is given in F, not in H."));
    }
    bool suffix = false;
    if (number.endsWith(wanted)) {
        number = number.chopped(1).trimmed();
        suffix = true;
    }
    if (const int exponent =
            number.isEmpty() ? 0 : SiPrefixExponent(number.back(), SiPrefixReader::LCValue);
        exponent != 0) {
        number = number.chopped(1).trimmed();
        // Without digits before it, the exponent would make a number of nothing.
        if (!number.isEmpty() && number.back().isDigit()) {
            number += QStringLiteral("e%1").arg(exponent);
        } else {
            number = text;
        }
        suffix = true;
    }
    // A prefix or unit without a number is no number, not an empty text.
    try {
        return (suffix ? &StrictRead : read)(number, locale_);
    } catch (const ConversionError& e) {
        const QString quoted = QuotedText(text);
        const QString hint = WrongConventionMessage(e, quoted, locale_, FormatAdvice());
        throw FieldError(Fields::EditLC,
                         hint.isEmpty() ? ConversionError::MessageFor(quoted, e.Why()) : hint);
    }
}

void TFBazaXE::InductiveReactance() {
    const float l = ReadLC(&StrictRead, Unit::Henry);
    // 2*pi*f*L: 100 mH at 50 Hz gives about 31.4.
    WriteReactance(2 * Pi * Frequency() * static_cast<double>(l));
}

void TFBazaXE::CapacitiveReactance() {
    const float c = ReadLC(&LenientRead, Unit::Farad);
    const double f = Frequency();
    // Without this test the division would give an infinity, which WriteReactance reports only as
    // not finite.
    if (c == 0) {
        throw FieldError(Fields::EditLC, tr("Division by zero."));
    }
    // Negative, as a capacitance has it: 100 uF at 50 Hz gives about -31.8.
    WriteReactance(-1 / (2 * Pi * f * static_cast<double>(c)));
}

void TFBazaXE::Conjugate() {
    // Comes first because it may convert a polar working value; the sign change below is right
    // only for rectangular parts.
    SelectChoice(Choice::AB);
    SetPanelVisible(Panel::LC, false);
    const float x = ReadAt(Fields::EditRE, Text(Fields::EditRE), &StrictRead, *this);
    const float y = ReadAt(Fields::EditIM, Text(Fields::EditIM), &StrictRead, *this);
    MC z(x, y);
    // A zero is left alone, since negating it would give -0.
    if (y != 0) {
        z = z.Conjugate();
    }
    WriteWorkingValue(z.Re(), z.Im());
}

// Picks the same source as EvaluateValueRow does, but leaves the working value untouched.
std::array<QString, TFBazaXE::GridColumns> TFBazaXE::ValueTexts(int row) const {
    if (row <= Fields::VisibleRows) {
        return {Text(Fields::RealPart(row)), Text(Fields::ImaginaryPart(row))};
    }
    return {GridCell(0, row), GridCell(1, row)};
}

const MAC& TFBazaXE::LetterValue(int row) const {
    return letters_.LetterValues[row - 1];
}

void TFBazaXE::ShowGridRow(int row) {
    SetText(Fields::EditRE, GridCell(0, row));
    SetText(Fields::EditIM, GridCell(1, row));
}

void TFBazaXE::EvaluateValueRow(int row) {
    if (row <= Fields::VisibleRows) {
        SetText(Fields::EditRE, Text(Fields::RealPart(row)));
        SetText(Fields::EditIM, Text(Fields::ImaginaryPart(row)));
    } else {
        ShowGridRow(row);
    }
    const QString reText = Text(Fields::EditRE);
    const QString imText = Text(Fields::EditIM);
    // Rows M to O read from the grid, which the user sees through no field.
    const bool shown = row <= Fields::VisibleRows;
    const QString rePlace = PlaceName(row, RowPart::RealPart);
    const QString imPlace = PlaceName(row, RowPart::ImaginaryPart);
    const auto reField = shown ? std::optional(Fields::RealPart(row)) : std::nullopt;
    const auto imField = shown ? std::optional(Fields::ImaginaryPart(row)) : std::nullopt;
    // Order 1 as the scan reads it, failing where it fails; the scan goes the same way at every
    // order, so the others replay its arithmetic (a fresh copy each: the scan shifts its text).
    OrderFormulaReplay reReplay;
    OrderFormulaReplay imReplay;
    ScanScaleReplay& reScales = scales_.PartOf(row, 0);
    ScanScaleReplay& imScales = scales_.PartOf(row, 1);
    CurrentOrder = 1;
    double re = 0;
    double im = 0;
    if (!reText.isEmpty()) {
        re = ScanAt(rePlace, reField, reText, &EvaluateOrderFormula, *this);
        ObserverPair both(reReplay, reScales);
        EvaluateOrderFormula(ToNarrow(reText), locale_, &both);
    }
    if (!imText.isEmpty()) {
        im = ScanAt(imPlace, imField, imText, &EvaluateOrderFormula, *this);
        ObserverPair both(imReplay, imScales);
        EvaluateOrderFormula(ToNarrow(imText), locale_, &both);
    }
    OrderValues[1] = MC(re, im);
    for (int order = 2; order <= letters_.HighestOrder; ++order) {
        CurrentOrder = order;
        OrderValues[order] = MC(reText.isEmpty() ? 0 : reReplay.At(order),
                                imText.isEmpty() ? 0 : imReplay.At(order));
    }
    // A part beyond the doubles at some order would pass on as a letter that no later row can
    // use: the row stops RUN there, naming the first such order.
    for (int order = 1; order <= letters_.HighestOrder; ++order) {
        const bool reFinite = std::isfinite(OrderValues[order].Re());
        if (!reFinite || !std::isfinite(OrderValues[order].Im())) {
            const QString place = reFinite ? imPlace : rePlace;
            throw FieldError(place, reFinite ? imField : reField,
                             tr("The value is not a finite number at order %1.").arg(order));
        }
    }
    scales_.NoteValueRow(row, !reText.isEmpty(), !imText.isEmpty());
    // Orders above N are not computed: a vector holds no more.
    LetterValues[row - 1] = MAC(std::span<const MC>(OrderValues, letters_.HighestOrder + 1));
}

MAC TFBazaXE::EvaluateLineRow(int row) const {
    const Field field = Fields::Relationship(row);
    try {
        // After the "=": places count in the whole text, as the field shows it.
        return lineRows_[row - 1]
            .For(Text(field), locale_, 1)
            .Evaluate(PhasorLineContext(LetterValues, letters_.HighestOrder));
    } catch (const PhasorLineError& e) {
        throw FieldError(field, e.Message());
    }
}

void TFBazaXE::EvaluateRelationshipRow(int row) {
    const Field field = Fields::Relationship(row);
    const bool line = IsLineRow(Text(field));
    const MAC x = line ? EvaluateLineRow(row)
                       : ScanAt(PlaceName(field), field, Text(field), &EvaluateRelationship, *this,
                                &scales_.ScanOf(row));
    const MC h = x.Harmonic(1);
    if (!std::isfinite(h.Re()) || !std::isfinite(h.Im())) {
        throw FieldError(field, tr(NotFinite));
    }
    NoteScales(row, line);
    LetterValues[row - 1] =
        x.HighestOrder() == letters_.HighestOrder ? x : x.WithHighestOrder(letters_.HighestOrder);
    SetGridCell(0, row, FullPrecisionFormat(h.Re(), locale_));
    SetGridCell(1, row, FullPrecisionFormat(h.Im(), locale_));
    if (row <= Fields::VisibleRows) {
        SetText(Fields::RealPart(row), DisplayFormat(h.Re(), locale_));
        SetText(Fields::ImaginaryPart(row), DisplayFormat(h.Im(), locale_));
    }
}

void TFBazaXE::RunSheet() {
    // Also after a RUN stopped by an error: the rows before it have new values.
    const auto notify = qScopeGuard([this] { emit SheetEvaluated(); });
    // Declared after the guard, so that the letters are back in this model before the views
    // that read them hear of the run.
    const ActiveLetterStore active(letters_);
    SelectChoice(Choice::AB);
    // Every letter holds orders 0 to N from here on, also those below a row that fails: the
    // views and the measures then speak of one N.
    for (MAC& value : LetterValues) {
        if (value.HighestOrder() != letters_.HighestOrder) {
            value = value.WithHighestOrder(letters_.HighestOrder);
        }
    }
    scales_.BeginRun();
    int row = 1;
    try {
        for (; row <= Fields::SheetRows; ++row) {
            if (Text(Fields::Relationship(row)).isEmpty()) {
                EvaluateValueRow(row);
            } else {
                EvaluateRelationshipRow(row);
            }
        }
    } catch (...) {
        // The rows from the one that failed keep their letters, which the model still holds.
        scales_.KeepFrom(row, OwnLetters());
        throw;
    }
}

// Copies texts, not numbers: the letter follows at the next RUN, which overwrites them if the row
// has a relationship. The row must be a visible one, as the others have no part fields.
void TFBazaXE::StoreIntoRow(int row) {
    SetGridCell(0, row, Text(Fields::EditRE));
    SetGridCell(1, row, Text(Fields::EditIM));
    SetText(Fields::RealPart(row), Text(Fields::EditRE));
    SetText(Fields::ImaginaryPart(row), Text(Fields::EditIM));
}

void TFBazaXE::LoadFromRow(int row) {
    // Has to precede the copying; a conversion started afterwards would treat the loaded
    // rectangular parts as modulus and angle.
    SelectChoice(Choice::AB);
    SetText(Fields::EditRE, Text(Fields::RealPart(row)));
    SetText(Fields::EditIM, Text(Fields::ImaginaryPart(row)));
}

void TFBazaXE::Help() {
    // The order of the tests matters: services_ is checked before it is used, and the address
    // before it is opened. Only a failed attempt to open goes on to the message.
    if (!services_ || addresses_.help.isEmpty() || services_->OpenUrl(addresses_.help)) {
        return;
    }
    // Without a browser the user can still open the guide by hand: say where it is.
    const QUrl url(addresses_.help);
    const QString where =
        url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : addresses_.help;
    services_->ShowMessage(
        tr("No program could be started to show the user guide. You find it here:\n%1").arg(where));
}

void TFBazaXE::Print() {
    // Unlike Help, which stays silent without services, this tells the caller that nothing was
    // printed.
    if (!services_) {
        throw QuenvarError(tr("No printer is available."));
    }
    services_->PrintWindow();
}

SheetSnapshot TFBazaXE::Snapshot() const {
    SheetSnapshot snapshot;
    snapshot.texts = texts_;
    snapshot.choice = choice_;
    snapshot.polarTexts = polarTexts_;
    snapshot.lcPanel = PanelVisible(Panel::LC);
    snapshot.grid = grid_;
    snapshot.memo = memo_;
    snapshot.settings = settings_;
    // Consecutive snapshots mostly hold the same letters: one image serves them all.
    LetterImage::Scales scales;
    for (int row = 1; row <= LetterCount; ++row) {
        scales[row - 1] = LetterScales(row);
    }
    auto letters = std::make_shared<const LetterImage>(letters_.LetterValues, &scales);
    if (!lastLetters_ || !lastLetters_->Identical(*letters)) {
        lastLetters_ = std::move(letters);
    }
    snapshot.letters = SnapshotLetters(lastLetters_);
    return snapshot;
}

void TFBazaXE::Restore(const SheetSnapshot& snapshot) {
    for (int i = 0; i < Fields::Count; ++i) {
        SetText(Field{i}, snapshot.texts[i]);
    }
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            SetGridCell(column, row, snapshot.grid[row][column]);
        }
    }
    memo_ = snapshot.memo;
    SetSettings(snapshot.settings);
    for (int i = 0; i < LetterCount; ++i) {
        letters_.LetterValues[i] = snapshot.letters[i];
        scales_.Set(i + 1, snapshot.letters.Scales(i), OrderCount - 1);
    }
    lastLetters_ = snapshot.letters.Image();
    polarTexts_ = snapshot.polarTexts;
    if (choice_ != snapshot.choice) {
        choice_ = snapshot.choice;
        emit ChoiceChanged(choice_);
    }
    SetPanelVisible(Panel::LC, snapshot.lcPanel);
    emit SheetEvaluated();
}
