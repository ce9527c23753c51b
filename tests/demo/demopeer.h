#pragma once

#include <QObject>
#include <QString>

#include <memory>

class SipTestCore;
typedef struct _LinphoneCall LinphoneCall;

// One workplace's SIP line on the demo network, registered at the demo
// registrar and online for whoever watches its presence. What it does with a
// call is its behaviour: "tone" answers and plays a tone, "echo" answers and
// sends back what it hears, "busy" refuses as busy, "silent" rings and never
// answers, "callback" refuses and calls the caller back a few seconds later.
class DemoPeer : public QObject
{
    Q_OBJECT
public:
    struct Line
    {
        QString name;
        QString sipLogin;
        QString password;
        QString behaviour;
        // A "callback" line: how long the caller hears it ring, and how long
        // it waits after hanging up before it calls back.
        int callbackRingMs = 2000;
        int callbackDelayMs = 4000;
    };

    // registrar: "127.0.0.1:<port>".
    DemoPeer(const Line &line, const QString &registrar, QObject *parent = nullptr);
    ~DemoPeer() override;

    const Line &line() const { return m_line; }
    bool isRegistered() const;
    // Calls a line of the demo network by its SIP login or number.
    void call(const QString &user);

private:
    void onIncomingCall(LinphoneCall *call);

    Line m_line;
    QString m_registrar;
    std::unique_ptr<SipTestCore> m_core;
};
