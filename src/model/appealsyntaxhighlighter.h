#pragma once

#include <QColor>
#include <QSyntaxHighlighter>

// Colours each mention (@Name(NNNN)) of a document while the user types.
class AppealSyntaxHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    // The document becomes the parent.
    AppealSyntaxHighlighter(const QColor &color, QTextDocument *document);

protected:
    void highlightBlock(const QString &text) override;

private:
    QColor m_color;
};
