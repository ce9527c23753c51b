/*
 * Holds the values QML reads from the root context. From construction it drives a chain of queued
 * interactor actions: interactor initialized, then settings loaded, then the simplified-UI setting
 * that decides allEffectsEnabled. Each step queues the next only when its own answer arrives, so
 * the order is fixed. The other getters read the clipboard, the product settings or the process
 * environment when asked.
 */
#include "viewcontext.h"

#include "interactorinitializedinformer.h"
#include "interactorowner.h"
#include "issettingsloaded.h"
#include "phonenumberconverters.h"
#include "productapplicationsettings.h"
#include "qmlbindinglog.h"
#include "typeregistrars.h"
#include "uisettingsgetter.h"
#include "webenginesandbox.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {
// QML may use the type's enum and properties under this module name and version but cannot create
// one; instances come from C++.
const QmlUncreatableTypeRegistrar<ViewContext> s_viewContextQmlRegistrar("ZEL.ViewHelpers.ViewContext", 1, 0,
                                                                         "ViewContext",
                                                                         "Type ViewContext is uncreatable");
} // namespace

ViewContext::ViewContext(QObject *parent)
    : QObject(parent)
    , m_formatter(new Formatter(this))
{
    // The first action of the process: queueing it creates the owner and
    // starts the worker thread.
    auto *informer = new Interactor::Action::IA_InteractorInitializedInformer;
    // The connection is made before the action is queued, so its answer finds a receiver.
    connect(informer, &Interactor::Action::IA_InteractorInitializedInformer::initialized, this,
            &ViewContext::onInteractorInitialized);
    Interactor::Owner::instance()->inqueueAction(informer);
}

ViewContext::~ViewContext() = default;

QString ViewContext::getClipboardPhoneNumber() const
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    // Without a clipboard object the property is an empty string.
    if (!clipboard)
        return {};
    return PhoneNumberConverters::ToBriefFormat(clipboard->text(QClipboard::Clipboard));
}

bool ViewContext::developerUiMode() const
{
    // Read from product settings on every access, with false passed as the fallback.
    return ProductApplicationSettings::instance()
        ->pValueP(ProductApplicationSettings::DeveloperMode, false)
        .toBool();
}

void ViewContext::setUserAccessPermissionStagePassed(bool passed)
{
    // An unchanged value emits nothing, so bindings are not re-evaluated.
    if (passed == m_userAccessPermissionStagePassed)
        return;
    m_userAccessPermissionStagePassed = passed;
    Q_EMIT userAccessPermissionStagePassedChanged();
}

bool ViewContext::webPagesUsable() const
{
    // The function-local static checks the effective user and environment once, on the first call;
    // later changes to the environment are not seen.
    static const bool usable = WebEngineSandbox::allowsWebPages();
    return usable;
}

bool ViewContext::isTrimmedTextEmpty(const QString &text) const
{
    return text.trimmed().isEmpty();
}

void ViewContext::onInteractorInitialized()
{
    qCInfo(lcQmlBinding).noquote() << Q_FUNC_INFO << "interactor initialized";
    // Second step of the chain: the settings check is queued only once the interactor reports it
    // is initialized.
    auto *settingsCheck = new Interactor::Action::IA_IsSettingsLoaded;
    connect(settingsCheck, &Interactor::Action::IA_IsSettingsLoaded::loaded, this,
            &ViewContext::onSettingsLoaded);
    Interactor::Owner::instance()->inqueueAction(settingsCheck);
}

void ViewContext::onSettingsLoaded()
{
    qCInfo(lcQmlBinding).noquote() << Q_FUNC_INFO << "settings loaded";
    // Third step: asks for the simplified-UI flag only after settings are loaded.
    Interactor::Owner::instance()->inqueueAction(new Interactor::Action::IA_UISettingsGetter(
        this, [this](std::optional<bool> useSimplifiedUi) { onUseSimplifiedUi(useSimplifiedUi); }));
}

void ViewContext::onUseSimplifiedUi(std::optional<bool> useSimplifiedUi)
{
    // Simplified UI turns effects off, and an empty answer counts as not simplified: true gives
    // false, false or nullopt gives true.
    const bool enabled = !useSimplifiedUi.value_or(false);
    if (enabled == m_allEffectsEnabled)
        return;
    m_allEffectsEnabled = enabled;
    Q_EMIT allEffectsEnabledChanged();
}
