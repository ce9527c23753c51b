#pragma once

#include "connectionerrors.h"
#include "familybases.h"

#include <QString>

namespace Interactor::Action {

// A signed-in link to a page of the customer web portal. Exactly one outcome:
// the link, or error(). The link lets anyone who has it in: it is never
// logged.
class IA_GetPortalAuthedLink : public SoftPhoneApiBase
{
    Q_OBJECT

public:
    // innerUrl: the page as a path inside the portal, such as
    // "services/vr_workplace".
    explicit IA_GetPortalAuthedLink(const QString &innerUrl);

Q_SIGNALS:
    void linkReceived(QString link);
    void error(ConnectionErrors::Type error);

protected:
    void run(JsonRpcApi::v2::JsonRpcApi &api) override;

private:
    QString m_innerUrl;
};

} // namespace Interactor::Action
