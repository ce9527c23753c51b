#pragma once

#include "accessoractionbase.h"

class AccountAvatarManager;
class OfficeContactsLoadingProcessInformer;
class PhoneConfigurator;
class PhoneThread;
class BundlesManager;
class EventConstructor;
class Settings;
namespace JsonRpcApi::v2 {
class JsonRpcApi;
}
namespace XmlRpcApi {
class PayOnlineNetworkManager;
}

namespace Interactor::Action {

// Web API requests and actions built on one.
class SoftPhoneApiBase : public SingleAccessorActionBase<JsonRpcApi::v2::JsonRpcApi>
{
    Q_OBJECT

public:
    using SingleAccessorActionBase::SingleAccessorActionBase;

protected:
    void run(JsonRpcApi::v2::JsonRpcApi &) override { }
};

// Card payments through the gateway's form interface.
class PayOnlineApiBase : public SingleAccessorActionBase<XmlRpcApi::PayOnlineNetworkManager>
{
    Q_OBJECT

public:
    using SingleAccessorActionBase::SingleAccessorActionBase;

protected:
    void run(XmlRpcApi::PayOnlineNetworkManager &) override { }
};

// Getters and setters of stored user settings.
class SettingsBase : public SingleAccessorActionBase<Settings>
{
    Q_OBJECT

public:
    using SingleAccessorActionBase::SingleAccessorActionBase;

protected:
    void run(Settings &) override { }
};

// Conference control, call states and durations, engine connectors.
class PhoneThreadBase : public SingleAccessorActionBase<PhoneThread>
{
    Q_OBJECT

public:
    using SingleAccessorActionBase::SingleAccessorActionBase;

protected:
    void run(PhoneThread &) override { }
};

// The engine's media settings: microphone mute and gain and the like.
class PhoneConfiguratorBase : public SingleAccessorActionBase<PhoneConfigurator>
{
    Q_OBJECT

public:
    using SingleAccessorActionBase::SingleAccessorActionBase;

protected:
    void run(PhoneConfigurator &) override { }
};

// The own avatar: its request and its updates.
class AccountAvatarManagerBase : public SingleAccessorActionBase<AccountAvatarManager>
{
    Q_OBJECT

public:
    using SingleAccessorActionBase::SingleAccessorActionBase;

protected:
    void run(AccountAvatarManager &) override { }
};

// Whether the company contact list is being fetched.
class OfficeContactsLoadingProcessInformerBase
    : public SingleAccessorActionBase<OfficeContactsLoadingProcessInformer>
{
    Q_OBJECT

public:
    using SingleAccessorActionBase::SingleAccessorActionBase;

protected:
    void run(OfficeContactsLoadingProcessInformer &) override { }
};

// The tariff bundles of the customer.
class BundlesManagerBase : public SingleAccessorActionBase<BundlesManager>
{
    Q_OBJECT

public:
    using SingleAccessorActionBase::SingleAccessorActionBase;

protected:
    void run(BundlesManager &) override { }
};

// Usage notifications for the analytics funnel.
class EventConstructorBase : public SingleAccessorActionBase<EventConstructor>
{
    Q_OBJECT

public:
    using SingleAccessorActionBase::SingleAccessorActionBase;

protected:
    void run(EventConstructor &) override { }
};

} // namespace Interactor::Action
