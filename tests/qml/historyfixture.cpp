#include "historyfixture.h"

#include "accountsmodel.h"
#include "actionbase.h"
#include "callevent.h"
#include "facadework.h"
#include "historymanager.h"
#include "interactor.h"
#include "interactorowner.h"

#include <QJsonArray>
#include <QJsonObject>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <atomic>
#include <functional>
#include <memory>

namespace {

void onFacade(std::function<void(Interactor::Interactor &)> work)
{
    Interactor::Owner::instance()->inqueueAction(new FacadeWork::OnFacade(std::move(work)));
}

// Returns once the work queued before has run and the account changes it
// handed to the GUI thread are applied: a page made next reads them.
void settle()
{
    FacadeWork::runAndWait([](Interactor::Interactor &) {});
}

} // namespace

void HistoryFixture::addCall(const QString &number, int kind, int minutesAgo, bool seen, int seconds)
{
    // A fixed time of today, so that a few hours back are still today.
    const QDateTime base(QDate::currentDate(), QTime(15, 30));
    const HistoryEventPtr_t event(new CallEvent(m_nextId++, base.addSecs(-60 * qint64(minutesAgo)),
                                                PhoneNumberString(number), seen, CallEvent::CallKind(kind),
                                                qint64(seconds), QString(), QString(), nullptr));
    onFacade([event](Interactor::Interactor &facade) { facade.historyManager().addHistoryEvent(event); });
}

void HistoryFixture::clear()
{
    onFacade([](Interactor::Interactor &facade) { facade.historyManager().clear(); });
}

void HistoryFixture::useAccount(const QString &billing)
{
    onFacade([billing](Interactor::Interactor &facade) {
        AccountsModel &accounts = facade.accountsModel();
        // The fixture's own stored account, made current again: another
        // page's sign-in may have left an unstored account current, or none,
        // which the screens ignore. The list applies each change in order.
        const Model::Accounts::AccountPtr_t listed = accounts.accountById(1);
        if (!listed || listed->id() != 1) {
            auto account = Model::Accounts::AccountPtr_t::create();
            account->setId(1);
            account->setLogin(QStringLiteral("anna@company.test"));
            account->setSipLogin(QStringLiteral("anna"));
            account->setBilling(billing);
            // Signed in: a token its pages cannot get (there is no server)
            // is an outage of a session, not a failed sign-in that would
            // take the account off under the page.
            account->setKind(Model::Accounts::Base::VERIFIED);
            accounts.add(account);
            accounts.setCurrent(account);
            return;
        }
        const Model::Accounts::AccountPtr_t copy = accounts.copyOf(listed);
        copy->setBilling(billing);
        copy->setKind(Model::Accounts::Base::VERIFIED);
        accounts.edit(copy);
        const Model::Accounts::AccountPtr_t current = accounts.currentItemCopy();
        if (!current || current->id() != 1)
            accounts.setCurrent(listed);
    });
    settle();
}

void HistoryFixture::useNoAccount()
{
    onFacade([](Interactor::Interactor &facade) { facade.accountsModel().setCurrentIndex(-1); });
    settle();
}

void HistoryFixture::useCloudCalls(const QString &extension, const QVariantList &calls,
                                   const QString &lastSeenMissedCallId)
{
    const QDateTime base(QDate::currentDate(), QTime(15, 30));
    QJsonArray saved;
    for (const QVariant &value : calls) {
        QJsonObject call = QJsonObject::fromVariantMap(value.toMap());
        const qint64 minutesAgo = call.take(QStringLiteral("minutesAgo")).toInteger();
        // The form the cloud history saves its rows in.
        call.insert(QStringLiteral("timestamp"), base.addSecs(-60 * minutesAgo).toString(Qt::TextDate));
        saved.append(call);
    }
    onFacade([extension, saved, lastSeenMissedCallId](Interactor::Interactor &facade) {
        AccountsModel &accounts = facade.accountsModel();
        const Model::Accounts::AccountPtr_t copy = accounts.currentItemCopy();
        if (!copy)
            return;
        copy->setExtensionNumber(extension);
        copy->setCallsHistoryModelState(saved);
        copy->setLastSeenMissedCallID(lastSeenMissedCallId);
        accounts.edit(copy);
    });
    settle();
}

void HistoryFixture::useWorkplace(const QString &workplaceId)
{
    onFacade([workplaceId](Interactor::Interactor &facade) {
        AccountsModel &accounts = facade.accountsModel();
        const Model::Accounts::AccountPtr_t copy = accounts.currentItemCopy();
        if (!copy)
            return;
        copy->setWorkplaceId(workplaceId);
        accounts.edit(copy);
    });
    settle();
}
