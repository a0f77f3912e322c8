#include "app/widgets/mainwindow.h"

#include "app/commands/controltable.h"
#include "app/commands/copycommands.h"
#include "app/commands/exportcommands.h"
#include "app/commands/fielddiagnostics.h"
#include "app/platform/accessiblenames.h"
#include "app/platform/bundledicon.h"
#include "app/platform/guiresources.h"
#include "app/platform/preferences.h"
#include "app/platform/sessionend.h"
#include "app/widgets/aboutpanel.h"
#include "app/widgets/expressionline.h"
#include "app/widgets/harmonicspanel.h"
#include "app/widgets/highestorderchoice.h"
#include "app/widgets/lcpanel.h"
#include "app/widgets/namedchildren.h"
#include "app/widgets/onelinevalidator.h"
#include "app/widgets/phasordiagram.h"
#include "app/widgets/phasorpanel.h"
#include "app/widgets/powerpanel.h"
#include "app/widgets/recentmenu.h"
#include "app/widgets/sheetrowsview.h"
#include "app/widgets/waveformpanel.h"
#include "app/widgets/workingvalueview.h"
#include "persistence/nativefile.h"
#include "report/sheettext.h"
#include "sheet/errors.h"
#include "sheet/numbertext.h"
#include "sheet/phasorline.h"
#include "sheet/valuetext.h"
#include "window/desktopservices.h"
#include "window/fielderror.h"
#include "window/sheetfreshness.h"
#include "window/workingvalue.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScreen>
#include <QSessionManager>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The hint names the command's key, whichever it is.
QString WithKey(const QString& hint, const QAction* action) {
    const QString key = action->shortcut().toString(QKeySequence::NativeText);
    return key.isEmpty() ? hint : QStringLiteral("%1 (%2)").arg(hint, key);
}

QToolButton* MakeTextButton(const char* name, const QString& caption, const QString& hint,
                            QAction* action, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolTip(WithKey(hint, action));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumWidth(button->sizeHint().width() + 16);
    return button;
}

// A text the program writes shows from its first character: a sign at the start of a long
// number would otherwise scroll out of sight (-31.83 read as 31.83).
void ShowWritten(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    edit->setCursorPosition(0);
}

// The screen height from which the waveform has a dock of its own below the sheet: there the
// sheet and the right column leave about 40 % of the window empty.
constexpr int RoomForWaveformBelow = 900;

} // namespace

MainWindow::MainWindow(TFBazaXE& model, DesktopServices& services,
                       const Preferences::Snapshot& preferences, QWidget* parent)
    : QMainWindow(parent), model_(model), services_(services), history_(model),
      fileCommands_(model, services, history_), actions_(this) {
    InitGuiResources();
    setObjectName(QStringLiteral("FBazaXE"));
    setWindowTitle(tr("Quenvar - Calculator for Electrical Engineering"));
    setWindowIcon(BundledIcon(QStringLiteral(":/icons/quenvar.svg")));
    model_.SetServices(&services_);
    fileCommands_.SetNoteListener([this](const QString& note) { statusBar()->showMessage(note); });
    fileCommands_.SetFileListener([this](const QString& path) {
        Preferences::AddRecentSheet(path);
        recentMenu_->Refresh();
    });
    model_.SetNumberFormat(preferences.numberFormat);
    // The first sheet is a new one: it starts with the N the user chose last.
    model_.SetNewSheetOrder(preferences.highestOrder);
    model_.StartNewSheetSettings();
    model_.SetNotation(preferences.engineeringNotation ? ValueTextOptions::Notation::Engineering
                                                       : ValueTextOptions::Notation::Plain);

    BuildCentralWidget();
    BuildDocks();
    BuildMenus();
    BuildToolBar();
    const NamedChildren named(*this);
    BindFields(named);
    BindCommands(named);
    BindKeyboard();
    // Shortcuts work wherever the focus is, also with the menu bar out of sight.
    addActions(actions_.All());
    FitScreen();
#if QT_CONFIG(sessionmanager)
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        QtSessionEnd session(manager);
        AnswerSessionEnd(session);
    });
#endif
}

void MainWindow::FitScreen() {
    // The first window fits the screen's free area: a small laptop screen included.
    QSize size = sizeHint();
    if (const QScreen* shown = screen()) {
        const QRect available = shown->availableGeometry();
        size = size.boundedTo(available.size());
        resize(size);
        move(available.topLeft() + QPoint((available.width() - size.width()) / 2,
                                          (available.height() - size.height()) / 2));
    } else {
        resize(size);
    }
}

