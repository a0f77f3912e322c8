// The second floor of the start-up benchmark: the widgets of Quenvar's first window, with their
// texts, in the same layout and at the same size, and nothing else (no sheet, no commands, no
// files): the working value with the phasor line and its history, the rows, Harmonics and the
// phasor diagram, the waveform below the sheet on a tall screen, the tab bars of the docks
// behind them. What it costs over the minimal window is what Qt itself asks for a window of
// this content.

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QScreen>
#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// Axes and a line of text, as the phasor diagram and the waveform draw them with no values.
class Diagram : public QWidget {
public:
    // The text goes through fromUtf8 because callers pass characters outside ASCII, such as the
    // dash in the waveform's caption. With `square` the height follows the width; without it the
    // widget grows in both directions.
    Diagram(const char* text, bool square, QWidget* parent)
        : QWidget(parent), text_(QString::fromUtf8(text)), square_(square) {
        QSizePolicy policy(QSizePolicy::Expanding, square ? QSizePolicy::Preferred
                                                          : QSizePolicy::Expanding);
        // The policy's flag has to agree with hasHeightForWidth() below, so both come from the
        // same `square` value.
        policy.setHeightForWidth(square);
        setSizePolicy(policy);
    }
    bool hasHeightForWidth() const override { return square_; }
    // A square diagram given 400 pixels of width asks for 400 of height. The -1 is Qt's own answer
    // for a widget whose height does not depend on its width.
    int heightForWidth(int width) const override { return square_ ? width : -1; }

protected:
    // Everything is drawn anew from the current size, so no state has to be kept in step when the
    // widget is resized.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawLine(width() / 2, 10, width() / 2, height() - 10);
        painter.drawLine(10, height() / 2, width() - 10, height() / 2);
        for (int tick = 1; tick < 10; ++tick) {
            // Multiplying before dividing keeps the rounding below one pixel: at a width of 405
            // the ninth tick falls at 364, where 405 / 10 * 9 would give 360.
            const int x = width() * tick / 10;
            painter.drawLine(x, height() / 2 - 3, x, height() / 2 + 3);
            // The labels are twice the tick's number, 2 to 18, and sit 4 pixels above the lower
            // edge whatever the height.
            painter.drawText(QPoint(x - 4, height() - 4), QString::number(tick * 2));
        }
        painter.drawText(rect(), Qt::AlignCenter, text_);
    }

private:
    QString text_;
    bool square_;
};

