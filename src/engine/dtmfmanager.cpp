/*
 * Queues DTMF digits typed during a call and hands them to the current call as one string; when
 * the library reports a sequence still in progress, a 50 ms single-shot timer retries until the
 * digits are accepted or dropped. Local tones go straight to the core with no queue. Initialize
 * must supply the core before anything is sent, and Deinitialize empties the queue and stops the
 * timer so no retry reaches a core that is gone.
 */
#include "dtmfmanager.h"

#include "enginelog.h"

namespace {

// How long to wait before offering digits again while a sequence is going out.
constexpr int kRetryIntervalMs = 50;

// Characters beyond Latin-1 map to '\0', which SendDTMF uses to reject them.
char latin1Code(QChar key)
{
    return key.unicode() > 0xff ? '\0' : key.toLatin1();
}

} // namespace

DTMFManager::DTMFManager()
    : DTMFManager(nullptr)
{ }

DTMFManager::DTMFManager(LinphoneCore *core)
    : m_core(core)
{
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(kRetryIntervalMs);
    // The timer is a member, so it is destroyed with this object and its callback cannot run after
    // it.
    m_retryTimer.callOnTimeout([this] { sendPending(); });
}

DTMFManager::~DTMFManager() = default;

void DTMFManager::Initialize(LinphoneCore *core)
{
    m_core = core;
}

void DTMFManager::Deinitialize()
{
    m_retryTimer.stop();
    m_pending.clear();
    m_core = nullptr;
}

void DTMFManager::PlayDTMF(QChar key) const
{
    if (m_core)
        linphone_core_play_dtmf(m_core, latin1Code(key), 20);
}

void DTMFManager::PlayDTMF(const QString &keys) const
{
    for (const QChar key : keys)
        PlayDTMF(key);
}

void DTMFManager::SendDTMF(QChar key)
{
    SendDTMF(QString(key));
}

void DTMFManager::SendDTMF(const QString &keys)
{
    for (const QChar key : keys) {
        // Only characters beyond Latin-1 are skipped here; any other character is queued and left
        // for the library to judge.
        if (latin1Code(key) == '\0') {
            qCWarning(lcEngine).noquote() << Q_FUNC_INFO << "skipped a character that is no DTMF symbol";
            continue;
        }
        m_pending.append(key);
    }
    // While a retry is scheduled the new digits only join the queue, so they go out with the
    // waiting ones in the order typed.
    if (!m_retryTimer.isActive())
        sendPending();
}

void DTMFManager::sendPending()
{
    if (m_pending.isEmpty())
        return;
    LinphoneCall *call = m_core ? linphone_core_get_current_call(m_core) : nullptr;
    if (!call) {
        qCDebug(lcEngine).noquote() << Q_FUNC_INFO << "no current call, dropped" << m_pending.size()
                                    << "digits";
        m_pending.clear();
        return;
    }
    // The whole queue goes out as one string, e.g. "12#" for three presses; the Latin-1 conversion
    // is exact because SendDTMF queued nothing beyond it.
    const LinphoneStatus status = linphone_call_send_dtmfs(call, m_pending.toLatin1().constData());
    if (status == -2) {
        // A sequence is still going out; the library cancels it when the call
        // leaves StreamsRunning, so this wait ends.
        m_retryTimer.start();
        return;
    }
    // Any other failure drops the queue instead of retrying.
    if (status != 0)
        qCDebug(lcEngine).noquote() << Q_FUNC_INFO << "call not ready, dropped" << m_pending.size()
                                    << "digits";
    m_pending.clear();
}

void DTMFManager::StopPlayDTMF() const
{
    if (m_core)
        linphone_core_stop_dtmf(m_core);
}

bool DTMFManager::GetUseDtmfInfo() const
{
    return m_core && linphone_core_get_use_info_for_dtmf(m_core);
}

void DTMFManager::SetUseDtmfInfo(bool enabled)
{
    if (m_core)
        linphone_core_set_use_info_for_dtmf(m_core, enabled);
}

bool DTMFManager::GetUseDtmfRfc2833() const
{
    return m_core && linphone_core_get_use_rfc2833_for_dtmf(m_core);
}

void DTMFManager::SetUseDtmfRfc2833(bool enabled)
{
    if (m_core)
        linphone_core_set_use_rfc2833_for_dtmf(m_core, enabled);
}
