// The actions over the user's stored preferences and show-once flags, driven
// through the queue and the worker thread against the settings store of a
// new database file in the test's home. The store is the process's, so the
// cases run in order: first what a new database answers, then changes.
#include "../database/databasetestsupport.h"
#include "actionqueuetesting.h"
#include "conferencetutorialviewneedtoshowrequester.h"
#include "conferencetutorialviewneedtoshowsetter.h"
#include "databasepath.h"
#include "databasethreadservice.h"
#include "getmaintabidx.h"
#include "languagesettingsgetter.h"
#include "languagesettingssetter.h"
#include "onboardingviewneedtoshowrequester.h"
#include "onboardingviewneedtoshowsetter.h"
#include "profileviewneedtoshowrequester.h"
#include "profileviewneedtoshowsetter.h"
#include "setmaintabidx.h"
#include "settings.h"
#include "soundsettingsgetter.h"
#include "soundsettingssetter.h"
#include "testenvironment.h"
#include "typeregistratorprocessor.h"
#include "uisettingsgetter.h"
#include "uisettingssetter.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>
#include <optional>

using namespace Interactor::Action;
using namespace ActionQueueTesting;

namespace {

// The value of a settings row as the database file holds it; invalid while
// there is no row.
QVariant storedSetting(const char *key)
{
    return InspectionConnection(DatabasePath::get())
        .scalar(QStringLiteral("select svalue from settings where sname = ?"), {QString::fromUtf8(key)});
}

// What callbacks received, and on which thread.
template<typename T> struct Received
{
    QList<T> values;
    QList<QThread *> threads;

    std::function<void(T)> callback()
    {
        return [this](T value) {
            values << value;
            threads << QThread::currentThread();
        };
    }
};

enum class ShowOnceFlag { ConferenceTutorial, Onboarding, ProfileHelp };

const char *keyOf(ShowOnceFlag flag)
{
    switch (flag) {
    case ShowOnceFlag::ConferenceTutorial:
        return Settings::conferenceTutorialViewNeedToShowKey;
    case ShowOnceFlag::Onboarding:
        return Settings::onboardingViewNeedToShowKey;
    case ShowOnceFlag::ProfileHelp:
        return Settings::profileHelpViewNeedToShowKey;
    }
    return nullptr;
}

template<typename Requester> InteractorBase *countingRequester(QObject *receiver, int &answers)
{
    auto *requester = new Requester;
    QObject::connect(requester, &Requester::needToShow, receiver, [&answers] { ++answers; });
    return requester;
}

// The flag's requester, counting its answers in this thread.
InteractorBase *requesterOf(ShowOnceFlag flag, QObject *receiver, int &answers)
{
    switch (flag) {
    case ShowOnceFlag::ConferenceTutorial:
        return countingRequester<IA_ConferenceTutorialViewNeedToShowRequester>(receiver, answers);
    case ShowOnceFlag::Onboarding:
        return countingRequester<IA_OnboardingViewNeedToShowRequester>(receiver, answers);
    case ShowOnceFlag::ProfileHelp:
        return countingRequester<IA_ProfileViewNeedToShowRequester>(receiver, answers);
    }
    return nullptr;
}

InteractorBase *setterOf(ShowOnceFlag flag, bool needToShow)
{
    switch (flag) {
    case ShowOnceFlag::ConferenceTutorial:
        return new IA_ConferenceTutorialViewNeedToShowSetter(needToShow);
    case ShowOnceFlag::Onboarding:
        return new IA_OnboardinglViewNeedToShowSetter(needToShow);
    case ShowOnceFlag::ProfileHelp:
        return new IA_ProfileViewNeedToShowSetter(needToShow);
    }
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(ShowOnceFlag)

class tst_PreferenceActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // Must run first: nothing may have touched the store before.
    void onboardingRequesterWaitsForTheFirstLoad();
    void requestersOnANewDatabase_data();
    void requestersOnANewDatabase();
    void soundGetterFollowsEachSwitch();
    void mainTabIndex_data();
    void mainTabIndex();
    void languageGetterFollowsEveryStore();
    void uiGetterDeliversThroughItsCallback();
    void uiGetterWithDeadContextDeliversNothing();
    void requesterFollowsItsSetter_data();
    void requesterFollowsItsSetter();

private:
    template<typename T> void deliverAll(T *action)
    {
        owner()->inqueueAction(action);
        QVERIFY(drainQueue());
    }
};

void tst_PreferenceActions::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    QVERIFY(!QFileInfo::exists(DatabasePath::get()));
    QLoggingCategory::setFilterRules(QStringLiteral("zel.database.debug=false"));
    // As the program's start does: the queued calls carry optional values.
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
}

