/*
 * Loads and edits the blacklist masks of one number through interactor actions, keeping
 * BlacklistNumbersModel in step with the server's answers. loadBlacklist must come first: it
 * stores the number that both removal paths send, and it ends the busy state the constructor sets.
 * Removing one mask marks its row without blocking the page, while removing the selection holds
 * the page busy until the answer. Every outcome is also sent as a usage event under the blacklist
 * category.
 */
#include "blacklistfornumberviewmodel.h"

#include "blacklistnumbersmodel.h"
#include "blacklistusage.h"
#include "connectors/blacklistfornumberconnector.h"
#include "getblacklistbynumber.h"
#include "removefromblacklistbynumber.h"
#include "viewmodelslog.h"

namespace ViewModel {

namespace {
const QString kEditNumbers = QStringLiteral("edit_numbers");
const QString kRemovedOk = QStringLiteral("removed_ok");
const QString kRemovedError = QStringLiteral("removed_error");
} // namespace

using Interactor::Action::IA_GetBlackListByNumber;
using Interactor::Action::IA_RemoveFromBlackListByNumber;

BlacklistForNumber::BlacklistForNumber(QObject *parent)
    : Base(parent)
    , m_blacklist(new BlacklistNumbersModel(this))
{
    WireFrameConnector::BlacklistForNumber connector(this);
    // Stays busy until an answer to loadBlacklist, success or error, clears it.
    setBusy(true);
}

QAbstractItemModel *BlacklistForNumber::blacklistModel() const
{
    return m_blacklist;
}

void BlacklistForNumber::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged(busy);
}

bool BlacklistForNumber::backKeyPressed()
{
    Q_EMIT backKey();
    Q_EMIT hideMe();
    return true;
}

void BlacklistForNumber::loadBlacklist(const QString &number)
{
    setBusy(true);
    // Stored before the request so that later removals target this number.
    m_number = number;
    auto *request = new IA_GetBlackListByNumber(number);
    connect(request, &IA_GetBlackListByNumber::success, this, [this](const QStringList &masks) {
        track({kEditNumbers, QStringLiteral("received_lists_ok")});
        m_blacklist->setBlacklist(masks);
        setBusy(false);
    });
    connect(
        request, &IA_GetBlackListByNumber::error, this,
        [this](ConnectionErrors::Type type, int code, const QString &message) {
            qCWarning(lcViewModels) << Q_FUNC_INFO << type << code << message;
            track({kEditNumbers, QStringLiteral("received_lists_error"), BlacklistUsage::errorCode(code)});
            // The model is not touched on error, so any masks shown before stay.
            Q_EMIT networkErrorLoadBlacklist(code, message);
            setBusy(false);
        });
    Q_EMIT inqueueAction(request);
}

void BlacklistForNumber::selectMask(const QString &mask)
{
    m_blacklist->select(mask);
}

void BlacklistForNumber::removeMask(const QString &mask)
{
    track({kEditNumbers, QStringLiteral("remove_from_swipe_clicked")});
    // The row is marked exactly while its removal is under way.
    m_blacklist->deleting(mask);
    // A single swipe does not set busy, so the rest of the list stays usable while it runs.
    auto *request = new IA_RemoveFromBlackListByNumber(m_number, {mask});
    connect(request, &IA_RemoveFromBlackListByNumber::success, this, [this, mask] {
        track({kEditNumbers, kRemovedOk});
        // On success the row goes away instead of being unmarked.
        m_blacklist->remove(mask);
    });
    connect(request, &IA_RemoveFromBlackListByNumber::error, this,
            [this, mask](ConnectionErrors::Type type, int code, const QString &message) {
                qCWarning(lcViewModels) << Q_FUNC_INFO << type << code << message;
                track({kEditNumbers, kRemovedError, BlacklistUsage::errorCode(code)});
                // The second call for the same mask ends the mark set before the request.
                m_blacklist->deleting(mask);
                Q_EMIT networkErrorRemoveMask(code, message, mask);
            });
    Q_EMIT inqueueAction(request);
}

void BlacklistForNumber::removeSelected()
{
    setBusy(true);
    // Captured by value, so the rows removed on success are exactly those sent, even if the
    // selection changes meanwhile.
    const QList<QString> selected = m_blacklist->getSelected();
    track({kEditNumbers, QStringLiteral("remove_selected_button_clicked"),
           BlacklistUsage::scope(selected.size(), m_blacklist->rowCount())});
    auto *request = new IA_RemoveFromBlackListByNumber(m_number, selected);
    connect(request, &IA_RemoveFromBlackListByNumber::success, this, [this, selected] {
        track({kEditNumbers, kRemovedOk});
        m_blacklist->remove(selected);
        setBusy(false);
    });
    connect(request, &IA_RemoveFromBlackListByNumber::error, this,
            [this](ConnectionErrors::Type type, int code, const QString &message) {
                qCWarning(lcViewModels) << Q_FUNC_INFO << type << code << message;
                track({kEditNumbers, kRemovedError, BlacklistUsage::errorCode(code)});
                // The model is left as it was, selection included.
                Q_EMIT networkErrorRemoveSelected(code, message);
                setBusy(false);
            });
    Q_EMIT inqueueAction(request);
}

void BlacklistForNumber::trackEvent(const QVariant &data)
{
    // Whatever the page passes is turned into a list before it goes out under the blacklist
    // category.
    Base::trackEvent(BlacklistUsage::category(), QVariant(data.toList()), false);
}

void BlacklistForNumber::track(const QStringList &event)
{
    trackEvent(QVariant(event));
}

} // namespace ViewModel
