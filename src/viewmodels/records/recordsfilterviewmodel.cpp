/*
 * Backs the call-records filter page with three drum lists (call type, employee, service number),
 * a date-range text, a searched number and two duration bounds, and translates between these and a
 * shared RecordsHistoryFilter. setFilter copies a filter's values onto the page, and filter()
 * writes the page's values back into that same object. Only the call-type list is filled at
 * construction. The employee and service-number lists are filled when queued actions answer, so
 * each list re-applies the filter's stored choice once its rows arrive.
 */
#include "recordsfilterviewmodel.h"

#include "calltypes.h"
#include "contactbase.h"
#include "contactsmodel_ref_union.h"
#include "contactsmodelrequestor.h"
#include "drumlistmodel.h"
#include "getcustomernumberlist.h"
#include "languagechangenotifier.h"
#include "phonenumberformatterregexp.h"
#include "recordsfilterconnector.h"
#include "requestcurrentaccount.h"

#include <QJsonObject>

namespace ViewModel {

namespace {

const QString kDayFormat = QStringLiteral("dd.MM.yy");
constexpr int kDayLength = 8;
// kDayLength is the length of "dd.MM.yy"; kRangeLength is two days joined by one separator
// character, 8 + 1 + 8, the shape setFilter writes.
constexpr int kRangeLength = 17;

// "dd.MM.yy" with a two-digit year of this century.
QDate readDay(const QString &text)
{
    const QDate day = QDate::fromString(text, kDayFormat);
    // Qt reads a two-digit yy year into the 1900s, so adding a hundred years moves it into the
    // 2000s; an unreadable text gives an invalid date.
    return day.isValid() ? day.addYears(100) : QDate();
}

} // namespace

RecordsFilter::RecordsFilter(QObject *parent)
    : Base(parent)
    , m_callTypes(new DrumListModel(this))
    , m_employees(new DrumListModel(this))
    , m_serviceNumbers(new DrumListModel(this))
    , m_filter(RecordsHistoryFilterPtr::create())
{
    WireFrameConnector::RecordsFilter connector(this);
    fillCallTypes();
    requestEmployees();
    requestServiceNumbers();
    // Rebuilds the rows for new tr() texts; the values come from callTypeName, so they stay the
    // same across languages.
    LanguageChangeNotifier::onChange(this, [this] { m_callTypes->setDisplayTexts(callTypeRows()); });
}

bool RecordsFilter::backKeyPressed()
{
    // The page decides: it closes an open pick list first.
    emit backKey();
    return true;
}

void RecordsFilter::setDateRange(const QString &dateRange)
{
    // Equal values return early, so a binding writing back the same value causes no change signal.
    if (m_dateRange == dateRange)
        return;
    m_dateRange = dateRange;
    emit dateRangeChanged(m_dateRange);
}

void RecordsFilter::setNumberToSearch(const QString &numberToSearch)
{
    if (m_numberToSearch == numberToSearch)
        return;
    m_numberToSearch = numberToSearch;
    emit numberToSearchChanged(m_numberToSearch);
}

void RecordsFilter::setDurationFrom(int durationFrom)
{
    if (m_durationFrom == durationFrom)
        return;
    m_durationFrom = durationFrom;
    emit durationFromChanged(m_durationFrom);
}

void RecordsFilter::setDurationTo(int durationTo)
{
    if (m_durationTo == durationTo)
        return;
    m_durationTo = durationTo;
    emit durationToChanged(m_durationTo);
}

QAbstractItemModel *RecordsFilter::callTypeModel() const
{
    return m_callTypes;
}

QAbstractItemModel *RecordsFilter::employeeModel() const
{
    return m_employees;
}

QAbstractItemModel *RecordsFilter::serviceNumberModel() const
{
    return m_serviceNumbers;
}

RecordsHistoryFilterPtr RecordsFilter::filter()
{
    RecordsHistoryFilter &filter = *m_filter;
    // Length picks the form: empty clears both bounds, 8 characters is one day used for both ends,
    // 17 is a range split into its first and last 8; any other length leaves the filter's dates as
    // they were.
    if (m_dateRange.isEmpty()) {
        filter.dateFrom = QDate();
        filter.dateTo = QDate();
    } else if (m_dateRange.size() == kDayLength) {
        filter.dateFrom = readDay(m_dateRange);
        filter.dateTo = filter.dateFrom;
    } else if (m_dateRange.size() == kRangeLength) {
        filter.dateFrom = readDay(m_dateRange.left(kDayLength));
        filter.dateTo = readDay(m_dateRange.right(kDayLength));
    }
    // An empty search gives a null number; otherwise it is the formatter's cleanedNumber with
    // every '+' removed.
    filter.number = m_numberToSearch.isEmpty()
        ? QString()
        : PhoneNumberFormatterRegexp(m_numberToSearch).cleanedNumber.remove(u'+');
    filter.customerNumber = m_serviceNumbers->currentValue();
    const QString callType = m_callTypes->currentValue();
    // An empty current value means all types, with no status restriction.
    if (!callType.isEmpty()) {
        const CallTypes::TypeId type = CallTypes::callTypeId(callType);
        filter.callType = type;
        filter.statuses = CallTypes::callStatuses(type);
    } else {
        filter.callType = CallTypes::AllTypes;
        filter.statuses.clear();
    }
    filter.workplaceId = m_employees->currentValue();
    // The extremes 0 and kMaximumDuration (3600) become -1, no bound: 0..3600 gives -1..-1, while
    // 30..600 stays 30..600.
    filter.durationFrom = m_durationFrom > 0 ? m_durationFrom : -1;
    filter.durationTo = m_durationTo < kMaximumDuration ? m_durationTo : -1;
    filter.offset = 0;
    // The same shared object that setFilter was given is returned, so any other holder of that
    // pointer sees these writes.
    return m_filter;
}

void RecordsFilter::setFilter(RecordsHistoryFilterPtr filter)
{
    // A page opened without a filter edits a new one of its own.
    m_filter = filter ? filter : RecordsHistoryFilterPtr::create();
    // A range is shown only when both bounds are valid; it is written as day/day, 17 characters,
    // so filter() reads it back as a range even when both days are equal.
    if (m_filter->dateFrom.isValid() && m_filter->dateTo.isValid()) {
        m_dateRange = m_filter->dateFrom.toString(kDayFormat) + u'/' + m_filter->dateTo.toString(kDayFormat);
        emit dateRangeChanged(m_dateRange);
    }
    updateCallType();
    restoreEmployee();
    restoreServiceNumber();
    // Non-positive bounds, such as the -1 that filter() writes for an open bound, leave the page's
    // durations unchanged.
    if (m_filter->durationFrom > 0 && m_filter->durationFrom != m_durationFrom)
        setDurationFrom(m_filter->durationFrom);
    if (m_filter->durationTo > 0 && m_filter->durationTo != m_durationTo)
        setDurationTo(m_filter->durationTo);
}

void RecordsFilter::trackEvent(const QVariant &data)
{
    // The page's list is appended after "filter": data [a, b] is sent as ["filter", a, b], and
    // data that is not a list adds nothing.
    QVariantList event {QStringLiteral("filter")};
    event.append(data.toList());
    Base::trackEvent(QStringLiteral("call_records"), event, false);
}

QList<DrumListModel::Row> RecordsFilter::callTypeRows() const
{
    return {{CallTypes::callTypeName(CallTypes::Internal), tr("Internal")},
            {CallTypes::callTypeName(CallTypes::Incoming), tr("Incoming")},
            {CallTypes::callTypeName(CallTypes::Outgoing), tr("Outgoing")},
            {CallTypes::callTypeName(CallTypes::Forwarded), tr("Forwarded")}};
}

void RecordsFilter::fillCallTypes()
{
    m_callTypes->setModelData(callTypeRows());
    updateCallType();
}

void RecordsFilter::requestEmployees()
{
    auto *request = new Interactor::Action::IA_RequestCurrentAccount(false);
    connect(request, &Interactor::Action::IA_RequestCurrentAccount::currentAccount, this,
            [this](const Model::Accounts::AccountConstPtr_t &account) {
                m_isAdmin = account->type() == Model::Accounts::Base::USER_TYPE_ADMIN;
                emit isAdminChanged(m_isAdmin);
                m_isZelBilling = account->billing() == QLatin1String("zel");
                emit isZelBillingChanged(m_isZelBilling);
                // The signed-in account itself is the first row, keyed by its workplaceId, ahead
                // of the contacts.
                const DrumListModel::Row own {account->workplaceId(), account->name()};
                auto *contacts = new Interactor::Action::IA_ContactsModelRequestor;
                connect(contacts, &Interactor::Action::IA_ContactsModelRequestor::resultModel, this,
                        [this, own](QAbstractItemModel *model) {
                            QList<DrumListModel::Row> rows {own};
                            // A model of another type adds nothing, leaving only the own row;
                            // among contacts, only workplaces become rows.
                            if (const auto *list = qobject_cast<ContactsModel_ref_union *>(model)) {
                                for (int row = 0; row < list->rowCount(); ++row) {
                                    const Model::Contacts::ContactPtr_t contact = list->contact(row);
                                    if (contact && contact->kind() == Model::Contacts::Kinds::Workplace)
                                        rows.append({contact->id(), contact->fullName()});
                                }
                            }
                            m_employees->setModelData(rows);
                            restoreEmployee();
                        });
                // The contacts request goes out only once the account has arrived, since its rows
                // start with the account's own row.
                emit inqueueAction(contacts);
            });
    emit inqueueAction(request);
}

void RecordsFilter::requestServiceNumbers()
{
    auto *request = new Interactor::Action::IA_GetCustomerNumberList(true);
    connect(request, &Interactor::Action::IA_GetCustomerNumberList::success, this,
            &RecordsFilter::fillServiceNumbers);
    emit inqueueAction(request);
}

void RecordsFilter::fillServiceNumbers(const QJsonArray &numbers)
{
    QList<DrumListModel::Row> rows;
    for (const QJsonValue &entry : numbers) {
        const QString number = entry.toObject().value(QLatin1String("number")).toString();
        rows.append({number, PhoneNumberFormatterRegexp(number).visibleNumber});
    }
    m_serviceNumbers->setModelData(rows);
    restoreServiceNumber();
}

void RecordsFilter::updateCallType()
{
    // Skipped while the list is empty or the filter means all types, leaving the list's current
    // choice as it is.
    if (m_callTypes->rowCount() > 0 && m_filter->callType != CallTypes::AllTypes)
        m_callTypes->setCurrentValue(CallTypes::callTypeName(CallTypes::TypeId(m_filter->callType)));
}

void RecordsFilter::restoreEmployee()
{
    if (m_employees->rowCount() > 0 && !m_filter->workplaceId.isEmpty())
        m_employees->setCurrentValue(m_filter->workplaceId);
}

void RecordsFilter::restoreServiceNumber()
{
    // The searched number is restored here too, so it reaches the page only after the
    // service-number list has rows.
    if (m_serviceNumbers->rowCount() == 0)
        return;
    m_serviceNumbers->setCurrentValue(m_filter->customerNumber);
    m_numberToSearch = m_filter->number;
    emit numberToSearchChanged(m_numberToSearch);
}

} // namespace ViewModel
