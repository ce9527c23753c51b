#pragma once

#include "callsfilteredhistorymodel.h"
#include "phonenumberstring.h"

// The calls of one number or of any of several (a contact's), matched as
// phone numbers: "+7495…" finds the calls stored as "7495…". No number, no row.
class CallsHistoryModelFilteredByNumber : public CallsFilteredHistoryModel
{
public:
    CallsHistoryModelFilteredByNumber(QAbstractItemModel *source, const QString &number, QObject *parent);
    CallsHistoryModelFilteredByNumber(QAbstractItemModel *source, const QList<QString> &numbers,
                                      QObject *parent);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QList<PhoneNumberString> m_numbers;
};
