// The window as assistive technology sees it, in this process: the names Qt's accessibility
// interfaces give, and texts and choices set through them as a screen reader's user sets them.
// tests/screenreader.py checks the same through the AT-SPI bus, as a separate program.

#include "app/widgets/phasordiagram.h"
#include "guifixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QComboBox>
#include <QSpinBox>
#include <QTableWidget>

namespace {

// The returned interface stays in Qt's own accessibility cache, so a caller must not delete it. A
// null one is recorded as a failure under the widget's object name.
QAccessibleInterface* Accessible(QObject* object) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(face, nullptr) << object->objectName().toStdString();
    return face;
}

// Reads the name through the accessibility interface, not from the widget's own property, so names
// that Qt derives by itself are covered as well.
QString AccessibleName(QObject* object) {
    return Accessible(object)->text(QAccessible::Name);
}

} // namespace

TEST(GuiAccessibility, ControlsAreReadByWhatTheyDoNotByTheirCaptionOrValue) {
    Gui gui;
    // Rows count from 1 here, as in Fields, while TransferButtons counts from 0: store(3) reads
    // entry 2, the button of row C, and store(12) entry 11, that of row L.
    const auto store = [](int row) {
        return QString::fromLatin1(TFBazaXE::TransferButtons[row - 1].store);
    };
    const auto load = [](int row) {
        return QString::fromLatin1(TFBazaXE::TransferButtons[row - 1].load);
    };
    const struct {
        QString widget;
        const char* name;
        const char* description; // empty: not checked
    } cases[] = {
        {store(3), "Working value into row C",
         "Copies a and b into the real and imaginary parts of row C"},
        {load(3), "Row C to working value",
         "Selects (a, b), then copies the real and imaginary parts of row C into a and b"},
        {store(12), "Working value into row L", ""},
        {load(1), "Row A to working value", ""},
        {QStringLiteral("HarmonicsRow"), "Letter", ""},
        {QStringLiteral("HarmonicsTable"), "Harmonics of letter A",
         "Each harmonic order with its real and imaginary parts, modulus and angle"},
        {QStringLiteral("HarmonicsRms"), "RMS: 0", ""},
        {QStringLiteral("Button1"), "Inductive reactance",
         "Write the reactance of the inductance L at the frequency f into b"},
        {QStringLiteral("Button2"), "Capacitive reactance", ""},
        {QStringLiteral("MakerLogo"), "Quenvar developers", "https://example.org/maker"},
        {QStringLiteral("ProductLogo"), "Quenvar website", ""},
        {QStringLiteral("Donate"), "Donate", "https://example.org/donate"},
    };
    // The trace puts the widget's object name on each failure, since all cases share the same
    // checks. A widget that is not found ends the test before its null pointer is used.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widget.toStdString());
        QWidget* widget = gui.Find<QWidget>(c.widget);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(AccessibleName(widget), QString::fromUtf8(c.name));
        if (*c.description != '\0') {
            EXPECT_EQ(Accessible(widget)->text(QAccessible::Description),
                      QString::fromUtf8(c.description));
        }
    }
    // The letter chooser is read by its name and then by its value.
    auto* letter = gui.Find<QComboBox>(QStringLiteral("HarmonicsRow"));
    // The role and the value are checked apart from the name: the name says what is chosen, the
    // value which letter is chosen now, A in a new window.
    EXPECT_EQ(Accessible(letter)->role(), QAccessible::ComboBox);
    EXPECT_EQ(Accessible(letter)->text(QAccessible::Value), QStringLiteral("A"));
}

