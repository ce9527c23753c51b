#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QtGlobal>

#include <memory>

namespace Interactor {

// Counts the stages of the facade's start. Each stage is completed by the
// first emission of one signal; when the last pending stage completes,
// initialized() is emitted.
//
// Thread contract: lives on the worker thread and counts there; stages whose
// sender lives in another thread are completed by queued calls.
class Initializer : public QObject
{
    Q_OBJECT

public:
    explicit Initializer(QObject *parent = nullptr);

    bool isInitialized() const { return m_pendingStages == 0; }

    void stageAdded();
    void stageInitialized();

    // One stage, completed by the first emission of signal by sender; the
    // connection is cut by that emission. A sender of another thread (the
    // lists live with their views) completes it in the initializer's thread.
    template<typename Sender, typename Signal> void addStage(const Sender *sender, Signal signal)
    {
        const auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = connect(sender, signal, this, [this, connection]() {
            // Emissions queued before the first one arrived find it cut.
            if (!*connection)
                return;
            disconnect(*connection);
            *connection = {};
            stageInitialized();
        });
        stageAdded();
    }

    // One stage completed by the first emission of signal by sender, in the
    // sender's thread, after work has run once for it: slots of one signal
    // run in connection order, so the work runs before the stage completes,
    // and neither runs again.
    template<typename Sender, typename Signal, typename Work>
    void addStage(const Sender *sender, Signal signal, Work work)
    {
        const auto workConnection = std::make_shared<QMetaObject::Connection>();
        *workConnection = connect(sender, signal, sender, std::move(work), Qt::DirectConnection);
        const auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = connect(
            sender, signal, sender,
            [self = QPointer<Initializer>(this), workConnection, connection]() {
                disconnect(*workConnection);
                disconnect(*connection);
                if (self)
                    self->stageInitialized();
            },
            Qt::DirectConnection);
        stageAdded();
    }

Q_SIGNALS:
    void initialized();

private:
    quint16 m_pendingStages = 0;
};

} // namespace Interactor
