#include "historyfixture.h"

#include "accountsmodel.h"
#include "actionbase.h"
#include "callevent.h"
#include "historymanager.h"
#include "interactor.h"
#include "interactorowner.h"

#include <functional>

namespace {

class OnFacade : public Interactor::Action::InteractorBase
{
public:
    explicit OnFacade(std::function<void(Interactor::Interactor &)> work)
        : m_work(std::move(work))
    { }

protected:
    void runWithInteractor(QPointer<Interactor::Interactor> &interactor) override { m_work(*interactor); }

private:
    std::function<void(Interactor::Interactor &)> m_work;
};

void onFacade(std::function<void(Interactor::Interactor &)> work)
{
    Interactor::Owner::instance()->inqueueAction(new OnFacade(std::move(work)));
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
        if (!accounts.currentItemCopy()) {
            auto account = Model::Accounts::AccountPtr_t::create();
            account->setId(1);
            account->setLogin(QStringLiteral("anna@company.test"));
            account->setSipLogin(QStringLiteral("anna"));
            accounts.add(account);
            accounts.setCurrentIndex(accounts.rowCount() - 1);
        }
        const Model::Accounts::AccountPtr_t copy = accounts.currentItemCopy();
        copy->setBilling(billing);
        accounts.edit(copy);
    });
}
