#pragma once

#include "contacttypes.h"
#include "kovcontact.h"

#include <QJsonObject>

#include <functional>
#include <optional>
#include <set>

// Between the office contacts of the web API and the contact records.
namespace JsonRpcApi {

// Workplace records of the office contacts, in input order, without those
// whose workplace id is excluded and without those that have no dial id.
Model::Contacts::ContactPtrList_t Convert2ModelContacts(const QList<QSharedPointer<KovContact>> &contacts,
                                                        std::set<QString> excludedIds);

// One office contact per record that has a phone number, in input order.
QList<QSharedPointer<KovContact>>
Convert2SoftPhoneApiContacts(const QList<QSharedPointer<const Model::Contacts::Base>> &contacts);

// Calls callback(name, dialId) of the first office contact with exactly this
// phone number; false when there is none.
bool ExtractContactInfoByNumber(const QList<QSharedPointer<KovContact>> &contacts, const QString &number,
                                std::function<void(const QString &, const QString &)> callback);

// The id under key, read from the object's own member: a whole non-negative
// JSON number or a text of digits. Nothing for anything else; ids of nested
// objects or of other keys are never taken for it.
std::optional<quint64> extractWorkplaceIdFromJsonObject(const QJsonObject &object, const QString &key);

} // namespace JsonRpcApi