// A plain square of colour needs no image file, so reading one adds nothing to the measured start.
// A QPixmap needs the application object, so this may be called only after QApplication has been
// built.
QIcon Icon(QColor colour) {
    QPixmap pixmap(24, 24);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// The button with its drop-down of fifteen checkable letters, A to O ('A' + 14), built in full at
// once although the menu stays closed during the start.
QPushButton* MenuButton(const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    // QPushButton::setMenu() does not take ownership of the menu, so the button is made its parent
    // here and deletes it.
    auto* menu = new QMenu(button);
    for (int row = 0; row < 15; ++row) {
        menu->addAction(QStringLiteral("Letter ") + QLatin1Char('A' + row))->setCheckable(true);
    }
    button->setMenu(menu);
    return button;
}

// The working value: the phasor line over a and b, the conversions over the line's history.
QWidget* WorkingValue(QWidget* parent) {
    // Two columns side by side: the input box on the left, the conversions over the history on the
    // right. The caller gets a widget owned by `parent`.
    auto* view = new QWidget(parent);
    auto* inputOutput = new QGroupBox(QStringLiteral(" Input Output "), view);
    auto* values = new QGridLayout(inputOutput);
    auto* line = new QLineEdit(inputOutput);
    line->setPlaceholderText(QStringLiteral("230*conj(8∠-36.87°)"));
    values->addWidget(new QLabel(QStringLiteral("="), inputOutput), 0, 0);
    values->addWidget(line, 0, 1);
    // Grid row 0 holds the phasor line, so a and b go to rows 1 and 2; `row` advances with the
    // edit, after the label has used it.
    int row = 1;
    for (const char* name : {"a", "b"}) {
        values->addWidget(new QLabel(QString::fromLatin1(name), inputOutput), row, 0);
        auto* edit = new QLineEdit(inputOutput);
        // The width is measured in the edit's own font from a 21-character number with 15
        // significant digits, plus 12 pixels, so it follows the font and not a fixed pixel count.
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-1.23456789012346e-05")) + 12);
        values->addWidget(edit, row++, 1);
    }
    auto* conversions = new QGroupBox(QStringLiteral(" Conversions "), view);
    auto* choices = new QGridLayout(conversions);
    const char* captions[] = {"(a, b)", "(module, angle)", "(module, cosFi)-->(a, b)", "L,C->Z"};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QRadioButton(QString::fromLatin1(captions[i]), conversions);
        // Radio buttons with the same parent exclude one another, so checking the first is enough
        // to leave exactly one chosen.
        button->setChecked(i == 0);
        // The choices fill column by column: i = 0 and 1 go to rows 0 and 1 of column 0, i = 2 and
        // 3 to the same rows of column 1.
        choices->addWidget(button, i % 2, i / 2);
    }
    auto* history = new QListWidget(view);
    // Room for two lines of text with the frame above and below. With a font height of 16 and a
    // frame of 1 this is 18 * 2 + 2 + 4 = 42 pixels.
    history->setMinimumHeight((history->fontMetrics().height() + 2) * 2 + 2 * history->frameWidth() + 4);
    // MinimumExpanding would make the list's size hint its least height; the explicit minimum set
    // above takes precedence, so the list can shrink to two lines and still takes spare height.
    history->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    // The column is created without a parent and becomes part of the view's layout at addLayout()
    // below; its widgets already belong to `view`.
    auto* column = new QVBoxLayout;
    column->addWidget(conversions);
    column->addWidget(history, 1);
    auto* layout = new QGridLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(inputOutput, 0, 0);
    layout->addLayout(column, 0, 1);
    // Column 2 holds nothing. As the one column with a stretch it takes the spare width, which
    // keeps the two boxes at their own widths on the left.
    layout->setColumnStretch(2, 1);
    return view;
}

// The sheet's grid: column 0 the letter, 1 a wide edit, 2 and 3 the RE and IM numbers, 4 and 5 the
// two buttons, 6 the comment. Row 0 holds the headings, so the letters start at row 1.
QWidget* Rows(QWidget* parent) {
    auto* box = new QGroupBox(QStringLiteral(" Relationships "), parent);
    auto* grid = new QGridLayout(box);
    // The style's top and bottom margins are read first and put back, since setContentsMargins()
    // replaces the four together; the sides alone become 4 pixels.
    const QMargins margins = grid->contentsMargins();
    grid->setContentsMargins(4, margins.top(), 4, margins.bottom());
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(3);
    grid->addWidget(new QLabel(QStringLiteral("RE"), box), 0, 2, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("IM"), box), 0, 3, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("Comments >>>"), box), 0, 6);
    for (int row = 1; row <= 12; ++row) {
        // Row 1 gives 'A' and row 12 gives 'A' + 11 = 'L'.
        grid->addWidget(new QLabel(QString(QLatin1Char('A' + row - 1)), box), row, 0);
        // Columns 4 and 5 are left out here because the buttons of the inner loop below go there.
        for (int column : {1, 2, 3, 6}) {
            auto* edit = new QLineEdit(box);
            if (column == 2 || column == 3) {
                edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-1.23456789012346e-05")) + 12);
            } else {
                // A minimum and not a fixed width: columns 1 and 6 are the ones that stretch, so
                // their edits must be free to grow.
                edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("(A+B)*C")) + 12);
            }
            grid->addWidget(edit, row, column);
        }
        for (const char* caption : {"<<", ">>"}) {
            auto* button = new QToolButton(box);
            button->setText(QString::fromLatin1(caption));
            button->setFixedWidth(button->fontMetrics().horizontalAdvance(button->text()) + 10);
            // The caption's first character picks the column: "<<" goes to 4, ">>" to 5.
            grid->addWidget(button, row, caption[0] == '<' ? 4 : 5);
        }
    }
    // Columns 1 and 6 divide the width that the other columns leave, two parts to one, as far as
    // their minimum widths allow.
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(6, 1);
    return box;
}

