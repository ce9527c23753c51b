#pragma once

#include <QIdentityProxyModel>
#include <QList>

// A contact list passed through with a selection: each row tells whether it
// is selected and its place in the order of selection. The selection holds
// row numbers; it does not follow rows the source inserts, removes or moves.
class KovSelectedModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    enum Roles {
        SelectedRole = 1256,
        SelectedOrderRole = 1257,
    };

    explicit KovSelectedModel(QObject *parent = nullptr);

    QHash<int, QByteArray> roleNames() const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Selects a row not yet selected, else unselects it.
    Q_INVOKABLE void switchSelectionByIndex(int row);
    Q_INVOKABLE void unselectAll();
    // In the order of selection.
    Q_INVOKABLE QList<int> selectedIndices() const;

private:
    QList<int> m_selected;
};
