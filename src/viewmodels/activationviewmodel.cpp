/*
 * Drives the login page. At construction it subscribes to engine errors, authorization state,
 * authorization errors and the platform picker, requests the saved accounts model and the previous
 * login, and selects the current zone. Authorization states map onto the page's four states. User
 * actions (activate, pick, remove, change zone) go out as queued interactor actions whose answers
 * update the page through signals. Saved accounts live in m_model and are read through
 * accountsModel(); the login fields live in m_lastAccount and m_lastPassword, which fillFields
 * sets together.
 */
#include "activationviewmodel.h"

#include "accountactivator.h"
#include "accountbase.h"
#include "accountsmodel.h"
#include "authorizationerrorconnector.h"
#include "authorizationstateconnector.h"
#include "connectors/activationconnector.h"
#include "phonethreaderrorsconnector.h"
#include "pickerconnector.h"
#include "productapplicationsettings.h"
#include "removeaccount.h"
#include "requestaccountsmodel.h"
#include "requestpreviousconnectedaccount.h"
#include "setapplicationzone.h"
#include "setpreviousconnectedaccount.h"
#include "showpicker.h"
#include "viewmodelslog.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QVersionNumber>

namespace ViewModel {

namespace {

// The engine's error code for a failed set-up of incoming-call notifications.
constexpr qint32 kPushSetupError = 1;

// Names are for the debug log only; a value outside the four cases falls through to "StateSplash".
const char *stateName(Activation::State state)
{
    switch (state) {
    case Activation::StateSplash:
        return "StateSplash";
    case Activation::StateCredentialsInput:
        return "StateCredentialsInput";
    case Activation::StateLogingInProgress:
        return "StateLogingInProgress";
    case Activation::StateLogged:
        return "StateLogged";
    }
    return "StateSplash";
}

} // namespace

Activation::Activation(QObject *parent)
    : Base(parent)
{
    using namespace Interactor::Action;
    WireFrameConnector::Activation connector(this);

    // The engine could not set up the notification of incoming calls: calls
    // still go out, but the user should know none may come in.
    Q_EMIT inqueueAction(new IA_PhoneThreadErrorsConnector(this, [this](const PhoneThreadError &error) {
        // Other engine error codes are ignored here.
        if (error.errorCode == kPushSetupError)
            Q_EMIT enginePushErrorOccurred(error.errorText);
    }));
    Q_EMIT inqueueAction(new IA_AuthorizationStateConnector(
        this, [this](AccountController::AuthorizationState state) { onAuthorizationState(state); }));
    // A wrong login or password is told by the application window; these
    // say the server could not be reached.
    Q_EMIT inqueueAction(
        new IA_AuthorizationErrorConnector(this, [this](AccountController::Error error, int) {
            if (error == AccountController::InvalidLoginPasswordError
                || error == AccountController::PushTokenError
                || error == AccountController::SessionEndedError)
                return;
            // The int of the answer is unused. Every error that gets this far shows the same
            // connection message, tagged ErrorNoResponse.
            Q_EMIT activationError(
                tr("Attention"),
                tr("We had a problem connecting to the server.\n\nCheck your connection and try to "
                   "connect again.\nIf it didn’t help, change network or restart the app."),
                ErrorNoResponse);
        }));
    // A login chosen in the platform picker is handled as if chosen in the combo box.
    Q_EMIT inqueueAction(
        new IA_PickerConnector(this, [this](const QString &picked) { accountsComboBoxActivated(picked); }));
    // The model arrives later; until then accountsModel() is null and accounts() is empty.
    requestAccountsModel();

    auto *previous = new IA_RequestPreviousConnectedAccount;
    connect(previous, &IA_RequestPreviousConnectedAccount::previousConnectedAccount, this,
            [this](const QString &account, const QString &password) {
                // A SIP login cannot be typed on this page: only web logins are offered.
                if (account.contains(QLatin1Char('@')))
                    fillFields(account, password);
            });
    Q_EMIT inqueueAction(previous);

    // Runs at once from product settings: a found zone whose index differs from m_zoneIndex queues
    // a zone change.
    findCurrentZone();
}

void Activation::setLastAccount(const QString &account)
{
    // No change check: the signal goes out on every fill, even with the same text.
    m_lastAccount = account;
    Q_EMIT lastAccountChanged();
}

void Activation::setLastPassword(const QString &password)
{
    m_lastPassword = password;
    Q_EMIT lastPasswordChanged();
}

AccountsModel *Activation::accountsModel() const
{
    // Null while no model has arrived, or when the held model is not an AccountsModel.
    return qobject_cast<AccountsModel *>(m_model.data());
}

QStringList Activation::accounts() const
{
    QStringList logins;
    const AccountsModel *list = accountsModel();
    if (!list)
        return logins;
    for (int row = 0; row < list->rowCount(); ++row) {
        const Model::Accounts::AccountPtr_t account = list->itemByIndex(row);
        // Null entries and rows with id -1 are left out of the list.
        if (account && account->id() != -1)
            logins << account->login();
    }
    return logins;
}

QString Activation::version() const
{
    // Parsing and printing again normalises the version: "1.02.3-beta" gives "1.2.3", and an empty
    // version gives "".
    return QVersionNumber::fromString(QCoreApplication::applicationVersion()).toString();
}

bool Activation::isLoginWellFormed(const QString &login)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("([a-zA-Z0-9@\\-_\\.]|(%[a-fA-F0-9]{2}))*")),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(login).hasMatch();
}

