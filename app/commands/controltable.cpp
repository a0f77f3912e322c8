/*
 * Holds the table that ties each command control's name to a handler and an undo step, and
 * connects the controls to it. MakeControls fills the table once, BindControls looks each name up
 * among the window's children and connects its signal. When a control fires, its handler and then
 * `finished` run inside the command runner, as an undo step if the entry has one, and `after`
 * follows once the runner has returned. The connections keep references into the table and to the
 * binding's targets and runner, so these must outlive them.
 */
#include "app/commands/controltable.h"

#include "app/commands/commandrunner.h"
#include "app/widgets/namedchildren.h"

#include "persistence/filecommands.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>

namespace {

using Targets = ControlTargets;

// The table holds the step names untranslated: it is made once, maybe before the translation
// is installed. TranslatedStep translates them when the window binds them.
const char* const RowStepFormat = QT_TRANSLATE_NOOP("MainWindow", "%1 row %2");

// An entry with {} in second place gets a null step, and so runs without an undo step.
std::vector<Control> MakeControls() {
    using After = Control::After;
    // A conversion choice runs its handler (RadioButtonABClick ...) only when the selection
    // changes: the model's SelectChoice decides.
    std::vector<Control> controls{
        {QStringLiteral("Nou"), QT_TRANSLATE_NOOP("MainWindow", "New"),
         [](const Targets& t) { t.files.NouClick(); }},
        {QStringLiteral("Deschide"), QT_TRANSLATE_NOOP("MainWindow", "Open"),
         [](const Targets& t) { t.files.DeschideClick(); }},
        {QStringLiteral("Salvare"), {}, [](const Targets& t) { t.files.SalvareClick(); }},
        {QStringLiteral("SalvareCa"), {}, [](const Targets& t) { t.files.SalvareCaClick(); }},
        {QStringLiteral("Tipar"), {}, [](const Targets& t) { t.model.TiparClick(); }},
        {QStringLiteral("MeniuRun"), QT_TRANSLATE_NOOP("MainWindow", "RUN"),
         [](const Targets& t) { t.model.MeniuRunClick(); }, After::MarkCurrent},
        {QStringLiteral("Button4"), QT_TRANSLATE_NOOP("MainWindow", "RUN"),
         [](const Targets& t) { t.model.Button4Click(); }, After::MarkCurrent},
        {QStringLiteral("MeniuConjugate"), QT_TRANSLATE_NOOP("MainWindow", "Conjugate"),
         [](const Targets& t) { t.model.MeniuConjugateClick(); }},
        {QStringLiteral("Button3"), QT_TRANSLATE_NOOP("MainWindow", "Conjugate"),
         [](const Targets& t) { t.model.Button3Click(); }},
        {QStringLiteral("AsistentMeniu"),
         {},
         [](const Targets& t) { t.model.AsistentMeniuClick(); }},
        {QStringLiteral("DespreMeniu"), {}, [](const Targets& t) { t.model.DespreMeniuClick(); }},
        {QStringLiteral("Button5"), {}, [](const Targets& t) { t.model.Button5Click(); }},
        {QStringLiteral("RadioButtonAB"), QT_TRANSLATE_NOOP("MainWindow", "conversion to (a, b)"),
         [](const Targets& t) { t.model.SelectChoice(Choice::AB); }},
        {QStringLiteral("RadioButtonMU"),
         QT_TRANSLATE_NOOP("MainWindow", "conversion to (module, angle)"),
         [](const Targets& t) { t.model.SelectChoice(Choice::MU); }},
        {QStringLiteral("RadioButtonMcosFi"),
         QT_TRANSLATE_NOOP("MainWindow", "conversion (module, cosFi)-->(a, b)"),
         [](const Targets& t) { t.model.SelectChoice(Choice::McosFi); }},
        {QStringLiteral("RadioButtonLC"), QT_TRANSLATE_NOOP("MainWindow", "choice L,C->Z"),
         [](const Targets& t) { t.model.SelectChoice(Choice::LC); }},
        {QStringLiteral("Button1"), QT_TRANSLATE_NOOP("MainWindow", "inductive reactance"),
         [](const Targets& t) { t.model.Button1Click(); }},
        {QStringLiteral("Button2"), QT_TRANSLATE_NOOP("MainWindow", "capacitive reactance"),
         [](const Targets& t) { t.model.Button2Click(); }},
    };
    // Rows count from 1 and TransferButtons from 0: row 1 takes element 0. Each handler captures
    // its own copy of `row`, since the loop variable is gone when a button is clicked.
    for (int row = 1; row <= Fields::VisibleRows; ++row) {
        const TFBazaXE::RowButtons& names = TFBazaXE::TransferButtons[row - 1];
        controls.push_back({QString::fromLatin1(names.store), RowStepFormat,
                            [row](const Targets& t) { t.model.StoreIntoRow(row); }, After::Nothing,
                            "<<", row});
        controls.push_back({QString::fromLatin1(names.load), RowStepFormat,
                            [row](const Targets& t) { t.model.LoadFromRow(row); }, After::Nothing,
                            ">>", row});
    }
    return controls;
}

} // namespace

