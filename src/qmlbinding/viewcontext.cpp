#include "viewcontext.h"

#include "interactorinitializedinformer.h"
#include "interactorowner.h"
#include "issettingsloaded.h"
#include "qmlbindinglog.h"

ViewContext::ViewContext(QObject *parent)
    : QObject(parent)
{
    // The first action of the process: queueing it creates the owner and
    // starts the worker thread.
    auto *informer = new Interactor::Action::IA_InteractorInitializedInformer;
    connect(informer, &Interactor::Action::IA_InteractorInitializedInformer::initialized, this,
            &ViewContext::onInteractorInitialized);
    Interactor::Owner::instance()->inqueueAction(informer);
}

ViewContext::~ViewContext() = default;

void ViewContext::onInteractorInitialized()
{
    qCInfo(lcQmlBinding).noquote() << Q_FUNC_INFO << "interactor initialized";
    auto *settingsCheck = new Interactor::Action::IA_IsSettingsLoaded;
    connect(settingsCheck, &Interactor::Action::IA_IsSettingsLoaded::loaded, this,
            &ViewContext::onSettingsLoaded);
    Interactor::Owner::instance()->inqueueAction(settingsCheck);
}

void ViewContext::onSettingsLoaded()
{
    qCInfo(lcQmlBinding).noquote() << Q_FUNC_INFO << "settings loaded";
}
