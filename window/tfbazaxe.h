#pragma once

#include "arith/mac.h"
#include "arith/mc.h"
#include "sheet/letterstore.h"
#include "sheet/numberlocale.h"
#include "sheet/phasorline.h"
#include "sheet/valuetext.h"
#include "window/fields.h"
#include "window/letterscales.h"
#include "window/sheetimage.h"
#include "window/sheetsettings.h"
#include "window/webaddresses.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class DesktopServices;
struct SheetSnapshot;
class LetterImage;

enum class Panel { LC, Despre };

// The main window as a model: every field as text, the choice group, the two panels, the hidden
// grid and line list, and the commands. It knows no widgets; the desktop window mirrors it.
// A failing command throws QuenvarError and stops where it is: what it wrote stays written.
class TFBazaXE : public QObject {
    Q_OBJECT

public:
    static constexpr int GridColumns = Fields::GridColumns;
    static constexpr int GridRows = Fields::GridRows;

    explicit TFBazaXE(NumberLocale locale, QObject* parent = nullptr);

    const NumberLocale& Locale() const { return locale_; }
    // The number format RUN and the conversions read and write from now on; the texts stay as
    // they are. System is the locale the window was made with.
    void SetNumberFormat(NumberFormat format);
    NumberFormat ChosenNumberFormat() const { return format_; }
    // How a number that reads only in the other decimal convention tells the user to change
    // the format, for a sheet of decimal points and one of decimal commas ("View > Number
    // format" unless set).
    void SetFormatAdvice(const QString& forPoint, const QString& forComma) {
        adviceForPoint_ = forPoint;
        adviceForComma_ = forComma;
    }
    // How values are written for the user to read (the Harmonics panel, the phasor line's
    // history, the copies, the report): plain or with SI prefixes. A preference, not part of
    // the sheet.
    void SetNotation(ValueTextOptions::Notation notation) { notation_ = notation; }
    ValueTextOptions::Notation Notation() const { return notation_; }
    // The sheet's own settings (its file's settings line): N, the Power pair, the letters the
    // waveform and the diagram draw, and any key of another view. Setting them tells the
    // views (SettingsChanged); inside a SheetHistory step they are an undo step that leaves
    // the sheet unsaved, as a text would.
    const SheetSettings& Settings() const { return settings_; }
    void SetSettings(const SheetSettings& settings);
    // N: RUN and the phasor line compute harmonic orders 0 to N (clamped to 4..50). The sheet's
    // own, 4 when its settings name none.
    void SetHighestOrder(int order);
    int HighestOrder() const { return letters_.HighestOrder; }
    // An N for the runs from now on over the sheet's own, which the sheet keeps (the runner's
    // --orders); none goes back to the sheet's.
    void SetRunOrder(std::optional<int> order);
    // The N a new sheet starts with (View > Highest harmonic order); 4 unless set.
    void SetNewSheetOrder(int order);
    int NewSheetOrder() const { return newSheetOrder_; }
    // The settings of a new sheet: none but its N.
    void StartNewSheetSettings();
    // Those options with six digits, in the sheet's notation.
    ValueTextOptions ShownValueOptions() const;
    // The advice for the convention that is not the current one.
    QString FormatAdvice() const;
    void SetServices(DesktopServices* services) { services_ = services; }
    void SetWebAddresses(const WebAddresses& addresses) { addresses_ = addresses; }
    const WebAddresses& Addresses() const { return addresses_; }

    QString Text(Field field) const { return texts_[Fields::Index(field)]; }
    void SetText(Field field, const QString& text);

    Choice SelectedChoice() const { return choice_; }
    // Runs the choice's command, to its end, if and only if the selection changes. Choosing
    // "(a, b)" converts only texts that are in polar form: after "(module, cosFi)-->(a, b)" or
    // the L,C panel they already are (a, b), and reading them as polar would garble them.
    void SelectChoice(Choice choice);
    // Whether the working value's texts are modulus and angle: "(module, angle)" was the last
    // conversion chosen, and nothing has written a rectangular value since.
    bool PolarTexts() const { return polarTexts_; }

