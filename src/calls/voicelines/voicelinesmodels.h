#pragma once

#include <QAbstractItemModel>
#include <QObject>

class VoiceLineModel;

// What the application page needs of the calls: the model of every line,
// the lines of incoming calls that still ring, and the sizes of both. The
// page opens the in-call screen while there is any line.
class VoiceLinesModels : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *allVoiceLinesModel READ allVoiceLinesModel CONSTANT)
    Q_PROPERTY(
        QAbstractItemModel *incomingPendingVoiceLinesModel READ incomingPendingVoiceLinesModel CONSTANT)
    Q_PROPERTY(int allVoiceLinesCount READ allVoiceLinesCount NOTIFY allVoiceLinesCountChanged)
    Q_PROPERTY(int incomingPendingVoiceLinesCount READ incomingPendingVoiceLinesCount NOTIFY
                   incomingPendingVoiceLinesChanged)

public:
    explicit VoiceLinesModels(QObject *parent = nullptr);
    ~VoiceLinesModels() override;

    QAbstractItemModel *allVoiceLinesModel() const;
    QAbstractItemModel *incomingPendingVoiceLinesModel() const { return m_incomingPendingVoiceLinesModel; }
    int allVoiceLinesCount() const { return m_allVoiceLinesCount; }
    int incomingPendingVoiceLinesCount() const { return m_incomingPendingVoiceLinesCount; }

    void setAllVoiceLinesCount(int count);
    void setIncomingPendingVoiceLinesCount(int count);

Q_SIGNALS:
    void allVoiceLinesCountChanged();
    void incomingPendingVoiceLinesChanged();

private:
    VoiceLineModel *m_allVoiceLinesModel;
    QAbstractItemModel *m_incomingPendingVoiceLinesModel;
    int m_allVoiceLinesCount = 0;
    int m_incomingPendingVoiceLinesCount = 0;
};
