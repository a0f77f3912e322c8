/*
 * Runs a one-line calculator with a history and a delayed check of what is typed. Enter goes
 * through Submit() to the evaluate callback, and a success becomes the top history entry, holding
 * its text, harmonic order and fundamental as item data. Typing, walking the history, putting an
 * entry back and a sheet evaluation restart one single-shot timer, whose end runs Diagnose(). The
 * position in the history and the saved draft are shared by Submit(), Walk() and PutBack(), which
 * keep them in step with the line.
 */
#include "app/widgets/expressionline.h"

#include "app/widgets/fielddiagnostics.h"
#include "sheet/letterstore.h"
#include "sheet/phasorline.h"
#include "sheet/valuetext.h"
#include "window/tfbazaxe.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <limits>

namespace {

constexpr int ExpressionRole = Qt::UserRole;
// The fundamental's parts, to write the entry again in another format.
constexpr int RealRole = Qt::UserRole + 1;
constexpr int ImaginaryRole = Qt::UserRole + 2;
// The highest harmonic order the entry was computed to.
constexpr int OrdersRole = Qt::UserRole + 3;
constexpr int HistoryRowsShown = 2;

// As high as its least height until the user gives it more: a list's own wish is a tall box.
class HistoryList : public QListWidget {
public:
    using QListWidget::QListWidget;
    QSize sizeHint() const override { return {QListWidget::sizeHint().width(), minimumHeight()}; }
};

} // namespace

ExpressionLine::ExpressionLine(const TFBazaXE& model, QWidget* parent)
    : QWidget(parent), model_(model) {
    auto* label = new QLabel(QStringLiteral("="), this);
    line_ = new QLineEdit(this);
    line_->setObjectName(QStringLiteral("EditExpression"));
    line_->setAccessibleName(tr("Phasor line"));
    // QLineEdit cuts text at 32767 characters by default, which would silently change a long
    // expression.
    line_->setMaxLength(std::numeric_limits<int>::max());
    line_->setToolTip(PhasorLineSummary());
    label->setBuddy(line_);
    line_->installEventFilter(this);

    history_ = new HistoryList(this);
    history_->setObjectName(QStringLiteral("ExpressionHistory"));
    history_->setAccessibleName(tr("Phasor line history"));
    history_->setToolTip(tr("Earlier lines of this window, newest first. Ctrl+C copies an "
                            "entry; a double click or Enter puts it back into the line."));
    history_->setUniformItemSizes(true);
    // A few rows at least; taller when the user gives the working value more of the window.
    const int rowHeight = history_->fontMetrics().height() + 2;
    // Room for two rows, the frame on both sides and 4 pixels: a font height of 16 and a frame of
    // 1 give 18 * 2 + 2 + 4 = 42.
    history_->setMinimumHeight(rowHeight * HistoryRowsShown + 2 * history_->frameWidth() + 4);
    history_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    history_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copy = new QAction(tr("Copy"), history_);
    copy->setObjectName(QStringLiteral("CopyExpression"));
    copy->setShortcut(QKeySequence::Copy);
    // Active only while the list itself has the focus, so Ctrl+C in the line still copies the
    // line's own selection.
    copy->setShortcutContext(Qt::WidgetShortcut);
    history_->addAction(copy);
    connect(copy, &QAction::triggered, this, &ExpressionLine::CopyEntry);
    connect(history_, &QListWidget::itemActivated, this, &ExpressionLine::PutBack);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label);
    row->addWidget(line_, 1);

    connect(line_, &QLineEdit::returnPressed, this, &ExpressionLine::Submit);
    // textEdited comes from the user's typing only, not from setText(), so Walk() and PutBack()
    // start the timer themselves. An edited history entry counts as the user's own text from here
    // on.
    connect(line_, &QLineEdit::textEdited, this, [this] {
        walked_ = -1;
        pause_.start();
    });
    line_->setProperty("diagnostic", QString());
    pause_.setSingleShot(true);
    pause_.setInterval(FieldDiagnostics::PauseMs);
    connect(&pause_, &QTimer::timeout, this, &ExpressionLine::Diagnose);
    // The letters a line reads change with every RUN, undo and redo.
    connect(&model_, &TFBazaXE::SheetEvaluated, this, [this] {
        // The new count makes the last diagnosis out of date even though the text is the same.
        ++letterChanges_;
        pause_.start();
    });
    ShowFormat();
}