void MainWindow::BindKeyboard() {
    // Tab follows the window from top to bottom: the toolbar's note, the working value and
    // its choices, the L,C panel while it is shown, the phasor line's history, the rows one by
    // one, then the docks.
    QList<QWidget*> order{edits_[Fields::Index(Fields::EditZ)]};
    order += workingValue_->FocusOrder();
    order += lcPanel_->FocusOrder();
    order += expressionLine_->History(); // under the choices, after the panel they open
    order += sheetRows_->FocusOrder();
    order += harmonics_->FocusOrder();
    order += phasors_->FocusOrder();
    order += power_->FocusOrder();
    order += waveforms_->FocusOrder();
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }

    // `<<` and `>>` of the row that has the focus; no row, no transfer.
    const auto focusedRow = [this] { return sheetRows_->RowOf(QApplication::focusWidget()); };
    connect(qApp, &QApplication::focusChanged, this, [this, focusedRow] {
        const bool inRow = focusedRow() != 0;
        actions_.storeIntoRow->setEnabled(inRow);
        actions_.loadFromRow->setEnabled(inRow);
    });
    connect(actions_.storeIntoRow, &QAction::triggered, this, [this, focusedRow] {
        if (const int row = focusedRow()) {
            sheetRows_->StoreButton(row)->click();
        }
    });
    connect(actions_.loadFromRow, &QAction::triggered, this, [this, focusedRow] {
        if (const int row = focusedRow()) {
            sheetRows_->LoadButton(row)->click();
        }
    });
    // Each button's hint names its key.
    for (int row = 1; row <= Fields::VisibleRows; ++row) {
        for (const auto& [button, action] :
             {std::pair{sheetRows_->StoreButton(row), actions_.storeIntoRow},
              std::pair{sheetRows_->LoadButton(row), actions_.loadFromRow}}) {
            button->setToolTip(WithKey(button->toolTip(), action));
        }
    }
}

void MainWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("Fisier"));
    file->addAction(actions_.nou);
    file->addAction(actions_.deschide);
    recentMenu_ = new RecentMenu(file);
    file->addMenu(recentMenu_);
    connect(recentMenu_, &RecentMenu::SheetChosen, this, &MainWindow::OpenRecent);
    file->addAction(actions_.salvare);
    file->addAction(actions_.salvareCa);
    file->addSeparator()->setObjectName(QStringLiteral("N1"));
    file->addAction(actions_.tipar);
    file->addAction(actions_.printReport);
    file->addAction(actions_.printPreview);
    file->addAction(actions_.exportPdf);
    file->addAction(actions_.exportReport);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    edit->addAction(actions_.undo);
    edit->addAction(actions_.redo);
    edit->addSeparator();
    edit->addAction(actions_.copySheet);
    edit->addSeparator();
    edit->addAction(actions_.goToLine);

    QMenu* operation = menuBar()->addMenu(tr("&Operation"));
    operation->setObjectName(QStringLiteral("Operare"));
    operation->addAction(actions_.meniuRun);
    operation->addAction(actions_.meniuConjugate);
    operation->addSeparator();
    operation->addAction(actions_.storeIntoRow);
    operation->addAction(actions_.loadFromRow);

    QMenu* view = menuBar()->addMenu(tr("&View"));
    view->setObjectName(QStringLiteral("Vedere"));
    view->addAction(harmonicsDock_->toggleViewAction());
    view->addAction(phasorDock_->toggleViewAction());
    view->addAction(powerDock_->toggleViewAction());
    view->addAction(waveformDock_->toggleViewAction());
    view->addSeparator();
    BuildNumberFormatMenu(view);
    QAction* engineering = view->addAction(tr("&Engineering notation (SI prefixes)"));
    engineering->setObjectName(QStringLiteral("EngineeringNotation"));
    engineering->setCheckable(true);
    engineering->setChecked(model_.Notation() == ValueTextOptions::Notation::Engineering);
    engineering->setStatusTip(tr("Shows values in the Harmonics panel, the phasor line's "
                                 "history, the copies and the report as 2.27273m rather than "
                                 "0.00227273"));
    connect(engineering, &QAction::toggled, this, &MainWindow::ChooseNotation);
    BuildHighestOrderChoice(view);

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("Ajuror"));
    help->addAction(actions_.asistentMeniu);
    help->addAction(actions_.despreMeniu);
}