    // The L,C panel's frequency in hertz, as the user typed it; 50 at start. A preference of
    // the user's, not part of the sheet: no undo step, no sheet file.
    QString FrequencyText() const { return frequencyText_; }
    void SetFrequencyText(const QString& text);
    // The frequency the reactance buttons compute with; throws FieldError naming the frequency
    // for a text that is no positive number.
    double Frequency() const;
    static QString FrequencyPlace();

    // The letters the Power panel pairs, rows 1 to 15 (0: none chosen): the pair whose power
    // quantities the report shows. The sheet's, stored when both are chosen.
    struct PowerLetters {
        int voltage = 0;
        int current = 0;
        bool operator==(const PowerLetters& other) const = default;
    };
    PowerLetters ChosenPowerLetters() const;
    void SetPowerLetters(PowerLetters letters);
    // The letters (rows 1 to 15) the waveform and the phasor diagram draw, the sheet's: A, and
    // every letter, unless chosen.
    std::vector<int> WaveformLetters() const;
    std::vector<int> DiagramLetters() const;

    bool PanelVisible(Panel panel) const { return panels_[static_cast<int>(panel)]; }
    void SetPanelVisible(Panel panel, bool visible);

    QString GridCell(int column, int row) const;
    void SetGridCell(int column, int row, const QString& text);

    // Row k of the sheet (1 = A ... 15 = O): the texts of its real part (column 0) and imaginary
    // part (column 1), which rows A to L keep in their fields and rows M to O in the hidden
    // grid; and its letter value as the last RUN or undo left it.
    std::array<QString, GridColumns> ValueTexts(int row) const;
    const MAC& LetterValue(int row) const;
    // The letter as every view shows it: a component within the rounding of the operations
    // that made it is 0 (roundingscale.h), from the scales the last RUN or undo left beside it.
    MAC ShownLetter(int row) const;
    const ComponentScales& LetterScales(int row) const;
    // This window's own letters: RUN makes them the active store while it evaluates, and no
    // other model ever sees them.
    const LetterStore& Letters() const { return letters_; }

    SheetImage& MemoSalvare() { return memo_; }
    const SheetImage& MemoSalvare() const { return memo_; }

    // The state of the sheet with the letter values, and back (undo): restoring runs no
    // command, not even the choice's, and tells the views of every change.
    SheetSnapshot Snapshot() const;
    void Restore(const SheetSnapshot& snapshot);

    // Working value conversions.
    void ToRectangular();
    void ToPolar();
    void FromModulusAndPowerFactor();
    void OpenLCPanel();
    void InductiveReactance();
    void CapacitiveReactance();
    void Conjugate();
    // The phasor line: evaluates `text` over the letter values of the last RUN and puts the
    // fundamental into the working value as (a, b), selecting "(a, b)" without converting.
    // Its parts are written to every digit they need (RoundTripFormat), so that `<<` and RUN
    // compute with the value itself. Returns the whole value. A line that does not evaluate
    // throws and changes nothing.
    MAC EvaluateExpression(const QString& text);
    // What an "=" row noted beside the value the last RUN gave it (a constant source in p()...),
    // while its text is the one RUN read; none otherwise.
    QStringList RowNotes(int row) const;
    // What the last expression evaluated noted beside its value (a constant source in p()...).
    const QStringList& ExpressionNotes() const { return expressionNotes_; }

    // The sheet.
    void RunSheet();
    void ShowGridRow(int row);
    void StoreIntoRow(int row); // <<, rows 1..12
    void LoadFromRow(int row);  // >>, rows 1..12

    // Help, About and Print.
    void Help();
    void ShowAbout() { SetPanelVisible(Panel::Despre, true); }
    void CloseAbout() { SetPanelVisible(Panel::Despre, false); }
    void Print();

