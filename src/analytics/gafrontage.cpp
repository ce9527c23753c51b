/*
 * Builds the product's front. It reads the tracking id from the product settings and makes the
 * client with a five-second send interval. It seeds the front's property mirror from the client
 * and wires both directions with queued connections. Finally it hands the client to the
 * worker-thread controller or, without one, parents it to the front.
 */
#include "gafrontage.h"

#include "ganalytics.h"
#include "productapplicationsettings.h"
#include "workerthreadcontroller.h"

namespace {
constexpr int kSendIntervalMs = 5000;
} // namespace

GAFrontage::GAFrontage(QObject *parent)
    : GAFrontage(nullptr, GAnalytics::defaultCollectUrl(), parent)
{ }

GAFrontage::GAFrontage(WorkerThread::Controller *controller, QObject *parent)
    : GAFrontage(controller, GAnalytics::defaultCollectUrl(), parent)
{ }

GAFrontage::GAFrontage(WorkerThread::Controller *controller, const QUrl &collectUrl, QObject *parent)
    : GANotifier(new GAProperties, parent)
    , m_collectUrl(collectUrl)
{
    // Adopted here, so the front deletes the mirror along with itself.
    properties()->setParent(this);
    createGoogleAnalytics(controller);
}

void GAFrontage::createGoogleAnalytics(WorkerThread::Controller *controller)
{
    const QString trackingID = ProductApplicationSettings::instance()
                                   ->pValueP(ProductApplicationSettings::GATrackId, QVariant())
                                   .toString();
    auto *client = new GAnalytics(trackingID, m_collectUrl);
    client->setSendInterval(kSendIntervalMs);

    // Seeded before any connection exists, so the mirror starts equal to the client and later
    // changes arrive as reports.
    GAProperties *mirror = properties();
    mirror->setLogLevel(client->logLevel());
    mirror->setViewportSize(client->viewportSize());
    mirror->setLanguage(client->language());
    mirror->setTrackingID(client->trackingID());
    mirror->setSendInterval(client->sendInterval());
    mirror->setIsSendingChanged(client->isSending());

    // Queued even when the client shares the front's thread, so each call runs later from the
    // event loop, in the order it was made.
    const auto queued = Qt::QueuedConnection;
    connect(client, &GAnalytics::logLevelChanged, mirror, &GAProperties::setLogLevel, queued);
    connect(client, &GAnalytics::viewportSizeChanged, mirror, &GAProperties::setViewportSize, queued);
    connect(client, &GAnalytics::languageChanged, mirror, &GAProperties::setLanguage, queued);
    connect(client, &GAnalytics::trackingIDChanged, mirror, &GAProperties::setTrackingID, queued);
    connect(client, &GAnalytics::sendIntervalChanged, mirror, &GAProperties::setSendInterval, queued);
    connect(client, &GAnalytics::isSendingChanged, mirror, &GAProperties::setIsSendingChanged, queued);

    // With the client as context object, the lambda runs in the client's thread and is
    // disconnected when the client is deleted.
    connect(
        this, &GANotifier::setLogLevel, client,
        [client](GAProperties::LogLevel logLevel) {
            // Converted through the integer value, which relies on both enums giving the same
            // level the same number.
            client->setLogLevel(static_cast<GAnalytics::LogLevel>(static_cast<int>(logLevel)));
        },
        queued);
    connect(this, &GANotifier::setViewportSize, client, &GAnalytics::setViewportSize, queued);
    connect(this, &GANotifier::setLanguage, client, &GAnalytics::setLanguage, queued);
    connect(this, &GANotifier::setTrackingID, client, &GAnalytics::setTrackingID, queued);
    connect(this, &GANotifier::setSendInterval, client, &GAnalytics::setSendInterval, queued);
    connect(this, &GANotifier::startSending, client, &GAnalytics::startSending, queued);
    connect(this, &GANotifier::sendScreenView, client, &GAnalytics::sendScreenView, queued);
    connect(this, &GANotifier::sendAppView, client, &GAnalytics::sendAppView, queued);
    connect(this, &GANotifier::sendEvent, client, &GAnalytics::sendEvent, queued);
    connect(this, &GANotifier::sendException, client, &GAnalytics::sendException, queued);
    connect(this, &GANotifier::startSession, client, &GAnalytics::startSession, queued);
    connect(this, &GANotifier::endSession, client, &GAnalytics::endSession, queued);

    // The connections are made before the client moves, which works because queued calls go to
    // whatever thread the receiver lives in at delivery.
    if (controller)
        controller->installObject(client, true);
    else
        client->setParent(this);
}
