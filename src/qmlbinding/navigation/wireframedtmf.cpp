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
    if (callId.isEmpty())
        return;
    if (m_pending.isEmpty()) {
        m_byCall.remove(callId);
        return;
    }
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
