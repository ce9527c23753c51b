#include "windowdriver.h"

#include "renderedpicture.h"
#include "tutorialmanager.h"
#include "windowsettling.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>

#include <chrono>

namespace {
constexpr int kFocusTimeoutMs = 5000;
// A scroll of a page is a few wheel turns; more is a page that does not scroll.
constexpr int kMaxWheelTurns = 40;
// How long one wheel turn's flick may take to come to rest.
constexpr int kFlickMs = 5000;
// How long a pop-up may take to open or to close, its transition included.
constexpr int kPopupMs = 5000;
// How long a page may take to slide into place.
constexpr int kTransitionMs = 5000;
} // namespace

WindowDriver::WindowDriver(QQuickWindow *window, const QDir &folder, const QString &prefix)
    : m_window(window)
    , m_folder(folder)
    , m_prefix(prefix)
{ }

QList<QQuickItem *> WindowDriver::findAll(const std::function<bool(const QQuickItem *)> &matches,
                                          QQuickItem *within) const
{
    return WindowSettling::itemsMatching(within ? within : m_window->contentItem(), matches);
}

void WindowDriver::holdTutorialHintsBack()
{
    Utility::Tutorial::Manager::instance()->setShowDelay(std::chrono::hours(24));
}

QQuickItem *WindowDriver::find(const QString &objectName, QQuickItem *within) const
{
    const QList<QQuickItem *> found =
        findAll([&objectName](const QQuickItem *item) { return item->objectName() == objectName; }, within);
    return found.isEmpty() ? nullptr : found.constFirst();
}

QQuickItem *WindowDriver::button(const QString &text, QQuickItem *within) const
{
    const QList<QQuickItem *> found = findAll(
        [&text](const QQuickItem *item) {
            return item->inherits("QQuickAbstractButton") && item->property("text").toString() == text;
        },
        within);
    return found.isEmpty() ? nullptr : found.constFirst();
}

QQuickItem *WindowDriver::label(const QString &text, QQuickItem *within) const
{
    const QList<QQuickItem *> found = findAll(
        [&text](const QQuickItem *item) {
            return item->inherits("QQuickText") && item->property("text").toString() == text;
        },
        within);
    return found.isEmpty() ? nullptr : found.constFirst();
}

QObject *WindowDriver::openPopup(const QString &objectName) const
{
    return popup(objectName, "opened");
}

QObject *WindowDriver::popupOnView(const QString &objectName) const
{
    return popup(objectName, "visible");
}

QObject *WindowDriver::popup(const QString &objectName, const char *state) const
{
    // A pop-up belongs to the window or to the item that declares it; a page
    // a stack view made from its address has no owner the window reaches, so
    // the items on view are asked too.
    QObject *found = nullptr;
    const QList<QObject *> ofTheWindow = m_window->findChildren<QObject *>(objectName);
    for (QObject *popup : ofTheWindow) {
        if (!found && popup->property(state).toBool())
            found = popup;
    }
    if (found)
        return found;
    findAll([&objectName, state, &found](const QQuickItem *item) {
        const QList<QObject *> named = item->findChildren<QObject *>(objectName, Qt::FindDirectChildrenOnly);
        for (QObject *popup : named) {
            if (!found && popup->property(state).toBool())
                found = popup;
        }
        return false;
    });
    return found;
}

QQuickItem *WindowDriver::contentOf(QObject *popup)
{
    return popup ? popup->property("contentItem").value<QQuickItem *>() : nullptr;
}

bool WindowDriver::isInTransition(const QQuickItem *item)
{
    for (const QQuickItem *holder = item; holder; holder = holder->parentItem()) {
        if (holder->inherits("QQuickStackView") && holder->property("busy").toBool())
            return true;
    }
    return false;
}

bool WindowDriver::click(QQuickItem *item) const
{
    if (!item || !item->isVisible() || !item->isEnabled())
        return false;
    // A stack view keeps the presses from its pages while one slides in or
    // out: a click then reaches the item with its release alone, which
    // buttons and combo boxes ignore. The page is also not yet where it
    // ends. Likewise a pop-up takes its clicks once it has opened, and one
    // on its way out may still catch a click meant for what is below it.
    const QPointer<QQuickItem> target(item);
    if (!QTest::qWaitFor(
            [this, &target] {
                return !target || (!isInTransition(target) && !WindowSettling::movingPopup(m_window));
            },
            kTransitionMs)
        || !target || !target->isVisible() || !target->isEnabled())
        return false;
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    if (!QRectF(QPointF(0, 0), m_window->size()).contains(centre))
        return false;
    // Scrolled out of its view, the item is not what is under the mouse
    // there (a tab bar below a page, a header above it).
    for (const QQuickItem *view = flickableOf(target); view; view = flickableOf(view)) {
        if (!view->mapRectToScene(QRectF(0, 0, view->width(), view->height())).contains(centre))
            return false;
    }
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    return true;
}

bool WindowDriver::takesClicks(const QQuickItem *item)
{
    return item && item->isVisible() && item->isEnabled() && !isInTransition(item);
}

bool WindowDriver::clickWhenReady(QQuickItem *item, int timeoutMs) const
{
    const QPointer<QQuickItem> target(item);
    return QTest::qWaitFor([&target] { return target.isNull() || takesClicks(target); }, timeoutMs)
        && !target.isNull() && takesClicks(target) && click(target);
}

