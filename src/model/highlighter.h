#pragma once

#include <QObject>
#include <QString>

// Marks the hits of a search in a text shown as rich text.
class Highlighter : public QObject
{
    Q_OBJECT

public:
    explicit Highlighter(QObject *parent = nullptr);

    // The text, HTML-escaped, with every occurrence of highlightText
    // (case-sensitive, not a pattern) in a coloured font tag. An empty search
    // marks nothing.
    Q_INVOKABLE QString highlight(const QString &text, const QString &highlightText) const;
};