void tst_PreferenceActions::cleanupTestCase()
{
    // The worker thread ends before the process: static clean-up of the
    // libraries it uses would race with its last events.
    if (Interactor::Owner::exists())
        QVERIFY(owner()->stopWorkerThread(std::chrono::seconds(10)));
    DatabaseThreadService::release();
}

void tst_PreferenceActions::onboardingRequesterWaitsForTheFirstLoad()
{
    // The requester is the store's first user: its run starts the load and
    // finds a store without rows, where a missing flag would read as "show".
    // The answer must come from the seeded row, after the load.
    auto *requester = new IA_OnboardingViewNeedToShowRequester;
    QPointer<IA_OnboardingViewNeedToShowRequester> alive(requester);
    QStringList events;
    QObject receiver;
    connect(requester, &InteractorBase::actionFinished, &receiver, [&events] { events << u"run ended"_qs; });
    connect(requester, &IA_OnboardingViewNeedToShowRequester::needToShow, &receiver,
            [&events] { events << u"needToShow"_qs; });
    owner()->inqueueAction(requester);
    QTRY_COMPARE_WITH_TIMEOUT(events.size(), 2, kTimeoutMs);
    QCOMPARE(events, QStringList({u"run ended"_qs, u"needToShow"_qs}));
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), kTimeoutMs);

    // Once the view has been shown, a requester after the load answers
    // nothing, and still goes away.
    deliverAll(new IA_OnboardinglViewNeedToShowSetter(false));
    QTRY_COMPARE_WITH_TIMEOUT(storedSetting(Settings::onboardingViewNeedToShowKey).toString(), u"0"_qs,
                              kTimeoutMs);
    auto *late = new IA_OnboardingViewNeedToShowRequester;
    QPointer<IA_OnboardingViewNeedToShowRequester> lateAlive(late);
    QSignalSpy lateAnswers(late, &IA_OnboardingViewNeedToShowRequester::needToShow);
    deliverAll(late);
    QTRY_VERIFY_WITH_TIMEOUT(lateAlive.isNull(), kTimeoutMs);
    QCOMPARE(lateAnswers.size(), 0);

    deliverAll(new IA_OnboardinglViewNeedToShowSetter(true));
    auto *again = new IA_OnboardingViewNeedToShowRequester;
    QSignalSpy againAnswers(again, &IA_OnboardingViewNeedToShowRequester::needToShow);
    deliverAll(again);
    QCOMPARE(againAnswers.size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(storedSetting(Settings::onboardingViewNeedToShowKey).toString(), u"1"_qs,
                              kTimeoutMs);
}

void tst_PreferenceActions::requestersOnANewDatabase_data()
{
    QTest::addColumn<ShowOnceFlag>("flag");
    QTest::addColumn<int>("answers");
    // No row: the conference tutorial is due.
    QTest::newRow("conference tutorial") << ShowOnceFlag::ConferenceTutorial << 1;
    // Seeded 0.
    QTest::newRow("profile help") << ShowOnceFlag::ProfileHelp << 0;
}

void tst_PreferenceActions::requestersOnANewDatabase()
{
    QFETCH(ShowOnceFlag, flag);
    QFETCH(int, answers);
    QObject receiver;
    int answered = 0;
    deliverAll(requesterOf(flag, &receiver, answered));
    QCOMPARE(answered, answers);
}

