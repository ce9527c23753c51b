/*
 * Keeps the current row of a number list whose rows the subclass supplies through numberAt() and
 * rowCount(). The current name and value are both read from that row, and all three properties
 * share one change signal.
 */
#include "currentnumberlistmodel.h"

#include "billinglog.h"
#include "languagechangenotifier.h"
#include "phonenumberformatterregexp.h"

#include <QCoreApplication>

namespace {
const QString kDeviceNumbers = QStringLiteral("device_customer_numbers");
const QString kDefaultNumber = QStringLiteral("default_zel");
} // namespace

CurrentNumberListModel::CurrentNumberListModel(QObject *parent)
    : QAbstractListModel(parent)
{
    // Two of the names are translated as they are read: in another language
    // the views read them again.
    LanguageChangeNotifier::onChange(this, [this] {
        // One dataChanged over rows 0 to rows-1 makes views reread every translated name; the
        // current-row signal refreshes currentNumberName, which is bound to it.
        const int rows = rowCount();
        if (rows > 0)
            Q_EMIT dataChanged(index(0), index(rows - 1));
        if (hasCurrentRow())
            Q_EMIT currentIndexChanged();
    });
}

QString CurrentNumberListModel::displayName(const QString &number)
{
    if (number == kDeviceNumbers)
        return QCoreApplication::translate("QObject", "On the equipment");
    if (number == kDefaultNumber)
        return QCoreApplication::translate("QObject", "Default ZEL number");
    return PhoneNumberFormatterRegexp(number).visibleNumber;
}

QString CurrentNumberListModel::currentNumberName() const
{
    return hasCurrentRow() ? displayName(numberAt(m_currentIndex)) : QString();
}

QString CurrentNumberListModel::currentNumberValue() const
{
    return hasCurrentRow() ? numberAt(m_currentIndex) : QString();
}

void CurrentNumberListModel::setCurrentIndex(int index)
{
    if (index == m_currentIndex)
        return;
    if (index >= 0 && index < rowCount()) {
        m_currentIndex = index;
        Q_EMIT currentIndexChanged();
        return;
    }
    // Named after the model whose row was asked for.
    qCDebug(lcBilling).noquote()
        << QStringLiteral("void %1::setCurrentIndex(int)").arg(QLatin1String(metaObject()->className()))
        << "invalid index";
    // For example, with three rows, index 5 or -1 is logged and the current row becomes 0 without
    // a signal; with no rows nothing changes.
    if (rowCount() > 0)
        m_currentIndex = 0;
}

void CurrentNumberListModel::clearCurrentRow()
{
    if (m_currentIndex == -1)
        return;
    m_currentIndex = -1;
    Q_EMIT currentIndexChanged();
}
