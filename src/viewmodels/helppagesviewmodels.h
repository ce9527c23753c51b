#pragma once

#include "viewmodelbase.h"

#include <QString>
#include <QVariant>

class VoiceLineModel;

namespace ViewModel {

// The about page: the program's version; its links are product settings the
// page reads itself. The back key closes the page.
class About : public Base
{
    Q_OBJECT
    Q_PROPERTY(QString version READ version CONSTANT)

public:
    explicit About(QObject *parent = nullptr);

    bool backKeyPressed() override;
    QString version() const;

    // Offers of mobile stores, which this desktop has none of.
    Q_INVOKABLE void rateUs() { }
    Q_INVOKABLE void facebook() { }
    Q_INVOKABLE void trackEvent(const QVariant &data);

Q_SIGNALS:
    void hideMe();
    void backKey();
};

// The frequently asked questions; the answers are the page's texts.
class FAQ : public Base
{
    Q_OBJECT

public:
    explicit FAQ(QObject *parent = nullptr);

    bool backKeyPressed() override;
    Q_INVOKABLE void trackEvent(const QVariant &data);

Q_SIGNALS:
    void hideMe();
    void backKey();
};

// The support chat's page, which gives way as soon as a call comes in: it
// follows the voice lines and tells the page of every new one.
class AutoFAQ : public Base
{
    Q_OBJECT

public:
    explicit AutoFAQ(QObject *parent = nullptr);

    bool backKeyPressed() override;
    Q_INVOKABLE void trackEvent(const QVariant &data);

    VoiceLineModel *voiceLines() const { return m_voiceLines; }

Q_SIGNALS:
    void hideMe();
    void backKey();
    void newCallAppeared();

private:
    VoiceLineModel *m_voiceLines;
};

} // namespace ViewModel
