/*
 * Tests the Permissions facade: how raw platform states become QML-facing Access values, how the
 * default desktop implementation behaves, and how answers from a substituted platform
 * implementation reach the facade's signals. Tests that need control install a factory with
 * setImplFactory before building Permissions. The factory creates a DecidingLater and keeps a raw
 * pointer to it, so the test can preset states and inspect requests. DecidingLater holds each
 * request's Answer without calling it, and the test calls that Answer itself. This makes every
 * emission synchronous and lets the test check the order of signals. cleanup clears the factory
 * after each test function, so the next one starts from the default implementation.
 */
#include "permissions.h"
#include "permissionsimplbase.h"

#include <QHash>
#include <QMetaMethod>
#include <QMetaProperty>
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
    // Kinds never written to states read as NotDetermined. Tests change a kind's reported state by
    // writing to states directly, which emits nothing.
    PermissionState kindState(PermissionKind kind) const override
    {
        return states.value(kind, PermissionState::NotDetermined);
    }
    void requestKindState(PermissionKind kind, Answer answer) override
    {
        // The callback is stored and not invoked, so no answer and no signal follows a request
        // until the test calls requests[i].second itself.
        requests.append({kind, std::move(answer)});
    }
    // The override is const, which is why settingsShown is declared mutable.
    void showPermissionSettings() const override { ++settingsShown; }

    QHash<PermissionKind, PermissionState> states;
    // Requests are appended in arrival order; every test here expects exactly one and answers the
    // first.
    QList<std::pair<PermissionKind, Answer>> requests;
    mutable int settingsShown = 0;
};

// Each kind's property, its change signal and its request method, by name.
struct KindMembers
{
    PermissionKind kind;
    const char *property;
    const char *request;
};

// Drives eachKindHasItsPropertyAndRequest: one data row per entry, named after the property.
// LocationAlways has no row here; its QML path is covered in announcementOrder.
const KindMembers kKinds[] = {
    {PermissionKind::Contacts, "contactsAccess", "requestContactsAccess"},
    {PermissionKind::Storage, "storageAccess", "requestStorageAccess"},
    {PermissionKind::Microphone, "microphoneAccess", "requestMicrophoneAccess"},
    {PermissionKind::Camera, "cameraAccess", "requestCameraAccess"},
    {PermissionKind::Notifications, "notificationsAccess", "requestNotificationsAccess"},
    {PermissionKind::PhotoGallery, "galleryAccess", "requestGalleryAccess"},
    {PermissionKind::AppTracking, "appTrackingAccess", "requestAppTrackingAccess"},
    {PermissionKind::PhoneState, "phoneStateAccess", "requestPhoneStateAccess"},
    {PermissionKind::Location, "geoLocationAccess", "requestGeoLocationAccess"},
};

} // namespace

