/*
 * Holds the reports filter that the reports page edits: three DrumListModel pickers (workplace,
 * counts period, plot period) and the countDeleted flag. filter() reads all of them back into one
 * shared AnalyticsFilterData object, and setFilter() pushes that object into the pickers. Each
 * period pick is passed on at once as a range-setter action, and a pick in the counts picker also
 * rebuilds the dateRange text. The workplace list arrives later through two chained actions, the
 * current account and then the contacts model, so the held workplace is selected by whichever
 * comes last, setFilter or that answer.
 */
#include "analyticsfilterviewmodel.h"

#include "accountbase.h"
#include "connectors/analyticsfilterconnector.h"
#include "contactidentity.h"
#include "contactsmodel_ref.h"
#include "contactsmodelrequestor.h"
#include "contacttypes.h"
#include "drumlistmodel.h"
#include "languagechangenotifier.h"
#include "reportranges.h"
#include "reportschartrangesetter.h"
#include "reportsplotrangesetter.h"
#include "requestcurrentaccount.h"

namespace ViewModel {

namespace {

// The picker's row for a range; -1 for a value outside the six.
int rowOf(int range)
{
    // The range's enum value is used directly as the row, so the enum order and the row order of
    // ReportRanges::pickerRows have to agree.
    return range >= AnalyticsFilterData::Today && range <= AnalyticsFilterData::LastMonth ? range : -1;
}

} // namespace

AnalyticsFilter::AnalyticsFilter(QObject *parent)
    : Base(parent)
    , m_workplaces(new DrumListModel(this))
    , m_dateRanges(new DrumListModel(this))
    , m_dynamicsRanges(new DrumListModel(this))
    , m_filter(AnalyticsFilterDataPtr::create())
{
    WireFrameConnector::AnalyticsFilter connector(this);
    initLocaleGetter();
    initWorkplaceModel();
    initRangeModels();
    // Connected after initRangeModels, so when the counts period changes, the chart-range action
    // is enqueued before the text is rebuilt.
    connect(m_dateRanges, &DrumListModel::currentIndexChanged, this, &AnalyticsFilter::updateDateRange);
}

void AnalyticsFilter::setDateRange(const QString &dateRange)
{
    if (m_dateRange == dateRange)
        return;
    m_dateRange = dateRange;
    Q_EMIT dateRangeChanged(m_dateRange);
}

void AnalyticsFilter::setCountDeleted(bool countDeleted)
{
    if (m_countDeleted == countDeleted)
        return;
    m_countDeleted = countDeleted;
    Q_EMIT countDeletedChanged(m_countDeleted);
}

AnalyticsFilterDataPtr AnalyticsFilter::filter() const
{
    // With no row picked (-1), the counts period falls back to row 0.
    const int chartRange = qMax(0, m_dateRanges->currentIndex());
    // Although the method is const, it writes into the shared object the page handed in, so the
    // page sees the picks without another call.
    m_filter->chartRange = AnalyticsFilterData::Range(chartRange);
    const auto dates = AnalyticsFilterData::datesForRange(m_filter->chartRange);
    m_filter->dateFrom = dates.first;
    m_filter->dateTo = dates.second;
    m_filter->plotRange = AnalyticsFilterData::Range(m_dynamicsRanges->currentIndex());
    // The workplace is stored as the picker's value, an id, not as the row.
    m_filter->workplaceId = m_workplaces->currentValue();
    m_filter->countDeleted = m_countDeleted;
    return m_filter;
}

void AnalyticsFilter::setFilter(const AnalyticsFilterDataPtr &filter)
{
    // A null filter is ignored, and the held one is kept.
    if (!filter)
        return;
    // The object is shared, not copied: later reads of filter() write into it.
    m_filter = filter;
    // An Invalid counts period becomes Today, both in the picker and in the object itself.
    if (m_filter->chartRange == AnalyticsFilterData::Invalid)
        m_filter->chartRange = AnalyticsFilterData::Today;
    // Read before any picker moves, because moving a picker runs its change handlers at once.
    const int plotRange = m_filter->plotRange;
    // This fires the chart-range action and rebuilds dateRange straight away.
    m_dateRanges->setCurrentIndex(rowOf(m_filter->chartRange));
    m_dynamicsRanges->setCurrentIndex(rowOf(plotRange));
    // Does nothing until the workplace list has arrived; the list's handler selects it then.
    selectHeldWorkplace();
    setCountDeleted(m_filter->countDeleted);
}

QAbstractItemModel *AnalyticsFilter::workplaceModel() const
{
    return m_workplaces;
}

QAbstractItemModel *AnalyticsFilter::dateRangeModel() const
{
    return m_dateRanges;
}

QAbstractItemModel *AnalyticsFilter::dynamicsRangeModel() const
{
    return m_dynamicsRanges;
}

bool AnalyticsFilter::backKeyPressed()
{
    Q_EMIT backKey();
    // Returning true marks the key as handled here.
    return true;
}

void AnalyticsFilter::trackEvent(const QVariant &data)
{
    // Example: data [a, b] is tracked under statistics as filter, a, b.
    QVariantList event {QStringLiteral("filter")};
    event.append(data.toList());
    Base::trackEvent(QStringLiteral("statistics"), event);
}

QString AnalyticsFilter::rangeName(uint rangeId) const
{
    return ReportRanges::englishName(rangeId);
}

void AnalyticsFilter::initWorkplaceModel()
{
    using namespace Interactor::Action;
    auto *request = new IA_RequestCurrentAccount(false);
    connect(request, &IA_RequestCurrentAccount::currentAccount, this,
            [this](const Model::Accounts::AccountConstPtr_t &account) {
                // Until this answer arrives, isAdmin reads true.
                m_isAdmin = account->type() == Model::Accounts::Base::USER_TYPE_ADMIN;
                Q_EMIT isAdminChanged(m_isAdmin);
                auto *contacts = new IA_ContactsModelRequestor;
                connect(contacts, &IA_ContactsModelRequestor::resultModel, this,
                        [this, account](QAbstractItemModel *model) {
                            // The account's own workplace is always the first row, named after the
                            // account.
                            QList<DrumListModel::Row> rows {{account->workplaceId(), account->name()}};
                            // A null model leaves only that first row.
                            for (int row = 0; model && row < model->rowCount(); ++row) {
                                const QModelIndex index = model->index(row, 0);
                                const auto identity = index.data(ContactsModel_ref::ContactIdentityRole)
                                                          .value<Model::Contacts::Identity>();
                                // Only contacts of the workplace kind are offered; the identity
                                // holds the kind first and the id second.
                                if (identity.first == quint8(Model::Contacts::Kinds::Workplace))
                                    rows.append({identity.second,
                                                 index.data(ContactsModel_ref::ContactNameRole).toString()});
                            }
                            m_workplaces->setModelData(rows);
                            // The filter may have arrived before the list; its workplace is
                            // selected now.
                            selectHeldWorkplace();
                        });
                Q_EMIT inqueueAction(contacts);
            });
    Q_EMIT inqueueAction(request);
}

void AnalyticsFilter::initRangeModels()
{
    m_dateRanges->setModelData(ReportRanges::pickerRows());
    // Both pickers offer the same range rows.
    m_dynamicsRanges->setModelData(ReportRanges::pickerRows());
    connect(m_dateRanges, &DrumListModel::currentIndexChanged, this, [this] {
        // The row is passed as it is, -1 included when nothing is picked.
        Q_EMIT inqueueAction(
            new Interactor::Action::IA_ReportsChartRangeSetter(m_dateRanges->currentIndex()));
    });
    connect(m_dynamicsRanges, &DrumListModel::currentIndexChanged, this, [this] {
        Q_EMIT inqueueAction(
            new Interactor::Action::IA_ReportsPlotRangeSetter(m_dynamicsRanges->currentIndex()));
    });
    // On a language change only the shown texts are replaced; the rows stay the same.
    LanguageChangeNotifier::onChange(this, [this] {
        m_dateRanges->setDisplayTexts(ReportRanges::pickerRows());
        m_dynamicsRanges->setDisplayTexts(ReportRanges::pickerRows());
    });
}

void AnalyticsFilter::selectHeldWorkplace()
{
    // Needs both a loaded list and a held id; an empty id leaves the current pick.
    if (m_workplaces->rowCount() > 0 && !m_filter->workplaceId.isEmpty())
        m_workplaces->setCurrentValue(m_filter->workplaceId);
}

void AnalyticsFilter::updateDateRange()
{
    const int range = m_dateRanges->currentIndex();
    // With no row picked, the text stays as it was.
    if (range < 0)
        return;
    const auto dates = AnalyticsFilterData::datesForRange(AnalyticsFilterData::Range(range));
    const QString format = QStringLiteral("dd.MM.yy");
    // From ThisWeek on, the text is the start and end date, as dd.MM.yy/dd.MM.yy; earlier ranges
    // show only their first date.
    m_dateRange = range >= AnalyticsFilterData::ThisWeek
        ? dates.first.toString(format) + QLatin1Char('/') + dates.second.toString(format)
        : dates.first.toString(format);
    // Announced even when the text stays: the page refreshes its row.
    Q_EMIT dateRangeChanged(m_dateRange);
}

} // namespace ViewModel