void MainWindow::BuildToolBar() {
    QToolBar* toolBar = addToolBar(tr("Tools"));
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->setContextMenuPolicy(Qt::PreventContextMenu);

    const std::pair<QAction*, const char*> imageButtons[] = {
        {actions_.nou, "SpeedButtonNOU2"},
        {actions_.deschide, "SpeedButtonDeschide"},
        {actions_.salvare, "SpeedButtonSalvareFisier"},
        {actions_.salvareCa, "SpeedButtonSalvare"},
        {actions_.tipar, "SpeedButton1"},
    };
    for (const auto& [action, name] : imageButtons) {
        toolBar->addAction(action);
        toolBar->widgetForAction(action)->setObjectName(QString::fromLatin1(name));
    }
    // The Print button has no hint, though Qt would show the action's text as one.
    printButton_ = toolBar->widgetForAction(actions_.tipar);
    printButton_->installEventFilter(this);

    toolBar->addSeparator();
    for (QToolButton* button :
         {MakeTextButton("Button4", tr("RUN"), tr("Evaluate the sheet, rows A to O"),
                         actions_.meniuRun, toolBar),
          MakeTextButton("Button3", tr("Conjugate"),
                         tr("Replace the working value by its complex conjugate"),
                         actions_.meniuConjugate, toolBar)}) {
        toolBar->addWidget(button);
        // Buttons with a caption, not flat toolbar icons; the toolbar makes them flat on adding.
        button->setAutoRaise(false);
    }
    toolBar->addSeparator();

    auto* editZ = new QLineEdit(toolBar);
    editZ->setObjectName(FieldName(Fields::EditZ));
    editZ->setMinimumWidth(160);
    editZ->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    toolBar->addWidget(editZ);
}

void MainWindow::BuildNumberFormatMenu(QMenu* view) {
    QMenu* menu = view->addMenu(tr("Number &format"));
    menu->setObjectName(QStringLiteral("NumberFormatMenu"));
    auto* group = new QActionGroup(menu);
    const struct {
        NumberFormat format;
        const char* name;
        QString text;
    } choices[] = {
        {NumberFormat::System, "NumberFormatSystem", tr("As the system")},
        {NumberFormat::DecimalPoint, "NumberFormatPoint", tr("Decimal point (1,234.5)")},
        {NumberFormat::DecimalComma, "NumberFormatComma", tr("Decimal comma (1.234,5)")},
    };
    for (const auto& choice : choices) {
        QAction* action = menu->addAction(choice.text);
        action->setObjectName(QString::fromLatin1(choice.name));
        action->setCheckable(true);
        action->setChecked(model_.ChosenNumberFormat() == choice.format);
        group->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, format = choice.format] { ChooseNumberFormat(format); });
    }
}

void MainWindow::ChooseNumberFormat(NumberFormat format) {
    if (format == model_.ChosenNumberFormat()) {
        return;
    }
    model_.SetNumberFormat(format);
    Preferences::SetNumberFormat(format);
    // What the fields' marks say depends on the format the texts are read in.
    diagnostics_->Recheck();
    ShowValueFormat();
}

// Added when the menu first shows, so that start-up makes none of its widgets.
void MainWindow::BuildHighestOrderChoice(QMenu* view) {
    connect(view, &QMenu::aboutToShow, this, [this, view] {
        if (view->findChild<HighestOrderChoice*>() == nullptr) {
            view->addAction(new HighestOrderChoice([this] { return model_.HighestOrder(); },
                                                   [this](int order) { ChooseHighestOrder(order); },
                                                   view));
        }
    });
}

void MainWindow::ChooseHighestOrder(int order) {
    // The open sheet's N, and the one new sheets start with.
    model_.SetNewSheetOrder(order);
    Preferences::SetHighestOrder(model_.NewSheetOrder());
    if (order == model_.HighestOrder()) {
        return;
    }
    RunStep(tr("highest harmonic order"), [this, order] { model_.SetHighestOrder(order); });
    // The panels keep the last RUN's orders until the next RUN computes the new ones.
    statusBar()->showMessage(
        tr("The next RUN computes harmonic orders 0 to %1.").arg(model_.HighestOrder()), 5000);
}

void MainWindow::ChooseNotation(bool engineering) {
    const auto notation =
        engineering ? ValueTextOptions::Notation::Engineering : ValueTextOptions::Notation::Plain;
    if (notation == model_.Notation()) {
        return;
    }
    model_.SetNotation(notation);
    Preferences::SetEngineeringNotation(engineering);
    ShowValueFormat();
}

void MainWindow::ShowValueFormat() {
    harmonics_->Refresh();
    phasors_->Refresh();
    power_->Refresh();
    waveforms_->Refresh();
    expressionLine_->ShowFormat();
}

