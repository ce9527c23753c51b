#pragma once

#include "qtsingleapplication.h"

#include <QDateTime>
#include <QPointer>
#include <QTranslator>

#include <memory>

class QQmlEngine;
class SingleInstanceChannel;

// The one application object of the process. It turns desktop events into
// signals (file-open URLs, the Back and Escape keys, activations), keeps the
// program to one instance per user and owns the interface language.
class Application : public QtSingleApplication
{
    Q_OBJECT
    Q_PROPERTY(bool firstStart READ firstStart CONSTANT)

public:
    // Processes the command line (help, version and a malformed command line
    // end the process here), names the configuration folder, claims the URL
    // schemes and starts the single-instance handshake.
    static std::unique_ptr<Application> createApplication(int &argc, char **argv);
    ~Application() override;

    bool firstStart() const { return m_firstStart; }

    void setQmlEngine(QQmlEngine *engine);
    // The last file-open URL, else the number from the command line.
    Q_INVOKABLE QString numberToDial() const;
    bool databaseIsCreated() const;
    void handleUrl(const QString &url);
    void bringToFront(quint64 pid);
    void createLocalSocket(const QString &name);

    SingleInstanceChannel *singleInstanceChannel() const { return m_channel; }
    // This launch reached a running instance and ends once it has handed its
    // request over; known when createApplication() returns.
    bool handsOverToRunningInstance() const;

    // The key under which the chosen language is kept.
    static inline const QString kLastLocaleKey = QStringLiteral("lastLocale");

public slots:
    void setLanguage(QString locale);

signals:
    void gotUrl(QString url);
    void setupOsXEventHadler();
    void newEvent(QObject *obj, QEvent *event);
    void applicationIsActive(qlonglong msecsAfterLastActive);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Application(int &argc, char **argv);
    void init();
    void onApplicationStateChanged(Qt::ApplicationState state);

    bool m_firstStart = false;
    SingleInstanceChannel *m_channel = nullptr;
    QString m_fileOpenUrl;
    QPointer<QQmlEngine> m_qmlEngine;
    QTranslator m_translator;
    QDateTime m_lastActive;
};
