#include "interactor.h"

#include "interactorlog.h"
#include "jsonrpcapi.h"
#include "networkaccessibility.h"
#include "typeregistrars.h"

namespace {
const TypeRegistrar<Interactor::InteractorErrors> registerInteractorErrors("Interactor::InteractorErrors");
}

namespace Interactor {

Interactor::Interactor(QObject *parent)
    : QObject(parent)
{ }

Interactor::~Interactor()
{
    m_advertisingIdMethod.reset();
    m_jsonRpcApi.reset();
    m_networkAccessibility.reset();
}

void Interactor::setInitialized()
{
    m_initialized = true;
    emit initialized();
}

QString Interactor::advertisingId() const
{
    return {};
}

Platform::NetworkAccessibility &Interactor::networkAccessibility()
{
    if (!m_networkAccessibility) {
        // Child as well as member: the member decides when it goes.
        m_networkAccessibility = std::make_unique<Platform::NetworkAccessibility>(this);
        m_networkAccessibility->start();
    }
    return *m_networkAccessibility;
}

JsonRpcApi::v2::JsonRpcApi &Interactor::softphoneapiV2()
{
    if (!m_jsonRpcApi)
        m_jsonRpcApi = std::make_unique<JsonRpcApi::v2::JsonRpcApi>(nullptr);
    return *m_jsonRpcApi;
}

template<> void Interactor::access(PrivateAccessor::PrivateMember<Platform::NetworkAccessibility> &member)
{
    member.setGetter([self = QPointer<Interactor>(this)]() -> Platform::NetworkAccessibility & {
        Q_ASSERT(self);
        return self->networkAccessibility();
    });
}

template<> void Interactor::access(PrivateAccessor::PrivateMember<JsonRpcApi::v2::JsonRpcApi> &member)
{
    member.setGetter([self = QPointer<Interactor>(this)]() -> JsonRpcApi::v2::JsonRpcApi & {
        Q_ASSERT(self);
        return self->softphoneapiV2();
    });
}

template<> void Interactor::access(PrivateAccessor::PrivateMember<AdvertisingId::Method> &member)
{
    member.setGetter([self = QPointer<Interactor>(this)]() -> AdvertisingId::Method & {
        Q_ASSERT(self);
        if (!self->m_advertisingIdMethod)
            self->m_advertisingIdMethod = std::make_unique<AdvertisingId::Method>(
                [facade = self] { return facade ? facade->advertisingId() : QString(); });
        return *self->m_advertisingIdMethod;
    });
}

} // namespace Interactor
