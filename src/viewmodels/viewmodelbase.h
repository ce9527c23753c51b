#pragma once

#include "simpleeventdata.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace Interactor::Action {
class Base;
class InteractorBase;
} // namespace Interactor::Action

namespace ViewModel {

// The base of every screen's view model. A page declares its view model, so
// the QML engine creates and destroys it with the page.
//
// Thread contract: a view model lives in the GUI thread. It hands work to the
// back end only as actions (inqueueAction, connected directly to the
// interactor's queue, so the action is queued when the emit returns); results
// come back as queued signals to the view model, which is the context of
// every connection, so answers for a closed page are dropped.
class Base : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString currentLocaleName READ currentLocaleName NOTIFY currentLocaleNameChanged)

public:
    explicit Base(QObject *parent = nullptr);
    ~Base() override;

    QString currentLocaleName() const { return m_currentLocaleName; }

    // The back key (Escape) reaches the newest view model first; true means
    // this one took it. The base lets it pass to older ones.
    virtual bool backKeyPressed();

    Q_INVOKABLE void trackEvent(const QString &event, const QVariant &data, bool immediate = false);

Q_SIGNALS:
    void notImplemented(const QString &info);
    // The queue owns the action from this call on.
    void inqueueAction(::Interactor::Action::InteractorBase *action);
    void inqueueAction(::Interactor::Action::Base *action);
    void enableTopKeyboardSpacer(bool enable);
    void enableBottomKeyboardSpacer(bool enable);
    void currentLocaleNameChanged(const QString &currentLocaleName);
    void startRegistration();
    void pushPageToStack(const QString &qmlUrl, const QVariant &properties = QVariant());
    void pushPageToStackOnce(const QString &qmlUrl, const QVariant &properties = QVariant(),
                             const QString &objectName = QString());
    void popFromStack();
    void popAllFromStack();

public Q_SLOTS:
    void setEnableKeyboardTopSpacer(bool enable);
    void setEnableKeyboardBottomSpacer(bool enable);
    // Analytics hooks of other platforms; usage goes through sendSimpleEvent.
    void gaSendScreenView(const QString &event);
    void gaSendLifeCycleEvent(const QString &event);
    void sendSimpleEvent(SimpleEventData::Name _eventName, const QVariantMap &_values = QVariantMap());

protected:
    // For pages that format dates: mirrors the UI language into
    // currentLocaleName, now and at every change, while the view model lives.
    void initLocaleGetter();

private Q_SLOTS:
    void setCurrentLocaleName(const QString &localeName);

private:
    QString m_currentLocaleName;
};

} // namespace ViewModel
