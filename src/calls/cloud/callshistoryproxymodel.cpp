/*
 * Filters history rows by search text. setText normalises the text, and updateContacts starts a
 * name lookup whose numbers filterAcceptsRow also accepts. The filter is re-run right away only
 * when the text becomes empty; otherwise it runs when the lookup answers.
 */
#include "callshistoryproxymodel.h"

#include "callshistorymodel.h"
#include "findnumbersbyname.h"
#include "interactorowner.h"

#include <algorithm>

namespace {

bool hasLetter(const QString &text)
{
    // Counts ASCII letters and any non-ASCII character that Qt classes as a letter.
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c.unicode() > 127 && c.isLetter());
    });
}

} // namespace

CallsHistoryProxyModel::CallsHistoryProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{ }

void CallsHistoryProxyModel::setText(QString text)
{
    text = text.trimmed();
    // Example: "+7 (900) 12" has no letter, so it becomes "790012".
    if (!hasLetter(text))
        text.removeIf([](QChar c) { return c < u'0' || c > u'9'; });
    if (text == m_text)
        return;
    m_text = text;
    updateContacts();
}

void CallsHistoryProxyModel::updateContacts()
{
    m_foundNumbers.clear();
    // Deleting the old context disconnects its pending answer, so a slower earlier lookup cannot
    // overwrite the numbers of the newer text.
    delete m_lookup;
    if (m_text.isEmpty()) {
        invalidateFilter();
        return;
    }
    m_lookup = new QObject(this);
    auto *action = new Interactor::Action::IA_FindNumbersByName(m_text);
    connect(action, &Interactor::Action::IA_FindNumbersByName::found, m_lookup,
            [this](const QStringList &numbers) {
                m_foundNumbers = numbers;
                // The context is dropped after its first answer.
                m_lookup->deleteLater();
                invalidateFilter();
            });
    Interactor::Owner::instance()->inqueueAction(action);
}

bool CallsHistoryProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex source = sourceModel()->index(sourceRow, 0, sourceParent);
    const QString outNumber = source.data(CallsHistoryModel::OutNumberRole).toString();
    const QString userNumber = source.data(CallsHistoryModel::UserNumberRole).toString();
    // An empty search text is contained in every string, so every row passes.
    if (outNumber.contains(m_text) || userNumber.contains(m_text))
        return true;
    return m_foundNumbers.contains(outNumber) || m_foundNumbers.contains(userNumber);
}