QQuickItem *WindowDriver::openDropDown(QQuickItem *comboBox) const
{
    // The drop-down list is a pop-up: its entries live in the window's
    // overlay, not under the combo box.
    QObject *dropDown = comboBox ? comboBox->property("popup").value<QObject *>() : nullptr;
    if (!dropDown)
        return nullptr;
    if (!dropDown->property("visible").toBool() && !click(comboBox))
        return nullptr;
    // While it opens the list still grows into place: a click then lands
    // beside the entry it aims at.
    if (!QTest::qWaitFor([dropDown] { return dropDown->property("opened").toBool(); }, kPopupMs))
        return nullptr;
    QQuickItem *list = contentOf(dropDown);
    return list && list->inherits("QQuickFlickable") ? list : nullptr;
}

bool WindowDriver::choose(QQuickItem *comboBox, const QString &text) const
{
    const QPointer<QQuickItem> entries = openDropDown(comboBox);
    if (!entries)
        return false;
    // The list view makes its entries as it scrolls to them.
    const auto entry = [this, &entries, &text]() -> QQuickItem * {
        if (!entries)
            return nullptr;
        const QList<QQuickItem *> found = findAll(
            [&text](const QQuickItem *item) {
                return item->inherits("QQuickAbstractButton") && item->property("text").toString() == text;
            },
            entries);
        return found.isEmpty() ? nullptr : found.constFirst();
    };
    if (!scrollIntoView(entry, entries) || !click(entry()))
        return false;
    QObject *dropDown = comboBox->property("popup").value<QObject *>();
    return QTest::qWaitFor(
        [dropDown, comboBox, &text] {
            return !dropDown->property("visible").toBool()
                && comboBox->property("currentText").toString() == text;
        },
        kPopupMs);
}

void WindowDriver::type(const QString &text) const
{
    for (const QChar character : text)
        QTest::keyClick(m_window, character.toLatin1());
}

bool WindowDriver::retype(QQuickItem *field, const QString &text) const
{
    if (!click(field) || !QTest::qWaitFor([field] { return field->hasActiveFocus(); }, kFocusTimeoutMs))
        return false;
    QTest::keySequence(m_window, QKeySequence::SelectAll);
    QTest::keyClick(m_window, Qt::Key_Backspace);
    type(text);
    return true;
}

bool WindowDriver::fill(QQuickItem *field, const QString &text) const
{
    return retype(field, text) && field->property("text").toString() == text;
}

bool WindowDriver::scrollIntoView(const std::function<QQuickItem *()> &item, QQuickItem *flickable) const
{
    const QPointF wheelAt = flickable->mapToScene(QPointF(flickable->width() / 2, flickable->height() / 2));
    // Asked again after every turn: a list hands its rows to other entries as it scrolls.
    const auto shownOf = [&item] {
        const QQuickItem *target = item();
        return target ? target->mapRectToScene(QRectF(0, 0, target->width(), target->height())) : QRectF();
    };
    const QRectF view = flickable->mapRectToScene(QRectF(0, 0, flickable->width(), flickable->height()));
    // An entry a list has not made yet is looked for further down first,
    // then back up.
    int unseenDirection = -1;
    for (int turn = 0; turn < kMaxWheelTurns; ++turn) {
        const QRectF shown = shownOf();
        if (shown.isValid() && view.contains(shown))
            return true;
        const int direction = shown.isValid() ? (shown.top() < view.top() ? 1 : -1) : unseenDirection;
        const qreal before = flickable->property("contentY").toReal();
        QWheelEvent wheel(wheelAt, m_window->mapToGlobal(wheelAt), QPoint(), QPoint(0, direction * 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // The flickable tells turns apart by their time.
        wheel.setTimestamp(quint64(QDateTime::currentMSecsSinceEpoch()));
        QCoreApplication::sendEvent(m_window, &wheel);
        // A wheel turn starts a short flick: look again once it has moved
        // and come to rest. A turn that moves nothing met the end.
        const bool moved = QTest::qWaitFor(
            [flickable, before] {
                return flickable->property("contentY").toReal() != before
                    && !flickable->property("moving").toBool();
            },
            kFlickMs);
        if (!moved) {
            if (shown.isValid() || unseenDirection > 0)
                break;
            unseenDirection = 1;
        }
    }
    const QRectF shown = shownOf();
    return shown.isValid() && view.contains(shown);
}

QQuickItem *WindowDriver::flickableOf(const QQuickItem *item)
{
    QQuickItem *scroll = item ? item->parentItem() : nullptr;
    while (scroll && !scroll->inherits("QQuickFlickable"))
        scroll = scroll->parentItem();
    return scroll;
}

bool WindowDriver::clearPictures() const
{
    QDir folder = m_folder;
    if (!folder.mkpath(QStringLiteral(".")))
        return false;
    const QStringList earlier = folder.entryList({m_prefix + QStringLiteral("-*.png")}, QDir::Files);
    for (const QString &picture : earlier) {
        if (!folder.remove(picture))
            return false;
    }
    return true;
}

bool WindowDriver::grab(const QString &name, bool settled) const
{
    QString moving;
    const QImage image = settled ? WindowSettling::settledPicture(m_window, &moving) : m_window->grabWindow();
    if (image.isNull()) {
        qWarning().noquote() << "no picture" << name << "of a window at rest:" << moving;
        return false;
    }
    if (!RenderedPicture::showsAPage(image))
        return false;
    const QString path = m_folder.filePath(name + QStringLiteral(".png"));
    if (!image.save(path))
        return false;
    qInfo().noquote() << "wrote" << path;
    return true;
}

bool WindowDriver::grab(int step, const QString &name) const
{
    return grab(QStringLiteral("%1-%2-%3").arg(m_prefix).arg(step, 2, 10, QLatin1Char('0')).arg(name));
}
