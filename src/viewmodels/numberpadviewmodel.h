#pragma once

#include "registrationstate.h"

#include <QChar>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

class DialedCallsModel;
namespace Model::Accounts {
class Base;
}

namespace ViewModel {

// The number pad over the main window's tabs: places the calls the user
// types, refuses the account's own number, hands the DTMF tail of a number
// (what follows its comma) on to the call it was dialled for, and recalls
// the last dialled number.
//
// Each call request carries its own number to the account check, so two
// quick requests dial two numbers.
class NumberPad : public RegistrationState
{
    Q_OBJECT
    Q_PROPERTY(int connectionQuality READ connectionQuality NOTIFY connectionQualityChanged)

public:
    explicit NumberPad(QObject *parent = nullptr);

    int connectionQuality() const { return m_connectionQuality; }

    // Whether calling number would call the account itself: its SIP login,
    // its extension, or a writing of its client number. A DTMF tail does not
    // make the number another one.
    static bool isOwnNumber(const QString &number, const Model::Accounts::Base &account);
    // The digits to send once the call to number connects: everything after
    // its first comma (a further comma is a pause).
    static QString dtmfTailOf(const QString &number);

Q_SIGNALS:
    void connectionQualityChanged();
    void playDtmf(QChar dtmf);
    void stopPlayingLastDtmf();
    void attention(const QString &title, const QString &text, const QString &imageURL,
                   const QVariant &actions);
    void error(const QString &title, const QString &text) const;
    void setDtmfs(const QString &dtmf);
    void showAccountCreationPrompt(const QString &caption);
    void lastCallNumberItlAccepted(const QString &number);

public Q_SLOTS:
    // fromScreen names where the number came from ("link",
    // "number_entered_from_link"); empty for a typed one.
    void makeCall(const QString &number, const QString &fromScreen = QString());
    void addContact(const QString &withNumber);
    QString lastCallNumber() const;
    void lastCallNumberItl();

private Q_SLOTS:
    void setConnectionQuality(int quality);

private:
    void placeCall(const QString &number, const QString &fromScreen,
                   const QSharedPointer<const Model::Accounts::Base> &account);
    void followLocalHistory(const QSharedPointer<const Model::Accounts::Base> &account);

    int m_connectionQuality = 0;
    DialedCallsModel *m_dialedCalls;
    bool m_historyRequested = false;
};

} // namespace ViewModel
