/*
 * Places calls from the number pad. Each call request first fetches the current account, refuses
 * the account's own number, and then hands the number to the shared dialling guard, which
 * announces the DTMF tail and queues the call. At construction it also asks for the current
 * account once, so that accounts not billed as "itl" get their local call history attached as the
 * source of the dialled-calls model that answers the last-number recall. The "itl" recall reads
 * the first entry of the account's saved history state instead.
 */
#include "numberpadviewmodel.h"

#include "accountbase.h"
#include "addcontact.h"
#include "aggregatecallshistoryrequester.h"
#include "connectors/numberpadconnector.h"
#include "dialedcallsmodel.h"
#include "makecall.h"
#include "owncallguard.h"
#include "phonenumberformatterregexp.h"
#include "requestcurrentaccount.h"
#include "viewmodelslog.h"

#include <QJsonObject>

namespace ViewModel {

namespace {

// Accounts with this billing value get no local history source; see followLocalHistory.
const QString kItlBilling = QStringLiteral("itl");

// What a number is before its DTMF tail.
QString headOf(const QString &number)
{
    // Only the first comma counts: for "123,45,6" the head is "123", and a number without a comma
    // is returned whole.
    const qsizetype comma = number.indexOf(u',');
    return comma < 0 ? number : number.left(comma);
}

} // namespace

NumberPad::NumberPad(QObject *parent)
    : RegistrationState(parent)
    , m_dialedCalls(new DialedCallsModel(this))
{
    WireFrameConnector::NumberPad connector(this);

    auto *request = new Interactor::Action::IA_RequestCurrentAccount(false);
    connect(request, &Interactor::Action::IA_RequestCurrentAccount::currentAccount, this,
            &NumberPad::followLocalHistory);
    Q_EMIT inqueueAction(request);
}

bool NumberPad::isOwnNumber(const QString &number, const Model::Accounts::Base &account)
{
    const QString dialled = headOf(number);
    if (dialled.isEmpty())
        return false;
    // An exact match with the login or the extension returns before any parsing.
    if (dialled == account.sipLogin() || dialled == account.extensionNumber())
        return true;
    const QString subscriber = PhoneNumberFormatterRegexp(dialled).subscriberNumber;
    // When the formatter finds no subscriber part, the dialled head is compared as it stands.
    const QString significant = subscriber.isEmpty() ? dialled : subscriber;
    const QString ownSubscriber = PhoneNumberFormatterRegexp(account.clientNumber()).subscriberNumber;
    // An account whose client number yields no subscriber part never matches here, so two empty
    // parses cannot count as the own number.
    return !ownSubscriber.isEmpty() && significant == ownSubscriber;
}

QString NumberPad::dtmfTailOf(const QString &number)
{
    // The formatter applies the comma rule; nothing is parsed here.
    return PhoneNumberFormatterRegexp(number).dtmf();
}

void NumberPad::makeCall(const QString &number, const QString &fromScreen)
{
    // Blank or whitespace-only input places no call and asks nothing of the account.
    if (number.trimmed().isEmpty())
        return;
    // The account is looked up anew for every call, and placeCall runs the check and the dial once
    // the account arrives.
    auto *request = new Interactor::Action::IA_RequestCurrentAccount(false);
    connect(request, &Interactor::Action::IA_RequestCurrentAccount::currentAccount, this,
            [this, number, fromScreen](const Model::Accounts::AccountConstPtr_t &account) {
                placeCall(number, fromScreen, account);
            });
    Q_EMIT inqueueAction(request);
}

void NumberPad::placeCall(const QString &number, const QString &fromScreen,
                          const Model::Accounts::AccountConstPtr_t &account)
{
    // Without a signed-in account the call is dropped with no error signal.
    if (!account)
        return;
    // Only the head is checked, so "own,12" is refused too.
    if (isOwnNumber(number, *account)) {
        Q_EMIT error(tr("Attention"), tr("You are dialing your current number. Try different one."));
        return;
    }
    // A typed number is tagged "key_enter", and the tag travels with the call request.
    const QString source = fromScreen.isEmpty() ? QStringLiteral("key_enter") : fromScreen;
    qCDebug(lcViewModels).noquote() << Q_FUNC_INFO << "calling from" << source;
    // The router hears of the tail at once; the call takes it over when it
    // starts, by its number.
    OwnCallGuard::dial(this, number, {source}, [this](const QString &tail) { Q_EMIT setDtmfs(tail); });
}

void NumberPad::addContact(const QString &withNumber)
{
    // An empty number queues no contact action.
    if (withNumber.isEmpty())
        return;
    Q_EMIT inqueueAction(new Interactor::Action::IA_AddContact(withNumber));
}

QString NumberPad::lastCallNumber() const
{
    // Reads the dialled-calls model, whose source only followLocalHistory attaches; for "itl"
    // accounts nothing is attached there.
    return m_dialedCalls->lastNumber();
}

void NumberPad::lastCallNumberItl()
{
    auto *request = new Interactor::Action::IA_RequestCurrentAccount(false);
    connect(request, &Interactor::Action::IA_RequestCurrentAccount::currentAccount, this,
            [this](const Model::Accounts::AccountConstPtr_t &account) {
                // Nothing is emitted without an account or with an empty saved state, so the page
                // gets no answer then.
                if (!account)
                    return;
                const QJsonArray saved = account->callsHistoryModelState();
                if (saved.isEmpty())
                    return;
                // A first entry without a "cld" field gives an empty string, which is still
                // emitted.
                Q_EMIT lastCallNumberItlAccepted(
                    saved.first().toObject().value(QLatin1String("cld")).toString());
            });
    Q_EMIT inqueueAction(request);
}

void NumberPad::setConnectionQuality(int quality)
{
    // Emits even when the value is unchanged.
    m_connectionQuality = quality;
    Q_EMIT connectionQualityChanged();
}

void NumberPad::followLocalHistory(const Model::Accounts::AccountConstPtr_t &account)
{
    // Accounts billed in the cloud recall from the cloud history instead.
    if (!account || m_historyRequested || account->billing() == kItlBilling)
        return;
    // Set before queueing, so any further call of this slot queues no second request.
    m_historyRequested = true;
    auto *request = new Interactor::Action::IA_AggregateCallsHistoryRequester;
    // The context object is the dialled-calls model, so the connection goes away with it.
    connect(request, &Interactor::Action::IA_AggregateCallsHistoryRequester::resultModel, m_dialedCalls,
            [this](QAbstractItemModel *model) {
                // The first model delivered stays as the source; a null model or a later one is
                // ignored.
                if (model && !m_dialedCalls->sourceModel())
                    m_dialedCalls->setSourceModel(model);
            });
    Q_EMIT inqueueAction(request);
}

} // namespace ViewModel
