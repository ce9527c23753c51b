#pragma once

#include "actionbase.h"

#include <QJsonObject>
#include <QPointer>

#include <functional>

namespace Interactor::Action {

using AccountGrantSettingsInformer_t = std::function<void(const QJsonObject &)>;

// Reads the compiled-in grant table once and hands it to the context's
// thread. A table that cannot be read or parsed arrives empty, which denies
// every feature.
class IA_Rs_CreateGrantSettingsObserver : public InteractorBase
{
    Q_OBJECT

public:
    IA_Rs_CreateGrantSettingsObserver(QObject *context, AccountGrantSettingsInformer_t callback);

    static QJsonObject readDefaultsFromResources();

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    AccountGrantSettingsInformer_t m_callback;
};

} // namespace Interactor::Action
