#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>

class AppealSyntaxHighlighter;

// Lets QML colour the mentions of a text item: made as a child of a text item
// with a "textDocument" property (TextEdit, TextArea), given its colour, then
// init() once. The highlighter takes the colour at init(); a later colour
// changes the property only.
class AppealSyntaxHighlighterItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit AppealSyntaxHighlighterItem(QObject *parent = nullptr);

    QColor color() const { return m_color; }

    // Attaches a highlighter to the parent's document. A parent without a text
    // document gets none (with a warning); a second call while the first
    // highlighter lives does nothing.
    Q_INVOKABLE void init();

public Q_SLOTS:
    void setColor(QColor color);

Q_SIGNALS:
    void colorChanged(QColor color);

private:
    QColor m_color;
    QPointer<AppealSyntaxHighlighter> m_highlighter;
};