// The panel has the letter chooser on top, the table of orders 0 to 4 in the middle and the four
// result lines below. The table's sizes are computed from its contents, so it must be filled
// before the sizing steps that follow.
QWidget* Harmonics(QWidget* parent) {
    auto* panel = new QWidget(parent);
    auto* letter = new QComboBox(panel);
    for (int row = 0; row < 15; ++row) {
        letter->addItem(QString(QLatin1Char('A' + row)));
    }
    auto* orders = new QLabel(QStringLiteral("RMS and THD over orders 1 to 4"), panel);
    orders->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    orders->setWordWrap(true);
    auto* chooser = new QHBoxLayout;
    auto* letterLabel = new QLabel(QStringLiteral("&Letter"), panel);
    // The buddy makes the label's mnemonic, Alt+L, move the focus to the combo box.
    letterLabel->setBuddy(letter);
    chooser->addWidget(letterLabel);
    chooser->addWidget(letter);
    chooser->addWidget(orders, 1);
    auto* table = new QTableWidget(5, 6, panel);
    table->setHorizontalHeaderLabels({QStringLiteral("Order"), QStringLiteral("Re"),
                                      QStringLiteral("Im"), QStringLiteral("Modulus"),
                                      QStringLiteral("Angle (°)"), QStringLiteral("%")});
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    for (int k = 0; k < 5; ++k) {
        auto* order = new QTableWidgetItem(QString::number(k));
        order->setTextAlignment(Qt::AlignCenter);
        table->setItem(k, 0, order);
        for (int column = 1; column < 6; ++column) {
            // With no values the numbers read 0, while the percentage in column 5 has nothing to
            // refer to and shows a dash.
            auto* item = new QTableWidgetItem(column == 5 ? QStringLiteral("—") : QStringLiteral("0"));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(k, column, item);
        }
    }
    // This sees only what is in the cells now, mere zeros, so the loop below widens the number
    // columns to what real values would need.
    table->resizeColumnsToContents();
    const int number = table->fontMetrics().horizontalAdvance(QStringLiteral("-12345.6")) + 12;
    for (int column = 1; column < 4; ++column) {
        // The larger of the two widths is kept, so a heading wider than the sample number is not
        // cut.
        table->setColumnWidth(column, std::max(table->columnWidth(column), number));
    }
    table->setColumnWidth(4, std::max(table->columnWidth(4),
                                      table->fontMetrics().horizontalAdvance(QStringLiteral("-179.9999")) + 12));
    table->resizeRowsToContents();
    // The height the table needs besides its rows: the heading and the frame's two edges. Row
    // heights are read after resizeRowsToContents(), since before it they are still the defaults.
    const int frame = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    table->setMinimumHeight(frame + 5 * table->rowHeight(0));
    // The range runs from five full rows to five rows and a horizontal scroll bar. With a heading
    // of 24, a frame of 1, rows of 20 and a bar of 14, the table is between 126 and 140 pixels
    // high.
    table->setMaximumHeight(frame + 5 * table->rowHeight(0) + table->horizontalScrollBar()->sizeHint().height());
    table->resizeColumnToContents(5);
    // The frame and the six columns add up to the least width that shows them without scrolling.
    // The vertical heading is hidden and so is not counted; the sum comes after the last change to
    // a column.
    int width = 2 * table->frameWidth();
    for (int column = 0; column < 6; ++column) {
        width += table->columnWidth(column);
    }
    table->setMinimumWidth(width);
    auto* form = new QFormLayout;
    for (const char* caption : {"RMS", "Distortion RMS", "THD (% of fundamental)", "THD (% of RMS)"}) {
        // The two captions beginning with T are the ratios, which show a dash without values; the
        // two RMS values show 0.
        auto* value = new QLabel(caption[0] == 'T' ? QStringLiteral("—") : QStringLiteral("0"), panel);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->addRow(QString::fromLatin1(caption), value);
    }
    auto* layout = new QVBoxLayout(panel);
    layout->addLayout(chooser);
    layout->addWidget(table);
    layout->addLayout(form);
    // Maximum makes the size hint the greatest height, so spare height in the dock area is not
    // claimed by this panel.
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    return panel;
}