    // The controls' handler names, each bound to its one command.
    void RadioButtonABClick() { ToRectangular(); }
    void RadioButtonMUClick() { ToPolar(); }
    void RadioButtonMcosFiClick() { FromModulusAndPowerFactor(); }
    void RadioButtonLCClick() { OpenLCPanel(); }
    void Button1Click() { InductiveReactance(); }
    void Button2Click() { CapacitiveReactance(); }
    void Button3Click() { Conjugate(); }
    void MeniuConjugateClick() { Conjugate(); }
    void Button4Click() { RunSheet(); }
    void MeniuRunClick() { RunSheet(); }
    void AsistentMeniuClick() { Help(); }
    void DespreMeniuClick() { ShowAbout(); }
    void Button5Click() { CloseAbout(); }
    void SpeedButton1Click() { Print(); }
    void TiparClick() { Print(); }

    // Row transfer buttons: `<<` is the first of each pair, `>>` the second.
    struct RowButtons {
        const char* store;
        const char* load;
    };
    static const std::array<RowButtons, Fields::VisibleRows> TransferButtons;

signals:
    void TextChanged(Field field, const QString& text);
    void ChoiceChanged(Choice choice);
    void FrequencyTextChanged(const QString& text);
    void PanelVisibilityChanged(Panel panel, bool visible);
    void GridCellChanged(int column, int row, const QString& text);
    void SettingsChanged();
    // After every RUN, finished or stopped, and every undo and redo, so that views of the letter
    // values can refresh.
    void SheetEvaluated();

private:
    using Operation = MC (MC::*)() const;
    using NumberRead = float (*)(const QString&, const NumberLocale&);
    enum class PowerFactorRule { None, Required };
    void ConvertWorkingValue(Operation operation, PowerFactorRule rule = PowerFactorRule::None);
    void WriteWorkingValue(double re, double im);
    void WriteReactance(double reactance);
    enum class Unit { Henry, Farad };
    float ReadLC(NumberRead read, Unit unit) const;
    void EvaluateValueRow(int row);
    void EvaluateRelationshipRow(int row);
    // A relationship written "=...": the line's expression over whole harmonic vectors.
    MAC EvaluateLineRow(int row) const;
    // How RUN's row gets its scales: noted, or computed before its new value takes the old
    // one's place when it reads its own or a lower row's letter.
    void NoteScales(int row, bool line);
    // The model's own letters (before a RUN ends, those of the last RUN) and the active ones.
    LetterScaleStore::Letters OwnLetters() const;
    LetterScaleStore::Letters ActiveLetters() const;

    NumberLocale locale_;
    NumberLocale systemLocale_;
    NumberFormat format_ = NumberFormat::System;
    void ApplyHighestOrder();

    std::optional<int> runOrder_;
    int newSheetOrder_ = DefaultHighestOrder;
    SheetSettings settings_;
    ValueTextOptions::Notation notation_ = ValueTextOptions::Notation::Plain;
    QString adviceForPoint_;
    QString adviceForComma_;
    DesktopServices* services_ = nullptr;
    WebAddresses addresses_;
    std::array<QString, Fields::Count> texts_;
    Choice choice_ = Choice::AB;
    bool polarTexts_ = false;
    QString frequencyText_ = QStringLiteral("50");
    std::array<bool, 2> panels_{false, false};
    std::array<std::array<QString, GridColumns>, GridRows> grid_;
    SheetImage memo_;
    LetterStore letters_;
    LetterScaleStore scales_;                    // beside each letter
    mutable std::shared_ptr<const LetterImage> lastLetters_; // the last snapshot's letters
    // The parsed "=" rows and the line's last text: a RUN or an Enter with other letters parses
    // nothing again.
    mutable std::array<PhasorLineCache, LetterCount> lineRows_;
    PhasorLineCache expression_;
    QStringList expressionNotes_;
};
