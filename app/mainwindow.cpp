/*
 * Assembles the main window and keeps it in step with the model. Typed text and clicks go to the
 * model or the file commands; the model answers with signals that update the fields, the choice,
 * the floating panels and the docks. Commands pass through RunCommand, which turns exceptions into
 * error messages and tells the relationship hints when a command is running. Construction has a
 * fixed order: widgets first, then the field bindings, which find edits by object name, then the
 * commands.
 */
#include "app/mainwindow.h"

#include "app/aboutpanel.h"
#include "app/bundledicon.h"
#include "app/exportcommands.h"
#include "app/guiresources.h"
#include "app/harmonicspanel.h"
#include "app/lcpanel.h"
#include "app/phasorpanel.h"
#include "app/relationshiphints.h"
#include "app/sheetrowsview.h"
#include "app/workingvalueview.h"
#include "sheet/errors.h"
#include "window/desktopservices.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace {

// A click triggers the action instead of calling the model, so the button and the menu entry run
// the same command through the same error handling.
QToolButton* MakeTextButton(const char* name, const QString& caption, QAction* action,
                            QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The hint is read after the caption is set, since it depends on the text; 16 pixels are added
    // to it.
    button->setMinimumWidth(button->sizeHint().width() + 16);
    QObject::connect(button, &QToolButton::clicked, action, &QAction::trigger);
    return button;
}

} // namespace

MainWindow::MainWindow(TFBazaXE& model, DesktopServices& services, QWidget* parent)
    : QMainWindow(parent), model_(model), services_(services), fileCommands_(model, services),
      actions_(this) {
    InitGuiResources();
    setObjectName(QStringLiteral("FBazaXE"));
    setWindowTitle(QStringLiteral("Quenvar - Calculator for Electrical Engineering"));
    setWindowIcon(BundledIcon(QStringLiteral(":/icons/quenvar.svg")));
    model_.SetServices(&services_);

    // The menus need the docks' toggle actions, and BindFields needs the edits of both the central
    // widget and the toolbar, so these calls cannot be reordered freely.
    BuildCentralWidget();
    BuildDocks();
    BuildMenus();
    BuildToolBar();
    BindFields();
    BindCommands();
    // Shortcuts work wherever the focus is, also with the menu bar out of sight.
    addActions(actions_.All());
    // Comes last because the size hint depends on the widgets built above.
    resize(sizeHint());
}

void MainWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("Fisier"));
    file->addAction(actions_.nou);
    file->addAction(actions_.deschide);
    file->addAction(actions_.salvareCa);
    file->addSeparator()->setObjectName(QStringLiteral("N1"));
    file->addAction(actions_.tipar);
    file->addAction(actions_.exportPdf);

    QMenu* operation = menuBar()->addMenu(QStringLiteral("&Operation"));
    operation->setObjectName(QStringLiteral("Operare"));
    operation->addAction(actions_.meniuRun);
    operation->addAction(actions_.meniuConjugate);

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("Vedere"));
    // The dock supplies this checkable action and keeps its tick right when the user closes the
    // dock by its own button.
    view->addAction(harmonicsDock_->toggleViewAction());
    view->addAction(phasorDock_->toggleViewAction());

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Ajuror"));
    help->addAction(actions_.asistentMeniu);
    help->addAction(actions_.despreMeniu);
}

