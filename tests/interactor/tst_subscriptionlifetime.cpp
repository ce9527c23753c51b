// Screens that follow settings and the facade's errors subscribe from the GUI
// thread and may go while the worker thread delivers to them. Many rounds in
// a child process of their own, each subscriber deleted at another moment
// while the worker changes what it follows; the worker also counts good calls
// on the current account while the GUI thread edits that account. Under
// ThreadSanitizer a subscriber touched or connected to after it went, or the
// listed account read while it is assigned, is reported; anywhere, the round
// trips prove that nothing reaches a subscriber after it went.
#include "accountsmodel.h"
#include "actionqueuetesting.h"
#include "childscenario.h"
#include "databasethreadservice.h"
#include "interactorerroroccuredconnector.h"
#include "languagesettingsgetter.h"
#include "settings.h"
#include "soundsettingsgetter.h"
#include "testenvironment.h"
#include "typeregistratorprocessor.h"
#include "uisettingsgetter.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

using namespace Interactor::Action;
using namespace ActionQueueTesting;

namespace {

constexpr int kRounds = 64;
const QString kScenario = QStringLiteral("rounds");

// What reached one screen; it outlives the screen, so that a delivery after
// the screen went is counted rather than touching freed memory here.
struct Deliveries
{
    int count = 0;
    bool screenGone = false;
    int late = 0;
};

// A screen's view model.
class Subscriber : public QObject
{
public:
    Subscriber()
        : deliveries(std::make_shared<Deliveries>())
    { }
    ~Subscriber() override { deliveries->screenGone = true; }
    const std::shared_ptr<Deliveries> deliveries;
};

// The account the worker counts good calls on and the GUI thread renames.
Model::Accounts::AccountPtr_t accountNamed(const QString &name)
{
    auto account = Model::Accounts::AccountPtr_t::create();
    account->setId(7);
    account->setLogin(QStringLiteral("counted@example.invalid"));
    account->setName(name);
    return account;
}

int subscriptionRounds(int argc, char *argv[], const QString &scenario)
{
    QCoreApplication application(argc, argv);
    if (scenario != kScenario || !TestEnvironment::homeIsIsolated())
        return 10;
    QLoggingCategory::setFilterRules(QStringLiteral("zel.*.debug=false\nzel.*.info=false"));
    // As the program's start does: the queued calls carry optional values.
    TypeRegistratorProcessor::instance()->RegisterAllTypes();

    AccountsModel *accounts = nullptr;
    if (!onFacade([&accounts](Interactor::Interactor &facade) {
            accounts = &facade.accountsModel();
            const Model::Accounts::AccountPtr_t account = accountNamed(QStringLiteral("Counted"));
            accounts->add(account);
            accounts->setCurrent(account);
        })
        || !accounts)
        return 11;

    int delivered = 0;
    std::vector<std::shared_ptr<Deliveries>> records;
    for (int round = 0; round < kRounds; ++round) {
        auto *subscriber = new Subscriber;
        const std::shared_ptr<Deliveries> record = subscriber->deliveries;
        const auto note = [record](auto &&...) {
            if (record->screenGone)
                ++record->late;
            ++record->count;
        };
        records.push_back(record);
        owner()->inqueueAction(new IA_SoundSettingsGetter(subscriber, note, note));
        owner()->inqueueAction(new IA_LanguageSettingsGetter(subscriber, note));
        owner()->inqueueAction(new IA_UISettingsGetter(subscriber, note));
        owner()->inqueueAction(new IA_InteractorErrorOccuredConnector(subscriber, note));
        // The worker changes all they follow, several times.
        owner()->inqueueAction(new FacadeAction([round](Interactor::Interactor &facade) {
            Settings &settings = Settings::instance();
            for (int change = 0; change < 3; ++change) {
                const bool on = (round + change) % 2 == 0;
                settings.setCallSound(on);
                settings.setDialerSound(!on);
                settings.setLanguage(on ? QStringLiteral("ru_RU") : QStringLiteral("en_US"));
                settings.setUseSimplifiedUi(on);
                emit facade.errorOccured(Interactor::InteractorErrors::NoAudioCaptureDevice);
                facade.accountIncrementBestCallsCount();
            }
        }));
        // Meanwhile the account is edited in its list's thread, this one.
        accounts->edit(accountNamed(QStringLiteral("Counted %1").arg(round)));

        // The screen goes at another moment each round: before the runs,
        // while the worker delivers, or once everything has arrived.
        switch (round % 4) {
        case 0:
            break;
        case 1:
            QCoreApplication::processEvents();
            break;
        case 2:
            QThread::yieldCurrentThread();
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            break;
        default:
            if (!drainQueue())
                return 12;
            delivered += record->count;
            break;
        }
        delete subscriber;
    }
    if (!drainQueue())
        return 13;
    QCoreApplication::processEvents();
    // Every fourth screen stayed until its deliveries had arrived.
    if (delivered == 0)
        return 14;
    for (const std::shared_ptr<Deliveries> &screen : records) {
        if (screen->late != 0)
            return 15;
    }
    const bool stopped = owner()->stopWorkerThread(std::chrono::seconds(10));
    DatabaseThreadService::release();
    return stopped ? 0 : 16;
}

} // namespace

class tst_SubscriptionLifetime : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void subscribersGoWhileTheWorkerDelivers();
};

void tst_SubscriptionLifetime::subscribersGoWhileTheWorkerDelivers()
{
    const ChildScenario::Result result = ChildScenario::run(kScenario, {}, {}, 240000);
    QVERIFY2(result.finished, result.standardError.right(4000).constData());
    QVERIFY2(result.exitStatus == QProcess::NormalExit && result.exitCode == 0,
             (QByteArray("exit code ") + QByteArray::number(result.exitCode) + '\n'
              + result.standardError.right(8000))
                 .constData());
}

ZEL_TEST_MAIN_WITH_SCENARIOS(tst_SubscriptionLifetime, subscriptionRounds)
#include "tst_subscriptionlifetime.moc"
