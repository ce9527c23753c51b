#pragma once

#include <QObject>

// Tells the user interface whether the company contact list is being
// fetched. Lives on the interactor's worker thread; views read it through
// actions that subscribe to loadingStatusChanged.
class OfficeContactsLoadingProcessInformer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool workplacesLoading READ isWorkplacesLoading NOTIFY loadingStatusChanged)

public:
    explicit OfficeContactsLoadingProcessInformer(QObject *parent = nullptr);

    bool isWorkplacesLoading() const { return m_workplacesLoading; }
    bool isLoading() const { return m_workplacesLoading; }

public Q_SLOTS:
    void startWorkplacesLoading();
    void stopWorkplacesLoading();

Q_SIGNALS:
    void loadingStatusChanged();

private:
    void setWorkplacesLoading(bool loading);

    bool m_workplacesLoading = false;
};
