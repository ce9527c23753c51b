#pragma once

#include "accessoractionbase.h"

class Settings;
namespace JsonRpcApi::v2 {
class JsonRpcApi;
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

// Getters and setters of stored user settings.
class SettingsBase : public SingleAccessorActionBase<Settings>
{
    Q_OBJECT

public:
    using SingleAccessorActionBase::SingleAccessorActionBase;

protected:
    void run(Settings &) override { }
};

} // namespace Interactor::Action
