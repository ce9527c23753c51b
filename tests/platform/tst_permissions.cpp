#include "permissions.h"
#include "permissionsimplbase.h"

#include <QSignalSpy>
#include <QTest>

using Platform::PermissionKind;
using Platform::Permissions;
using Platform::PermissionState;

namespace {
// Undecided until the test answers the request it holds.
class DecidingLater : public Platform::Private::PermissionsImplBase
{
public:
    PermissionState kindState(PermissionKind) const override { return PermissionState::NotDetermined; }
    void requestKindState(PermissionKind kind, Answer answer) override
    {
        requests.append({kind, std::move(answer)});
    }
    QList<std::pair<PermissionKind, Answer>> requests;
};
} // namespace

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

    void cleanup() { Permissions::setImplFactory({}); }

    void answersReachTheKindsSignal_data()
    {
        QTest::addColumn<PermissionKind>("kind");
        QTest::addColumn<PermissionState>("answer");
        QTest::addColumn<QByteArray>("kindSignal");
        QTest::addColumn<Permissions::Access>("access");
        QTest::newRow("contacts granted")
            << PermissionKind::Contacts << PermissionState::Granted
            << QByteArray(SIGNAL(contactsAccessChanged(Platform::Permissions::Access)))
            << Permissions::Granted;
        QTest::newRow("contacts refused")
            << PermissionKind::Contacts << PermissionState::Refused
            << QByteArray(SIGNAL(contactsAccessChanged(Platform::Permissions::Access)))
            << Permissions::Restricted;
        QTest::newRow("microphone undecided")
            << PermissionKind::Microphone << PermissionState::NotDetermined
            << QByteArray(SIGNAL(microphoneAccessChanged(Platform::Permissions::Access)))
            << Permissions::Undefined;
    }

    void answersReachTheKindsSignal()
    {
        QFETCH(PermissionKind, kind);
        QFETCH(PermissionState, answer);
        QFETCH(QByteArray, kindSignal);
        QFETCH(Permissions::Access, access);
        DecidingLater *platform = nullptr;
        Permissions::setImplFactory([&platform] {
            auto impl = std::make_unique<DecidingLater>();
            platform = impl.get();
            return impl;
        });
        auto permissions = std::make_unique<Permissions>();
        QVERIFY(platform);
        QCOMPARE(permissions->contactsAccess(), Permissions::Undefined);
        QSignalSpy states(permissions.get(), &Permissions::kindStateChanged);
        QSignalSpy kindChanged(permissions.get(), kindSignal.constData());
        permissions->requestKindState(kind);
        QCOMPARE(platform->requests.size(), 1);
        QCOMPARE(states.size(), 0);
        const auto answerLater = platform->requests.first().second;
        answerLater(answer);
        QCOMPARE(states.size(), 1);
        QCOMPARE(states.first().at(1).value<PermissionState>(), answer);
        QCOMPARE(kindChanged.size(), 1);
        QCOMPARE(kindChanged.first().at(0).value<Permissions::Access>(), access);
        // An answer that comes after the facade went reaches nobody.
        permissions.reset();
        answerLater(answer);
    }
};

QTEST_GUILESS_MAIN(tst_Permissions)
#include "tst_permissions.moc"