void tst_PreferenceActions::soundGetterFollowsEachSwitch()
{
    auto context = std::make_unique<QObject>();
    Received<bool> callSound;
    Received<bool> dialerSound;
    auto *getter = new IA_SoundSettingsGetter(context.get(), callSound.callback(), dialerSound.callback());
    QSignalSpy callReport(getter, &IA_SoundSettingsGetter::callSoundEnabled);
    QSignalSpy dialerReport(getter, &IA_SoundSettingsGetter::dialerSoundEnabled);
    deliverAll(getter);
    // A new database seeds the call sound on and has no dialer sound row.
    QCOMPARE(callReport.size(), 1);
    QCOMPARE(callReport.constFirst().constFirst().toBool(), true);
    QCOMPARE(dialerReport.size(), 1);
    QCOMPARE(dialerReport.constFirst().constFirst().toBool(), false);
    QCOMPARE(callSound.values.size() + dialerSound.values.size(), 0);

    // A subscriber of the dialer sound only.
    QObject dialerContext;
    Received<bool> dialerOnly;
    deliverAll(new IA_SoundSettingsGetter(&dialerContext, {}, dialerOnly.callback()));

    deliverAll(new IA_SoundSettingsSetter({false, true}));
    QCOMPARE(callSound.values, QList<bool>({false}));
    QCOMPARE(dialerSound.values, QList<bool>({true}));
    QCOMPARE(dialerOnly.values, QList<bool>({true}));
    QCOMPARE(callSound.threads.constFirst(), QThread::currentThread());
    QTRY_COMPARE_WITH_TIMEOUT(storedSetting(Settings::isCallSoundKey).toString(), u"0"_qs, kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(storedSetting(Settings::isDialerSoundKey).toString(), u"1"_qs, kTimeoutMs);

    // Unchanged values: no callback. One changed: only its own.
    deliverAll(new IA_SoundSettingsSetter({false, true}));
    deliverAll(new IA_SoundSettingsSetter({true, true}));
    QCOMPARE(callSound.values, QList<bool>({false, true}));
    QCOMPARE(dialerSound.values, QList<bool>({true}));

    context.reset();
    deliverAll(new IA_SoundSettingsSetter({false, false}));
    QCOMPARE(callSound.values.size() + dialerSound.values.size(), 3);
    QCOMPARE(dialerOnly.values, QList<bool>({true, false}));
}

void tst_PreferenceActions::mainTabIndex_data()
{
    // -1: no tab stored.
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("answered");
    // The first row needs a database where no tab was ever chosen.
    QTest::newRow("never chosen: the product's tab") << -1 << 3;
    QTest::newRow("first tab chosen") << 0 << 0;
    QTest::newRow("another tab chosen") << 2 << 2;
}

void tst_PreferenceActions::mainTabIndex()
{
    QFETCH(int, stored);
    QFETCH(int, answered);
    if (stored >= 0) {
        deliverAll(new IA_SetMainTabIdx(stored));
        QTRY_COMPARE_WITH_TIMEOUT(storedSetting(Settings::mainTabIndexKey).toString(),
                                  QString::number(stored), kTimeoutMs);
    } else {
        QVERIFY(!storedSetting(Settings::mainTabIndexKey).isValid());
    }
    auto *getter = new IA_GetMainTabIdx;
    QSignalSpy answers(getter, &IA_GetMainTabIdx::tabIdx);
    deliverAll(getter);
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers.constFirst().constFirst().toInt(), answered);
}

void tst_PreferenceActions::languageGetterFollowsEveryStore()
{
    auto context = std::make_unique<QObject>();
    Received<QString> changes;
    auto *getter = new IA_LanguageSettingsGetter(context.get(), changes.callback());
    QSignalSpy current(getter, &IA_LanguageSettingsGetter::currentLocale);
    deliverAll(getter);
    // A new database holds no language; the current value comes by the
    // signal only.
    QCOMPARE(current.size(), 1);
    QCOMPARE(current.constFirst().constFirst().toString(), QString());
    QCOMPARE(changes.values, QStringList());

    deliverAll(new IA_LanguageSettingsSetter(u"ru_RU"_qs));
    QCOMPARE(changes.values, QStringList({u"ru_RU"_qs}));
    QCOMPARE(changes.threads.constFirst(), QThread::currentThread());
    // Storing the same language again still reaches the subscriber: the
    // program applies the language at each store.
    deliverAll(new IA_LanguageSettingsSetter(u"ru_RU"_qs));
    QCOMPARE(changes.values, QStringList({u"ru_RU"_qs, u"ru_RU"_qs}));
    QTRY_COMPARE_WITH_TIMEOUT(storedSetting(Settings::languageKey).toString(), u"ru_RU"_qs, kTimeoutMs);

    auto *later = new IA_LanguageSettingsGetter(context.get(), {});
    QSignalSpy laterCurrent(later, &IA_LanguageSettingsGetter::currentLocale);
    deliverAll(later);
    QCOMPARE(laterCurrent.constFirst().constFirst().toString(), u"ru_RU"_qs);

    context.reset();
    deliverAll(new IA_LanguageSettingsSetter(u"en_US"_qs));
    QCOMPARE(changes.values.size(), 2);
}

