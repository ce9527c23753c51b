// VoIP settings pushed by the operator, as the program reads them: the JSON
// object, every accessor, the stored transport text, and the values handed to
// a running SIP core (STUN server, ICE, transport).
#include "phoneconfigurator.h"
#include "phonethread.h"
#include "registertypes.h"
#include "remotesettings.h"
#include "transport.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_voipsettings";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static QTemporaryDir home;
    static PhoneThread *engine = [] {
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(home.path()));
        Zadedodev::RegisterTypes();
        auto *phone = new PhoneThread;
        phone->Init(QStringLiteral("fuzz"), QStringLiteral("0"));
        return phone;
    }();

    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    const Model::RemoteSettings settings(QJsonDocument::fromJson(text).object());
    Q_UNUSED(settings.tag());
    Q_UNUSED(settings.workplaceFilter());
    Q_UNUSED(settings.deviceFilter());
    Q_UNUSED(settings.platformFilter());
    Q_UNUSED(settings.androidCaptureDevice());
    Q_UNUSED(settings.androidPlayDevice());
    // The stored transport is text the program wrote, read back.
    Q_UNUSED(Transport::fromString(QString::fromUtf8(text)).toString());

    PhoneConfigurator *configurator = engine->GetConfigurator();
    if (const std::optional<QString> stun = settings.stunServer())
        configurator->SetStunServer(*stun);
    if (const std::optional<bool> ice = settings.iceEnabled())
        configurator->SetIceEnabled(*ice);
    if (const std::optional<QString> protocol = settings.transportProtocol()) {
        Transport transport;
        transport.setPort(protocol->toLower() == QLatin1String("tcp") ? Transport::TCP : Transport::UDP, -1);
        if (transport.portsValid())
            configurator->SetTransport(transport);
    }
    // The core's iteration timer runs what the new settings started.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