// A row of controls over a square diagram. The stretch in the row pushes the image button to the
// right edge, and the one under the diagram takes the height a square does not use.
QWidget* Phasors(QWidget* parent) {
    auto* panel = new QWidget(parent);
    auto* order = new QSpinBox(panel);
    order->setRange(1, 4);
    auto* controls = new QHBoxLayout;
    controls->addWidget(MenuButton(QStringLiteral("Letters: all"), panel));
    controls->addSpacing(8);
    auto* orderLabel = new QLabel(QStringLiteral("Or&der"), panel);
    orderLabel->setBuddy(order);
    controls->addWidget(orderLabel);
    controls->addWidget(order);
    controls->addStretch(1);
    controls->addWidget(new QPushButton(QStringLiteral("Save image..."), panel));
    auto* layout = new QVBoxLayout(panel);
    layout->addLayout(controls);
    layout->addWidget(new Diagram("Every letter is zero at order 1.", true, panel));
    layout->addStretch(1);
    return panel;
}

// The waveform below the sheet, as tall as Quenvar asks for it there: two fifths of the screen.
class Waveforms : public QWidget {
public:
    // Builds the controls over two tabs; the first draws a diagram, the second is an empty page.
    // The preferred height is only stored here and takes effect through sizeHint().
    Waveforms(int preferredHeight, QWidget* parent)
        : QWidget(parent), preferredHeight_(preferredHeight) {
        auto* periods = new QSpinBox(this);
        periods->setRange(1, 2);
        auto* controls = new QHBoxLayout;
        controls->addWidget(MenuButton(QStringLiteral("Letters: A"), this));
        controls->addSpacing(8);
        auto* periodsLabel = new QLabel(QStringLiteral("Pe&riods"), this);
        periodsLabel->setBuddy(periods);
        controls->addWidget(periodsLabel);
        controls->addWidget(periods);
        controls->addSpacing(8);
        // The stretch goes to this label, so the controls before it stay together on the left.
        controls->addWidget(new QLabel(QStringLiteral("at 50 Hz (L,C panel)"), this), 1);
        auto* tabs = new QTabWidget(this);
        tabs->addTab(new Diagram("A: peak 0, crest factor —", false, tabs), QStringLiteral("Waveform"));
        tabs->addTab(new QWidget(tabs), QStringLiteral("Spectrum"));
        tabs->setDocumentMode(true);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(controls);
        layout->addWidget(tabs, 1);
    }
    // The width comes from the layout, and the height is raised to the preferred one. On a free
    // area 1080 pixels high the caller passes 1080 * 2 / 5 = 432; taller contents still win.
    QSize sizeHint() const override {
        const QSize contents = QWidget::sizeHint();
        return {contents.width(), std::max(contents.height(), preferredHeight_)};
    }

private:
    int preferredHeight_;
};

} // namespace

