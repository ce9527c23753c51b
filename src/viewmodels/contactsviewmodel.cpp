/*
 * Runs the contacts tab. The constructor wires loading, account and token informers through the
 * action queue and sets up two delayed searches, each started at once with an empty text. The work
 * search queues a requestor whose filtered model is posted to the model's own thread and then
 * handed to takeKovModel, which replaces m_kovModel. The personal search filters the address-book
 * model in place. Both shared pointers free their models with deleteLater, and calls, edits and
 * workplace removal are each one queued action whose failures become this view model's signals.
 */
#include "contactsviewmodel.h"

#include "accountsmodelchangedinformer.h"
#include "authtokengotinformer.h"
#include "cleanworkplace.h"
#include "connectors/contactsconnector.h"
#include "contactbase.h"
#include "contactcopyrequester.h"
#include "contactsmodelupdatednotifierconnector.h"
#include "contacttypes.h"
#include "editcontact.h"
#include "filteredcontactsmodelrequestor.h"
#include "kovcontactsmodel.h"
#include "kovworkplacesloaderconnector.h"
#include "kovworkplacesreload.h"
#include "officecontactsloadingprocessconnector.h"
#include "owncallguard.h"
#include "platformcontactsmodel.h"
#include "requestcurrentaccount.h"
#include "workplaceremoval.h"

#include <QAbstractItemModel>
#include <QThread>