void Activation::activate(const QString &account, const QString &password)
{
    const QString login = account.trimmed();
    const QString secret = password.trimmed();
    // The trimmed values are stored before the check, so the fields show them even when an error
    // follows.
    setLastAccount(login);
    setLastPassword(secret);
    // Emptiness is judged after trimming: a login of blanks is no login.
    if (login.isEmpty() || !isLoginWellFormed(login)) {
        Q_EMIT activationError(tr("Error"), tr("The login you entered is not formatted correctly"),
                               ErrorNoError);
        return;
    }
    // Nothing is connected to this action here; the page's state then follows the
    // authorization-state subscription from the constructor.
    Q_EMIT inqueueAction(new Interactor::Action::IA_AccountActivator(login, secret));
}

void Activation::accountsComboBoxActivated(const QString &currentText)
{
    const AccountsModel *list = accountsModel();
    // A login no saved account has (a stale picker answer, a typed text, an
    // empty one) leaves the form as the user left it.
    const int row = list && !currentText.isEmpty() ? list->indexByLogin(currentText) : -1;
    if (row < 0)
        return;
    const Model::Accounts::AccountPtr_t account = list->itemByIndex(row);
    // An account with a web login fills the web pair, otherwise its SIP pair; accountActivated
    // carries the same pair just filled.
    const bool webLogin = !account->login().isEmpty();
    const QString login = webLogin ? account->login() : account->sipLogin();
    const QString secret = webLogin ? account->password() : account->sipPassword();
    fillFields(login, secret);
    Q_EMIT accountActivated(login, secret);
}

void Activation::removeAccount(const QString &account)
{
    const AccountsModel *list = accountsModel();
    const int row = list ? list->indexByLogin(account) : -1;
    if (row < 0)
        return;
    // The interactor receives the row found by login, so the row must match the current model; the
    // model is then requested anew.
    Q_EMIT inqueueAction(new Interactor::Action::IA_RemoveAccount(row));

    auto *request = new Interactor::Action::IA_RequestAccountsModel;
    connect(request, &Interactor::Action::IA_RequestAccountsModel::accountsModel, this,
            [this](QAbstractItemModel *model) {
                // A null answer keeps the old model, yet modelChanged is emitted either way.
                if (model) {
                    setModel(model);
                    // After a removal the form shows the first saved account that remains.
                    showFirstStoredAccount();
                }
                Q_EMIT modelChanged();
            });
    Q_EMIT inqueueAction(request);
}

