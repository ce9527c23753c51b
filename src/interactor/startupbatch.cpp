/*
 * Builds the two start-up actions, connects their reports to logging and to this object's signals,
 * and queues them on the owner in order: the database check first, then the interactor
 * initializer. The connections are made before queuing, so a report from an action that runs at
 * once still finds its receiver.
 */
#include "startupbatch.h"

#include "databaseupdateraction.h"
#include "interactorinitializer.h"
#include "interactorlog.h"
#include "interactorowner.h"

StartUpBatch::StartUpBatch(QObject *parent)
    : QObject(parent)
{
    using namespace Interactor::Action;

    // An unusable file is moved aside before the error arrives here: the
    // start goes on with a new database and the old one kept beside it.
    auto *databaseCheck = new IA_DatabaseUpdater(true);
    connect(databaseCheck, &IA_DatabaseUpdater::updateStarted, this, [this] {
        qCInfo(lcInteractor).noquote() << "start-up: updating the database";
        Q_EMIT databaseUpdateStarted();
    });
    connect(databaseCheck, &IA_DatabaseUpdater::completed, this,
            [] { qCInfo(lcInteractor).noquote() << "start-up: the database is up to date"; });
    connect(databaseCheck, &IA_DatabaseUpdater::errorOccurred, this, [this](const QString &errorString) {
        qCCritical(lcInteractor).noquote() << "start-up: the database could not be used:" << errorString;
        Q_EMIT databaseSetAside(errorString);
    });

    // The initializer's finish report is only logged; no signal of this object depends on it.
    auto *facadeStart = new IA_InteractorInitializer;
    connect(facadeStart, &InteractorBase::actionFinished, this,
            [] { qCInfo(lcInteractor).noquote() << "start-up: the interactor's staged start has begun"; });

    Interactor::Owner *owner = Interactor::Owner::instance();
    // Queued one at a time in this order, which is the order they run in.
    owner->inqueueAction(databaseCheck);
    owner->inqueueAction(facadeStart);
    qCInfo(lcInteractor).noquote() << "start-up: the database check and the interactor's start are queued";
}