void MainWindow::BuildToolBar() {
    QToolBar* toolBar = addToolBar(QStringLiteral("Tools"));
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->setContextMenuPolicy(Qt::PreventContextMenu);

    const std::pair<QAction*, const char*> imageButtons[] = {
        {actions_.nou, "SpeedButtonNOU2"},
        {actions_.deschide, "SpeedButtonDeschide"},
        {actions_.salvareCa, "SpeedButtonSalvare"},
        {actions_.tipar, "SpeedButton1"},
    };
    for (const auto& [action, name] : imageButtons) {
        // The toolbar makes the button while adding the action; widgetForAction would give null
        // before that.
        toolBar->addAction(action);
        toolBar->widgetForAction(action)->setObjectName(QString::fromLatin1(name));
    }
    // The Print button has no hint, though Qt would show the action's text as one.
    printButton_ = toolBar->widgetForAction(actions_.tipar);
    printButton_->installEventFilter(this);

    toolBar->addSeparator();
    for (QToolButton* button :
         {MakeTextButton("Button4", QStringLiteral("RUN"), actions_.meniuRun, toolBar),
          MakeTextButton("Button3", QStringLiteral("Conjugate"), actions_.meniuConjugate,
                         toolBar)}) {
        toolBar->addWidget(button);
        // Buttons with a caption, not flat toolbar icons; the toolbar makes them flat on adding.
        button->setAutoRaise(false);
    }
    toolBar->addSeparator();

    auto* editZ = new QLineEdit(toolBar);
    // BindFields finds the edit by this name; without it the field would stay unconnected.
    editZ->setObjectName(FieldName(Fields::EditZ));
    editZ->setMinimumWidth(160);
    editZ->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    toolBar->addWidget(editZ);
}

void MainWindow::BuildCentralWidget() {
    auto* central = new QWidget(this);
    workingValue_ = new WorkingValueView(central);
    sheetRows_ = new SheetRowsView(central);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(workingValue_);
    // The stretch of 1 gives the rows the spare height, while the working value above has none.
    layout->addWidget(sheetRows_, 1);
    setCentralWidget(central);

    // The panels float over the layout rather than taking part in it.
    lcPanel_ = new LCPanel(central);
    aboutPanel_ = new AboutPanel(model_.Addresses(), central);
    // The model may already have a panel open; PanelVisibilityChanged is connected later and
    // reports only what happens after that.
    lcPanel_->setVisible(model_.PanelVisible(Panel::LC));
    aboutPanel_->setVisible(model_.PanelVisible(Panel::Despre));
    // The filter lets PlacePanels run on each resize, which the layout does not do for floating
    // panels.
    central->installEventFilter(this);
}

void MainWindow::BuildDocks() {
    harmonics_ = new HarmonicsPanel(model_, this);
    phasors_ = new PhasorPanel(model_, this);
    const auto dock = [this](const char* name, const QString& title, QWidget* content) {
        auto* widget = new QDockWidget(title, this);
        widget->setObjectName(QString::fromLatin1(name));
        widget->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
        widget->setWidget(content);
        addDockWidget(Qt::RightDockWidgetArea, widget, Qt::Vertical);
        return widget;
    };
    harmonicsDock_ = dock("HarmonicsDock", QStringLiteral("Harmonics"), harmonics_);
    phasorDock_ = dock("PhasorDock", QStringLiteral("Phasor diagram"), phasors_);

    // Both docks show results, so they are read again when the sheet is evaluated, not at each
    // keystroke.
    connect(&model_, &TFBazaXE::SheetEvaluated, harmonics_, &HarmonicsPanel::Refresh);
    connect(&model_, &TFBazaXE::SheetEvaluated, phasors_, &PhasorPanel::Refresh);
}

