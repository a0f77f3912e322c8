#include "app/widgets/mainwindow.h"
#include "app/widgets/importmeasurementdialog.h"
#include "app/widgets/spectrumpaste.h"

#include "app/commands/controltable.h"
#include "app/commands/copycommands.h"
#include "app/commands/exportcommands.h"
#include "app/platform/accessiblenames.h"
#include "app/platform/bundledicon.h"
#include "app/platform/guiresources.h"
#include "app/platform/preferences.h"
#include "app/platform/sessionend.h"
#include "app/widgets/aboutpanel.h"
#include "app/widgets/expressionline.h"
#include "app/widgets/fielddiagnostics.h"
#include "app/widgets/harmonicspanel.h"
#include "app/widgets/lcpanel.h"
#include "app/widgets/maintoolbar.h"
#include "app/widgets/namedchildren.h"
#include "app/widgets/onelinevalidator.h"
#include "app/widgets/phasordiagram.h"
#include "app/widgets/phasorpanel.h"
#include "app/widgets/recentmenu.h"
#include "app/widgets/resultdocks.h"
#include "app/widgets/screenfit.h"
#include "app/widgets/sessionguard.h"
#include "app/widgets/sheetrowsview.h"
#include "app/widgets/viewmenu.h"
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
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSessionManager>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A text the program writes shows from its first character: a sign at the start of a long
// number would otherwise scroll out of sight (-31.83 read as 31.83).
void ShowWritten(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    edit->setCursorPosition(0);
}

} // namespace

MainWindow::MainWindow(TFBazaXE& model, DesktopServices& services,
                       const Preferences::Snapshot& preferences, QWidget* parent)
    : QMainWindow(parent), model_(model), services_(services), history_(model),
      fileCommands_(model, services, history_), commands_(services, history_), actions_(this) {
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
    rowsMToO_ = preferences.rowsMToO;
    // The first sheet is a new one: it starts with the N the user chose last.
    model_.SetNewSheetOrder(preferences.highestOrder);
    model_.StartNewSheetSettings();
    model_.SetNotation(preferences.engineeringNotation ? ValueTextOptions::Notation::Engineering
                                                       : ValueTextOptions::Notation::Plain);

    session_ =
        std::make_unique<SessionGuard>(model_, fileCommands_, services_, commands_, *statusBar());
    commands_.SetViews({[this](const FieldError& error) { diagnostics_->ShowFailure(error); },
                        [this](const QString& message) { ShowLineError(message); },
                        [this] {
                            // Save as changes the saved state without changing a text, and the
                            // file the title names.
                            session_->Update();
                            ShowTitle();
                        }});

    BuildCentralWidget();
    BuildDocks();
    BuildMenus();
    BuildMainToolBar(*this, actions_);
    const NamedChildren named(*this);
    BindFields(named);
    BindCommands(named);
    BindKeyboard();
    // Shortcuts work wherever the focus is, also with the menu bar out of sight.
    addActions(actions_.All());
    ShowRowsMToO(rowsMToO_);
    FitScreen();
#if QT_CONFIG(sessionmanager)
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        QtSessionEnd session(manager);
        session_->AnswerSessionEnd(session);
    });
#endif
}

MainWindow::~MainWindow() = default;

void MainWindow::FitScreen() {
    // The first window, frame included, fits the screen's free area: a small laptop screen
    // too, and a kept size that no longer fits.
    (new ScreenFit(*this))->FitBeforeShow();
    docks_->GiveColumnsTheirRoom();
}

