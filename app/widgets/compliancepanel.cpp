/*
 * Turns a handful of controls into a ComplianceChoice, has the chosen letter's components checked
 * against it and shows the outcome as a verdict, notes and a table. A change by the user goes
 * through the lambda of ConnectChoices: visibility, the ChoiceChosen signal, then Refresh. A
 * change of the model's settings comes in the other way, through ShowSheetChoice, which fills the
 * controls with their signals blocked. ShownChoice is the one reading of the controls, used for
 * both directions and for Refresh. Several chooser indexes and the order of inputRows_ carry
 * meaning, so entries cannot be reordered in one place alone.
 */
#include "app/widgets/compliancepanel.h"

#include "app/widgets/namedcombobox.h"
#include "sheet/numbertext.h"
#include "window/compliancetext.h"
#include "window/fields.h"
#include "window/tfbazaxe.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTextDocumentFragment>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

namespace {

// The standards in the order the chooser lists them, after "—" (none).
const ComplianceStandard Standards[] = {
    ComplianceStandard::Ieee519_2014, ComplianceStandard::Ieee519_2022,
    ComplianceStandard::Iec61000_3_2, ComplianceStandard::En50160};

// A failure's colour, light enough for the text over it to read in either theme's text.
const QColor FailColour(255, 205, 205);

// Takes the index in the standard chooser, not the enum value. Index 0 is "none", so 1 and 2 are
// the first two entries of Standards; a new order there must be followed here and in
// ShowRelevantInputs.
bool IsIeee519(int standardIndex) {
    return standardIndex == 1 || standardIndex == 2;
}

} // namespace

CompliancePanel::CompliancePanel(TFBazaXE& model, QWidget* parent)
    : ResultPanel(parent), model_(model) {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    BuildChoosers(*grid);
    BuildInputs(*grid);

    verdict_ = new QLabel(this);
    verdict_->setObjectName(QStringLiteral("ComplianceVerdict"));
    verdict_->setWordWrap(true);
    verdict_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    notes_ = new QLabel(this);
    notes_->setObjectName(QStringLiteral("ComplianceNotes"));
    notes_->setWordWrap(true);
    table_ = new QTableWidget(0, 5, this);
    table_->setObjectName(QStringLiteral("ComplianceTable"));
    table_->setAccessibleName(tr("Compliance per order"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    // The choosers, the inputs, the verdict and the notes scroll where a short screen has no
    // room for them beside the table, rather than being squeezed.
    auto* top = new QWidget;
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addLayout(grid);
    topLayout->addWidget(MakeStaleNote("ComplianceStaleNote"));
    topLayout->addWidget(verdict_);
    topLayout->addWidget(notes_);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ComplianceInputsArea"));
    scroll->setAccessibleName(tr("Check and verdict"));
    // The scroll area takes ownership of top, which was made without a parent. Its layout has to
    // be in place before this call, or the contents would not show.
    scroll->setWidget(top);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // With a resizable widget the contents follow the width of the viewport, so the verdict and
    // the notes wrap instead of running off to the side.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 2);
    layout->addWidget(table_, 1);

    copy_ = new QAction(tr("Copy"), this);
    copy_->setObjectName(QStringLiteral("ComplianceCopy"));
    connect(copy_, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(TableText()); });
    // One action serves both menus: the table's own, and the panel's for a click elsewhere.
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);
    table_->addAction(copy_);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    addAction(copy_);

    // The controls are brought in line with the sheet before ConnectChoices, so that filling them
    // for the first time does not emit ChoiceChosen.
    ShowRelevantInputs();
    ShowSheetChoice();
    ConnectChoices();
    connect(&model_, &TFBazaXE::SettingsChanged, this, &CompliancePanel::ShowSheetChoice);
    // ShowSheetChoice returns early when the sheet's choice equals the one shown, as with a sheet
    // that has none, so the first verdict text is set here.
    Refresh();
}

