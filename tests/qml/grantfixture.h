#pragma once

#include <QObject>
#include <QString>

// Role-separation informators for page tests: each one decides over the
// program's own grant table (":/data/grant.json") for a user of one role
// ("admin", "employee", or "" before the role is known) and one billing
// ("zel", "itl"). Pages read them through the RoleSeparation singleton.
// Registered for QML as GrantFixture in "Zel.Test" 1.0.
class GrantFixture : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // An informator that lives as long as the fixture.
    Q_INVOKABLE QObject *informator(const QString &role, const QString &billing);
    // The informator goes, as the main view's does with it.
    Q_INVOKABLE void forget(QObject *informator);
};
