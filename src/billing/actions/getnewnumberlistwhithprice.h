#pragma once

#include "familybases.h"
#include "newnumber.h"

#include <QString>

namespace Interactor::Action {

// The numbers on offer in one region, with their prices. Exactly one
// outcome: the offers, or error().
class IA_GetNewNumberListWhithPrice : public SoftPhoneApiBase
{
    Q_OBJECT

public:
    // count: the most offers wanted.
    IA_GetNewNumberListWhithPrice(const QString &regionCode, unsigned int count);

    QString regionCode() const { return m_regionCode; }

Q_SIGNALS:
    void finished(NewNumber::NewNumberList list);
    void error();

protected:
    void run(JsonRpcApi::v2::JsonRpcApi &api) override;

private:
    QString m_regionCode;
    unsigned int m_count;
};

} // namespace Interactor::Action