// Puts the caption at `column` and the chooser to its right. The "&" marks the shortcut key, which
// moves the focus to the buddy; it is taken out of the spoken name, so "Le&tter" is read as
// "Letter". Callers that need another spoken name set it afterwards.
QComboBox* CompliancePanel::MakeChooser(QGridLayout& grid, int line, int column, const char* name,
                                        const QString& caption, const QStringList& items) {
    auto* chooser = new NamedComboBox(this);
    chooser->setObjectName(QString::fromLatin1(name));
    chooser->addItems(items);
    auto* label = new QLabel(caption, this);
    label->setBuddy(chooser);
    chooser->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    grid.addWidget(label, line, column);
    grid.addWidget(chooser, line, column + 1);
    return chooser;
}

void CompliancePanel::BuildChoosers(QGridLayout& grid) {
    // NoValue takes index 0, so the standard at index i of the chooser is Standards[i - 1].
    QStringList standards{NoValue};
    for (const ComplianceStandard standard : Standards) {
        standards << QString::fromLatin1(StandardName(standard));
    }
    standard_ = MakeChooser(grid, 0, 0, "ComplianceStandard", tr("&Standard"), standards);
    QStringList letters;
    // Rows count from 1 and the chooser from 0: row 1 is index 0. The letters run over SheetRows,
    // not just the rows visible in the window.
    for (int row = 1; row <= Fields::SheetRows; ++row) {
        letters << QString(QLatin1Char(Fields::RowLetter(row)));
    }
    letter_ = MakeChooser(grid, 0, 2, "ComplianceLetter", tr("Le&tter"), letters);
    // The Harmonics panel has a "Letter" too: a screen reader tells them apart.
    letter_->setAccessibleName(tr("Letter to check"));
    quantity_ = MakeChooser(grid, 1, 0, "ComplianceQuantity", tr("Is &a"),
                            {tr("current"), tr("voltage")});
    quantity_->setAccessibleName(tr("Current or voltage"));
}

// Fills three cells of a line: caption, field and unit. It also appends them to inputRows_ as one
// group, so the order of the calls decides which entry of `shown` in ShowRelevantInputs governs
// the group.
QLineEdit* CompliancePanel::MakeInput(QGridLayout& grid, int line, int column, const char* name,
                                      const QString& caption, const QString& unit,
                                      const QString& spoken) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    auto* label = new QLabel(caption, this);
    label->setBuddy(edit);
    auto* unitLabel = new QLabel(unit, this);
    edit->setAccessibleName(spoken);
    grid.addWidget(label, line, column);
    grid.addWidget(edit, line, column + 1);
    grid.addWidget(unitLabel, line, column + 2);
    inputRows_ << QList<QWidget*>{label, edit, unitLabel};
    return edit;
}

