/*
 * Registers the QML-facing helper. On init it finds the parent's text document through the
 * parent's "textDocument" property and attaches one highlighter to it. The QPointer is cleared
 * when the document destroys the highlighter, and a later init then attaches a new one.
 */
#include "appealsyntaxhighlighteritem.h"

#include "appealsyntaxhighlighter.h"
#include "modellog.h"
#include "typeregistrars.h"

#include <QQuickTextDocument>

namespace {
const QmlTypeRegistrar<AppealSyntaxHighlighterItem>
    s_appealHighlighterQmlRegistrar("Zel.ViewModel.Utility", 3, 0, "AppealSyntaxHighlighterItem");
} // namespace

AppealSyntaxHighlighterItem::AppealSyntaxHighlighterItem(QObject *parent)
    : QObject(parent)
    , m_color(QStringLiteral("#713681"))
{ }

void AppealSyntaxHighlighterItem::setColor(QColor color)
{
    // An equal colour emits nothing, so a binding that writes back the same value does not trigger
    // itself again.
    if (m_color == color)
        return;
    m_color = color;
    emit colorChanged(m_color);
}

void AppealSyntaxHighlighterItem::init()
{
    if (m_highlighter)
        return;
    // The item must be made as the text item's child; no parent or no such property leaves the
    // document null.
    QObject *textItem = parent();
    auto *quickDocument =
        textItem ? textItem->property("textDocument").value<QQuickTextDocument *>() : nullptr;
    QTextDocument *document = quickDocument ? quickDocument->textDocument() : nullptr;
    if (!document) {
        qCWarning(lcModel) << Q_FUNC_INFO << "the parent has no text document to highlight";
        return;
    }
    m_highlighter = new AppealSyntaxHighlighter(m_color, document);
}
