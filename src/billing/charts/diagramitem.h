#pragma once

#include <QColor>
#include <QObject>
#include <QString>

// One segment of a chart: the stretch of the chart's range it covers and the
// colours of its gradient. QML creates and owns it; the chart only points at it.
class DiagramItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double from READ from WRITE setFrom NOTIFY fromChanged)
    Q_PROPERTY(double to READ to WRITE setTo NOTIFY toChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QColor colorFrom READ colorFrom WRITE setColorFrom NOTIFY colorFromChanged)
    Q_PROPERTY(QColor colorTo READ colorTo WRITE setColorTo NOTIFY colorToChanged)

public:
    explicit DiagramItem(QObject *parent = nullptr);

    double from() const { return m_from; }
    double to() const { return m_to; }
    QString name() const { return m_name; }
    QColor colorFrom() const { return m_colorFrom; }
    QColor colorTo() const { return m_colorTo; }

public Q_SLOTS:
    void setFrom(double from);
    void setTo(double to);
    void setName(const QString &name);
    void setColorFrom(const QColor &colorFrom);
    void setColorTo(const QColor &colorTo);

Q_SIGNALS:
    void fromChanged(double from);
    void toChanged(double to);
    void nameChanged(const QString &name);
    void colorFromChanged(const QColor &colorFrom);
    void colorToChanged(const QColor &colorTo);

private:
    double m_from = 0.0;
    double m_to = 0.0;
    QString m_name;
    QColor m_colorFrom;
    QColor m_colorTo;
};
