#pragma once

#include <QObject>

// Tells the user interface whether the company contact list is being
// fetched: the workplaces, and the Kov contacts that nothing fetches on this
// product, so that flag stays down. Lives on the interactor's worker thread;
// views read it through actions that subscribe to loadingStatusChanged.
//
// Every start and stop announces both flags, also when a flag already had
// its new value.
class OfficeContactsLoadingProcessInformer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool workplacesLoading READ isWorkplacesLoading NOTIFY loadingStatusChanged)

public:
    explicit OfficeContactsLoadingProcessInformer(QObject *parent = nullptr);

    bool kovContactsInLoading() const { return m_kovContactsLoading; }
    bool workplacesInLoading() const { return m_workplacesLoading; }
    bool isWorkplacesLoading() const { return m_workplacesLoading; }
    bool isLoading() const { return m_kovContactsLoading || m_workplacesLoading; }

public Q_SLOTS:
    void startWorkplacesLoading();
    void stopWorkplacesLoading();
    void startKovContactsLoading();
    void stopKovContactsLoading();
    void emitLoadingStatusChangedSignal();

Q_SIGNALS:
    void loadingStatusChanged(bool kovContactsInLoading, bool workplacesInLoading);

private:
    bool m_kovContactsLoading = false;
    bool m_workplacesLoading = false;
};
