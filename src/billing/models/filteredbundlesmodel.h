#pragma once

#include <QSortFilterProxyModel>
#include <QString>

// A plan list without one plan (the customer's own, when offering others):
// hides the rows of a BundlesModel whose name is exactly the excluded one.
class FilteredBundlesModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit FilteredBundlesModel(QObject *parent = nullptr);

    void setExcludeBundleName(const QString &name);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString m_excludeBundleName;
};
