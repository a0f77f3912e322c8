/*
 * Makes assistive tools read a NamedComboBox by its accessible name, with the chosen text as its
 * value. The first box constructed installs a factory with Qt, which calls it with a class name
 * when an object needs an accessible interface; the interface then works directly on the box's own
 * view and popup.
 */
#include "app/widgets/namedcombobox.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>

namespace {

class AccessibleNamedComboBox : public QAccessibleWidget {
public:
    explicit AccessibleNamedComboBox(QComboBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return Box()->currentText();
        }
        // The name: the accessible name, else the buddy label, as for any other widget.
        return QAccessibleWidget::text(t);
    }

    // The popup list, as Qt's own combo box offers it.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(Box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child->object() == Box()->view() ? 0 : -1;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    // Both actions toggle the popup: an open list is closed, a closed one opened. Other actions go
    // to the base class.
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) {
            QAccessibleWidget::doAction(action);
        } else if (Box()->view()->isVisible()) {
            Box()->hidePopup();
        } else {
            Box()->showPopup();
        }
    }

private:
    QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
};

// The class name is compared as text, so renaming NamedComboBox needs the same change here. Null
// lets Qt go on to its other factories.
QAccessibleInterface* MakeAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("NamedComboBox") && object != nullptr &&
        object->isWidgetType()) {
        return new AccessibleNamedComboBox(static_cast<QComboBox*>(object));
    }
    return nullptr;
}

} // namespace

NamedComboBox::NamedComboBox(QWidget* parent) : QComboBox(parent) {
    // A static local is initialised once, so further boxes do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(&MakeAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}