void MainWindow::OpenRecent(const QString& path) {
    RunCommand([this, &path] {
        if (!PathExists(path)) {
            Preferences::RemoveRecentSheet(path);
            recentMenu_->Refresh();
            services_.ShowMessage(
                tr("%1 no longer exists. It has been removed from the recent sheets.")
                    .arg(ShownPath(path)));
            return;
        }
        if (!fileCommands_.ConfirmDiscardChanges()) {
            return;
        }
        history_.Run(tr("Open"), [this, &path] { fileCommands_.OpenFile(path); });
    });
}

void MainWindow::ShowTitle() {
    const QString path = fileCommands_.CurrentPath();
    // The platform learns the window's document from Qt; the caption stays ours, translated and
    // with the name as ShownPath writes any bytes, which Qt's own title from the path would not.
    setWindowFilePath(path);
    // Qt warns of a modified mark with no place in the title: clear it before the title goes.
    setWindowModified(false);
    if (path.isEmpty()) {
        setWindowTitle(tr("Quenvar - Calculator for Electrical Engineering"));
        return;
    }
    setWindowTitle(tr("%1[*] – Quenvar").arg(ShownPath(QFileInfo(path).fileName())));
    setWindowModified(fileCommands_.HasUnsavedChanges());
}

void MainWindow::BuildCentralWidget() {
    auto* central = new QWidget(this);
    // The working value over the sheet, parted by a handle: dragged down, it gives the phasor
    // line's history the height the sheet does not need.
    splitter_ = new QSplitter(Qt::Vertical, central);
    splitter_->setObjectName(QStringLiteral("WorkingValueSplitter"));
    splitter_->setChildrenCollapsible(false);
    workingValue_ = new WorkingValueView(splitter_);
    expressionLine_ = new ExpressionLine(model_, workingValue_);
    workingValue_->AddExpressionLine(expressionLine_, expressionLine_->History());
    auto* sheet = new QWidget(splitter_);
    sheetRows_ = new SheetRowsView(sheet);
    auto* sheetLayout = new QVBoxLayout(sheet);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    sheetLayout->addWidget(sheetRows_);
    sheetLayout->addStretch(1);
    splitter_->addWidget(workingValue_);
    splitter_->addWidget(sheet);
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(splitter_);
    setCentralWidget(central);

    lcPanel_ = new LCPanel(central);
    workingValue_->AddChoicePanel(lcPanel_);
    // The About panel floats over the layout rather than taking part in it.
    aboutPanel_ = new AboutPanel(model_.Addresses(), central);
    lcPanel_->setVisible(model_.PanelVisible(Panel::LC));
    aboutPanel_->setVisible(model_.PanelVisible(Panel::Despre));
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
    harmonicsDock_ = dock("HarmonicsDock", tr("Harmonics"), harmonics_);
    phasorDock_ = dock("PhasorDock", tr("Phasor diagram"), phasors_);
    BuildPowerDocks();

    connect(&model_, &TFBazaXE::SheetEvaluated, harmonics_, &HarmonicsPanel::Refresh);
    connect(&model_, &TFBazaXE::SheetEvaluated, phasors_, &PhasorPanel::Refresh);
    connect(&model_, &TFBazaXE::SheetEvaluated, power_, &PowerPanel::Refresh);
    connect(power_, &PowerPanel::PairChosen, this, [this](int voltage, int current) {
        RunStep(tr("Power letters"), [&] { model_.SetPowerLetters({voltage, current}); });
    });
    connect(power_, &PowerPanel::ThreePhaseChosen, this, [this](const ThreePhaseChoice& choice) {
        RunStep(tr("Three-phase letters"),
                [&] { model_.SetSettings(choice.In(model_.Settings())); });
    });
    connect(waveforms_, &WaveformPanel::LettersChosen, this, [this](const std::vector<int>& rows) {
        RunStep(tr("waveform letters"), [&] {
            SheetSettings settings = model_.Settings();
            settings.SetRows(SheetSettings::WaveformKey, rows);
            model_.SetSettings(settings);
        });
    });
    connect(&model_, &TFBazaXE::SheetEvaluated, waveforms_, &WaveformPanel::Refresh);
    freshness_ = new SheetFreshness(model_, this);
    connect(freshness_, &SheetFreshness::StaleChanged, this, &MainWindow::ShowStale);
}