void MainWindow::BindFields() {
    for (int i = 0; i < Fields::Count; ++i) {
        const Field field{i};
        auto* edit = findChild<QLineEdit*>(FieldName(field));
        if (edit == nullptr) {
            continue; // rows M to Z live in the model only
        }
        // Entries of fields without an edit are expected to be null: the TextChanged handler below
        // tests for that.
        edits_[i] = edit;
        // No limit of the widget's own: a sheet file may hold longer lines, kept whole.
        edit->setMaxLength(std::numeric_limits<int>::max());
        // Must follow setMaxLength, or a text longer than the widget's default limit would be cut
        // on the way in.
        edit->setText(model_.Text(field));
        edit->installEventFilter(this); // for the row the harmonics dock follows
        // textEdited is sent for the user's typing but not for setText, so text coming from the
        // model is not sent back to it.
        connect(edit, &QLineEdit::textEdited, this,
                [this, field](const QString& text) { model_.SetText(field, text); });
    }
    connect(&model_, &TFBazaXE::TextChanged, this, [this](Field field, const QString& text) {
        QLineEdit* edit = edits_[Fields::Index(field)];
        // Text the user is typing comes back unchanged; leave it, and its cursor, alone.
        if (edit != nullptr && edit->text() != text) {
            edit->setText(text);
        }
    });
    connect(&model_, &TFBazaXE::ChoiceChanged, workingValue_, &WorkingValueView::ShowChoice);
    connect(&model_, &TFBazaXE::PanelVisibilityChanged, this, &MainWindow::ShowPanel);
    // Shows the present choice by hand, since the signal speaks only of later changes.
    workingValue_->ShowChoice(model_.SelectedChoice());

    RelationshipHints::Edits relationships{};
    // Rows count from 1 and the array from 0. The edits must have been found by now, so this loop
    // comes after the one above.
    for (int row = 1; row <= Fields::VisibleRows; ++row) {
        relationships[row - 1] = edits_[Fields::Index(Fields::Relationship(row))];
    }
    hints_ = new RelationshipHints(model_, relationships, *statusBar(), this);
}

void MainWindow::BindCommands() {
    // The command is moved into the slot, which keeps it as long as the connection lives. Menu,
    // toolbar and shortcut all trigger the action and so arrive here.
    const auto bind = [this](QAction* action, std::function<void()> command) {
        connect(action, &QAction::triggered, this,
                [this, command = std::move(command)] { RunCommand(command); });
    };
    bind(actions_.nou, [this] { fileCommands_.New(); });
    bind(actions_.deschide, [this] { fileCommands_.Open(); });
    bind(actions_.salvareCa, [this] { fileCommands_.SaveAs(); });
    bind(actions_.tipar, [this] { model_.Print(); });
    bind(actions_.exportPdf, [this] { ExportPdf(*this, services_); });
    bind(actions_.meniuRun, [this] { model_.RunSheet(); });
    bind(actions_.meniuConjugate, [this] { model_.Conjugate(); });
    bind(actions_.asistentMeniu, [this] { model_.Help(); });
    bind(actions_.despreMeniu, [this] { model_.ShowAbout(); });

    // RunCommand returns normally even when the command threw, so the ShowChoice below also runs
    // after a failed conversion and puts the mark back on the model's choice.
    connect(workingValue_, &WorkingValueView::ChoiceClicked, this, [this](Choice choice) {
        RunCommand([this, choice] { model_.SelectChoice(choice); });
        // The button group checked the clicked button itself; the model has the last word.
        workingValue_->ShowChoice(model_.SelectedChoice());
    });
    connect(sheetRows_, &SheetRowsView::StoreClicked, this,
            [this](int row) { RunCommand([this, row] { model_.StoreIntoRow(row); }); });
    connect(sheetRows_, &SheetRowsView::LoadClicked, this,
            [this](int row) { RunCommand([this, row] { model_.LoadFromRow(row); }); });
    connect(lcPanel_, &LCPanel::InductiveClicked, this,
            [this] { RunCommand([this] { model_.InductiveReactance(); }); });
    connect(lcPanel_, &LCPanel::CapacitiveClicked, this,
            [this] { RunCommand([this] { model_.CapacitiveReactance(); }); });
    connect(aboutPanel_, &AboutPanel::CloseClicked, this,
            [this] { RunCommand([this] { model_.CloseAbout(); }); });
    connect(aboutPanel_, &AboutPanel::LinkActivated, this, [this](const QString& address) {
        RunCommand([this, address] { services_.OpenUrl(address); });
    });
    connect(phasors_, &PhasorPanel::SaveImageClicked, this,
            [this] { RunCommand([this] { SavePhasorImageAs(phasors_->Diagram(), services_); }); });
}

