/*
 * Converts between the office contacts of the web API and the model's contact records, and looks
 * contact details up in lists of office contacts. Convert2ModelContacts gets a workplace record
 * from the contact factory for each usable office contact and fills it field by field.
 * Convert2SoftPhoneApiContacts goes the other way and builds an office contact from each record's
 * first phone number. No function keeps state between calls, and each one walks its input list
 * once, in order.
 */
#include "officecontactconversions.h"

#include "contactbase.h"
#include "contactfactory.h"
#include "contactworkplace.h"
#include "jsonvaluereaders.h"
#include "phonenumber.h"

#include <QCoreApplication>

namespace JsonRpcApi {

namespace {

Model::Contacts::Workplace::ProcessName processNameFromText(const QString &text)
{
    // The texts are matched exactly and case-sensitively. The deleting process is spelled
    // "delete", and any other text, including the empty one, gives ProcessUnknown.
    if (text == QLatin1String("adding"))
        return Model::Contacts::Workplace::ProcessAdding;
    if (text == QLatin1String("editing"))
        return Model::Contacts::Workplace::ProcessEditing;
    if (text == QLatin1String("delete"))
        return Model::Contacts::Workplace::ProcessDeleting;
    return Model::Contacts::Workplace::ProcessUnknown;
}

} // namespace

Model::Contacts::ContactPtrList_t Convert2ModelContacts(const QList<QSharedPointer<KovContact>> &contacts,
                                                        std::set<QString> excludedIds)
{
    Model::Contacts::ContactPtrList_t result;
    for (const QSharedPointer<KovContact> &contact : contacts) {
        // Null entries, excluded workplace ids and contacts with an empty dial id are skipped. The
        // result can therefore be shorter than the input, but its order is kept.
        if (!contact || excludedIds.count(contact->workplaceId) > 0 || contact->dialId.isEmpty())
            continue;
        const Model::Contacts::ContactPtr_t record =
            Model::Contacts::Factory::create(Model::Contacts::Kinds::Workplace);
        // The factory returns a base pointer. The assert checks in debug builds that the Workplace
        // kind really produced a Workplace.
        auto *workplace = qobject_cast<Model::Contacts::Workplace *>(record.data());
        Q_ASSERT(workplace);
        workplace->setId(contact->workplaceId);
        workplace->setName(contact->name);
        workplace->setPosition(contact->position);
        workplace->setCreatingToken(contact->creatingToken);
        // Only the low byte is kept: 100 stays 100, while 300 becomes 44.
        workplace->setPercentOfCreation(static_cast<uchar>(contact->creatingPercent & 0xff));
        workplace->setProcessName(processNameFromText(contact->processName));
        workplace->setAName(static_cast<qlonglong>(contact->aNameId));
        workplace->setLogin(contact->login);
        workplace->setDialId(contact->dialId);
        // The contact's phone number becomes the SIP id, while its sip number goes to the SIP
        // location below. ExtractContactInfoByNumber matches on the same phone number field.
        workplace->setSipId(contact->phoneNumber);
        // Role and visible number are set empty instead of being taken from the contact.
        workplace->setRole(QString());
        workplace->setVisibleNumber(QString());
        workplace->setLocationSip(contact->sipNumber);
        workplace->setLocationSoftPhone(contact->softphoneNumber);
        workplace->setLocationFmc(contact->fmcNumber);
        // The dial id becomes the record's only number, labelled with the translated "Extension".
        workplace->addNumber(
            PhoneNumber(contact->dialId, QString(), QCoreApplication::translate("QObject", "Extension"), 0));
        result.append(record);
    }
    return result;
}

QList<QSharedPointer<KovContact>>
Convert2SoftPhoneApiContacts(const QList<QSharedPointer<const Model::Contacts::Base>> &contacts)
{
    QList<QSharedPointer<KovContact>> result;
    for (const QSharedPointer<const Model::Contacts::Base> &contact : contacts) {
        if (!contact)
            continue;
        // A record with no numbers, or with a null first number, gives no office contact. Numbers
        // after the first are ignored.
        const Model::Contacts::Base::NumbersContainerT numbers = contact->numbersContainer();
        if (numbers.isEmpty() || !numbers.constFirst())
            continue;
        const QSharedPointer<PhoneNumber> &first = numbers.constFirst();
        // The id, the first number, the Work type, the name and that number's DTMF come from the
        // record. Every other argument is a fixed empty or constant value.
        result.append(QSharedPointer<KovContact>::create(
            contact->id(), QString(first->number()), KovContactType::Work, contact->name(), first->dtmf(),
            QString(), QString(), 100, QString(), QList<KovCustomField>(), 0, QString(), QString(), QString(),
            QString()));
    }
    return result;
}

bool ExtractContactInfoByNumber(const QList<QSharedPointer<KovContact>> &contacts, const QString &number,
                                std::function<void(const QString &, const QString &)> callback)
{
    Q_ASSERT(callback);
    for (const QSharedPointer<KovContact> &contact : contacts) {
        // The number is compared as plain text with no normalising. Only the first match is passed
        // to the callback, and the search stops there.
        if (contact && contact->phoneNumber == number) {
            callback(contact->name, contact->dialId);
            return true;
        }
    }
    return false;
}

std::optional<quint64> extractWorkplaceIdFromJsonObject(const QJsonObject &object, const QString &key)
{
    // readId decides what counts as an id. A missing key reaches it as an undefined JSON value,
    // and whatever readId yields is then converted to unsigned.
    const std::optional<qint64> id = readId(object.value(key));
    if (!id)
        return std::nullopt;
    return static_cast<quint64>(*id);
}

} // namespace JsonRpcApi