// Two inputs a line: the IEEE 519 ones, and in their places (never shown with them) those of
// IEC 61000-3-2, so that the panel is no wider than two inputs.
void CompliancePanel::BuildInputs(QGridLayout& grid) {
    // A grid of its own, so that the six narrow columns of the inputs do not have to line up with
    // the four of the choosers.
    auto* inputs = new QGridLayout;
    inputs->setHorizontalSpacing(4);
    il_ = MakeInput(*inputs, 0, 0, "ComplianceIL", tr("&IL"), QStringLiteral("A"),
                    tr("IL, maximum demand load current in A"));
    isc_ = MakeInput(*inputs, 0, 3, "ComplianceIsc", tr("Is&c"), QStringLiteral("A"),
                     tr("Isc, short-circuit current in A"));
    busKv_ = MakeInput(*inputs, 1, 0, "ComplianceBusKv", tr("&Bus"), QStringLiteral("kV"),
                       tr("Bus voltage in kV"));
    auto* classLabel = new QLabel(tr("&Class"), this);
    class_ = new NamedComboBox(this);
    class_->setObjectName(QStringLiteral("ComplianceClass"));
    class_->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                      QStringLiteral("D")});
    class_->setAccessibleName(tr("Class"));
    classLabel->setBuddy(class_);
    inputs->addWidget(classLabel, 0, 0);
    inputs->addWidget(class_, 0, 1);
    // The fourth group, index 3. Groups made by hand must be appended at the same point as their
    // place in `shown`, just as MakeInput does.
    inputRows_ << QList<QWidget*>{classLabel, class_};
    lambda_ = MakeInput(*inputs, 0, 3, "ComplianceLambda", QStringLiteral("λ"), QString(),
                        tr("λ, circuit power factor"));
    watts_ = MakeInput(*inputs, 0, 3, "ComplianceWatts", tr("&P"), QStringLiteral("W"),
                       tr("P, input power in W"));
    generation_ = new QCheckBox(tr("Generation e&quipment"), this);
    generation_->setObjectName(QStringLiteral("ComplianceGeneration"));
    inputs->addWidget(generation_, 1, 3, 1, 3);
    inputRows_ << QList<QWidget*>{generation_};
    grid.addLayout(inputs, 2, 0, 1, 4);
}

void CompliancePanel::ConnectChoices() {
    // Visibility comes first because the standard, quantity, class and generation box decide which
    // inputs apply. The lambda holds just `this`, so each connection can keep its own copy.
    const auto chosen = [this] {
        ShowRelevantInputs();
        emit ChoiceChosen(ShownChoice());
        Refresh();
    };
    for (QComboBox* chooser : {standard_, letter_, quantity_, class_}) {
        connect(chooser, &QComboBox::currentIndexChanged, this, chosen);
    }
    // An input is the sheet's once it is finished, not at every key.
    for (QLineEdit* edit : {il_, isc_, busKv_, lambda_, watts_}) {
        connect(edit, &QLineEdit::editingFinished, this, [this, chosen] {
            // editingFinished also comes when the field merely loses the focus. Comparing with the
            // settings keeps a visit without a change from being reported as a choice.
            if (ShownChoice() != ReadComplianceChoice(model_.Settings())) {
                chosen();
            }
        });
    }
    connect(generation_, &QCheckBox::toggled, this, chosen);
}

// A number as the user writes one, in the sheet's decimal convention or the C form; none for
// an empty field or a text that is no number (the check then names the input).
std::optional<double> CompliancePanel::InputValue(const QLineEdit* edit) const {
    // A field holding blanks alone counts as empty, and so as a missing input.
    QString text = edit->text().trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    double x = QLocale::c().toDouble(text, &ok);
    if (!ok) {
        text.replace(QString::fromStdString(model_.Locale().decimal), QStringLiteral("."));
        x = QLocale::c().toDouble(text, &ok);
    }
    // "inf" reads as a number, but no input is one: the check names it as missing.
    return ok && std::isfinite(x) ? std::optional<double>(x) : std::nullopt;
}

// Reads just the inputs that the standard, quantity and class call for and leaves the others at
// their defaults. Text left in a hidden field therefore neither reaches the check nor makes two
// choices differ, and it is there again when the user switches back.
std::optional<ComplianceChoice> CompliancePanel::ShownChoice() const {
    const int standard = standard_->currentIndex();
    if (standard <= 0) {
        return std::nullopt;
    }
    ComplianceChoice choice;
    ComplianceInputs& in = choice.inputs;
    in.standard = Standards[standard - 1];
    choice.row = letter_->currentIndex() + 1;
    in.quantity =
        quantity_->currentIndex() == 0 ? CheckedQuantity::Current : CheckedQuantity::Voltage;
    if (IsIeee519(standard)) {
        in.busKv = InputValue(busKv_);
        if (in.quantity == CheckedQuantity::Current) {
            in.il = InputValue(il_);
            in.generation = generation_->isChecked();
            // With generation equipment Isc is not an input: its field is hidden, and a number
            // still in it is ignored.
            in.isc = in.generation ? std::nullopt : InputValue(isc_);
        }
    }
    if (in.standard == ComplianceStandard::Iec61000_3_2) {
        // The index is cast directly, so the items A, B, C, D must stand in the order of the
        // IecClass values. Lambda is read for class C alone and watts for class D alone.
        in.iecClass = static_cast<IecClass>(class_->currentIndex());
        in.lambda = *in.iecClass == IecClass::C ? InputValue(lambda_) : std::nullopt;
        in.watts = *in.iecClass == IecClass::D ? InputValue(watts_) : std::nullopt;
    }
    return choice;
}

