#include "contactinforequester.h"

#include "contactcallshistorymodelrequester.h"
#include "contactsstoragecacheresetedobserver.h"
#include "contactupdatednotifierconnector.h"
#include "contactworkplace.h"
#include "findcontact.h"
#include "interactorowner.h"
#include "itemlimitedproxymodel.h"
#include "officecontactsavatarsupdate.h"
#include "permissionscontactsgrantedobserver.h"
#include "phonenumbersmodel.h"
#include "phonenumberstring.h"

#include <QAbstractItemModel>

#include <utility>

using Model::Contacts::ContactConstPtr_t;
using Model::Contacts::Identity;

ContactInfoRequester::ContactInfoRequester(QObject *parent)
    : QObject(parent)
{
    connect(this, &ContactInfoRequester::identityChanged, this, &ContactInfoRequester::lookUp);

    Interactor::Owner *owner = Interactor::Owner::instance();
    owner->inqueueAction(new Interactor::Action::IA_ContactUpdatedNotifierConnector(
        this, [this] { lookUpSoon(); },
        [this](const Identity &changed) {
            // Another contact's change says nothing about a contact found;
            // while none is, any new contact may be the one.
            if (m_foundIdentity && *m_foundIdentity != changed)
                return;
            lookUpSoon();
        }));
    owner->inqueueAction(
        new Interactor::Action::Platform::IA_ContactsStorageCacheResetedObserver(this, [this] { lookUp(); }));
    owner->inqueueAction(
        new Interactor::Action::IA_PermissionsContactsGrantedObserver(this, [this] { lookUp(); }));
}

ContactInfoRequester::~ContactInfoRequester() = default;

void ContactInfoRequester::setRequestPolicy(RequestPolicy policy)
{
    if (policy == m_requestPolicy)
        return;
    m_requestPolicy = policy;
    emit requestPolicyChanged();
}

void ContactInfoRequester::addRequest(RequestPolicyFlag flag)
{
    if (m_requestPolicy.testFlag(flag))
        return;
    m_requestPolicy |= flag;
    emit requestPolicyChanged();
}

void ContactInfoRequester::setIdentity(const QVariant &identity)
{
    if (identity == m_identity)
        return;
    m_identity = identity;
    emit identityChanged();
}

Identity ContactInfoRequester::foundContactIdentity() const
{
    return m_foundIdentity.value_or(Identity(quint8(Model::Contacts::Kinds::Unknown), QString()));
}

bool ContactInfoRequester::thumbReady()
{
    addRequest(RequestThumbReady);
    return m_thumbReady;
}

QObject *ContactInfoRequester::callsModel()
{
    addRequest(RequestCallsModel);
    return m_callsModel.data();
}

QObject *ContactInfoRequester::smallCallsModel()
{
    addRequest(RequestSmallCallsModel);
    return m_smallCallsModel.data();
}

QObject *ContactInfoRequester::contact()
{
    addRequest(RequestContact);
    // QML reads the record; nothing here changes it.
    return const_cast<Model::Contacts::Base *>(m_contact.data());
}

QObject *ContactInfoRequester::phoneNumbersModel()
{
    addRequest(RequestPhoneNumbersModel);
    return m_phoneNumbersModel.data();
}

QStringList ContactInfoRequester::emailsModel()
{
    addRequest(RequestEmailsModel);
    return m_emails;
}

QString ContactInfoRequester::phoneNumberDescr()
{
    addRequest(RequestPhoneNumberDescr);
    return m_phoneNumberDescr;
}

void ContactInfoRequester::setThumbReady(bool ready)
{
    if (ready == m_thumbReady)
        return;
    m_thumbReady = ready;
    emit thumbReadyChanged();
}

QString ContactInfoRequester::lookedUpNumber() const
{
    return m_identity.metaType() == QMetaType::fromType<QString>() ? m_identity.toString() : QString();
}

void ContactInfoRequester::lookUpSoon()
{
    // A reload tells of every contact at once: one lookup answers them all.
    if (std::exchange(m_lookUpPending, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_lookUpPending)
                lookUp();
        },
        Qt::QueuedConnection);
}

void ContactInfoRequester::lookUp()
{
    m_lookUpPending = false;
    if (!m_identity.isValid() || !m_identity.metaType().isValid())
        return;
    m_foundIdentity.reset();
    // Whatever the previous lookup still has on its way is dropped with it.
    delete m_receiver;
    m_receiver = new QObject(this);

    auto *action = new Interactor::Action::IA_FindContact(m_identity, thread());
    connect(action, &Interactor::Action::IA_FindContact::found, m_receiver,
            [this](const ContactConstPtr_t &contact) { onFound(contact); });
    connect(action, &Interactor::Action::IA_FindContact::notFound, m_receiver, [this] { onNotFound(); });
    Interactor::Owner::instance()->inqueueAction(action);
}

void ContactInfoRequester::setFoundIdentity(const std::optional<Identity> &identity, bool announceAlways)
{
    const bool differs = identity != m_foundIdentity;
    m_foundIdentity = identity;
    if (differs || announceAlways)
        emit foundContactIdentityChanged();
}

