#pragma once

#include <QDir>
#include <QList>
#include <QString>

#include <functional>

class QQuickItem;
class QQuickWindow;

// Drives the program's real window as a person does: finds what is shown,
// clicks it, types into the focused field, scrolls with the wheel, and
// takes pictures of the window.
class WindowDriver
{
public:
    WindowDriver(QQuickWindow *window, const QDir &pictures);

    QQuickWindow *window() const { return m_window; }

    // Every visible item inside `within` (the window when null) that matches.
    QList<QQuickItem *> findAll(const std::function<bool(const QQuickItem *)> &matches,
                                QQuickItem *within = nullptr) const;
    // The visible item of that object name inside `within`, else null.
    QQuickItem *find(const QString &objectName, QQuickItem *within = nullptr) const;
    // A left click at the item's centre; false when the item is hidden,
    // disabled or outside the window.
    bool click(QQuickItem *item) const;
    // Key by key into the item with the focus.
    void type(const QString &text) const;
    // Clicks a text field, selects what it holds and types text over it;
    // false when the field takes no focus.
    bool fill(QQuickItem *field, const QString &text) const;
    // Wheel turns over the flickable until the item is wholly inside it.
    bool scrollIntoView(const std::function<QQuickItem *()> &item, QQuickItem *flickable) const;
    // A picture of the window as <name>.png; false when it shows nothing or
    // cannot be written. `settled` lets transitions and pictures end first.
    bool grab(const QString &name, bool settled = true) const;

private:
    QQuickWindow *m_window;
    QDir m_pictures;
};
