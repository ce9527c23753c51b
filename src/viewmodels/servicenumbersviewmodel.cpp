/*
 * Lists service phone numbers of one type through a sorting proxy and lets the user buy, delete or
 * restore them. The constructor wires the screen's connector, puts the proxy over the source model
 * and loads the list at once. Delete and restore each reload the whole list when their request
 * finishes; a failed load only clears the loading flag and emits error. The three subclasses only
 * fix the number type.
 */
#include "servicenumbersviewmodel.h"

#include "connectors/servicenumbersconnector.h"
#include "deleteadditionalnumberfromcustomer.h"
#include "getnumberlist.h"
#include "restoreadditionalnumberoncustomer.h"
#include "servicephonenumbersmodel.h"
#include "sortedphonenumbermodel.h"

#include <QVariantMap>

namespace ViewModel {

using namespace Interactor::Action;

ServiceNumbers::ServiceNumbers(JsonRpcApi::NumberTypeCode type, QObject *parent)
    : Base(parent)
    , m_type(type)
    , m_numbers(new ServicePhoneNumbersModel(this))
    , m_sorted(std::make_unique<SortedPhoneNumberModel>())
{
    WireFrameConnector::ServiceNumbers connector(this);
    m_sorted->setSourceModel(m_numbers);
    requestNumbers();
}

ServiceNumbers::~ServiceNumbers()
{
    // The proxy goes first: it still watches the source model.
    m_sorted.reset();
}

bool ServiceNumbers::backKeyPressed()
{
    // Only backKey is signalled; nothing here pops the page.
    Q_EMIT backKey();
    return true;
}

QAbstractItemModel *ServiceNumbers::numbersModel() const
{
    return m_sorted.get();
}

void ServiceNumbers::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged(loading);
}

void ServiceNumbers::requestNumbers()
{
    setLoading(true);
    auto *request = new IA_GetNumberList(m_type);
    connect(request, &IA_GetNumberList::finished, this,
            [this](const ServicePhoneNumber::ServicePhoneNumberList &list) {
                // The list is kept whole and handed to the source model; loading ends only after
                // the model is updated.
                m_lastList = list;
                m_numbers->update(list);
                setLoading(false);
            });
    // On failure the shown list stays as it was.
    connect(request, &IA_GetNumberList::error, this, [this] {
        setLoading(false);
        Q_EMIT error();
    });
    Q_EMIT inqueueAction(request);
}

void ServiceNumbers::showBuyNumberView()
{
    // The new page receives the number type as a plain int.
    Q_EMIT pushPageToStack(QStringLiteral("qrc:/qml/views/BuyNumberView.qml"),
                           QVariantMap {{QStringLiteral("type"), int(m_type)}});
}

void ServiceNumbers::deletePhoneNumber(const QString &phoneNumber)
{
    // The row is disabled at once, until a list no longer shows the number
    // as anything but deleted.
    m_numbers->setDeleatingNumber(phoneNumber);
    auto *request = new IA_DeleteAdditionalNumberFromCustomer(phoneNumber);
    connect(request, &IA_DeleteAdditionalNumberFromCustomer::finished, this, &ServiceNumbers::requestNumbers);
    Q_EMIT inqueueAction(request);
}

void ServiceNumbers::restorePhoneNumber(const QString &phoneNumber)
{
    // Unlike deletion, the row is not marked as busy while the restore is pending.
    auto *request = new IA_RestoreAdditionalNumberOnCustomer(phoneNumber);
    connect(request, &IA_RestoreAdditionalNumberOnCustomer::finished, this, &ServiceNumbers::requestNumbers);
    Q_EMIT inqueueAction(request);
}

Service8800Numbers::Service8800Numbers(QObject *parent)
    : ServiceNumbers(JsonRpcApi::Free, parent)
{ }

ServiceCityNumbers::ServiceCityNumbers(QObject *parent)
    : ServiceNumbers(JsonRpcApi::DID, parent)
{ }

ServiceMobileNumbers::ServiceMobileNumbers(QObject *parent)
    : ServiceNumbers(JsonRpcApi::DEF, parent)
{ }

} // namespace ViewModel
