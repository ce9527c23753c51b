#pragma once

#include "wireframebase.h"

#include <QChar>
#include <QString>
#include <QVariant>

namespace WireFrame {

// Requests for what the application window shows above its page stack:
// alerts, the "not implemented" box, the in-call view, onboarding, the
// sign-in and registration pages, local key tones and deep links. The
// application view model takes them out to the window.
class Application : public Base
{
    Q_OBJECT

public:
    explicit Application(QObject *parent = nullptr);
    static Application *instance();

Q_SIGNALS:
    void notImplemented(const QString &info);
    // actions: a list of objects with at least "text" and "action" (a
    // function or null), made by the page that raised the alert; passed on
    // untouched to the window.
    void attention(const QString &title, const QString &text, const QString &imageURL,
                   const QVariant &actions);
    void attention2(const QString &title, const QString &text, const QString &imageURL,
                    const QVariant &actions);
    void attention3(const QString &title, const QString &text, const QString &imageURL,
                    const QVariant &actions);
    // parent: the item to open the alert in; null opens it over the window.
    void attention2parent(const QString &title, const QString &text, const QString &imageURL,
                          const QVariant &actions, QObject *parent);
    void deeplinkReceived(const QString &deeplinkUrl);
    void playDtmf(QChar dtmf);
    void stopPlayingLastDtmf();
    void showCurrentCallsView();
    void startRegistration();
    void abortRegistration();
    void startOnboarding();
    void enableTopKeyboardSpacer(bool enable);
    void enableBottomKeyboardSpacer(bool enable);
    void applicationZoneUpdated();
    void showGeoLocationDisabled();
};

} // namespace WireFrame