namespace ViewModel {

namespace {
// Models handed to QML go from the event loop: a view may still hold the
// old one until it has read the change signal.
void deleteLaterModel(QAbstractItemModel *model)
{
    // The guard lets the deleter be handed a null pointer without effect.
    if (model)
        model->deleteLater();
}
} // namespace

Contacts::Contacts(QObject *parent, Platform::PauseSeam searchPause)
    : Base(parent)
{
    WireFrameConnector::Contacts connector(this);
    using namespace Interactor::Action;

    // Busy is the OR of both loading flags: true while either the company list or the workplaces
    // are loading.
    Q_EMIT inqueueAction(new IA_OfficeContactsLoadingProcessConnector(
        this, [this](bool kovLoading, bool workplacesLoading) { setBusy(kovLoading || workplacesLoading); }));

    m_kovSearch = std::make_unique<DelayedCaller<QString>>(
        kSearchDelayMs, [this](const QString &text) { searchKov(text); }, searchPause);
    // The initial empty search builds the first work list and goes through the same delayed caller
    // as typed text.
    m_kovSearch->call(QString());

    Q_EMIT inqueueAction(new IA_KovWorkplacesLoaderConnector(this, [this](LoaderState state) {
        // Only a network outcome ends the updating state; other loader states leave both flags as
        // they are. A failed reload sets workplacesLoadFailed, and a successful load clears it.
        if (state == LoadedFromNetwork || state == ReloadFromNetworkFailed) {
            setWorkplacesUpdating(false);
            setWorkplacesLoadFailed(state == ReloadFromNetworkFailed);
        }
    }));

    // With deleteLaterModel as deleter, the address-book model is freed from the event loop once
    // the last shared reference goes.
    m_privateModel = QSharedPointer<PlatformContactsModel>(new PlatformContactsModel, &deleteLaterModel);
    connect(m_privateModel.data(), &PlatformContactsModel::busyChanged, this, &Contacts::setPrivateBusy);
    // The skeleton goes away whichever way a personal search ends: an unchanged filter, a reset or
    // newly inserted rows.
    connect(m_privateModel.data(), &PlatformContactsModel::sameFilterString, this,
            &Contacts::hidePrivateSkeletonView);
    connect(m_privateModel.data(), &QAbstractItemModel::modelReset, this, &Contacts::hidePrivateSkeletonView);
    connect(m_privateModel.data(), &QAbstractItemModel::rowsInserted, this,
            &Contacts::hidePrivateSkeletonView);
    // setPrivateBusy only emits on a change, so the model's current state is copied in here rather
    // than waiting for busyChanged.
    setPrivateBusy(m_privateModel->busy());

    m_privateSearch = std::make_unique<DelayedCaller<QString>>(
        kSearchDelayMs,
        [model = m_privateModel.toWeakRef()](const QString &text) {
            // The weak reference makes a search still pending after the model is gone do nothing.
            if (const auto strong = model.toStrongRef())
                strong->setFilterString(text);
        },
        searchPause);
    m_privateSearch->call(QString());

    // The account type is read again whenever accounts or contacts change, and once at start; only
    // the admin flag depends on it.
    Q_EMIT inqueueAction(new IA_AccountsModelChangedInformer(this, [this] { readCurrentAccount(); }));
    Q_EMIT inqueueAction(
        new IA_ContactsModelUpdatedNotifierConnector(this, [this] { readCurrentAccount(); }));
    Q_EMIT inqueueAction(new IA_AuthTokenGotInformer(this, [this] { enableAddWorkplace(); }));
    readCurrentAccount();
}

Contacts::~Contacts()
{
    // Pending searches are dropped before the models go.
    m_kovSearch.reset();
    m_privateSearch.reset();
}

QObject *Contacts::kovModel() const
{
    return m_kovModel.data();
}

QObject *Contacts::privateModel() const
{
    return m_privateModel.data();
}

void Contacts::setSearchTextInKov(const QString &text)
{
    // A repeated text is dropped with no search, no signal and no skeleton; nothing happens either
    // once the delayed caller has been reset.
    if (!m_kovSearch || text == m_kovSearchText)
        return;
    m_kovSearch->call(text);
    m_kovSearchText = text;
    // The stored text and its signal change at once, while the search itself waits for the pause;
    // the skeleton shows until a model arrives.
    Q_EMIT kovSearchTextChanged();
    Q_EMIT showKovSkeletonView();
}

void Contacts::setSearchTextInPrivate(const QString &text)
{
    if (!m_privateSearch || text == m_privateSearchText)
        return;
    m_privateSearch->call(text);
    m_privateSearchText = text;
    Q_EMIT privateSearchTextChanged();
    Q_EMIT showPrivateSkeletonView();
}

void Contacts::searchKov(const QString &text)
{
    using Requestor = Interactor::Action::IA_SearchFilteredContactsModelRequestor<KovContactsModel>;
    // thread() tells the requestor which thread the result is for.
    auto *action = new Requestor(text, thread());
    // A model that arrives after the view model went is freed where it lives.
    QPointer<Contacts> self(this);
    // A direct connection with the action as context runs this lambda in whichever thread emits,
    // so it only posts work; invokeMethod with the model as context runs the handoff in the
    // model's thread, where the QPointer is checked.
    connect(
        action, &Requestor::filteredModel, action,
        [self](QAbstractItemModel *model) {
            if (!model)
                return;
            QMetaObject::invokeMethod(model, [self, model] {
                if (self)
                    self->takeKovModel(model);
                else
                    model->deleteLater();
            });
        },
        Qt::DirectConnection);
    Q_EMIT inqueueAction(action);
}

void Contacts::takeKovModel(QAbstractItemModel *model)
{
    // Assigning drops the previous model through its deleter, so a view still bound to it keeps a
    // live object until it has read kovModelChanged.
    m_kovModel = QSharedPointer<QAbstractItemModel>(model, &deleteLaterModel);
    Q_EMIT hideKovSkeletonView();
    Q_EMIT kovModelChanged();
}

void Contacts::callToNumber(const QString &number)
{
    // A call to one's own number gives an error instead; a DTMF tail that comes with the number is
    // forwarded through setDtmfs.
    OwnCallGuard::call(
        this, number, {QStringLiteral("contact_list")},
        [this] { Q_EMIT error(tr("You are trying to call yourself. This operation can not be performed.")); },
        [this](const QString &dtmf) { Q_EMIT setDtmfs(dtmf); });
}

void Contacts::callByIdentity(const Model::Contacts::Identity &contactIdentity)
{
    auto *action = new Interactor::Action::IA_ContactCopyRequester(contactIdentity, thread());
    connect(action, &Interactor::Action::IA_ContactCopyRequester::result, this, [this](QObject *contact) {
        if (!contact)
            return;
        // The copy is queued for deletion first, so every later path frees it, and it stays
        // readable until the event loop runs.
        contact->deleteLater();
        const auto *record = qobject_cast<const Model::Contacts::Base *>(contact);
        // A contact with no numbers, or not of the contacts base type, starts no call; otherwise
        // the first number is dialled.
        if (record && !record->numbers().isEmpty())
            callToNumber(record->numbers().constFirst());
    });
    Q_EMIT inqueueAction(action);
}

void Contacts::createNewWorkplace()
{
    Q_EMIT pushPageToStack(QStringLiteral("qrc:/qml/views/EditWorkplaceView.qml"));
}

void Contacts::removeContact(const Model::Contacts::Identity &identity)
{
    // Only workplaces can be removed; any other kind is ignored without a message.
    if (identity.first != quint8(Model::Contacts::Kinds::Workplace))
        return;
    // An identity without a usable id reports the invalid-id text and queues nothing.
    const std::optional<qint64> id = WorkplaceRemoval::workplaceId(identity);
    if (!id) {
        Q_EMIT error(WorkplaceRemoval::invalidIdText());
        return;
    }
    using Interactor::Action::IA_CleanWorkplace;
    auto *action = new IA_CleanWorkplace(*id);
    connect(action, &IA_CleanWorkplace::connectionError, this, &Contacts::connectionError);
    connect(action, &IA_CleanWorkplace::invalidOperation, this, &Contacts::invalidOperation);
    // Any other failure of the cleaning is shown with that same invalid-id text.
    connect(action, &IA_CleanWorkplace::error, this,
            [this] { Q_EMIT error(WorkplaceRemoval::invalidIdText()); });
    Q_EMIT inqueueAction(action);
}

void Contacts::editPersonalContact(const Model::Contacts::Identity &identity)
{
    Q_EMIT inqueueAction(new Interactor::Action::IA_EditContact(identity));
}

void Contacts::setWorkplacesUpdating(bool workplacesUpdating)
{
    if (m_workplacesUpdating == workplacesUpdating)
        return;
    m_workplacesUpdating = workplacesUpdating;
    Q_EMIT workplacesUpdatingChanged(m_workplacesUpdating);
}

void Contacts::setWorkplacesLoadFailed(bool failed)
{
    if (m_workplacesLoadFailed == failed)
        return;
    m_workplacesLoadFailed = failed;
    Q_EMIT workplacesLoadFailedChanged();
}

void Contacts::updateWorkplaces()
{
    // A reload already under way makes a second request a no-op; the constructor's loader handler
    // clears the flag when a network state arrives.
    if (m_workplacesUpdating)
        return;
    Q_EMIT inqueueAction(new Interactor::Action::IA_KovWorkplacesReload);
    setWorkplacesUpdating(true);
}

void Contacts::readCurrentAccount()
{
    auto *request = new Interactor::Action::IA_RequestCurrentAccount(false);
    connect(request, &Interactor::Action::IA_RequestCurrentAccount::currentAccount, this,
            [this](const Model::Accounts::AccountConstPtr_t &account) {
                // A null account leaves isAdmin as it was.
                if (account)
                    setIsAdmin(account->type() == Model::Accounts::Base::USER_TYPE_ADMIN);
            });
    Q_EMIT inqueueAction(request);
}

void Contacts::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged(m_busy);
}

void Contacts::setPrivateBusy(bool busy)
{
    if (m_privateBusy == busy)
        return;
    m_privateBusy = busy;
    Q_EMIT privateBusyChanged(m_privateBusy);
}

void Contacts::setIsAdmin(bool isAdmin)
{
    if (m_isAdmin == isAdmin)
        return;
    m_isAdmin = isAdmin;
    Q_EMIT isAdminChanged();
}

void Contacts::enableAddWorkplace()
{
    // The flag latches: once true, nothing in this class clears it.
    if (m_addWpEnabled)
        return;
    m_addWpEnabled = true;
    Q_EMIT addWpEnabledChanged(true);
}

} // namespace ViewModel
