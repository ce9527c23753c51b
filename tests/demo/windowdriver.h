#pragma once

#include <QDir>
#include <QList>
#include <QString>

#include <functional>

class QObject;
class QQuickItem;
class QQuickWindow;

// A person at the program's window, for the tests that walk a road through
// it: finds what is on screen by object name or by what it shows, clicks,
// types and scrolls as the mouse and keyboard would, and keeps pictures of
// the window in a folder (<prefix>-NN-<step>.png for numbered steps).
class WindowDriver
{
public:
    WindowDriver(QQuickWindow *window, const QDir &folder, const QString &prefix = QString());

    QQuickWindow *window() const { return m_window; }

    // Tutorial hints would appear whenever a road waits a while and take its
    // next click: a road is about everything else, so they wait for good.
    static void holdTutorialHintsBack();

    // Every visible item inside `within` (the window when null) that matches.
    QList<QQuickItem *> findAll(const std::function<bool(const QQuickItem *)> &matches,
                                QQuickItem *within = nullptr) const;
    // The visible item of that object name inside `within`, else null.
    QQuickItem *find(const QString &objectName, QQuickItem *within = nullptr) const;
    // The visible button showing that text inside `within`, else null.
    QQuickItem *button(const QString &text, QQuickItem *within = nullptr) const;
    // The visible text item showing exactly that text, else null.
    QQuickItem *label(const QString &text, QQuickItem *within = nullptr) const;
    // The open pop-up (a dialog, an alert) of that object name, else null:
    // pop-ups are no items, so find() does not see them.
    QObject *openPopup(const QString &objectName) const;
    // The pop-up of that object name while anything of it is on view, opening
    // and closing included, else null: a modal one takes every click until
    // its closing has ended.
    QObject *popupOnView(const QString &objectName) const;
    // What a pop-up shows, to find its buttons in.
    static QQuickItem *contentOf(QObject *popup);
    // A left click at the item's centre once its page has come to rest;
    // false when the item is hidden, disabled, outside the window or
    // scrolled out of its view.
    bool click(QQuickItem *item) const;
    // Whether a click on the item reaches it now: shown, enabled, and no page
    // stack around it between two pages (a stack view lets no click through
    // while its transition runs).
    static bool takesClicks(const QQuickItem *item);
    // A click once the item takes clicks; false when it does not within the
    // time given.
    bool clickWhenReady(QQuickItem *item, int timeoutMs = 5000) const;
    // Opens a combo box's drop-down list with a click (when it is not open
    // yet) and waits until it has opened; its list view, else null.
    QQuickItem *openDropDown(QQuickItem *comboBox) const;
    // Picks the entry showing text from a combo box's drop-down list as a
    // person does: the list opened, scrolled to the entry and the entry
    // clicked; true once the list has closed and the combo box shows the
    // entry as its current one.
    bool choose(QQuickItem *comboBox, const QString &text) const;
    // Key by key into the item with the focus.
    void type(const QString &text) const;
    // Puts the focus into a text field (a click into it), empties it and
    // types text; false when the field takes no focus.
    bool retype(QQuickItem *field, const QString &text) const;
    // As retype, and true only when the field then holds exactly the text.
    bool fill(QQuickItem *field, const QString &text) const;
    // Wheel turns over the flickable until the item is wholly inside it.
    bool scrollIntoView(const std::function<QQuickItem *()> &item, QQuickItem *flickable) const;
    // The flickable an item scrolls in, else null.
    static QQuickItem *flickableOf(const QQuickItem *item);
    // Whether a stack view the item is in is still moving its pages.
    static bool isInTransition(const QQuickItem *item);
    // Removes the numbered pictures an earlier run of this road left.
    bool clearPictures() const;
    // A picture of the window as <name>.png; false when it shows nothing or
    // cannot be written. `settled` lets transitions and pictures end first.
    bool grab(const QString &name, bool settled = true) const;
    // A numbered step's picture, <prefix>-NN-<name>.png, once settled.
    bool grab(int step, const QString &name) const;

private:
    QObject *popup(const QString &objectName, const char *state) const;

    QQuickWindow *m_window;
    QDir m_folder;
    QString m_prefix;
};
