#pragma once

#include <QString>
#include <QTimer>

#include <linphone/core.h>

// Sends DTMF digits into the current call and plays the SIP core's own short
// tone for them. Lives on the engine thread.
//
// Digits go out as one sequence through the library, which spaces them; digits
// asked for while a sequence is still going out wait and follow it, so none
// is dropped when keys are pressed back to back.
class DTMFManager
{
public:
    DTMFManager();
    explicit DTMFManager(LinphoneCore *core);
    ~DTMFManager();

    DTMFManager(const DTMFManager &) = delete;
    DTMFManager &operator=(const DTMFManager &) = delete;

    void Initialize(LinphoneCore *core);
    void Deinitialize();

    void PlayDTMF(QChar key) const;
    void PlayDTMF(const QString &keys) const;
    void SendDTMF(QChar key);
    void SendDTMF(const QString &keys);
    void StopPlayDTMF() const;

    bool GetUseDtmfInfo() const;
    void SetUseDtmfInfo(bool enabled);
    bool GetUseDtmfRfc2833() const;
    void SetUseDtmfRfc2833(bool enabled);

    // Digits waiting for the sequence before them to go out.
    QString PendingDTMF() const { return m_pending; }

private:
    void sendPending();

    LinphoneCore *m_core = nullptr;
    QString m_pending;
    QTimer m_retryTimer;
};