// Names and descriptions must be renewed whenever the shown order, the letter or the results
// change. Each step below changes one of these and reads the text again.
TEST(GuiAccessibility, PanelNamesFollowTheLetterAndTheOrderTheyShow) {
    Gui gui;
    auto* diagram = gui.window->findChild<PhasorDiagram*>();
    ASSERT_NE(diagram, nullptr);
    EXPECT_EQ(AccessibleName(diagram), QStringLiteral("Phasor diagram, harmonic order 1"));
    EXPECT_EQ(Accessible(diagram)->text(QAccessible::Description),
              QStringLiteral("No arrows: every letter is zero at this order"));

    // Row A gets a value and row C a relation to it, while B stays empty. After the run the
    // description must therefore list A and C and leave out B, which is zero.
    gui.Type(Fields::RealPart(1), QStringLiteral("230"));
    gui.Type(Fields::Relationship(3), QStringLiteral("A*n"));
    gui.Click(QStringLiteral("Button4"));
    EXPECT_EQ(Accessible(diagram)->text(QAccessible::Description),
              QStringLiteral("Arrows of the letters A, C"));
    gui.Find<QSpinBox>(QStringLiteral("PhasorOrder"))->setValue(3);
    EXPECT_EQ(AccessibleName(diagram), QStringLiteral("Phasor diagram, harmonic order 3"));

    auto* letter = gui.Find<QComboBox>(QStringLiteral("HarmonicsRow"));
    auto* table = gui.Find<QTableWidget>(QStringLiteral("HarmonicsTable"));
    QWidget* rms = gui.Find<QWidget>(QStringLiteral("HarmonicsRms"));
    letter->setCurrentIndex(0);
    EXPECT_EQ(AccessibleName(table), QStringLiteral("Harmonics of letter A"));
    // The RMS is the root of the sum of squares over the orders: the root of 4 * 230 * 230 is 2 *
    // 230 = 460.
    EXPECT_EQ(AccessibleName(rms), QStringLiteral("RMS: 460")); // 230 at orders 1 to 4
    letter->setCurrentIndex(1);
    EXPECT_EQ(AccessibleName(table), QStringLiteral("Harmonics of letter B"));
    EXPECT_EQ(AccessibleName(rms), QStringLiteral("RMS: 0"));
}

// Enters a whole calculation without a key press. With A = 120 and B = 3 - 4i, A*A/B is 14400 * (3
// + 4i) / 25, so row C must read 1728 and 2304.
TEST(GuiAccessibility, TextSetThroughTheEditableTextInterfaceIsWhatRunReads) {
    Gui gui;
    const struct {
        Field field;
        const char* text;
    } inputs[] = {
        {Fields::RealPart(1), "120"},       {Fields::ImaginaryPart(1), "0"},
        {Fields::RealPart(2), "3"},         {Fields::ImaginaryPart(2), "-4"},
        {Fields::Relationship(3), "A*A/B"},
    };
    for (const auto& input : inputs) {
        QAccessibleEditableTextInterface* editable =
            Accessible(gui.Edit(input.field))->editableTextInterface();
        ASSERT_NE(editable, nullptr);
        // The two offsets are the start and end of the text to replace, so 0 and the shown length
        // cover the whole field. In an empty field the range is 0 to 0 and the text is simply
        // inserted.
        editable->replaceText(0, gui.Shown(input.field).size(), QString::fromLatin1(input.text));
        // Checked before the run, field by field: the model must have the text at once, without
        // Enter or a change of focus.
        EXPECT_EQ(gui.model.Text(input.field), QString::fromLatin1(input.text));
    }
    gui.Click(QStringLiteral("Button4"));
    EXPECT_EQ(gui.Shown(Fields::RealPart(3)), QStringLiteral("1,728.0000"));
    EXPECT_EQ(gui.Shown(Fields::ImaginaryPart(3)), QStringLiteral("2,304.0000"));
    // One typed step per field, as if typed; undone, the model and the widget agree again.
    gui.Action("Undo")->trigger();
    // The first Undo takes back the run, the second the relation of row C, which was the last
    // input set. Were the replacement recorded as several steps, two would not be enough to empty
    // the field.
    gui.Action("Undo")->trigger();
    EXPECT_EQ(gui.model.Text(Fields::Relationship(3)), QString());
    EXPECT_EQ(gui.Shown(Fields::Relationship(3)), QString());
}

// A toggle through accessibility must do the same work as a click: 3 and 4 become the modulus 5,
// the root of 9 + 16, and the angle 53.1301 degrees, whose tangent is 4/3.
TEST(GuiAccessibility, AChoiceToggledThroughItsActionRunsItsConversion) {
    Gui gui;
    gui.Type(Fields::EditRE, QStringLiteral("3"));
    gui.Type(Fields::EditIM, QStringLiteral("4"));
    QAccessibleActionInterface* actions =
        Accessible(gui.Find<QAbstractButton>(QStringLiteral("RadioButtonMU")))->actionInterface();
    ASSERT_NE(actions, nullptr);
    // The action is looked up first, so that a button which does not offer it fails here and not
    // later as a conversion that did not happen.
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    actions->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(gui.model.SelectedChoice(), Choice::MU);
    EXPECT_EQ(gui.Shown(Fields::EditRE), QStringLiteral("5.0000"));
    EXPECT_EQ(gui.Shown(Fields::EditIM), QStringLiteral("53.1301"));

    // This choice shows its effect by opening a panel, so the visible panel is the proof that the
    // toggle reached the window's own handling.
    Accessible(gui.Find<QAbstractButton>(QStringLiteral("RadioButtonLC")))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(gui.Panel("PanelLC")->isVisible());
}