void MainWindow::SetTabOrder() {
    // Tab follows the window from top to bottom: the toolbar's note, the working value and
    // its choices, the L,C panel while it is shown, the phasor line's history, the rows one by
    // one, then the docks.
    QList<QWidget*> order{edits_[Fields::Index(Fields::EditZ)]};
    order += workingValue_->FocusOrder();
    order += lcPanel_->FocusOrder();
    order += expressionLine_->History(); // under the choices, after the panel they open
    order += sheetRows_->FocusOrder();
    order += docks_->FocusOrder();
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

void MainWindow::BindKeyboard() {
    SetTabOrder();
    docks_->WhenPanelMade([this] { SetTabOrder(); }); // a tab first shown takes its place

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
    file->addAction(actions_.importMeasurement);
    file->addAction(actions_.salvare);
    file->addAction(actions_.salvareCa);
    file->addSeparator()->setObjectName(QStringLiteral("N1"));
    file->addAction(actions_.tipar);
    file->addAction(actions_.printReport);
    file->addAction(actions_.printPreview);
    file->addAction(actions_.exportPdf);
    file->addAction(actions_.exportReport);
    file->addSeparator();
    file->addAction(actions_.quit);
    // Closing asks about unsaved changes, as the window's own close button does.
    connect(actions_.quit, &QAction::triggered, this, &QWidget::close);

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
    auto* choices = new ViewMenu(*view, model_, commands_, docks_->Docks(), rowsMToO_);
    connect(choices, &ViewMenu::RowsMToOChosen, this, &MainWindow::ShowRowsMToO);
    connect(choices, &ViewMenu::NumberFormatChosen, this, [this] {
        // What the fields' marks say depends on the format the texts are read in.
        diagnostics_->Recheck();
        ShowValueFormat();
    });
    connect(choices, &ViewMenu::NotationChosen, this, &MainWindow::ShowValueFormat);
    connect(choices, &ViewMenu::HighestOrderChosen, this, [this] {
        // The panels keep the last RUN's orders until the next RUN computes the new ones.
        statusBar()->showMessage(
            tr("The next RUN computes harmonic orders 0 to %1.").arg(model_.HighestOrder()), 5000);
    });

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("Ajuror"));
    help->addAction(actions_.asistentMeniu);
    help->addAction(actions_.despreMeniu);
}

void MainWindow::ShowValueFormat() {
    for (ResultPanel* panel : docks_->Panels()) {
        panel->Refresh();
    }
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
    docks_ = std::make_unique<ResultDocks>(*this, model_, commands_);
    freshness_ = new SheetFreshness(model_, this);
    connect(freshness_, &SheetFreshness::StaleChanged, this, &MainWindow::ShowStale);
}