void ExpressionLine::ShowFormat() {
    // The example in the user's decimal convention: it is what the line reads.
    line_->setPlaceholderText(QStringLiteral("230*conj(8∠-36") +
                              QString::fromStdString(model_.Locale().decimal) +
                              QStringLiteral("87°)"));
    // Each entry is written from its stored numbers, not from its shown text, so repeated format
    // changes lose no digits.
    for (int i = 0; i < history_->count(); ++i) {
        QListWidgetItem* item = history_->item(i);
        item->setText(
            EntryText(item->data(ExpressionRole).toString(),
                      MC(item->data(RealRole).toDouble(), item->data(ImaginaryRole).toDouble()),
                      item->data(OrdersRole).toInt()));
    }
}

QString ExpressionLine::EntryText(const QString& text, const MC& fundamental,
                                  int highestOrder) const {
    const NumberLocale& locale = model_.Locale();
    ValueTextOptions options;
    options.notation = model_.Notation();
    // The three texts go in with one arg() call, so a percent sign and digit in the user's
    // expression is not taken for a placeholder.
    const QString entry = QStringLiteral("%1 = %2 = %3")
                              .arg(text.trimmed(), RectangularText(fundamental, locale, options),
                                   PolarText(fundamental, locale, options));
    // An rms or thd in the line depends on N; the default needs no word.
    if (highestOrder == DefaultHighestOrder) {
        return entry;
    }
    return tr("%1 (orders 0 to %2)").arg(entry).arg(highestOrder);
}

void ExpressionLine::Submit() {
    const QString text = line_->text();
    MAC value;
    // Without a callback, or when it reports failure, the line keeps its text, no entry is added
    // and the reason is shown at once.
    if (!evaluate_ || !evaluate_(text, value)) {
        Diagnose();
        return;
    }
    const MC h = value.Harmonic(1);
    auto* item = new QListWidgetItem(EntryText(text, h, value.HighestOrder()));
    item->setData(ExpressionRole, text);
    item->setData(OrdersRole, value.HighestOrder());
    item->setData(RealRole, h.Re());
    item->setData(ImaginaryRole, h.Im());
    // Inserting at the top moves the older entries down by one, so a kept walk position would
    // point at the wrong entry; the walk starts afresh.
    history_->insertItem(0, item);
    walked_ = -1;
    draft_.clear();
    Diagnose();
}

// Moves through the history by one entry, with -1 as the user's own text. With three entries, Up
// goes from -1 to 0, 1 and 2 and then stays; Down from 0 returns to -1 and brings the draft back.
void ExpressionLine::Walk(int step) {
    const int target = walked_ + step;
    if (target < -1 || target >= history_->count()) {
        return;
    }
    // The draft is saved only on leaving the user's own text; saving it at later steps would
    // replace it with a history entry.
    if (walked_ == -1) {
        draft_ = line_->text();
    }
    walked_ = target;
    line_->setText(target == -1 ? draft_ : history_->item(target)->data(ExpressionRole).toString());
    if (target >= 0) {
        history_->setCurrentRow(target);
    }
    pause_.start();
}

void ExpressionLine::CopyEntry() {
    if (QListWidgetItem* item = history_->currentItem()) {
        QApplication::clipboard()->setText(item->text());
    }
}

// The text put back counts as the user's own: the next Up saves it as the draft and shows the
// newest entry.
void ExpressionLine::PutBack(QListWidgetItem* item) {
    line_->setText(item->data(ExpressionRole).toString());
    line_->setFocus(Qt::OtherFocusReason);
    walked_ = -1;
    pause_.start();
}

void ExpressionLine::Diagnose() {
    // Submit() calls this directly, so a check still waiting on the timer is dropped.
    pause_.stop();
    const QString text = line_->text();
    const std::string& decimal = model_.Locale().decimal;
    if (diagnosed_ && diagnosed_->letters == letterChanges_ && diagnosed_->decimal == decimal &&
        diagnosed_->text == text) {
        return;
    }
    QString error;
    // A blank line is not evaluated and shows no error.
    if (!text.trimmed().isEmpty()) {
        try {
            // At the model's N, as Enter evaluates it.
            compiled_.For(text, model_.Locale())
                .Evaluate(PhasorLineContext(model_.Letters().LetterValues, model_.HighestOrder()));
        } catch (const PhasorLineError& e) {
            error = e.Message();
        }
    }
    // Kept after a failure too, so an unchanged bad line is not evaluated again.
    diagnosed_ = Diagnosed{text, decimal, letterChanges_};
    ShowDiagnostic(*line_, error.isEmpty() ? Diagnostic::None : Diagnostic::Error);
    line_->setToolTip(error.isEmpty() ? PhasorLineSummary() : error);
}

bool ExpressionLine::eventFilter(QObject* watched, QEvent* event) {
    if (watched == line_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            // Older entries lie further down the list: Up walks into the past.
            Walk(key->key() == Qt::Key_Up ? 1 : -1);
            // The key is consumed even at either end of the history, where Walk() changes nothing.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
