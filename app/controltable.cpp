/*
 * Ties control names to a step text and to the call a control makes on the file commands or the
 * model. MakeControls builds the table, Controls hands out the single copy, and TranslatedStep
 * turns a stored English step into the user's language when asked. The actions hold no target of
 * their own: they receive a ControlTargets at the call, so the table can be made before a window
 * or model exists.
 */
#include "app/controltable.h"

#include "persistence/filecommands.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

using Targets = ControlTargets;

// The step names are English here, as the tests read them; TranslatedStep gives them in the
// user's language when the window binds them (the table is made once, maybe before that).
const char* const RowStepFormat = QT_TRANSLATE_NOOP("MainWindow", "%1 row %2");

// "<<" and a row whose letter is C give "<< row C". TranslatedStep takes this text apart with a
// pattern, so a change of RowStepFormat needs the same change there.
QString RowStep(const char* direction, int row) {
    return QString::fromLatin1(RowStepFormat)
        .arg(QLatin1String(direction), QString(QLatin1Char(Fields::RowLetter(row))));
}

// The bytes must survive unchanged, since TranslatedStep turns them back to UTF-8 and uses them as
// the lookup key.
QString Step(const char* name) {
    return QString::fromUtf8(name);
}

// A menu entry and its button have separate rows with the same step text, as MeniuRun and Button4
// do with "RUN". Only those two ask for MarkCurrent.
std::vector<Control> MakeControls() {
    using After = Control::After;
    // A conversion choice runs its handler (RadioButtonABClick ...) only when the selection
    // changes: the model's SelectChoice decides.
    std::vector<Control> controls{
        {QStringLiteral("Nou"), Step(QT_TRANSLATE_NOOP("MainWindow", "New")),
         [](const Targets& t) { t.files.NouClick(); }},
        {QStringLiteral("Deschide"), Step(QT_TRANSLATE_NOOP("MainWindow", "Open")),
         [](const Targets& t) { t.files.DeschideClick(); }},
        {QStringLiteral("SalvareCa"), {}, [](const Targets& t) { t.files.SalvareCaClick(); }},
        {QStringLiteral("Tipar"), {}, [](const Targets& t) { t.model.TiparClick(); }},
        {QStringLiteral("MeniuRun"), Step(QT_TRANSLATE_NOOP("MainWindow", "RUN")),
         [](const Targets& t) { t.model.MeniuRunClick(); }, After::MarkCurrent},
        {QStringLiteral("Button4"), Step(QT_TRANSLATE_NOOP("MainWindow", "RUN")),
         [](const Targets& t) { t.model.Button4Click(); }, After::MarkCurrent},
        {QStringLiteral("MeniuConjugate"), Step(QT_TRANSLATE_NOOP("MainWindow", "Conjugate")),
         [](const Targets& t) { t.model.MeniuConjugateClick(); }},
        {QStringLiteral("Button3"), Step(QT_TRANSLATE_NOOP("MainWindow", "Conjugate")),
         [](const Targets& t) { t.model.Button3Click(); }},
        {QStringLiteral("AsistentMeniu"),
         {},
         [](const Targets& t) { t.model.AsistentMeniuClick(); }},
        {QStringLiteral("DespreMeniu"), {}, [](const Targets& t) { t.model.DespreMeniuClick(); }},
        {QStringLiteral("Button5"), {}, [](const Targets& t) { t.model.Button5Click(); }},
        {QStringLiteral("RadioButtonAB"),
         Step(QT_TRANSLATE_NOOP("MainWindow", "conversion to (a, b)")),
         [](const Targets& t) { t.model.SelectChoice(Choice::AB); }},
        {QStringLiteral("RadioButtonMU"),
         Step(QT_TRANSLATE_NOOP("MainWindow", "conversion to (module, angle)")),
         [](const Targets& t) { t.model.SelectChoice(Choice::MU); }},
        {QStringLiteral("RadioButtonMcosFi"),
         Step(QT_TRANSLATE_NOOP("MainWindow", "conversion (module, cosFi)-->(a, b)")),
         [](const Targets& t) { t.model.SelectChoice(Choice::McosFi); }},
        {QStringLiteral("RadioButtonLC"), Step(QT_TRANSLATE_NOOP("MainWindow", "choice L,C->Z")),
         [](const Targets& t) { t.model.SelectChoice(Choice::LC); }},
        {QStringLiteral("Button1"), Step(QT_TRANSLATE_NOOP("MainWindow", "inductive reactance")),
         [](const Targets& t) { t.model.Button1Click(); }},
        {QStringLiteral("Button2"), Step(QT_TRANSLATE_NOOP("MainWindow", "capacitive reactance")),
         [](const Targets& t) { t.model.Button2Click(); }},
    };
    // Rows count from 1 and TransferButtons from 0, so row 1 takes its names from entry 0.
    for (int row = 1; row <= Fields::VisibleRows; ++row) {
        const TFBazaXE::RowButtons& names = TFBazaXE::TransferButtons[row - 1];
        // The row is captured by value because the action runs long after the loop variable is
        // gone.
        controls.push_back({QString::fromLatin1(names.store), RowStep("<<", row),
                            [row](const Targets& t) { t.model.StoreIntoRow(row); }});
        controls.push_back({QString::fromLatin1(names.load), RowStep(">>", row),
                            [row](const Targets& t) { t.model.LoadFromRow(row); }});
    }
    return controls;
}

} // namespace

QString TranslatedStep(const Control& control) {
    // A row's step ("<< row C") keeps its direction and letter; the words are translated.
    static const QRegularExpression rowStep(QStringLiteral("^(<<|>>) row ([A-Z])$"));
    // Row steps are looked up by their format, so one translation serves all letters and both
    // directions.
    if (const QRegularExpressionMatch match = rowStep.match(control.step); match.hasMatch()) {
        // Both parts go in with one call, so a translation may put %2 before %1.
        return QCoreApplication::translate("MainWindow", RowStepFormat)
            .arg(match.captured(1), match.captured(2));
    }
    return QCoreApplication::translate("MainWindow", control.step.toUtf8().constData());
}

const std::vector<Control>& Controls() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<Control> controls = MakeControls();
    return controls;
}