void MainWindow::ShowFrequency() {
    // A text that is no frequency yet (typing) leaves the captions at the last one that was.
    try {
        const double hertz = model_.Frequency();
        lcPanel_->ShowFrequency(FullPrecisionFormat(hertz, model_.Locale()));
        docks_->SetFrequency(hertz);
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
    docks_->Restore(settings.KeptLayout(), *splitter_);
}

void MainWindow::SaveLayout() {
    if (settings_ != nullptr) {
        settings_->KeepLayout(docks_->Layout(*splitter_));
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
    for (ResultPanel* panel : docks_->Panels()) {
        panel->SetStaleNote(note);
    }
}

void MainWindow::BindField(Field field, QLineEdit* edit) {
    edits_[Fields::Index(field)] = edit;
    edit->setAccessibleName(AccessibleFieldName(field));
    // No limit of the widget's own: a sheet file may hold longer lines, kept whole.
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setValidator(new OneLineValidator(edit));
    ShowWritten(edit, model_.Text(field));
    edit->installEventFilter(this); // for the row the harmonics dock follows
    if (const auto place = RowPlaceOf(field); place && place->part == RowPart::Relationship) {
        spectrumPaste_->Watch(edit, place->row);
    }
    // textChanged, not textEdited: assistive technology sets the whole text, and that
    // is the user's typing too. The model's own texts come back equal and are skipped.
    connect(edit, &QLineEdit::textChanged, this, [this, field](const QString& text) {
        if (text != model_.Text(field)) {
            history_.Type(field, text);
        }
    });
}

void MainWindow::BindFields(const NamedChildren& named) {
    spectrumPaste_ = new SpectrumPaste(model_, commands_, this);
    for (int i = 0; i < Fields::Count; ++i) {
        const Field field{i};
        // Rows M to O get theirs when View > Rows M to O first shows them; P to Z never.
        if (auto* edit = named.Find<QLineEdit>(FieldName(field))) {
            BindField(field, edit);
        }
    }
    session_->WatchSheet();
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

void MainWindow::ShowRowsMToO(bool shown) {
    if (shown && !sheetRows_->HasRowsMToO()) {
        const std::array<QLineEdit*, 3> edits = sheetRows_->BuildRowsMToO();
        for (int row = Fields::VisibleRows + 1; row <= Fields::SheetRows; ++row) {
            QLineEdit* edit = edits[row - Fields::VisibleRows - 1];
            BindField(Fields::Relationship(row), edit);
            diagnostics_->Watch(Fields::Relationship(row), *edit);
            for (int column = 0; column < Fields::GridColumns; ++column) {
                sheetRows_->ShowGridCell(column, row, model_.GridCell(column, row));
            }
        }
        connect(&model_, &TFBazaXE::GridCellChanged, sheetRows_, &SheetRowsView::ShowGridCell);
    }
    sheetRows_->ShowRowsMToO(shown);
}

void MainWindow::BindCommands(const NamedChildren& named) {
    BindControls(named);
    const auto bind = [this](QAction* action, std::function<void()> command) {
        connect(action, &QAction::triggered, this,
                [this, command = std::move(command)] { RunCommand(command); });
    };
    bind(actions_.exportPdf, [this] { ExportPdf(*this, services_); });
    bind(actions_.exportReport, [this] {
        ExportReport(model_, fileCommands_.CurrentPath(), freshness_->IsStale(), services_);
    });
    bind(actions_.printReport, [this] {
        PrintReport(model_, fileCommands_.CurrentPath(), freshness_->IsStale(), services_);
    });
    bind(actions_.printPreview, [this] {
        PreviewReport(model_, fileCommands_.CurrentPath(), freshness_->IsStale(), services_);
    });
    bind(actions_.copySheet, [this] { CopyText(SheetAsTable(model_)); });
    bind(actions_.importMeasurement,
         [this] { ImportMeasurement(this, services_, model_, commands_); });
    // Enter in the phasor line: one undo step that writes the working value.
    expressionLine_->SetEvaluate([this](const QString& text, MAC& value) {
        const bool done = commands_.RunStep(tr("phasor line"), [this, &text, &value] {
            value = model_.EvaluateExpression(text);
            workingValue_->ShowChoice(model_.SelectedChoice());
        });
        // The line's last error is over once a line evaluates; its notes say what it read.
        const QStringList notes = done ? model_.ExpressionNotes() : QStringList();
        if (!notes.isEmpty()) {
            statusBar()->showMessage(notes.join(QLatin1Char(' ')));
        } else if (done && !lineError_.isEmpty() && statusBar()->currentMessage() == lineError_) {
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

    BindValueCopies(edits_, model_, commands_);

    connect(aboutPanel_, &AboutPanel::LinkActivated, this, [this](const QString& address) {
        RunCommand([this, address] { services_.OpenUrl(address); });
    });
    connect(&docks_->Phasors(), &PhasorPanel::SaveImageClicked, this, [this] {
        RunCommand([this] {
            SavePhasorImageAs(
                [this](ImageFormat format) { return docks_->Phasors().Diagram().Image(format); },
                services_);
        });
    });
}

void MainWindow::BindControls(const NamedChildren& named) {
    ::BindControls(named,
                   {ControlTargets{model_, fileCommands_}, commands_,
                    [this](const Control& control) {
                        // Only a RUN that finished makes every letter match the sheet.
                        if (control.after == Control::After::MarkCurrent) {
                            freshness_->MarkCurrent();
                        }
                    },
                    // A clicked choice button checked itself; the model has the last word.
                    [this] { workingValue_->ShowChoice(model_.SelectedChoice()); }},
                   this);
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
    return commands_.Run(command);
}

void MainWindow::ShowLineError(const QString& message) {
    // The line turns red with the reason at once, and the status bar says it.
    expressionLine_->Line()->setFocus(Qt::OtherFocusReason);
    lineError_ = message;
    statusBar()->showMessage(lineError_);
}

void MainWindow::OpenSheet(const QString& path) {
    commands_.RunStep(tr("Open"), [this, &path] { fileCommands_.OpenFile(path); });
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

void MainWindow::closeEvent(QCloseEvent* event) {
    if (session_->MayClose()) {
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
        docks_->Harmonics().ShowRow(place->row);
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
    if (watched == centralWidget() && event->type() == QEvent::Resize) {
        PlacePanels();
    }
    return QMainWindow::eventFilter(watched, event);
}