// Bars, central sheet and docks are put in before the size is worked out, because the window's
// size hint depends on them. The window is shown last, so it first appears at its final size.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Widget floor"));

    // Each row is a menu's title and then its entries. Rows shorter than six end in nullptr; the
    // File row is full and has no such end.
    const char* menus[][6] = {{"&File", "&New", "&Open...", "Save &as...", "&Print...", "E&xit"},
                              {"&Edit", "&Undo", "&Redo", nullptr},
                              {"&Operation", "&RUN", "&Conjugate", nullptr},
                              {"&View", "&Harmonics", "&Phasor diagram", nullptr},
                              {"&Help", "&Help", "&About", nullptr}};
    for (const auto& menu : menus) {
        QMenu* added = window.menuBar()->addMenu(QString::fromLatin1(menu[0]));
        // The bound is tested before the pointer, since the full File row would otherwise be read
        // past its sixth element.
        for (int i = 1; i < 6 && menu[i] != nullptr; ++i) {
            added->addAction(QString::fromLatin1(menu[i]));
        }
    }
    QToolBar* tools = window.addToolBar(QStringLiteral("Tools"));
    // New, Open, Save, Save as and Print, and the window's own icon.
    window.setWindowIcon(Icon(Qt::darkBlue));
    for (QColor colour : {Qt::white, Qt::yellow, Qt::blue, Qt::cyan, Qt::gray}) {
        tools->addAction(Icon(colour), QString());
    }
    tools->addSeparator();
    for (const char* caption : {"RUN", "Conjugate"}) {
        auto* button = new QToolButton(tools);
        button->setText(QString::fromLatin1(caption));
        tools->addWidget(button);
        // A tool button inside a QToolBar turns auto-raise on by itself; switching it off gives
        // these two a visible frame without the mouse over them.
        button->setAutoRaise(false);
    }
    tools->addSeparator();
    tools->addWidget(new QLineEdit(tools));

    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);
    auto* splitter = new QSplitter(Qt::Vertical, central);
    // Dragging the handle cannot shrink either part to nothing.
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(WorkingValue(splitter));
    // The rows sit in a wrapper whose stretch takes the spare height, so they stay together at the
    // top when the splitter gives the sheet more room.
    auto* sheet = new QWidget(splitter);
    auto* rows = new QVBoxLayout(sheet);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(Rows(sheet));
    rows->addStretch(1);
    splitter->addWidget(sheet);
    // Index 1 is the sheet, by the order of the addWidget() calls; it gets the extra height when
    // the window grows.
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter);
    window.setCentralWidget(central);

    std::vector<QDockWidget*> docks;
    // Both panels start as children of the window, and setWidget() below hands each to its dock.
    // The order matters: docks[0] is Harmonics and docks[1] the phasor diagram in the code that
    // follows.
    for (auto [title, content] : {std::pair{"Harmonics", Harmonics(&window)},
                                  std::pair{"Phasor diagram", Phasors(&window)}}) {
        auto* dock = new QDockWidget(QString::fromLatin1(title), &window);
        dock->setWidget(content);
        window.addDockWidget(Qt::RightDockWidgetArea, dock, Qt::Vertical);
        docks.push_back(dock);
    }
    // The docks the first window holds as tabs, with their tab bars, empty: what a window
    // shows of them before they are first raised. Placed as Quenvar places them: beside
    // Harmonics with the waveform below the sheet on a tall screen, beside the phasor
    // diagram on a short one.
    window.setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
    // The null test comes first, so where `tall` is true a screen exists, and the waveform's
    // height below may use it without testing again.
    const bool tall = window.screen() != nullptr &&
                      window.screen()->availableGeometry().height() >= 900;
    QDockWidget* beside = tall ? docks[0] : docks[1];
    for (const char* title : {"Power", "Compliance", "Waveform and spectrum"}) {
        auto* dock = new QDockWidget(QString::fromLatin1(title), &window);
        // The string_view makes this a comparison of characters; two plain `const char*` would be
        // compared by address.
        const bool waveform = title == std::string_view("Waveform and spectrum");
        // Below the sheet the waveform is in view, as tall as Quenvar makes it there.
        dock->setWidget(tall && waveform
                            ? static_cast<QWidget*>(new Waveforms(
                                  window.screen()->availableGeometry().height() * 2 / 5, dock))
                            : new QWidget(dock));
        if (tall && waveform) {
            window.addDockWidget(Qt::BottomDockWidgetArea, dock);
        } else {
            // Moving `beside` on places each new tab after the previous one. A tall screen gives
            // Harmonics, Power, Compliance; a short one gives Phasor diagram, Power, Compliance,
            // Waveform and spectrum.
            window.tabifyDockWidget(beside, dock);
            beside = dock;
        }
    }
    // The tabs just added must not hide the first two docks. Both are raised, since which of them
    // shares its place with tabs depends on the screen.
    docks[0]->raise();
    docks[1]->raise();
    // The status bar is created by the first call to statusBar(), so the call matters although its
    // result is dropped.
    window.statusBar();
    // As Quenvar: its size, at least three quarters of a large screen's width, within the
    // screen's free area, a usual frame left round it.
    const QSize room = window.screen() != nullptr
                           ? window.screen()->availableGeometry().size().shrunkBy({4, 32, 4, 6})
                           : window.sizeHint();
    // A screen with 1920 by 1080 free leaves a room of 1912 by 1042, and three quarters of that
    // width is 1434: a hint of 1200 is widened to 1434, a hint of 1500 stays.
    const QSize wanted(std::max(window.sizeHint().width(), room.width() * 3 / 4),
                       window.sizeHint().height());
    // The minimum is applied last so that it wins: on a screen too small for the contents the
    // window exceeds the room and does not squeeze its widgets.
    window.resize(wanted.boundedTo(room).expandedTo(window.minimumSizeHint()));
    window.show();
    return QApplication::exec();
}