QString TranslatedStep(const Control& control) {
    if (control.step == nullptr) {
        return {};
    }
    // The context has to be the "MainWindow" of the QT_TRANSLATE_NOOP marks above; under another
    // one the lookup finds nothing and the English text stays.
    const QString step = QCoreApplication::translate("MainWindow", control.step);
    // Row 0 marks a control that belongs to no row; its step has no %1 and %2 to fill.
    if (control.row == 0) {
        return step;
    }
    // A row's step ("<< row C") keeps its direction and letter; the words are translated.
    return step.arg(QLatin1String(control.direction),
                    QString(QLatin1Char(Fields::RowLetter(control.row))));
}

const std::vector<Control>& Controls() {
    // Built at the first call and not changed afterwards, so the addresses of its elements stay
    // valid. BindControls relies on this when it captures entries by reference.
    static const std::vector<Control> controls = MakeControls();
    return controls;
}

void BindControls(const NamedChildren& named, const ControlBinding& binding, QObject* context) {
    for (const Control& control : Controls()) {
        const QString step = TranslatedStep(control);
        // `binding` is copied because the connection lives on after BindControls returns. The
        // step's text is fixed here too, so the translation must be installed before the controls
        // are bound.
        const auto run = [binding, &control, step] {
            // Borrows `binding` and `control` from the enclosing lambda, so it must not be kept
            // beyond this one run.
            const auto command = [&binding, &control] {
                control.handler(binding.targets);
                // A handler that throws skips this line, so a RUN that failed is not reported as
                // finished and its MarkCurrent is not acted on.
                binding.finished(control);
            };
            if (step.isEmpty()) {
                binding.commands.Run(command);
            } else {
                binding.commands.RunStep(step, command);
            }
            // Comes after the runner's own afterEach, and outside its try block: an exception
            // thrown here is not turned into a message.
            binding.after();
        };
        if (auto* action = named.Find<QAction>(control.name)) {
            QObject::connect(action, &QAction::triggered, context, run);
        } else if (auto* button = named.Find<QAbstractButton>(control.name);
                   button != nullptr && button->isCheckable()) {
            // A choice runs however it gets checked: a click, an arrow key, or assistive
            // technology's Toggle, which checks it without a click.
            QObject::connect(button, &QAbstractButton::toggled, context, [run](bool checked) {
                // `toggled` also fires for the choice that loses its check. Ignoring that one
                // keeps a change from one choice to another at a single run. A setChecked(true)
                // made by code runs the handler as well.
                if (checked) {
                    run();
                }
            });
        } else if (button != nullptr) {
            QObject::connect(button, &QAbstractButton::clicked, context, run);
        } else {
            // `button` is still in scope from the condition above and is null here: the name
            // matched neither an action nor a button. Where assertions are compiled out, the loop
            // goes on to the next control.
            Q_ASSERT_X(false, "BindControls", qPrintable(control.name));
        }
    }
}
