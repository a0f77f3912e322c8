// The second floor of the start-up benchmark: the widgets of Quenvar's first window, with their
// texts, in the same layout, and nothing else (no sheet, no commands, no files). What it costs
// over the minimal window is what Qt itself asks for a window of this content.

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
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QScreen>
#include <string_view>
#include <vector>

namespace {

// Axes and a line of text, as the phasor diagram draws them with no values.
class Diagram : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawLine(width() / 2, 10, width() / 2, height() - 10);
        painter.drawLine(10, height() / 2, width() - 10, height() / 2);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Every letter is zero at order 1."));
    }
};

QIcon Icon(QColor colour) {
    QPixmap pixmap(24, 24);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

QWidget* WorkingValue(QWidget* parent) {
    auto* view = new QWidget(parent);
    auto* inputOutput = new QGroupBox(QStringLiteral(" Input Output "), view);
    auto* values = new QHBoxLayout(inputOutput);
    for (const char* name : {"a", "b"}) {
        values->addWidget(new QLabel(QString::fromLatin1(name), inputOutput));
        values->addWidget(new QLineEdit(inputOutput), 1);
    }
    auto* conversions = new QGroupBox(QStringLiteral(" Conversions "), view);
    auto* choices = new QGridLayout(conversions);
    const char* captions[] = {"(a, b)", "(module, angle)", "(module, cosFi)-->(a, b)", "L,C->Z"};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QRadioButton(QString::fromLatin1(captions[i]), conversions);
        button->setChecked(i == 0);
        choices->addWidget(button, i % 2, i / 2);
    }
    auto* layout = new QGridLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(inputOutput, 0, 0);
    layout->addWidget(conversions, 0, 1);
    layout->setColumnStretch(0, 1);
    return view;
}

QWidget* Rows(QWidget* parent) {
    auto* box = new QGroupBox(QStringLiteral(" Relationships "), parent);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("RE"), box), 0, 2, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("IM"), box), 0, 3, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("Comments >>>"), box), 0, 6);
    for (int row = 1; row <= 12; ++row) {
        grid->addWidget(new QLabel(QString(QLatin1Char('A' + row - 1)), box), row, 0);
        for (int column : {1, 2, 3, 6}) {
            grid->addWidget(new QLineEdit(box), row, column);
        }
        for (const char* caption : {"<<", ">>"}) {
            auto* button = new QToolButton(box);
            button->setText(QString::fromLatin1(caption));
            grid->addWidget(button, row, caption[0] == '<' ? 4 : 5);
        }
    }
    return box;
}

QWidget* Harmonics(QWidget* parent) {
    auto* panel = new QWidget(parent);
    auto* letter = new QComboBox(panel);
    for (int row = 0; row < 15; ++row) {
        letter->addItem(QString(QLatin1Char('A' + row)));
    }
    auto* chooser = new QHBoxLayout;
    chooser->addWidget(new QLabel(QStringLiteral("&Letter"), panel));
    chooser->addWidget(letter);
    chooser->addStretch(1);
    auto* table = new QTableWidget(5, 5, panel);
    table->setHorizontalHeaderLabels({QStringLiteral("Order"), QStringLiteral("Re"),
                                      QStringLiteral("Im"), QStringLiteral("Modulus"),
                                      QStringLiteral("Angle (°)")});
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    for (int k = 0; k < 5; ++k) {
        table->setItem(k, 0, new QTableWidgetItem(QString::number(k)));
        for (int column = 1; column < 5; ++column) {
            table->setItem(k, column, new QTableWidgetItem(QStringLiteral("0.0000")));
        }
    }
    table->resizeRowsToContents();
    auto* form = new QFormLayout;
    for (const char* caption : {"RMS", "Distortion RMS", "THD (% of fundamental)", "THD (% of RMS)"}) {
        form->addRow(QString::fromLatin1(caption), new QLabel(QStringLiteral("0.0000"), panel));
    }
    auto* layout = new QVBoxLayout(panel);
    layout->addLayout(chooser);
    layout->addWidget(table);
    layout->addLayout(form);
    return panel;
}

QWidget* Phasors(QWidget* parent) {
    auto* panel = new QWidget(parent);
    auto* order = new QSpinBox(panel);
    order->setRange(1, 4);
    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel(QStringLiteral("&Order"), panel));
    controls->addWidget(order);
    controls->addStretch(1);
    controls->addWidget(new QPushButton(QStringLiteral("Save image..."), panel));
    auto* layout = new QVBoxLayout(panel);
    layout->addLayout(controls);
    layout->addWidget(new Diagram(panel), 1);
    return panel;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Widget floor"));

    const char* menus[][6] = {{"&File", "&New", "&Open...", "Save &as...", "&Print...", "E&xit"},
                              {"&Edit", "&Undo", "&Redo", nullptr},
                              {"&Operation", "&RUN", "&Conjugate", nullptr},
                              {"&View", "&Harmonics", "&Phasor diagram", nullptr},
                              {"&Help", "&Help", "&About", nullptr}};
    for (const auto& menu : menus) {
        QMenu* added = window.menuBar()->addMenu(QString::fromLatin1(menu[0]));
        for (int i = 1; i < 6 && menu[i] != nullptr; ++i) {
            added->addAction(QString::fromLatin1(menu[i]));
        }
    }
    QToolBar* tools = window.addToolBar(QStringLiteral("Tools"));
    for (QColor colour : {Qt::white, Qt::yellow, Qt::blue, Qt::gray}) {
        tools->addAction(Icon(colour), QString());
    }
    tools->addSeparator();
    for (const char* caption : {"RUN", "Conjugate"}) {
        auto* button = new QToolButton(tools);
        button->setText(QString::fromLatin1(caption));
        tools->addWidget(button);
        button->setAutoRaise(false);
    }
    tools->addSeparator();
    tools->addWidget(new QLineEdit(tools));

    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(WorkingValue(central));
    layout->addWidget(Rows(central));
    layout->addStretch(1);
    window.setCentralWidget(central);

    std::vector<QDockWidget*> docks;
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
    const bool tall = window.screen() != nullptr &&
                      window.screen()->availableGeometry().height() >= 900;
    QDockWidget* beside = tall ? docks[0] : docks[1];
    for (const char* title : {"Power", "Compliance", "Waveform and spectrum"}) {
        auto* dock = new QDockWidget(QString::fromLatin1(title), &window);
        const bool waveform = title == std::string_view("Waveform and spectrum");
        // Below the sheet the waveform is in view: a drawing like the diagram's.
        dock->setWidget(tall && waveform ? static_cast<QWidget*>(new Diagram(dock))
                                         : new QWidget(dock));
        if (tall && waveform) {
            window.addDockWidget(Qt::BottomDockWidgetArea, dock);
        } else {
            window.tabifyDockWidget(beside, dock);
            beside = dock;
        }
    }
    docks[0]->raise();
    docks[1]->raise();
    window.statusBar();
    window.resize(window.sizeHint());
    window.show();
    return QApplication::exec();
}