void MainWindow::BuildPowerDocks() {
    power_ = new PowerPanel(model_, this);
    powerDock_ = new QDockWidget(tr("Power"), this);
    powerDock_->setObjectName(QStringLiteral("PowerDock"));
    powerDock_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    powerDock_->setWidget(power_);

    waveforms_ = new WaveformPanel(model_, this);
    waveformDock_ = new QDockWidget(tr("Waveform and spectrum"), this);
    waveformDock_->setObjectName(QStringLiteral("WaveformDock"));
    waveformDock_->setWidget(waveforms_);
    // Where a tall screen leaves room: Power a tab beside Harmonics, the waveform below the
    // sheet with the right column kept whole. On a short one both are tabs beside the phasor
    // diagram, so that one tab bar is all the window grows by and it still fits.
    setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
    const QScreen* shown = screen();
    if (shown != nullptr && shown->availableGeometry().height() >= RoomForWaveformBelow) {
        tabifyDockWidget(harmonicsDock_, powerDock_);
        waveforms_->SetPreferredHeight(shown->availableGeometry().height() * 2 / 5);
        addDockWidget(Qt::BottomDockWidgetArea, waveformDock_);
    } else {
        TabPowerDocksBesidePhasors();
    }
    harmonicsDock_->raise();
    phasorDock_->raise();
}

void MainWindow::TabPowerDocksBesidePhasors() {
    tabifyDockWidget(phasorDock_, powerDock_);
    tabifyDockWidget(powerDock_, waveformDock_);
}

void MainWindow::ShowFrequency() {
    // A text that is no frequency yet (typing) leaves the captions at the last one that was.
    try {
        const double hertz = model_.Frequency();
        lcPanel_->ShowFrequency(FullPrecisionFormat(hertz, model_.Locale()));
        waveforms_->SetFrequency(hertz);
        if (settings_ != nullptr) {
            settings_->SetFrequency(hertz);
        }
    } catch (const QuenvarError&) {
    }
}

void MainWindow::RememberSettingsIn(Preferences::WindowSettings& settings) {
    settings_ = &settings;
    if (const std::optional<double> hertz = settings.Frequency()) {
        model_.SetFrequencyText(FullPrecisionFormat(*hertz, model_.Locale()));
    }
    const Preferences::WindowSettings::Layout layout = settings.KeptLayout();
    restoreGeometry(layout.geometry);
    restoreState(layout.state);
    splitter_->restoreState(layout.splitter);
    // A layout kept from a taller screen may not fit this one: then the docks go where a short
    // screen has them, so that the whole window still shows.
    const QScreen* shown = screen();
    if (shown != nullptr && minimumSizeHint().height() > shown->availableGeometry().height()) {
        TabPowerDocksBesidePhasors();
        phasorDock_->raise();
    }
}

void MainWindow::SaveLayout() {
    if (settings_ != nullptr) {
        settings_->KeepLayout({saveGeometry(), saveState(), splitter_->saveState()});
    }
}

void MainWindow::ShowStale(bool stale) {
    QString note;
    if (stale) {
        const QString key = actions_.meniuRun->shortcut().toString(QKeySequence::NativeText);
        // One short line: the docks are narrow, and the window must fit a small screen.
        note = tr("Values of the last RUN; %1 updates them.")
                   .arg(key.isEmpty() ? tr("RUN") : tr("RUN (%1)").arg(key));
    }
    harmonics_->SetStaleNote(note);
    phasors_->SetStaleNote(note);
    power_->SetStaleNote(note);
    waveforms_->SetStaleNote(note);
}

void MainWindow::BindFields(const NamedChildren& named) {
    for (int i = 0; i < Fields::Count; ++i) {
        const Field field{i};
        auto* edit = named.Find<QLineEdit>(FieldName(field));
        if (edit == nullptr) {
            continue; // rows M to Z live in the model only
        }
        edits_[i] = edit;
        edit->setAccessibleName(AccessibleFieldName(field));
        // No limit of the widget's own: a sheet file may hold longer lines, kept whole.
        edit->setMaxLength(std::numeric_limits<int>::max());
        edit->setValidator(new OneLineValidator(edit));
        ShowWritten(edit, model_.Text(field));
        edit->installEventFilter(this); // for the row the harmonics dock follows
        // textChanged, not textEdited: assistive technology sets the whole text, and that
        // is the user's typing too. The model's own texts come back equal and are skipped.
        connect(edit, &QLineEdit::textChanged, this, [this, field](const QString& text) {
            if (text != model_.Text(field)) {
                history_.Type(field, text);
            }
        });
    }
    // Every change of a stored text may be the first unsaved one, or the last.
    connect(&model_, &TFBazaXE::TextChanged, this, &MainWindow::UpdateRecovery);
    connect(&model_, &TFBazaXE::GridCellChanged, this, &MainWindow::UpdateRecovery);
    connect(&model_, &TFBazaXE::TextChanged, this,
            [this] { sessionEnd_ = SessionEndAnswer::None; });
    connect(&model_, &TFBazaXE::GridCellChanged, this,
            [this] { sessionEnd_ = SessionEndAnswer::None; });
    connect(&model_, &TFBazaXE::TextChanged, this, [this](Field field, const QString& text) {
        QLineEdit* edit = edits_[Fields::Index(field)];
        // Text the user is typing comes back unchanged; leave it, and its cursor, alone.
        if (edit != nullptr && edit->text() != text) {
            ShowWritten(edit, text);
        }
    });
    QLineEdit* frequency = lcPanel_->FrequencyField();
    frequency->setText(model_.FrequencyText());
    connect(frequency, &QLineEdit::textEdited, &model_, &TFBazaXE::SetFrequencyText);
    connect(&model_, &TFBazaXE::FrequencyTextChanged, this, [this, frequency](const QString& text) {
        if (frequency->text() != text) {
            ShowWritten(frequency, text);
        }
        ShowFrequency();
    });
    ShowFrequency();
    connect(&model_, &TFBazaXE::ChoiceChanged, workingValue_, &WorkingValueView::ShowChoice);
    connect(&model_, &TFBazaXE::PanelVisibilityChanged, this, &MainWindow::ShowPanel);
    workingValue_->ShowChoice(model_.SelectedChoice());

    diagnostics_ = new FieldDiagnostics(model_, edits_, *statusBar(), this);
}

