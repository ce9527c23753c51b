#pragma once

#include <QObject>
#include <QString>

namespace Utility::Tutorial {

// One tutorial hint, made by the pop-up that draws it. The page says when
// the hint's target is on screen (availableForDisplay); the manager says
// whether the current account still needs to see it (canBeShown) and when
// to show it. Hints that share a name share canBeShown.
class Hint : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString hintName READ hintName WRITE setHintName NOTIFY hintNameChanged)
    Q_PROPERTY(bool availableForDisplay READ availableForDisplay WRITE setAvailableForDisplay NOTIFY
                   availableForDisplayChanged)
    Q_PROPERTY(bool canBeShown READ canBeShown WRITE setCanBeShown NOTIFY canBeShownChanged)

public:
    explicit Hint(QObject *parent = nullptr);

    QString hintName() const { return m_hintName; }
    void setHintName(const QString &hintName);
    bool availableForDisplay() const { return m_availableForDisplay; }
    void setAvailableForDisplay(bool available);
    bool canBeShown() const { return m_canBeShown; }

Q_SIGNALS:
    void hintNameChanged(const QString &hintName);
    void availableForDisplayChanged(bool available);
    void canBeShownChanged();
    // The manager asks the pop-up to open.
    void show();
    // The pop-up must close.
    void closeRequested();
    // The pop-up has closed, for whatever reason.
    void closed();

public Q_SLOTS:
    void close();
    void setCanBeShown(bool newCanBeShown);

private:
    QString m_hintName;
    bool m_availableForDisplay = false;
    bool m_canBeShown = false;
};

} // namespace Utility::Tutorial
