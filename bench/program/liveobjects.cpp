/*
 * Keeps a process-wide set of live QObject pointers by chaining into Qt's object add and remove
 * hooks, then answers questions about it. It gives counts per class, growth between two counts, a
 * copy of the set, and where new objects of named classes were made. install() must run first;
 * until then the set pointer is null and every query returns an empty result. One mutex guards the
 * set, because the hooks run on whichever thread makes or destroys an object. Each hook updates
 * the set and then calls the hook that was installed before it, so another inspector keeps
 * working.
 */
#include "liveobjects.h"

#include <QMutex>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSet>
#include <QStringList>
#include <QThread>

#include <algorithm>

// Qt's hook table (qhooks_p.h): entries 3 and 4 are called as a QObject is
// made and as it goes, on the thread that makes or destroys it.
extern quintptr qtHookData[];

namespace LiveObjects {

namespace {

constexpr int kAddObject = 3;
constexpr int kRemoveObject = 4;
using Hook = void (*)(QObject *);

// Guards objects; taken by both hooks and by every query.
QMutex mutex;
// Null until install(); each query checks it and answers empty while it is null.
QSet<QObject *> *objects = nullptr;
// The hooks found in qtHookData before install(), called after ours so that an earlier inspector
// still sees every object.
Hook previousAdd = nullptr;
Hook previousRemove = nullptr;

void added(QObject *object)
{
    {
        // The lock is released before the earlier hook runs, so that hook never runs while this
        // mutex is held.
        QMutexLocker lock(&mutex);
        objects->insert(object);
    }
    if (previousAdd)
        previousAdd(object);
}

void removed(QObject *object)
{
    {
        // The object leaves the set before its destruction goes on, so a later query does not meet
        // it.
        QMutexLocker lock(&mutex);
        objects->remove(object);
    }
    if (previousRemove)
        previousRemove(object);
}

} // namespace

void install()
{
    // A second call returns here; otherwise previousAdd would become added itself and each hook
    // would call itself without end.
    if (objects)
        return;
    // The set exists before the hook entries are written, so a hook firing right after the write
    // finds it.
    objects = new QSet<QObject *>;
    previousAdd = reinterpret_cast<Hook>(qtHookData[kAddObject]);
    previousRemove = reinterpret_cast<Hook>(qtHookData[kRemoveObject]);
    qtHookData[kAddObject] = reinterpret_cast<quintptr>(&added);
    qtHookData[kRemoveObject] = reinterpret_cast<quintptr>(&removed);
}

QMap<QString, int> countByClass()
{
    QMap<QString, int> counts;
    QMutexLocker lock(&mutex);
    if (!objects)
        return counts;
    // An object being destroyed meanwhile waits in its hook for this lock,
    // so every one listed can still be asked its class.
    for (QObject *object : std::as_const(*objects))
        ++counts[QString::fromLatin1(object->metaObject()->className())];
    return counts;
}

// A class missing from before counts from zero through value(), and classes that shrank or stayed
// level are dropped. Example: before {QTimer: 3}, after {QTimer: 5, QQuickItem: 2} gives "QTimer:
// +2" and "QQuickItem: +2".
QStringList growth(const QMap<QString, int> &before, const QMap<QString, int> &after)
{
    QList<QPair<int, QString>> grown;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const int more = it.value() - before.value(it.key());
        if (more > 0)
            grown.append({more, it.key()});
    }
    // Largest growth first; std::sort is not stable, so classes with equal growth come in no set
    // order.
    std::sort(grown.begin(), grown.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QStringList lines;
    for (const auto &[more, name] : grown)
        lines.append(QStringLiteral("%1: +%2").arg(name).arg(more));
    return lines;
}

QSet<QObject *> snapshot()
{
    QMutexLocker lock(&mutex);
    // The copy is taken under the lock, so the caller can go through it after hooks have changed
    // the set.
    return objects ? *objects : QSet<QObject *>();
}

QStringList originsSince(const QSet<QObject *> &before, const QStringList &classes)
{
    QMap<QString, int> counts;
    {
        QMutexLocker lock(&mutex);
        if (!objects)
            return {};
        for (QObject *object : std::as_const(*objects)) {
            // Objects alive at the snapshot, and objects of other threads, are skipped, so only
            // the caller's thread has its contexts and parents read.
            if (before.contains(object) || object->thread() != QThread::currentThread())
                continue;
            const QString className = QString::fromLatin1(object->metaObject()->className());
            if (!classes.contains(className))
                continue;
            QString origin;
            // A context's own origin is its base URL, plus the class of its context object when it
            // has one.
            if (auto *context = qobject_cast<QQmlContext *>(object)) {
                origin = context->baseUrl().toString();
                if (QObject *owner = context->contextObject())
                    origin += QStringLiteral(" (context object %1)")
                                  .arg(QString::fromLatin1(owner->metaObject()->className()));
            } else if (QQmlContext *made = qmlContext(object)) {
                origin = made->baseUrl().toString();
            }
            if (QObject *parent = object->parent())
                origin += QStringLiteral(" (parent %1)")
                              .arg(QString::fromLatin1(parent->metaObject()->className()));
            // Objects whose class and origin match are pooled into one count; QMap then orders the
            // lines by that key.
            ++counts[className + QLatin1Char(' ') + origin];
        }
    }
    QStringList lines;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        lines.append(QStringLiteral("%1: +%2").arg(it.key()).arg(it.value()));
    return lines;
}

} // namespace LiveObjects