void MainWindow::BindCommands(const NamedChildren& named) {
    BindControls(named);
    const auto bind = [this](QAction* action, std::function<void()> command) {
        connect(action, &QAction::triggered, this,
                [this, command = std::move(command)] { RunCommand(command); });
    };
    bind(actions_.exportPdf, [this] { ExportPdf(*this, services_); });
    bind(actions_.exportReport,
         [this] { ExportReport(model_, fileCommands_.CurrentPath(), services_); });
    bind(actions_.printReport,
         [this] { PrintReport(model_, fileCommands_.CurrentPath(), services_); });
    bind(actions_.printPreview,
         [this] { PreviewReport(model_, fileCommands_.CurrentPath(), services_); });
    bind(actions_.copySheet, [this] { CopyText(SheetAsTable(model_)); });
    // Enter in the phasor line: one undo step that writes the working value.
    expressionLine_->SetEvaluate([this](const QString& text, MAC& value) {
        const bool done = RunStep(tr("phasor line"), [this, &text, &value] {
            value = model_.EvaluateExpression(text);
            workingValue_->ShowChoice(model_.SelectedChoice());
        });
        // The line's last error is over once a line evaluates.
        if (done && !lineError_.isEmpty() && statusBar()->currentMessage() == lineError_) {
            statusBar()->clearMessage();
        }
        return done;
    });
    connect(actions_.goToLine, &QAction::triggered, this, [this] {
        expressionLine_->Line()->setFocus(Qt::ShortcutFocusReason);
        expressionLine_->Line()->selectAll();
    });
    bind(actions_.undo, [this] { history_.Undo(); });
    bind(actions_.redo, [this] { history_.Redo(); });
    connect(&history_, &SheetHistory::Changed, this, &MainWindow::ShowHistory);
    connect(&history_, &SheetHistory::Changed, this, &MainWindow::ShowTitle);

    BindValueCopies();

    connect(aboutPanel_, &AboutPanel::LinkActivated, this, [this](const QString& address) {
        RunCommand([this, address] { services_.OpenUrl(address); });
    });
    connect(phasors_, &PhasorPanel::SaveImageClicked, this, [this] {
        RunCommand([this] {
            SavePhasorImageAs(
                [this](ImageFormat format) { return phasors_->Diagram().Image(format); },
                services_);
        });
    });
}

void MainWindow::BindValueCopies() {
    using Options = std::function<ValueTextOptions()>;
    const auto entries = [this](Field field, const std::function<MC()>& value,
                                const Options& options, const std::function<bool()>& available) {
        QLineEdit* edit = edits_[Fields::Index(field)];
        auto* asComplex = new QAction(tr("Copy as complex number"), edit);
        asComplex->setObjectName(QStringLiteral("CopyAsComplex"));
        auto* asPolar = new QAction(tr("Copy as polar"), edit);
        asPolar->setObjectName(QStringLiteral("CopyAsPolar"));
        connect(asComplex, &QAction::triggered, this, [this, value, options] {
            RunCommand([this, &value, &options] {
                CopyText(RectangularText(value(), model_.Locale(), options()));
            });
        });
        connect(asPolar, &QAction::triggered, this, [this, value, options] {
            RunCommand([this, &value, &options] {
                CopyText(PolarText(value(), model_.Locale(), options()));
            });
        });
        AddValueCopyEntries(*edit, asComplex, asPolar, available);
    };
    // A row's value is its fundamental as the last RUN left it, shown as the sheet's values
    // are, rounding noise as zero.
    const Options sheetOptions = [this] { return model_.ShownValueOptions(); };
    for (int row = 1; row <= Fields::VisibleRows; ++row) {
        const auto rowValue = [this, row] { return model_.LetterValue(row).Harmonic(1); };
        entries(Fields::RealPart(row), rowValue, sheetOptions, {});
        entries(Fields::ImaginaryPart(row), rowValue, sheetOptions, {});
    }
    // The working value is no letter of the sheet: no noise floor.
    const Options ownOptions = [this] {
        ValueTextOptions options;
        options.notation = model_.Notation();
        return options;
    };
    const auto workingValue = [this] { return WorkingValue(model_); };
    const auto isComplex = [this] { return WorkingValueIsComplex(model_); };
    entries(Fields::EditRE, workingValue, ownOptions, isComplex);
    entries(Fields::EditIM, workingValue, ownOptions, isComplex);
}