// Returns true when the command finished and false when its exception was shown to the user.
// Commands can nest, for instance when a dialog's event loop lets another one start: the depth
// goes 0, 1, 2, 1, 0, and the hints hear "running" once at the first step and "not running" once
// at the last. The guard's destructor lowers the depth on an exception too.
bool MainWindow::RunCommand(const std::function<void()>& command) {
    struct Running {
        MainWindow* self;
        explicit Running(MainWindow* window) : self(window) {
            if (self->commandDepth_++ == 0) {
                self->hints_->SetCommandRunning(true);
            }
        }
        ~Running() {
            if (--self->commandDepth_ == 0) {
                self->hints_->SetCommandRunning(false);
            }
        }
    } running(this);
    try {
        // Runs inside the guard's scope, as do the handlers below, so the hints still count the
        // command as running while an error is being shown.
        command();
        return true;
    } catch (const QuenvarError& error) {
        services_.ShowError(error.Message());
    } catch (const std::exception&) {
        services_.ShowError(QString());
    }
    return false;
}

void MainWindow::OpenSheet(const QString& path) {
    // Capturing the path by reference is fine here because RunCommand calls the command before it
    // returns.
    RunCommand([this, &path] { fileCommands_.OpenFile(path); });
}

// Called when the model changes a panel's visibility. The panels are placed before being shown, so
// a panel does not appear at an old position first.
void MainWindow::ShowPanel(Panel panel, bool visible) {
    QWidget* widget = panel == Panel::LC ? static_cast<QWidget*>(lcPanel_) : aboutPanel_;
    if (visible) {
        PlacePanels();
        widget->show();
        widget->raise();
        // The About panel stays above the L,C panel when both are shown.
        aboutPanel_->raise();
    } else {
        widget->hide();
    }
}

void MainWindow::PlacePanels() {
    QWidget* central = centralWidget();
    // The About panel covers the whole central area.
    aboutPanel_->setGeometry(central->rect());

    // Under the conversion choices, right-aligned with their frame, inside the window.
    QWidget* frame = workingValue_->ConversionsFrame();
    const QRect frameRect(frame->mapTo(central, QPoint(0, 0)), frame->size());
    const QSize size = lcPanel_->sizeHint();
    // QRect::right() is the last column inside the frame, hence the + 1: with right() 599 and a
    // panel 200 wide, x is 400 and the panel ends at column 599 too. The inner max keeps the upper
    // bound from going below 0 in a window narrower than the panel, as std::clamp needs ordered
    // bounds.
    const int x = std::clamp(frameRect.right() - size.width() + 1, 0,
                             std::max(0, central->width() - size.width()));
    // The panel starts 4 pixels above the frame's last line, or higher when it would not fit: with
    // bottom() 120, a height of 300 and a panel 200 high, 116 is cut to 100.
    const int y =
        std::clamp(frameRect.bottom() - 4, 0, std::max(0, central->height() - size.height()));
    lcPanel_->setGeometry(QRect(QPoint(x, y), size));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    bool mayClose = false;
    // mayClose starts as false, so if the question or a save throws, the error is shown and the
    // window stays open with the sheet.
    RunCommand([this, &mayClose] { mayClose = fileCommands_.ConfirmDiscardChanges(); });
    if (mayClose) {
        event->accept();
    } else {
        event->ignore();
    }
}

// Finds the row that owns the focused widget and shows it in the harmonics dock. A widget outside
// the rows, such as EditZ, matches nothing and leaves the dock on its present row.
void MainWindow::FollowRow(QObject* field) {
    for (int row = 1; row <= Fields::VisibleRows; ++row) {
        for (const Field rowField : {Fields::Relationship(row), Fields::RealPart(row),
                                     Fields::ImaginaryPart(row), Fields::Comment(row)}) {
            if (edits_[Fields::Index(rowField)] == field) {
                harmonics_->ShowRow(row);
                return;
            }
        }
    }
}

// Serves the field edits, the Print button and the central widget, which all have this window
// installed as filter. Only the tooltip is swallowed by returning true; focus and resize events go
// on to their widgets.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        FollowRow(watched);
    }
    if (watched == printButton_ && event->type() == QEvent::ToolTip) {
        return true;
    }
    if (watched == centralWidget() && event->type() == QEvent::Resize) {
        PlacePanels();
    }
    return QMainWindow::eventFilter(watched, event);
}
