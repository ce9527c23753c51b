#include "officecontactsloadingprocessconnector.h"

#include "officecontactsloadingprocessinformer.h"

namespace Interactor::Action {

namespace {
// Only the workplaces are fetched in this program: the Kov contacts never load.
constexpr bool kKovContactsInLoading = false;
} // namespace

IA_OfficeContactsLoadingProcessConnector::IA_OfficeContactsLoadingProcessConnector(QObject *context,
                                                                                   Callback callback)
    : m_context(context)
    , m_callback(std::move(callback))
{
    setContext(context);
    setAutoDelete(false);
    // Without a facade, or with the context gone before the run, nothing
    // was subscribed and nothing keeps the action.
    connect(
        this, &InteractorBase::actionFinished, this,
        [this] {
            if (!m_subscribed)
                deleteLater();
        },
        Qt::DirectConnection);
}

void IA_OfficeContactsLoadingProcessConnector::run(OfficeContactsLoadingProcessInformer &informer)
{
    if (!m_context)
        return;
    m_subscribed = true;
    connect(this, &IA_OfficeContactsLoadingProcessConnector::currentLoadingStateSend, contextGuard(),
            [context = m_context, callback = m_callback](bool kov, bool workplaces) {
                if (context)
                    callback(kov, workplaces);
            });
    connect(&informer, &OfficeContactsLoadingProcessInformer::loadingStatusChanged, this,
            [this, informer = &informer] {
                emit currentLoadingStateSend(kKovContactsInLoading, informer->isWorkplacesLoading());
            });
    // The guard goes with the context; the relay follows it.
    connect(contextGuard(), &QObject::destroyed, this, &QObject::deleteLater);
    connect(&informer, &QObject::destroyed, this, &QObject::deleteLater);

    if (kKovContactsInLoading || informer.isWorkplacesLoading())
        emit currentLoadingStateSend(kKovContactsInLoading, informer.isWorkplacesLoading());
}

} // namespace Interactor::Action