void MainWindow::BindControls(const NamedChildren& named) {
    for (const Control& control : Controls()) {
        const QString step = TranslatedStep(control);
        const auto run = [this, &control, step] {
            const auto command = [this, &control] {
                control.handler(ControlTargets{model_, fileCommands_});
                // Only a RUN that finished makes every letter match the sheet.
                if (control.after == Control::After::MarkCurrent) {
                    freshness_->MarkCurrent();
                }
            };
            if (step.isEmpty()) {
                RunCommand(command);
            } else {
                RunStep(step, command);
            }
            // A clicked choice button checked itself; the model has the last word.
            workingValue_->ShowChoice(model_.SelectedChoice());
        };
        if (auto* action = named.Find<QAction>(control.name)) {
            connect(action, &QAction::triggered, this, run);
        } else if (auto* button = named.Find<QAbstractButton>(control.name);
                   button != nullptr && button->isCheckable()) {
            // A choice runs however it gets checked: a click, an arrow key, or assistive
            // technology's Toggle, which checks it without a click.
            connect(button, &QAbstractButton::toggled, this, [run](bool checked) {
                if (checked) {
                    run();
                }
            });
        } else if (button != nullptr) {
            connect(button, &QAbstractButton::clicked, this, run);
        } else {
            Q_ASSERT_X(false, "BindControls", qPrintable(control.name));
        }
    }
}

bool MainWindow::RunStep(const QString& name, const std::function<void()>& command) {
    return RunCommand([this, &name, &command] { history_.Run(name, command); });
}

void MainWindow::ShowHistory() {
    const auto show = [](QAction* action, const QString& verb, const QString& verbAndStep,
                         const QString& step) {
        action->setEnabled(!step.isEmpty());
        action->setText(step.isEmpty() ? verb : verbAndStep.arg(step));
    };
    show(actions_.undo, tr("Undo"), tr("Undo %1"), history_.UndoName());
    show(actions_.redo, tr("Redo"), tr("Redo %1"), history_.RedoName());
}

bool MainWindow::RunCommand(const std::function<void()>& command) {
    // Save as changes the saved state without changing a text, and the file the title names.
    const auto updateRecovery = qScopeGuard([this] {
        UpdateRecovery();
        ShowTitle();
    });
    try {
        command();
        return true;
    } catch (const FieldError& error) {
        services_.ShowError(error.Message());
        diagnostics_->ShowFailure(error);
    } catch (const PhasorLineError& error) {
        // The line turns red with the reason at once, and the status bar says it: a box for
        // every slip of the keyboard would be too much.
        expressionLine_->Line()->setFocus(Qt::OtherFocusReason);
        lineError_ = error.Message();
        statusBar()->showMessage(lineError_);
    } catch (const QuenvarError& error) {
        services_.ShowError(error.Message());
    } catch (const std::exception&) {
        services_.ShowError(QString());
    }
    return false;
}

void MainWindow::OpenSheet(const QString& path) {
    RunStep(tr("Open"), [this, &path] { fileCommands_.OpenFile(path); });
}

void MainWindow::KeepRecoverySheetIn(const QString& folder, int writeDelayMs) {
    recovery_ = std::make_unique<RecoverySheet>(model_, fileCommands_, folder, writeDelayMs);
    connect(recovery_.get(), &RecoverySheet::WarningChanged, this,
            &MainWindow::ShowRecoveryWarning);
    ShowRecoveryWarning(recovery_->Warning());
    UpdateRecovery();
}

