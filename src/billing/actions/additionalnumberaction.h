#pragma once

#include "additionalnumberchange.h"
#include "familybases.h"

#include <QString>

namespace Interactor::Action {

// A change of one of the customer's additional numbers that needs the web
// API alone. Exactly one outcome: finished() or error().
class AdditionalNumberAction : public SoftPhoneApiBase
{
    Q_OBJECT

public:
    explicit AdditionalNumberAction(const QString &number);

Q_SIGNALS:
    void finished();
    void error();

protected:
    template<typename Request> void sendChange(JsonRpcApi::v2::JsonRpcApi &api)
    {
        changeAdditionalNumber<Request>(
            this, api, m_number, [this] { emit finished(); }, [this] { emit error(); });
    }

private:
    QString m_number;
};

} // namespace Interactor::Action
