#include "app/widgets/sessionguard.h"

#include "app/commands/commandrunner.h"
#include "app/platform/sessionend.h"
#include "persistence/filecommands.h"
#include "window/tfbazaxe.h"

#include <QLabel>
#include <QStatusBar>

SessionGuard::SessionGuard(TFBazaXE& model, FileCommands& files, DesktopServices& services,
                           CommandRunner& commands, QStatusBar& statusBar, QObject* parent)
    : QObject(parent), model_(model), files_(files), services_(services), commands_(commands),
      statusBar_(statusBar) {}

SessionGuard::~SessionGuard() = default;

void SessionGuard::WatchSheet() {
    // Every change of a stored text may be the first unsaved one, or the last.
    connect(&model_, &TFBazaXE::TextChanged, this, &SessionGuard::Update);
    connect(&model_, &TFBazaXE::GridCellChanged, this, &SessionGuard::Update);
    connect(&model_, &TFBazaXE::TextChanged, this,
            [this] { sessionEnd_ = SessionEndAnswer::None; });
    connect(&model_, &TFBazaXE::GridCellChanged, this,
            [this] { sessionEnd_ = SessionEndAnswer::None; });
}

void SessionGuard::KeepRecoverySheetIn(const QString& folder, int writeDelayMs) {
    recovery_ = std::make_unique<RecoverySheet>(model_, files_, folder, writeDelayMs);
    connect(recovery_.get(), &RecoverySheet::WarningChanged, this,
            &SessionGuard::ShowRecoveryWarning);
    ShowRecoveryWarning(recovery_->Warning());
    Update();
}

void SessionGuard::ShowRecoveryWarning(const QString& warning) {
    if (recoveryWarning_ == nullptr) {
        // A permanent part of the status bar: passing messages do not cover it.
        recoveryWarning_ = new QLabel(&statusBar_);
        recoveryWarning_->setObjectName(QStringLiteral("RecoveryWarning"));
        recoveryWarning_->setTextFormat(Qt::PlainText);
        recoveryWarning_->setStyleSheet(QStringLiteral("QLabel { color: #a40000; }"));
        // A long folder name is cut rather than widen the window; the tooltip holds it all.
        recoveryWarning_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        statusBar_.addPermanentWidget(recoveryWarning_, 1);
    }
    recoveryWarning_->setText(warning);
    recoveryWarning_->setToolTip(warning);
    recoveryWarning_->setVisible(!warning.isEmpty());
}

void SessionGuard::OfferRecoveredSheets(const QString& folder,
                                        const std::function<bool(const LeftSheet&)>& openBeside) {
    OfferLeftSheets(
        folder, services_, [this](const LeftSheet& sheet) { return RestoreLeftSheet(sheet); },
        files_.CurrentPath(), openBeside);
}

bool SessionGuard::RestoreLeftSheet(const LeftSheet& sheet) {
    if (!commands_.RunStep(tr("Restore"), [this, &sheet] {
            files_.RestoreFile(sheet.path, sheet.origin, sheet.originStamp);
        })) {
        return false;
    }
    // This window's own copy exists before the one it came from goes.
    if (recovery_) {
        recovery_->WriteNow();
    }
    return true;
}

void SessionGuard::Update() {
    if (recovery_) {
        recovery_->Update();
    }
}

void SessionGuard::AnswerSessionEnd(SessionEnd& session) {
    sessionEnd_ = SessionEndAnswer::None;
    if (!session.MayAsk()) {
        // The session ends with no one to ask: the changes wait in the recovery sheet, which
        // the next start offers.
        if (recovery_ && files_.HasUnsavedChanges()) {
            recovery_->WriteNow();
            if (recovery_->Warning().isEmpty()) {
                sessionEnd_ = SessionEndAnswer::KeptForRecovery;
            }
        }
        return;
    }
    bool mayEnd = false;
    commands_.Run([this, &mayEnd] { mayEnd = files_.ConfirmDiscardChanges(); });
    if (mayEnd) {
        sessionEnd_ = SessionEndAnswer::MayClose;
    } else {
        session.Cancel();
    }
    session.DoneAsking();
}

bool SessionGuard::MayClose() {
    if (sessionEnd_ == SessionEndAnswer::KeptForRecovery) {
        // The close that ends the session: the recovery sheet stays, with no question.
        return true;
    }
    // The user answered for this sheet as the session began to end: no second question.
    bool mayClose = sessionEnd_ == SessionEndAnswer::MayClose;
    if (!mayClose) {
        commands_.Run([this, &mayClose] { mayClose = files_.ConfirmDiscardChanges(); });
    }
    if (mayClose) {
        if (recovery_) {
            recovery_->Discard();
            recovery_.reset();
        }
        ShowRecoveryWarning(QString());
    }
    return mayClose;
}
