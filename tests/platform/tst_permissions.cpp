#include "permissions.h"

#include <QSignalSpy>
#include <QTest>

using Platform::PermissionKind;
using Platform::Permissions;
using Platform::PermissionState;

class tst_Permissions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void accessFromState_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<Permissions::Access>("access");
        QTest::newRow("not decided") << 0 << Permissions::Undefined;
        QTest::newRow("refused") << 1 << Permissions::Restricted;
        QTest::newRow("granted") << 2 << Permissions::Granted;
        QTest::newRow("background") << 3 << Permissions::BackgroundGranted;
        QTest::newRow("asking") << 4 << Permissions::RequestInProgress;
        // A value a newer platform layer might report reads as undecided,
        // never as granted.
        QTest::newRow("unknown") << 9 << Permissions::Undefined;
        QTest::newRow("negative") << -1 << Permissions::Undefined;
    }
    void accessFromState()
    {
        QFETCH(int, state);
        QFETCH(Permissions::Access, access);
        QCOMPARE(Permissions::accessFromState(PermissionState(state)), access);
    }

    void desktopGrantsEveryKindAndNeverAnswersARequest()
    {
        Permissions permissions;
        QSignalSpy kindChanges(&permissions, &Permissions::kindStateChanged);
        QSignalSpy microphoneChanges(&permissions, &Permissions::microphoneAccessChanged);
        for (int kind = 0; kind <= int(PermissionKind::LocationAlways); ++kind) {
            QCOMPARE(permissions.kindState(PermissionKind(kind)), PermissionState::Granted);
            permissions.requestKindState(PermissionKind(kind));
        }
        permissions.requestMicrophoneAccess();
        QCOMPARE(permissions.microphoneAccess(), Permissions::Granted);
        QCOMPARE(permissions.contactsAccess(), Permissions::Granted);
        QCOMPARE(permissions.geoLocationAccess(), Permissions::Granted);
        QCoreApplication::processEvents();
        QCOMPARE(kindChanges.count(), 0);
        QCOMPARE(microphoneChanges.count(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_Permissions)
#include "tst_permissions.moc"