void MainWindow::ShowRecoveryWarning(const QString& warning) {
    if (recoveryWarning_ == nullptr) {
        // A permanent part of the status bar: passing messages do not cover it.
        recoveryWarning_ = new QLabel(statusBar());
        recoveryWarning_->setObjectName(QStringLiteral("RecoveryWarning"));
        recoveryWarning_->setTextFormat(Qt::PlainText);
        recoveryWarning_->setStyleSheet(QStringLiteral("QLabel { color: #a40000; }"));
        // A long folder name is cut rather than widen the window; the tooltip holds it all.
        recoveryWarning_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        statusBar()->addPermanentWidget(recoveryWarning_, 1);
    }
    recoveryWarning_->setText(warning);
    recoveryWarning_->setToolTip(warning);
    recoveryWarning_->setVisible(!warning.isEmpty());
}

void MainWindow::OfferRecoveredSheets(const QString& folder,
                                      const std::function<bool(const LeftSheet&)>& openBeside) {
    OfferLeftSheets(
        folder, services_, [this](const LeftSheet& sheet) { return RestoreLeftSheet(sheet); },
        fileCommands_.CurrentPath(), openBeside);
}

bool MainWindow::RestoreLeftSheet(const LeftSheet& sheet) {
    if (!RunStep(tr("Restore"), [this, &sheet] {
            fileCommands_.RestoreFile(sheet.path, sheet.origin, sheet.originStamp);
        })) {
        return false;
    }
    // This window's own copy exists before the one it came from goes.
    if (recovery_) {
        recovery_->WriteNow();
    }
    return true;
}

void MainWindow::UpdateRecovery() {
    if (recovery_) {
        recovery_->Update();
    }
}

void MainWindow::ShowPanel(Panel panel, bool visible) {
    QWidget* widget = panel == Panel::LC ? static_cast<QWidget*>(lcPanel_) : aboutPanel_;
    if (visible) {
        PlacePanels();
        widget->show();
        // The About panel covers everything, the L,C panel included.
        aboutPanel_->raise();
    } else {
        widget->hide();
    }
}

void MainWindow::PlacePanels() {
    aboutPanel_->setGeometry(centralWidget()->rect());
}

void MainWindow::AnswerSessionEnd(SessionEnd& session) {
    sessionEnd_ = SessionEndAnswer::None;
    if (!session.MayAsk()) {
        // The session ends with no one to ask: the changes wait in the recovery sheet, which
        // the next start offers.
        if (recovery_ && fileCommands_.HasUnsavedChanges()) {
            recovery_->WriteNow();
            if (recovery_->Warning().isEmpty()) {
                sessionEnd_ = SessionEndAnswer::KeptForRecovery;
            }
        }
        return;
    }
    bool mayEnd = false;
    RunCommand([this, &mayEnd] { mayEnd = fileCommands_.ConfirmDiscardChanges(); });
    if (mayEnd) {
        sessionEnd_ = SessionEndAnswer::MayClose;
    } else {
        session.Cancel();
    }
    session.DoneAsking();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (sessionEnd_ == SessionEndAnswer::KeptForRecovery) {
        // The close that ends the session: the recovery sheet stays, with no question.
        SaveLayout();
        event->accept();
        return;
    }
    // The user answered for this sheet as the session began to end: no second question.
    bool mayClose = sessionEnd_ == SessionEndAnswer::MayClose;
    if (!mayClose) {
        RunCommand([this, &mayClose] { mayClose = fileCommands_.ConfirmDiscardChanges(); });
    }
    if (mayClose) {
        if (recovery_) {
            recovery_->Discard();
            recovery_.reset();
        }
        ShowRecoveryWarning(QString());
        SaveLayout();
        event->accept();
    } else {
        event->ignore();
    }
}

void MainWindow::FollowRow(QObject* field) {
    const auto edit = std::find(edits_.begin(), edits_.end(), field);
    if (edit == edits_.end()) {
        return;
    }
    const std::optional<RowPlace> place = RowPlaceOf(Field{int(edit - edits_.begin())});
    if (place) {
        harmonics_->ShowRow(place->row);
    }
}

bool MainWindow::RouteUndoKeys(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) {
        return false;
    }
    if (qobject_cast<QLineEdit*>(watched) == nullptr) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    QAction* action = key->matches(QKeySequence::Undo)   ? actions_.undo
                      : key->matches(QKeySequence::Redo) ? actions_.redo
                                                         : nullptr;
    if (action == nullptr) {
        return false;
    }
    // Claiming the override keeps the window's shortcut from firing as well; the key press
    // that follows runs the action once.
    event->accept();
    if (event->type() == QEvent::KeyPress) {
        action->trigger();
    }
    return true;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (RouteUndoKeys(watched, event)) {
        return true;
    }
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