void tst_PreferenceActions::uiGetterDeliversThroughItsCallback()
{
    QCOMPARE(QMetaType::fromName("std::optional<bool>"), QMetaType::fromType<std::optional<bool>>());

    auto context = std::make_unique<QObject>();
    Received<std::optional<bool>> received;
    // On a new database the user never chose: an empty value, through the
    // callback.
    deliverAll(new IA_UISettingsGetter(context.get(), received.callback()));
    QCOMPARE(received.values, QList<std::optional<bool>>({std::nullopt}));
    QCOMPARE(received.threads.constFirst(), QThread::currentThread());

    deliverAll(new IA_UISettingsSetter(true));
    QCOMPARE(received.values, QList<std::optional<bool>>({std::nullopt, true}));
    QTRY_COMPARE_WITH_TIMEOUT(storedSetting(Settings::useSimplifiedUiKey).toString(), u"1"_qs, kTimeoutMs);

    // A second subscription on the same context: each change arrives twice;
    // an unchanged value not at all.
    deliverAll(new IA_UISettingsGetter(context.get(), received.callback()));
    deliverAll(new IA_UISettingsSetter(false));
    deliverAll(new IA_UISettingsSetter(false));
    QCOMPARE(received.values, QList<std::optional<bool>>({std::nullopt, true, true, false, false}));

    context.reset();
    deliverAll(new IA_UISettingsSetter(true));
    QCOMPARE(received.values.size(), 5);
    QTRY_COMPARE_WITH_TIMEOUT(storedSetting(Settings::useSimplifiedUiKey).toString(), u"1"_qs, kTimeoutMs);
}

void tst_PreferenceActions::uiGetterWithDeadContextDeliversNothing()
{
    auto context = std::make_unique<QObject>();
    Received<std::optional<bool>> received;
    auto *getter = new IA_UISettingsGetter(context.get(), received.callback());
    context.reset();
    deliverAll(getter);
    deliverAll(new IA_UISettingsSetter(false));
    deliverAll(new IA_UISettingsSetter(true));
    QCOMPARE(received.values.size(), 0);
}

void tst_PreferenceActions::requesterFollowsItsSetter_data()
{
    QTest::addColumn<ShowOnceFlag>("flag");
    QTest::newRow("conference tutorial") << ShowOnceFlag::ConferenceTutorial;
    QTest::newRow("onboarding") << ShowOnceFlag::Onboarding;
    QTest::newRow("profile help") << ShowOnceFlag::ProfileHelp;
}

void tst_PreferenceActions::requesterFollowsItsSetter()
{
    QFETCH(ShowOnceFlag, flag);
    QObject receiver;
    for (const bool needToShow : {false, true, false}) {
        InteractorBase *setter = setterOf(flag, needToShow);
        int done = 0;
        if (auto *profileSetter = qobject_cast<IA_ProfileViewNeedToShowSetter *>(setter))
            connect(profileSetter, &IA_ProfileViewNeedToShowSetter::done, &receiver, [&done] { ++done; });
        deliverAll(setter);
        if (flag == ShowOnceFlag::ProfileHelp)
            QCOMPARE(done, 1);
        QTRY_COMPARE_WITH_TIMEOUT(storedSetting(keyOf(flag)).toString(), needToShow ? u"1"_qs : u"0"_qs,
                                  kTimeoutMs);

        // A view not due gets no answer at all.
        int answers = 0;
        deliverAll(requesterOf(flag, &receiver, answers));
        QCOMPARE(answers, needToShow ? 1 : 0);
    }
}

QTEST_GUILESS_MAIN(tst_PreferenceActions)
#include "tst_preferenceactions.moc"
