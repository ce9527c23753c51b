#pragma once

#include "contactidentity.h"
#include "delayedcaller.h"
#include "viewmodelbase.h"

#include <QPointer>
#include <QSharedPointer>

#include <memory>

class QAbstractItemModel;
class PlatformContactsModel;

namespace ViewModel {

// The contacts tab: the company's colleagues and service contacts (the work
// list) and the address book (the personal list), each searched as the user
// pauses typing; calls to a typed number or a contact's first number, and an
// administrator's creation, reload and removal of workplaces.
//
// Each work search builds its filter on the worker thread (the first
// filtering of a long company list never runs in the GUI thread) and hands
// it here, where the view model owns it until the next search replaces it.
class Contacts : public Base
{
    Q_OBJECT
    Q_PROPERTY(QObject *kovModel READ kovModel NOTIFY kovModelChanged)
    Q_PROPERTY(QString kovSearchText READ kovSearchText NOTIFY kovSearchTextChanged)
    Q_PROPERTY(QObject *privateModel READ privateModel NOTIFY privateModelChanged)
    Q_PROPERTY(QString privateSearchText READ privateSearchText NOTIFY privateSearchTextChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool privateBusy READ privateBusy NOTIFY privateBusyChanged)
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY isAdminChanged)
    Q_PROPERTY(bool addWpEnabled READ addWpEnabled NOTIFY addWpEnabledChanged)
    Q_PROPERTY(bool workplacesUpdating READ workplacesUpdating NOTIFY workplacesUpdatingChanged)
    // The last fetch of the company's workplaces failed; it is asked for again.
    Q_PROPERTY(bool workplacesLoadFailed READ workplacesLoadFailed NOTIFY workplacesLoadFailedChanged)

public:
    static constexpr int kSearchDelayMs = 400;

    // searchPause: a test's seam for the pause before a typed search.
    explicit Contacts(QObject *parent = nullptr, Platform::PauseSeam searchPause = {});
    ~Contacts() override;

    QObject *kovModel() const;
    QString kovSearchText() const { return m_kovSearchText; }
    QObject *privateModel() const;
    QString privateSearchText() const { return m_privateSearchText; }
    bool busy() const { return m_busy; }
    bool privateBusy() const { return m_privateBusy; }
    bool isAdmin() const { return m_isAdmin; }
    bool addWpEnabled() const { return m_addWpEnabled; }
    bool workplacesUpdating() const { return m_workplacesUpdating; }
    bool workplacesLoadFailed() const { return m_workplacesLoadFailed; }

    Q_INVOKABLE void updateWorkplaces();

Q_SIGNALS:
    void kovModelChanged();
    void kovSearchTextChanged();
    void privateModelChanged();
    void privateSearchTextChanged();
    void busyChanged(bool busy);
    void privateBusyChanged(bool busy);
    void attention(const QString &title, const QString &text, const QString &imageURL,
                   const QVariant &actions);
    void connectionError();
    void invalidOperation(const QString &message);
    void error(const QString &message);
    void isAdminChanged();
    void setDtmfs(const QString &dtmf);
    void addWpEnabledChanged(bool enabled);
    void workplacesUpdatingChanged(bool workplacesUpdating);
    void workplacesLoadFailedChanged();
    void showKovSkeletonView();
    void hideKovSkeletonView();
    void showPrivateSkeletonView();
    void hidePrivateSkeletonView();

public Q_SLOTS:
    void setSearchTextInKov(const QString &text);
    void setSearchTextInPrivate(const QString &text);
    void callToNumber(const QString &number);
    void callByIdentity(const Model::Contacts::Identity &contactIdentity);
    void createNewWorkplace();
    void removeContact(const Model::Contacts::Identity &identity);
    void editPersonalContact(const Model::Contacts::Identity &identity);
    void setWorkplacesUpdating(bool workplacesUpdating);

private:
    void searchKov(const QString &text);
    void takeKovModel(QAbstractItemModel *model);
    void readCurrentAccount();
    void setBusy(bool busy);
    void setPrivateBusy(bool busy);
    void setIsAdmin(bool isAdmin);
    void enableAddWorkplace();
    void setWorkplacesLoadFailed(bool failed);

    QSharedPointer<QAbstractItemModel> m_kovModel;
    QSharedPointer<PlatformContactsModel> m_privateModel;
    std::unique_ptr<DelayedCaller<QString>> m_kovSearch;
    std::unique_ptr<DelayedCaller<QString>> m_privateSearch;
    QString m_kovSearchText;
    QString m_privateSearchText;
    bool m_busy = false;
    bool m_privateBusy = false;
    bool m_isAdmin = false;
    bool m_addWpEnabled = false;
    bool m_workplacesUpdating = false;
    bool m_workplacesLoadFailed = false;
};

} // namespace ViewModel
