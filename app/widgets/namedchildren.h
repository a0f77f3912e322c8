#pragma once

#include <QMultiHash>
#include <QObject>
#include <QString>

// The named objects under a window, gathered in one walk of the tree. Binding the window looks
// up about a hundred names; a search of the whole tree for each was a visible part of the start.
class NamedChildren {
public:
    explicit NamedChildren(const QObject& root) {
        const QList<QObject*> children = root.findChildren<QObject*>();
        byName_.reserve(children.size());
        for (QObject* child : children) {
            if (!child->objectName().isEmpty()) {
                byName_.insert(child->objectName(), child);
            }
        }
    }

    // The object of that name and type, or null.
    template <typename T> T* Find(const QString& name) const {
        for (auto it = byName_.constFind(name); it != byName_.cend() && it.key() == name; ++it) {
            if (auto* object = qobject_cast<T*>(it.value())) {
                return object;
            }
        }
        return nullptr;
    }

private:
    QMultiHash<QString, QObject*> byName_;
};
