#pragma once

#include <QObject>
#include <QString>

namespace Firebase {

// The cloud project the program uploads problem reports and log files to,
// read from the configuration compiled into the program
// (":/data/google-services.json", the cloud kit's standard file). A missing or
// unreadable configuration leaves the options empty: the storage then fails
// every operation instead of bringing the program down.
class FirebaseApp : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)

public:
    struct Options
    {
        QString projectId;
        QString storageBucket;
        // A project credential: sent with each request, never logged.
        QString apiKey;

        bool isValid() const { return !storageBucket.isEmpty() && !apiKey.isEmpty(); }
    };

    static FirebaseApp *instance();

    explicit FirebaseApp(const QString &configurationResource, QObject *parent = nullptr);
    ~FirebaseApp() override;

    static QString defaultConfiguration();

    const Options &options() const { return m_options; }
    // False from construction on: nothing waits for the app here.
    bool ready() const { return m_ready; }

Q_SIGNALS:
    void readyChanged(bool ready);

private:
    Options m_options;
    bool m_ready = false;
};

} // namespace Firebase