void Activation::showFirstStoredAccount()
{
    const AccountsModel *list = accountsModel();
    Model::Accounts::AccountPtr_t first;
    // Stops at the first row with a real id; without a model the loop does not run.
    for (int row = 0; list && row < list->rowCount() && !first; ++row) {
        const Model::Accounts::AccountPtr_t account = list->itemByIndex(row);
        if (account && account->id() != -1)
            first = account;
    }
    if (!first) {
        // No saved account: the fields are cleared and no previous account is set.
        fillFields(QString(), QString());
        return;
    }
    if (!first->login().isEmpty())
        fillFields(first->login(), first->password());
    else
        fillFields(first->sipLogin(), first->sipPassword());
    // The account now shown is recorded as the previous connected one.
    Q_EMIT inqueueAction(new Interactor::Action::IA_SetPreviousConnectedAccount(first->id()));
}

void Activation::showPickerView()
{
    // The platform's picker answers through the picker subscription.
    Q_EMIT inqueueAction(new Interactor::Action::IA_ShowPicker(accounts()));
}

void Activation::setZoneIndex(int index)
{
    const QJsonArray zones = ProductApplicationSettings::instance()->zones();
    // With 3 zones, index -1 or 3, or the current index, queues nothing.
    if (index < 0 || index == m_zoneIndex || index >= zones.size())
        return;
    const QString zoneId =
        zones.at(index).toObject().value(ProductApplicationSettings::zoneIdKey()).toVariant().toString();
    auto *setter = new Interactor::Action::IA_SetApplicationZone(zoneId);
    connect(setter, &Interactor::Action::IA_SetApplicationZone::completed, this, [this, index] {
        // Checked again on completion, since another zone change may have finished in the
        // meantime.
        if (index == m_zoneIndex)
            return;
        m_zoneIndex = index;
        Q_EMIT zoneIndexChanged(index);
    });
    Q_EMIT inqueueAction(setter);
}

void Activation::setState(State state)
{
    // An equal state is neither logged nor signalled.
    if (state == m_state)
        return;
    qCDebug(lcViewModels).noquote() << Q_FUNC_INFO << "from" << stateName(m_state) << "to"
                                    << stateName(state);
    m_state = state;
    Q_EMIT stateChanged(m_state);
}

void Activation::onAuthorizationState(AccountController::AuthorizationState state)
{
    switch (state) {
    case AccountController::UnauthorizedState:
        setState(StateCredentialsInput);
        return;
    case AccountController::AuthorizingState:
        setState(StateLogingInProgress);
        return;
    case AccountController::AuthorizedState:
        setState(StateLogged);
        return;
    }
    // Any authorization state not handled above shows the splash.
    setState(StateSplash);
}

void Activation::requestAccountsModel()
{
    auto *request = new Interactor::Action::IA_RequestAccountsModel;
    connect(request, &Interactor::Action::IA_RequestAccountsModel::accountsModel, this,
            [this](QAbstractItemModel *model) {
                if (model)
                    setModel(model);
            });
    Q_EMIT inqueueAction(request);
}

void Activation::setModel(QAbstractItemModel *model)
{
    // Replaces the held model; accounts() and accountsModel() read the new one from now on.
    m_model = model;
    Q_EMIT modelChanged();
}

void Activation::fillFields(const QString &account, const QString &password)
{
    setLastAccount(account);
    setLastPassword(password);
}

void Activation::findCurrentZone()
{
    const ProductApplicationSettings *settings = ProductApplicationSettings::instance();
    const QJsonArray zones = settings->zones();
    const QJsonValue current(settings->getCurrentZoneId());
    for (int row = 0; row < zones.size(); ++row) {
        // Compared as JSON values with the current zone id; if no zone matches, m_zoneIndex stays
        // as it was.
        if (zones.at(row).toObject().value(ProductApplicationSettings::zoneIdKey()) == current) {
            setZoneIndex(row);
            return;
        }
    }
}

} // namespace ViewModel
