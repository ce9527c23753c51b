#pragma once

// What the contacts screens' tests share: the real queue and worker thread
// with the facade's company list filled with the fixture company, an
// administrator signed in at the operator stand-in, and a tap on a view
// model's hand-over of actions.

#include "../contacts/contactfixtures.h"
#include "../database/databasethreadtestsupport.h"
#include "../interactor/actionqueuetesting.h"
#include "../webapi/webapitestsupport.h"
#include "accountsmodel.h"
#include "contactsmodel_ref_union.h"
#include "databasequeries.h"
#include "interactor.h"
#include "kovworkplacesloader.h"
#include "viewmodelbase.h"

#include <QJsonArray>
#include <QList>
#include <QPointer>
#include <QTemporaryDir>

#include <functional>

namespace ContactsScreenTesting {

using namespace Qt::StringLiterals;

// The signed-in administrator's own numbers.
inline const QString kSipLogin = u"1099"_s;
inline const QString kExtension = u"501"_s;
inline const QString kClientNumber = u"+79161112233"_s;
// A workplace id beyond 32 bits.
inline const QString kBigWorkplace = QString::number((qint64(1) << 33) + 1);

// Takes every action a view model hands over: the test decides which go on
// to the queue. Made after the view model's constructor queued its own.
class ActionTap : public QObject
{
public:
    using Filter = std::function<bool(Interactor::Action::Base *)>;

    // pass: whether an action goes on to the queue (the others are recorded
    // and deleted).
    ActionTap(ViewModel::Base *viewModel, Filter pass)
        : m_pass(std::move(pass))
    {
        QObject::disconnect(viewModel, nullptr, Interactor::Owner::instance(), nullptr);
        connect(viewModel, qOverload<Interactor::Action::InteractorBase *>(&ViewModel::Base::inqueueAction),
                this, [this](Interactor::Action::InteractorBase *action) { take(action); });
        connect(viewModel, qOverload<Interactor::Action::Base *>(&ViewModel::Base::inqueueAction), this,
                [this](Interactor::Action::Base *action) { take(action); });
    }

    template<typename Action> int count() const
    {
        int found = 0;
        for (const QString &name : m_held)
            found += name == QString::fromLatin1(Action::staticMetaObject.className()) ? 1 : 0;
        return found;
    }
    const QStringList &held() const { return m_held; }

private:
    void take(Interactor::Action::Base *action)
    {
        if (m_pass(action)) {
            // The facade reaches only actions handed over as such.
            if (auto *facadeAction = qobject_cast<Interactor::Action::InteractorBase *>(action))
                Interactor::Owner::instance()->inqueueAction(facadeAction);
            else
                Interactor::Owner::instance()->inqueueAction(action);
            return;
        }
        m_held << QString::fromLatin1(action->metaObject()->className());
        delete action;
    }

    Filter m_pass;
    QStringList m_held;
};

inline QJsonObject workplaceRecord(const QString &id, const QString &name, const QString &dialId)
{
    return {{u"workplace_id"_s, id.toLongLong()}, {u"name"_s, name}, {u"dial_id"_s, dialId}};
}

inline QJsonObject scenario(const QJsonObject &extraMethods = {})
{
    QJsonObject methods {
        {u"getToken"_s, WebApiTest::tokenAnswer(u"T1"_s)},
        {u"getWorkplaceList"_s,
         WebApiTest::result({{u"records_list"_s,
                              QJsonArray {workplaceRecord(u"101"_s, u"Anna Lee"_s, u"101"_s),
                                          workplaceRecord(kBigWorkplace, u"Me"_s, u"100"_s)}}})}};
    for (auto it = extraMethods.begin(); it != extraMethods.end(); ++it)
        methods.insert(it.key(), it.value());
    return {{u"methods"_s, methods}};
}

// The stand-in, the signed-in administrator and the fixture company.
struct Company
{
    bool start()
    {
        using namespace ActionQueueTesting;
        QCoreApplication::setApplicationVersion(u"5.24.0.1"_s);
        Platform::NetworkAccessibility::setImplFactory(path.factory());
        path.setState(Platform::NetworkAccessibilityBits::Wired);
        if (!work.isValid() || !standIn.start(scenario(), work.path()))
            return false;
        if (!WebApiTest::writeDebugSettings(standIn.baseUrl().resolved(QUrl(u"/api"_s))))
            return false;
        auto stored = Model::Accounts::AccountPtr_t::create();
        stored->setLogin(u"admin@company.ru"_s);
        stored->setPassword(u"s3cret-pass"_s);
        if (!DatabaseThreadTestSupport::runOnDatabaseThread(
                [stored] { DatabaseQueries().addAccount(stored); }))
            return false;
        bool signedIn = false;
        QObject receiver;
        const bool ran = onFacade([&](Interactor::Interactor &facade) {
            auto account = Model::Accounts::AccountPtr_t::create();
            account->setId(stored->id());
            account->setLogin(u"admin@company.ru"_s);
            account->setPassword(u"s3cret-pass"_s);
            account->setType(Model::Accounts::Base::USER_TYPE_ADMIN);
            account->setSipLogin(kSipLogin);
            account->setExtensionNumber(kExtension);
            account->setClientNumber(kClientNumber);
            account->setWorkplaceId(kBigWorkplace);
            if (describeAccount)
                describeAccount(*account);
            facade.accountsModel().add(account);
            facade.accountsModel().setCurrent(account);
            contacts = &facade.contactsModel();
            loader = &facade.kovWorkplacesLoader();
            const QPointer<JsonRpcApi::v2::Token::Keeper> keeper = JsonRpcApi::v2::Token::Accessor::authorize(
                &facade.softphoneapiV2(),
                [] { return std::make_tuple(u"admin@company.ru"_s, u"s3cret-pass"_s, false); }, false);
            QObject::connect(keeper, &JsonRpcApi::v2::Token::Keeper::tokenActive, &receiver,
                             [&signedIn] { signedIn = true; });
        });
        if (!ran || !QTest::qWaitFor([&signedIn] { return signedIn; }, kTimeoutMs))
            return false;
        return showFixture();
    }

    // The workplaces as a network answer brings them (the loader lives in
    // this thread).
    bool showFixture()
    {
        QSignalSpy reset(contacts, &ContactsModel_ref_union::mainModelReset);
        loader->onReloadedFromNetwork(ContactFixtures::fixtureWorkplaces());
        return reset.wait(kTimeoutMs);
    }

    static constexpr int kTimeoutMs = ActionQueueTesting::kTimeoutMs;

    // Fills in what a test needs of the signed-in account beyond the above.
    std::function<void(Model::Accounts::Base &)> describeAccount;
    QTemporaryDir work;
    StandInProcess standIn;
    Platform::FakeNetworkPath path;
    ContactsModel_ref_union *contacts = nullptr;
    KovWorkplacesLoader *loader = nullptr;
};

} // namespace ContactsScreenTesting