void ContactInfoRequester::onFound(const ContactConstPtr_t &contact)
{
    if (!contact)
        return onNotFound();
    // The record QML still shows lives until QML has heard of the new one.
    const ContactConstPtr_t previous = std::exchange(m_contact, contact);
    emit contactChanged();
    setFoundIdentity(contact->identity(), false);

    if (m_requestPolicy.testFlag(RequestThumbReady)) {
        const bool presented = contact->thumbPresented();
        setThumbReady(presented);
        // Tied to this lookup's receiver: a later contact's requester is not
        // told about this one's picture.
        if (!presented)
            connect(contact.data(), &Model::Contacts::Base::thumbPresentedChanged, m_receiver,
                    [this](bool ready) { setThumbReady(ready); });
    }
    if (m_requestPolicy & (RequestCallsModel | RequestSmallCallsModel))
        requestCallsModel(QVariant::fromValue(contact->identity()), m_receiver);
    if (m_requestPolicy.testFlag(RequestPhoneNumbersModel)) {
        PhoneNumbersModel::Numbers numbers;
        const Model::Contacts::Base::NumbersContainerT container = contact->numbersContainer();
        for (const QSharedPointer<PhoneNumber> &number : container)
            numbers.append(number);
        setPhoneNumbersModel(new PhoneNumbersModel(numbers, this));
    }
    if (m_requestPolicy.testFlag(RequestPhoneNumberDescr)
        && m_identity.metaType() == QMetaType::fromType<QString>()) {
        const PhoneNumberString lookedUp(m_identity.toString());
        const Model::Contacts::Base::NumbersContainerT container = contact->numbersContainer();
        for (const QSharedPointer<PhoneNumber> &number : container) {
            // The last matching number names it.
            if (number && lookedUp == number->number())
                setPhoneNumberDescr(number->description());
        }
    }
    if (m_requestPolicy.testFlag(RequestEmailsModel))
        setEmails(contact->emailTexts());

    const auto *workplace = qobject_cast<const Model::Contacts::Workplace *>(contact.data());
    if (workplace && workplace->needAvatarUpdate())
        Interactor::Owner::instance()->inqueueAction(
            new Interactor::Action::IA_OfficeContactsAvatarsUpdate(contact->identity(), false));
}

void ContactInfoRequester::onNotFound()
{
    setThumbReady(false);
    const ContactConstPtr_t previous = std::exchange(m_contact, ContactConstPtr_t());
    emit contactChanged();
    setFoundIdentity(std::nullopt, true);
    if (m_requestPolicy.testFlag(RequestThumbReady))
        emit thumbReadyChanged();
    const QString number = lookedUpNumber();
    if (m_requestPolicy & (RequestCallsModel | RequestSmallCallsModel))
        requestCallsModel(number, m_receiver);
    if (m_requestPolicy.testFlag(RequestPhoneNumbersModel)) {
        const auto single = PhoneNumberConstPtr::create(number, QString(), QString(), qint64(0));
        setPhoneNumbersModel(new PhoneNumbersModel({single}, this));
    }
    if (m_requestPolicy.testFlag(RequestEmailsModel))
        setEmails({});
    if (m_requestPolicy.testFlag(RequestPhoneNumberDescr))
        setPhoneNumberDescr(QString());
}

void ContactInfoRequester::requestCallsModel(const QVariant &key, QObject *receiver)
{
    using Interactor::Action::IA_ContactCallsHistoryModelRequester;
    auto *action = key.metaType() == QMetaType::fromType<Model::Contacts::Identity>()
        ? new IA_ContactCallsHistoryModelRequester(key.value<Model::Contacts::Identity>(), thread())
        : new IA_ContactCallsHistoryModelRequester(key.toString(), thread());
    const QPointer<QObject> lookup = receiver;
    const QPointer<ContactInfoRequester> self = this;
    // The answer comes queued from the worker thread, and the model is ours to
    // free. Received by the requester, it would be dropped with a requester
    // gone meanwhile, model and all: an object of this thread that lasts as
    // long as the action takes it instead.
    auto *landing = new QObject;
    connect(action, &IA_ContactCallsHistoryModelRequester::resultModel, landing,
            [self, lookup](QAbstractItemModel *model) {
                // A newer lookup, or nobody, has no use for it.
                if (!self || !lookup) {
                    delete model;
                    return;
                }
                self->onCallsModel(model);
            });
    // Queued after the answer, if any: the landing goes once it is handled.
    connect(action, &QObject::destroyed, landing, &QObject::deleteLater);
    Interactor::Owner::instance()->inqueueAction(action);
}

void ContactInfoRequester::onCallsModel(QAbstractItemModel *model)
{
    if (!model)
        return;
    model->setParent(this);
    const QPointer<QAbstractItemModel> previous = m_callsModel;
    m_callsModel = model;
    emit callsModelChanged();
    // Bindings moved to the new model with the signal: the old one goes,
    // read or not, instead of piling up for the requester's lifetime.
    if (previous && previous != model)
        previous->deleteLater();
    if (m_requestPolicy.testFlag(RequestSmallCallsModel))
        prepareSmallCallsModel(model);
}

void ContactInfoRequester::prepareSmallCallsModel(QAbstractItemModel *model)
{
    // A handful of rows, filtered here in the GUI thread: the proxy reads its
    // source where the source lives.
    auto *proxy = new ItemLimitedProxyModel(kSmallCallsRows, this);
    proxy->setSourceModel(model);
    const QPointer<QAbstractItemModel> previous = m_smallCallsModel;
    m_smallCallsModel = proxy;
    emit smallCallsModelChanged();
    if (previous)
        previous->deleteLater();
}

void ContactInfoRequester::setPhoneNumbersModel(QAbstractItemModel *model)
{
    const QPointer<QAbstractItemModel> previous = m_phoneNumbersModel;
    m_phoneNumbersModel = model;
    emit phoneNumbersModelChanged();
    if (previous)
        previous->deleteLater();
}

void ContactInfoRequester::setEmails(const QStringList &emails)
{
    if (emails == m_emails)
        return;
    m_emails = emails;
    emit emailsModelChanged();
}

void ContactInfoRequester::setPhoneNumberDescr(const QString &description)
{
    if (description == m_phoneNumberDescr)
        return;
    m_phoneNumberDescr = description;
    emit phoneNumberDescrChanged();
}