class tst_Permissions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // States are fed as plain ints so that values outside the enum, 9 and -1, can reach
    // accessFromState.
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
        // The int is cast straight to PermissionState with no range check, so the unknown and
        // negative rows exercise the fallback to Undefined.
        QCOMPARE(Permissions::accessFromState(PermissionState(state)), access);
    }

    // No factory is installed here, so Permissions uses its default implementation.
    void desktopGrantsEveryKindAndNeverAnswersARequest()
    {
        Permissions permissions;
        QSignalSpy kindChanges(&permissions, &Permissions::kindStateChanged);
        QSignalSpy microphoneChanges(&permissions, &Permissions::microphoneAccessChanged);
        // Walks every integer value from 0 up to LocationAlways, checking that each is granted and
        // that a request for it changes nothing.
        for (int kind = 0; kind <= int(PermissionKind::LocationAlways); ++kind) {
            QCOMPARE(permissions.kindState(PermissionKind(kind)), PermissionState::Granted);
            permissions.requestKindState(PermissionKind(kind));
        }
        permissions.requestMicrophoneAccess();
        QCOMPARE(permissions.microphoneAccess(), Permissions::Granted);
        QCOMPARE(permissions.contactsAccess(), Permissions::Granted);
        QCOMPARE(permissions.geoLocationAccess(), Permissions::Granted);
        // Lets any queued emission arrive before the spies are counted, so a zero count means no
        // signal was sent at all.
        QCoreApplication::processEvents();
        QCOMPARE(kindChanges.count(), 0);
        QCOMPARE(microphoneChanges.count(), 0);
    }

    // Nobody is asked for the microphone on a desktop: it is there to use
    // unless the sound system knows of no device to record from.
    void desktopMicrophoneFollowsTheCaptureDevices_data()
    {
        QTest::addColumn<bool>("probed");
        QTest::addColumn<Platform::CaptureDevicePresence>("presence");
        QTest::addColumn<Permissions::Access>("microphone");
        QTest::newRow("nothing asked")
            << false << Platform::CaptureDevicePresence::Unknown << Permissions::Granted;
        QTest::newRow("nothing known")
            << true << Platform::CaptureDevicePresence::Unknown << Permissions::Granted;
        QTest::newRow("a device") << true << Platform::CaptureDevicePresence::Present << Permissions::Granted;
        QTest::newRow("no device") << true << Platform::CaptureDevicePresence::Absent
                                   << Permissions::Restricted;
    }
    // The probe counts its calls. There are exactly three reads below (microphoneAccess, the
    // property read, kindState), so probes must equal 3 when a probe is set, showing that nothing
    // is cached between reads.
    void desktopMicrophoneFollowsTheCaptureDevices()
    {
        QFETCH(bool, probed);
        QFETCH(Platform::CaptureDevicePresence, presence);
        QFETCH(Permissions::Access, microphone);
        Permissions permissions;
        int probes = 0;
        if (probed)
            permissions.setCaptureDeviceProbe([presence, &probes] {
                ++probes;
                return presence;
            });
        QSignalSpy kindChanges(&permissions, &Permissions::kindStateChanged);
        QCOMPARE(permissions.microphoneAccess(), microphone);
        QCOMPARE(permissions.property("microphoneAccess").value<Permissions::Access>(), microphone);
        // kindState is compared only as granted or not. For example, the no-device row must give a
        // non-Granted state alongside Restricted access.
        QCOMPARE(permissions.kindState(PermissionKind::Microphone) == PermissionState::Granted,
                 microphone == Permissions::Granted);
        // Read afresh each time: a device plugged in is seen at the next read.
        QCOMPARE(probes, probed ? 3 : 0);
        // The other kinds do not depend on it, and a request stays unanswered.
        QCOMPARE(permissions.contactsAccess(), Permissions::Granted);
        QCOMPARE(permissions.cameraAccess(), Permissions::Granted);
        permissions.requestMicrophoneAccess();
        QCoreApplication::processEvents();
        QVERIFY(kindChanges.isEmpty());
    }

    // Runs after every test function. Clearing the factory keeps a lambda that captured a finished
    // test's local pointer from being called by a later test.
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
        // platform is captured by reference and set when the factory runs. The QVERIFY after
        // construction proves that construction calls the factory.
        Permissions::setImplFactory([&platform] {
            auto impl = std::make_unique<DecidingLater>();
            platform = impl.get();
            return impl;
        });
        auto permissions = std::make_unique<Permissions>();
        QVERIFY(platform);
        QCOMPARE(permissions->contactsAccess(), Permissions::Undefined);
        QSignalSpy states(permissions.get(), &Permissions::kindStateChanged);
        // This uses a string-based spy because the signal to watch differs per data row; the
        // SIGNAL macro text must match the declared signature exactly.
        QSignalSpy kindChanged(permissions.get(), kindSignal.constData());
        permissions->requestKindState(kind);
        QCOMPARE(platform->requests.size(), 1);
        QCOMPARE(states.size(), 0);
        // The Answer is copied out of the list so it can still be called after the facade is
        // destroyed.
        const auto answerLater = platform->requests.first().second;
        // The answer arrives synchronously: before it, no kindStateChanged was emitted; after it,
        // exactly one was. For example, Refused for contacts must show up as Restricted on
        // contactsAccessChanged.
        answerLater(answer);
        QCOMPARE(states.size(), 1);
        // kindStateChanged carries (kind, state), so index 1 is the state.
        QCOMPARE(states.first().at(1).value<PermissionState>(), answer);
        QCOMPARE(kindChanged.size(), 1);
        QCOMPARE(kindChanged.first().at(0).value<Permissions::Access>(), access);
        // An answer that comes after the facade went reaches nobody.
        permissions.reset();
        // Calling a late answer must simply do nothing; there is no spy left to check, so passing
        // means not crashing.
        answerLater(answer);
    }
    // Every kind's property reads the platform afresh, and its request method
    // asks for that kind and announces the answer on the property's signal.
    void eachKindHasItsPropertyAndRequest_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kKinds)); ++i)
            QTest::newRow(kKinds[i].property) << i;
    }
    void eachKindHasItsPropertyAndRequest()
    {
        QFETCH(int, index);
        const KindMembers &members = kKinds[index];
        DecidingLater *platform = nullptr;
        Permissions::setImplFactory([&platform] {
            auto impl = std::make_unique<DecidingLater>();
            platform = impl.get();
            return impl;
        });
        Permissions permissions;
        const QMetaProperty property =
            permissions.metaObject()->property(permissions.metaObject()->indexOfProperty(members.property));
        QVERIFY(property.isValid());
        QVERIFY(!property.isWritable());
        QCOMPARE(property.read(&permissions).value<Permissions::Access>(), Permissions::Undefined);
        // The state is changed behind the facade's back with no signal. Reading Restricted
        // afterwards shows the property asks the platform on every read.
        platform->states[members.kind] = PermissionState::Refused;
        QCOMPARE(property.read(&permissions).value<Permissions::Access>(), Permissions::Restricted);

        QVERIFY(property.hasNotifySignal());
        // The spy is built from the property's own notify signal, so this also checks that each
        // property is wired to the signal of its own kind.
        QSignalSpy changed(&permissions, property.notifySignal());
        QSignalSpy states(&permissions, &Permissions::kindStateChanged);
        // invokeMethod by name fails unless the request method is invokable through the
        // meta-object, as QML needs.
        QVERIFY(QMetaObject::invokeMethod(&permissions, members.request));
        QCOMPARE(platform->requests.size(), 1);
        QCOMPARE(platform->requests.first().first, members.kind);
        platform->requests.first().second(PermissionState::Granted);
        QCOMPARE(states.size(), 1);
        QCOMPARE(states.first().at(0).value<PermissionKind>(), members.kind);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).value<Permissions::Access>(), Permissions::Granted);
    }

    // The request by kind announces the kind's own signal first; the QML
    // request methods the kind's state first. Location at all times granted
    // reads as granted in the background, only through the QML method.
    void announcementOrder_data()
    {
        // byKind selects requestKindState; otherwise the kind's QML request method is used.
        QTest::addColumn<bool>("byKind");
        QTest::addColumn<PermissionKind>("kind");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("microphone by kind")
            << true << PermissionKind::Microphone << QStringList({u"access 2"_qs, u"kind 2 state 2"_qs});
        QTest::newRow("microphone from QML")
            << false << PermissionKind::Microphone << QStringList({u"kind 2 state 2"_qs, u"access 2"_qs});
        // Requested by kind, LocationAlways emits only its state, with no
        // geoLocationAccessChanged. Requested from QML, the same Granted answer is reported as
        // state 3 with access 3, and the state comes before the access.
        QTest::newRow("always location by kind")
            << true << PermissionKind::LocationAlways << QStringList({u"kind 9 state 2"_qs});
        QTest::newRow("always location from QML")
            << false << PermissionKind::LocationAlways << QStringList({u"kind 9 state 3"_qs, u"access 3"_qs});
    }
    void announcementOrder()
    {
        QFETCH(bool, byKind);
        QFETCH(PermissionKind, kind);
        QFETCH(QStringList, expected);
        DecidingLater *platform = nullptr;
        Permissions::setImplFactory([&platform] {
            auto impl = std::make_unique<DecidingLater>();
            platform = impl.get();
            return impl;
        });
        Permissions permissions;
        QStringList events;
        // The receivers live in the same thread, so connections are direct and events records
        // emissions in the exact order they happen.
        connect(&permissions, &Permissions::kindStateChanged, this,
                [&events](PermissionKind answered, PermissionState state) {
                    events << QStringLiteral("kind %1 state %2").arg(int(answered)).arg(int(state));
                });
        const auto access = [&events](Permissions::Access value) {
            events << QStringLiteral("access %1").arg(int(value));
        };
        connect(&permissions, &Permissions::microphoneAccessChanged, this, access);
        connect(&permissions, &Permissions::geoLocationAccessChanged, this, access);
        if (byKind)
            permissions.requestKindState(kind);
        else if (kind == PermissionKind::Microphone)
            permissions.requestMicrophoneAccess();
        else
            permissions.requestAlwaysGeoLocationAccess();
        QCOMPARE(platform->requests.size(), 1);
        // All emissions happen inside this call, so events is complete by the next line.
        platform->requests.first().second(PermissionState::Granted);
        QCOMPARE(events, expected);
    }

    void batteryAndSettings()
    {
        DecidingLater *platform = nullptr;
        Permissions::setImplFactory([&platform] {
            auto impl = std::make_unique<DecidingLater>();
            platform = impl.get();
            return impl;
        });
        Permissions permissions;
        // DecidingLater overrides nothing about battery optimization, so these true results come
        // from code above it.
        QVERIFY(permissions.property("isIgnoringBatteryOptimization").toBool());
        QVERIFY(permissions.requestIgnoreBatteryOptimization());
        // Invoking by name checks that showPermissionSettings is invokable and forwards exactly
        // once to the platform implementation.
        QVERIFY(QMetaObject::invokeMethod(&permissions, "showPermissionSettings"));
        QCOMPARE(platform->settingsShown, 1);
    }
};

// Creates a QCoreApplication without a GUI, which is enough for the processEvents calls and signal
// spies used above.
QTEST_GUILESS_MAIN(tst_Permissions)
#include "tst_permissions.moc"