void CompliancePanel::ShowSheetChoice() {
    const std::optional<ComplianceChoice> choice = ReadComplianceChoice(model_.Settings());
    // Equal choices leave the controls untouched. This ends the round trip when the panel's own
    // change comes back through SettingsChanged, and it keeps the user's spelling of a number,
    // such as "12.50", from being rewritten.
    if (choice == ShownChoice()) {
        return;
    }
    const QList<QObject*> controls{standard_, letter_, quantity_, class_, il_,
                                   isc_,      busKv_,  lambda_,   watts_, generation_};
    // The blockers last to the end of the function. Without them the first setter would run the
    // `chosen` lambda and emit a choice half from the old sheet and half from the new.
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QObject* control : controls) {
        blockers.push_back(std::make_unique<QSignalBlocker>(control));
    }
    if (!choice) {
        // Index 0 is enough: the other controls keep their contents but are hidden or disabled,
        // and ShownChoice returns none before reading them.
        standard_->setCurrentIndex(0);
    } else {
        const ComplianceInputs& in = choice->inputs;
        // The inverse of Standards[standard - 1] in ShownChoice. It holds as long as the enum
        // values run from 0 in the order of Standards: the value 2 then gives index 3.
        standard_->setCurrentIndex(static_cast<int>(in.standard) + 1);
        letter_->setCurrentIndex(choice->row - 1);
        quantity_->setCurrentIndex(in.quantity == CheckedQuantity::Current ? 0 : 1);
        class_->setCurrentIndex(in.iecClass ? static_cast<int>(*in.iecClass) : 0);
        const auto show = [this](QLineEdit* edit, const std::optional<double>& x) {
            // Written in the sheet's number convention, which InputValue reads back; a missing
            // number becomes an empty field, which reads as missing again.
            edit->setText(x ? RoundTripFormat(*x, model_.Locale()) : QString());
        };
        show(il_, in.il);
        show(isc_, in.isc);
        show(busKv_, in.busKv);
        show(lambda_, in.lambda);
        show(watts_, in.watts);
        generation_->setChecked(in.generation);
    }
    ShowRelevantInputs();
    Refresh();
}

void CompliancePanel::ShowRelevantInputs() {
    const int standard = standard_->currentIndex();
    const bool current = quantity_->currentIndex() == 0;
    const bool iec = standard == 3;
    const bool ieeeCurrent = IsIeee519(standard) && current;
    // One entry for each group of inputRows_, in the order BuildInputs appended them: IL, Isc,
    // bus, class, lambda, watts, generation. For IEEE 519 and a current with the generation box
    // ticked, IL, bus and generation show and Isc does not; for a voltage, bus alone. EN 50160,
    // index 4, shows none.
    const bool shown[] = {
        ieeeCurrent, ieeeCurrent && !generation_->isChecked(), IsIeee519(standard),
        iec,         iec && class_->currentIndex() == 2,       iec && class_->currentIndex() == 3,
        ieeeCurrent};
    for (qsizetype i = 0; i < inputRows_.size(); ++i) {
        for (QWidget* widget : inputRows_[i]) {
            widget->setVisible(shown[i]);
        }
    }
    letter_->setEnabled(standard > 0);
    quantity_->setEnabled(standard > 0);
}

