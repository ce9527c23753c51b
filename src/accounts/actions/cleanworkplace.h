#pragma once

#include "accessoractionbase.h"
#include "oneoutcome.h"

#include <QtGlobal>

class KovWorkplacesLoader;
namespace JsonRpcApi::v2 {
class JsonRpcApi;
}

namespace Interactor::Action {

// Cleans (frees) one of the company's workplaces, for an administrator. The
// id is the workplace's 64-bit id; callers refuse a non-numeric id before
// they queue, so a zero or negative id is refused here too and never sent.
//
// Ends with exactly one outcome: success() after the server cleaned it (the
// workplace list is then reloaded); connectionError() without network, for
// a no-network code or when no answer comes; invalidOperation() when a SIM
// is linked to the workplace (-32010); error() for anything else.
class IA_CleanWorkplace : public MultipleAccessorActionBase<JsonRpcApi::v2::JsonRpcApi, KovWorkplacesLoader>
{
    Q_OBJECT

public:
    explicit IA_CleanWorkplace(qint64 workplaceId);

    qint64 workplaceId() const { return m_workplaceId; }

    // The SIM text, for screens and tests that show or compare it.
    static QString simLinkedText();

Q_SIGNALS:
    void success();
    void connectionError();
    void error(const QString &message);
    void invalidOperation(const QString &message);

protected:
    void execute() override;

private:
    void onError(int code, const QString &message);

    const qint64 m_workplaceId;
    OneOutcome m_end;
};

} // namespace Interactor::Action
