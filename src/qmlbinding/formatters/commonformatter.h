#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>

// Text operations for the pages: place-marker filling, a highlighted span and
// eliding to a width. Stateless.
class CommonFormatter : public QObject
{
    Q_OBJECT

public:
    explicit CommonFormatter(QObject *parent = nullptr);

    Q_INVOKABLE QString format(const QString &f, const QString &arg) const;
    Q_INVOKABLE QString format(const QString &f, const QString &arg1, const QString &arg2) const;
    // Rich text: source with the span [start, start + length) on a background
    // of the colour. Every part of source is escaped, so markup characters in
    // a name or number show as typed and cannot inject markup.
    Q_INVOKABLE QString highlight(const QString &source, int start, int length, const QColor &color) const;
    Q_INVOKABLE QString elideText(const QString &source, const QFont &font, int width) const;
};