// Checks anew from the model's present letter value at each call and keeps no result but the table
// shown. It emits nothing, so it can be called from either direction of change.
void CompliancePanel::Refresh() {
    const std::optional<ComplianceChoice> choice = ShownChoice();
    if (!choice) {
        // Resetting shown_ along with the widgets makes Copy give an empty text, not the table of
        // the choice before.
        shown_ = ComplianceTable();
        verdict_->setText(tr("Choose a standard to judge a letter against its limits."));
        notes_->clear();
        table_->setRowCount(0);
        return;
    }
    const ComplianceView view{
        *choice, CheckCompliance(model_.LetterValue(choice->row).Components(), choice->inputs)};
    ShowTable(MakeComplianceTable(view, model_.Locale(), model_.ShownValueOptions().digits));
}

void CompliancePanel::ShowTable(const ComplianceTable& table) {
    shown_ = table;
    if (!table.refusal.isEmpty()) {
        verdict_->setText(tr("No verdict: %1").arg(table.refusal));
    } else {
        // The label reads this as rich text because of the bold tag, so the inserted parts are
        // escaped: a "<" in them would otherwise be taken for the start of a tag.
        verdict_->setText(tr("<b>%1</b> by %2; values in %3")
                              .arg(table.verdict.toHtmlEscaped(), table.table.toHtmlEscaped(),
                                   table.unit.toHtmlEscaped()));
    }
    // A screen reader reads the words, not the markup ("&lt;" as "<").
    verdict_->setAccessibleName(QTextDocumentFragment::fromHtml(verdict_->text()).toPlainText());
    notes_->setText(table.notes.join(QLatin1Char('\n')));
    // The column count must be set before the labels, which fill existing columns only. The labels
    // also create the header items that the tooltips below are put on, so `columns` may not be
    // longer than `shortColumns`.
    table_->setColumnCount(static_cast<int>(table.shortColumns.size()));
    table_->setHorizontalHeaderLabels(table.shortColumns);
    for (qsizetype c = 0; c < table.columns.size(); ++c) {
        table_->horizontalHeaderItem(static_cast<int>(c))->setToolTip(table.columns[c]);
    }
    table_->setRowCount(static_cast<int>(table.rows.size()));
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const ComplianceTable::Row& row = table.rows[r];
        for (qsizetype c = 0; c < row.cells.size(); ++c) {
            auto* item = new QTableWidgetItem(row.cells[c]);
            // The first and last cells are words and stand left, the ones between are numbers and
            // stand right. In a row of five, cells 0 and 4 are left and 1 to 3 right.
            item->setTextAlignment(c == 0 || c + 1 == row.cells.size()
                                       ? Qt::AlignLeft | Qt::AlignVCenter
                                       : Qt::AlignRight | Qt::AlignVCenter);
            if (!row.pass) {
                item->setBackground(FailColour);
                item->setForeground(Qt::black);
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            // The table takes ownership of the item and deletes the one that was in the cell, so
            // repeated refreshes do not pile up items.
            table_->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
    table_->resizeRowsToContents();
}

// Greys the results but leaves their text in place; the choosers and inputs stay usable.
void CompliancePanel::ShowStale(bool stale) {
    verdict_->setEnabled(!stale);
    notes_->setEnabled(!stale);
    table_->setEnabled(!stale);
}

// Lists the hidden inputs too, since which of them show changes with the choice; Qt passes over
// hidden widgets when tabbing.
QList<QWidget*> CompliancePanel::FocusOrder() const {
    return {standard_,   letter_, quantity_, il_,    isc_,  busKv_,
            generation_, class_,  lambda_,   watts_, table_};
}

QString CompliancePanel::TableText() const {
    // An empty title marks the blank table that Refresh stores when no standard is chosen.
    return shown_.title.isEmpty() ? QString() : ComplianceTableText(shown_);
}
