#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// The sound devices a call may use, for the in-call screen's device menu:
// the playback and capture devices the engine offers and the ones it uses
// now. A choice takes effect in the running call and is kept for later
// calls; the shown current device is the engine's answer afterwards, not the
// click.
//
// Thread contract: lives in the GUI thread; the engine's answers arrive
// queued with this object as their context.
class CallAudioDevices : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList playbackDevices READ playbackDevices NOTIFY playbackDevicesChanged)
    Q_PROPERTY(QStringList captureDevices READ captureDevices NOTIFY captureDevicesChanged)
    Q_PROPERTY(QString playbackDevice READ playbackDevice NOTIFY playbackDeviceChanged)
    Q_PROPERTY(QString captureDevice READ captureDevice NOTIFY captureDeviceChanged)

public:
    // Reads the lists and the current devices at once.
    explicit CallAudioDevices(QObject *parent = nullptr);

    QStringList playbackDevices() const { return m_playbackDevices; }
    QStringList captureDevices() const { return m_captureDevices; }
    QString playbackDevice() const { return m_playbackDevice; }
    QString captureDevice() const { return m_captureDevice; }

public Q_SLOTS:
    // The system's devices afresh (a headset plugged in since).
    void refresh();
    // A name the engine does not offer changes nothing.
    void choosePlaybackDevice(const QString &device);
    void chooseCaptureDevice(const QString &device);

Q_SIGNALS:
    void playbackDevicesChanged();
    void captureDevicesChanged();
    void playbackDeviceChanged();
    void captureDeviceChanged();

private:
    void readCurrentDevices();
    void setPlaybackDevices(const QStringList &devices);
    void setCaptureDevices(const QStringList &devices);
    void setPlaybackDevice(const QString &device);
    void setCaptureDevice(const QString &device);

    QStringList m_playbackDevices;
    QStringList m_captureDevices;
    QString m_playbackDevice;
    QString m_captureDevice;
};
