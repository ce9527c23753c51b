/*
 * Wires every view model to the single interactor owner and the back-key chain, and keeps the
 * current locale name. trackEvent and the ga hooks are left empty.
 */
#include "viewmodelbase.h"

#include "actionbase.h"
#include "backkeyhandler.h"
#include "interactorowner.h"
#include "languagesettingsgetter.h"
#include "sendsimpleevent.h"

namespace ViewModel {

Base::Base(QObject *parent)
    : QObject(parent)
{
    using Interactor::Action::InteractorBase;
    using ActionBase = Interactor::Action::Base;
    Interactor::Owner *owner = Interactor::Owner::instance();
    // Both overloads are connected, so an action of either base type reaches the owner's matching
    // queue.
    connect(this, qOverload<InteractorBase *>(&Base::inqueueAction), owner,
            qOverload<InteractorBase *>(&Interactor::Owner::inqueueAction));
    connect(this, qOverload<ActionBase *>(&Base::inqueueAction), owner,
            qOverload<ActionBase *>(&Interactor::Owner::inqueueAction));
    // The handler is parented to this view model and dies with it. The lambda calls the virtual at
    // key time, after construction, so a subclass's override applies.
    new BackKeyHandler([this] { return backKeyPressed(); }, this);
}

Base::~Base() = default;

bool Base::backKeyPressed()
{
    return false;
}

void Base::trackEvent(const QString &, const QVariant &, bool) { }

void Base::setEnableKeyboardTopSpacer(bool enable)
{
    Q_EMIT enableTopKeyboardSpacer(enable);
}

void Base::setEnableKeyboardBottomSpacer(bool enable)
{
    Q_EMIT enableBottomKeyboardSpacer(enable);
}

void Base::gaSendScreenView(const QString &) { }

void Base::gaSendLifeCycleEvent(const QString &) { }

void Base::sendSimpleEvent(SimpleEventData::Name _eventName, const QVariantMap &_values)
{
    Q_EMIT inqueueAction(new Interactor::Action::IA_SendSimpleEvent(_eventName, _values));
}

void Base::initLocaleGetter()
{
    // The callback gives the current name now; the currentLocale connection below keeps later
    // changes coming.
    auto *getter = new Interactor::Action::IA_LanguageSettingsGetter(
        this, [this](const QString &localeName) { setCurrentLocaleName(localeName); });
    connect(getter, &Interactor::Action::IA_LanguageSettingsGetter::currentLocale, this,
            &Base::setCurrentLocaleName);
    Q_EMIT inqueueAction(getter);
}

void Base::setCurrentLocaleName(const QString &localeName)
{
    // Equal names return early, so the signal marks only real changes.
    if (localeName == m_currentLocaleName)
        return;
    m_currentLocaleName = localeName;
    Q_EMIT currentLocaleNameChanged(m_currentLocaleName);
}

} // namespace ViewModel
