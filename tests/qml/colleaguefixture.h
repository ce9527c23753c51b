#pragma once

#include <QObject>
#include <QStringList>

// Puts colleagues into the facade's company contact list for page tests, on
// the worker thread, as the workplaces loader's changes reach it. Registered
// for QML as ColleagueFixture in "Zel.Test" 1.0.
class ColleagueFixture : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // A workplace with its dial id among its numbers; returns once listed.
    Q_INVOKABLE void add(const QString &id, const QString &name, const QString &surname,
                         const QString &dialId, const QStringList &numbers = {});
    // Returns once the workplace is gone from the list.
    Q_INVOKABLE void remove(const QString &id);
};
