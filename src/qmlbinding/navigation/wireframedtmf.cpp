#include "wireframedtmf.h"

namespace WireFrame {

Dtmf::Dtmf(QObject *parent)
    : Base(parent)
{ }

Dtmf *Dtmf::instance()
{
    return sharedInstance<Dtmf>();
}

void Dtmf::setDtmf(const QString &dtmf)
{
    if (dtmf == m_pending)
        return;
    m_pending = dtmf;
    Q_EMIT dtmfChanged(m_pending);
}

void Dtmf::bindToCall(const QString &callId)
{
    // Nothing waiting leaves a tail the call already has: two screens may
    // both bind the call that starts.
    if (callId.isEmpty() || m_pending.isEmpty())
        return;
    m_byCall.insert(callId, m_pending);
    setDtmf(QString());
}

QString Dtmf::takeForCall(const QString &callId)
{
    return m_byCall.take(callId);
}

void Dtmf::forgetCall(const QString &callId)
{
    m_byCall.remove(callId);
}

} // namespace WireFrame
