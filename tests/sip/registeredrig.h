#pragma once

#include "peerprocess.h"
#include "siptestcore.h"

#include <QString>

#include <memory>

// A kamailio registrar and proxy with digest authentication on a port of its
// own (another is tried when the one found free is taken before kamailio
// binds it), and the cores of one test registered at it. Every user's
// password is "secret". The engine's local conference needs a registered
// account: without one the library's session contact is invalid.
class RegisteredRig
{
public:
    static const QString kPassword;

    // False when kamailio did not come up on any port tried.
    bool start();
    int port() const { return m_port; }
    // kamailio's own output: what it was sent, for tests that count requests.
    PeerProcess &kamailio() { return *m_kamailio; }
    // How many REGISTERs kamailio has logged of those it received up to now;
    // -1 when its log did not catch up in time. Its log comes through a pipe
    // that the event loop reads, so output() may still lack the latest lines:
    // a marker request is sent, and the count is taken once its line is in.
    qsizetype registersLogged();

    // sip:user@127.0.0.1:port
    QString identityOf(const QString &user) const;
    // The registrar and proxy, as an account's server address.
    QString serverAddress() const;

    // A display name, when given, travels in the From of the core's calls.
    void enrol(SipTestCore &core, const QString &user, const QString &displayName = QString()) const;
    // enrol(), and true once the registrar has confirmed the binding.
    bool registerCore(SipTestCore &core, const QString &user, const QString &displayName = QString()) const;
    // A peer core enrolled as options.name, once registered; null otherwise.
    std::unique_ptr<SipTestCore> registeredPeer(const SipTestCore::Options &options) const;

    // True once the core's registration is confirmed (bounded wait).
    static bool registered(const SipTestCore &core);

private:
    int m_port = 0;
    int m_markers = 0;
    std::unique_ptr<PeerProcess> m_kamailio;
};
