#pragma once

#include <QObject>
#include <QVariantMap>

#include <chrono>

// The tutorial hints' manager for page tests. Hints are held back in every
// page test (a pop-up appearing after a quiet moment would cover what a
// test clicks); a test of hints takes over a record of hints seen, as an
// account's would be, and hints not in it show as soon as their targets are
// on screen. Registered for QML as TutorialFixture in "Zel.Test" 1.0.
class TutorialFixture : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // A quiet time no test outlasts.
    static constexpr std::chrono::hours heldBack {24};
    static void holdBack();

    Q_INVOKABLE void load(const QVariantMap &record);
    // The hint on show closes, and hints are held back again.
    Q_INVOKABLE void finish();
    Q_INVOKABLE QVariantMap record() const;
    // The application's state changed to state (a Qt::ApplicationState).
    Q_INVOKABLE void announceApplicationState(int state);
};
