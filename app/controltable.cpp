#include "app/controltable.h"

#include "persistence/filecommands.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

namespace {

using Targets = ControlTargets;

QString RowStep(const char* direction, int row) {
    return QStringLiteral("%1 row %2")
        .arg(QLatin1String(direction), QString(QLatin1Char(Fields::RowLetter(row))));
}

std::vector<Control> MakeControls() {
    using After = Control::After;
    // A conversion choice runs its handler (RadioButtonABClick ...) only when the selection
    // changes: the model's SelectChoice decides.
    std::vector<Control> controls{
        {QStringLiteral("Nou"), QStringLiteral("New"),
         [](const Targets& t) { t.files.NouClick(); }},
        {QStringLiteral("Deschide"), QStringLiteral("Open"),
         [](const Targets& t) { t.files.DeschideClick(); }},
        {QStringLiteral("SalvareCa"), {}, [](const Targets& t) { t.files.SalvareCaClick(); }},
        {QStringLiteral("Tipar"), {}, [](const Targets& t) { t.model.TiparClick(); }},
        {QStringLiteral("MeniuRun"), QStringLiteral("RUN"),
         [](const Targets& t) { t.model.MeniuRunClick(); }, After::MarkCurrent},
        {QStringLiteral("Button4"), QStringLiteral("RUN"),
         [](const Targets& t) { t.model.Button4Click(); }, After::MarkCurrent},
        {QStringLiteral("MeniuConjugate"), QStringLiteral("Conjugate"),
         [](const Targets& t) { t.model.MeniuConjugateClick(); }},
        {QStringLiteral("Button3"), QStringLiteral("Conjugate"),
         [](const Targets& t) { t.model.Button3Click(); }},
        {QStringLiteral("AsistentMeniu"),
         {},
         [](const Targets& t) { t.model.AsistentMeniuClick(); }},
        {QStringLiteral("DespreMeniu"), {}, [](const Targets& t) { t.model.DespreMeniuClick(); }},
        {QStringLiteral("Button5"), {}, [](const Targets& t) { t.model.Button5Click(); }},
        {QStringLiteral("RadioButtonAB"), QStringLiteral("conversion to (a, b)"),
         [](const Targets& t) { t.model.SelectChoice(Choice::AB); }},
        {QStringLiteral("RadioButtonMU"), QStringLiteral("conversion to (module, angle)"),
         [](const Targets& t) { t.model.SelectChoice(Choice::MU); }},
        {QStringLiteral("RadioButtonMcosFi"), QStringLiteral("conversion (module, cosFi)-->(a, b)"),
         [](const Targets& t) { t.model.SelectChoice(Choice::McosFi); }},
        {QStringLiteral("RadioButtonLC"), QStringLiteral("choice L,C->Z"),
         [](const Targets& t) { t.model.SelectChoice(Choice::LC); }},
        {QStringLiteral("Button1"), QStringLiteral("inductive reactance"),
         [](const Targets& t) { t.model.Button1Click(); }},
        {QStringLiteral("Button2"), QStringLiteral("capacitive reactance"),
         [](const Targets& t) { t.model.Button2Click(); }},
    };
    for (int row = 1; row <= Fields::VisibleRows; ++row) {
        const TFBazaXE::RowButtons& names = TFBazaXE::TransferButtons[row - 1];
        controls.push_back({QString::fromLatin1(names.store), RowStep("<<", row),
                            [row](const Targets& t) { t.model.StoreIntoRow(row); }});
        controls.push_back({QString::fromLatin1(names.load), RowStep(">>", row),
                            [row](const Targets& t) { t.model.LoadFromRow(row); }});
    }
    return controls;
}

} // namespace

const std::vector<Control>& Controls() {
    static const std::vector<Control> controls = MakeControls();
    return controls;
}
