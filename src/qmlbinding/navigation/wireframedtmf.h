#pragma once

#include "wireframebase.h"

#include <QHash>
#include <QString>

namespace WireFrame {

// The DTMF tail of a dialled number (what follows its first comma), kept until
// the in-call screen sends it once the line has connected.
//
// A dialling screen stores the tail just before it queues its call; the tail
// then waits for that call. When the outgoing call starts it takes the tail
// over, keyed by its call id, so a refused call or a second call dialled in
// the meantime cannot hand its digits to the wrong line. A call's tail is
// forgotten when the call ends or fails.
class Dtmf : public Base
{
    Q_OBJECT

public:
    explicit Dtmf(QObject *parent = nullptr);
    static Dtmf *instance();

    // Stores the tail of the number dialled last, replacing any tail that no
    // call has taken yet; dtmfChanged follows only a real change.
    void setDtmf(const QString &dtmf);
    // The tail that waits for its call.
    QString dtmf() const { return m_pending; }

    // The outgoing call the waiting tail was dialled for has started. With
    // no tail waiting, a tail the call already has stays.
    void bindToCall(const QString &callId);
    // The tail of a call, taken out of the store: it is sent once.
    QString takeForCall(const QString &callId);
    // The call ended or failed: its digits are never to be sent.
    void forgetCall(const QString &callId);

Q_SIGNALS:
    void dtmfChanged(QString dtmf);

private:
    QString m_pending;
    QHash<QString, QString> m_byCall;
};

} // namespace WireFrame
