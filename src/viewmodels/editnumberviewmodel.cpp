/*
 * Keeps the form's description and announces it only when it really changes. The back key goes to
 * the page as backKey() and is reported as handled; the saving flag is never changed here.
 */
#include "editnumberviewmodel.h"

#include "connectors/editnumberconnector.h"

namespace ViewModel {

EditNumber::EditNumber(QObject *parent)
    : Base(parent)
{
    WireFrameConnector::EditNumber connector(this);
    initLocaleGetter();
}

bool EditNumber::backKeyPressed()
{
    Q_EMIT backKey();
    return true;
}

void EditNumber::setDescription(const QString &description)
{
    if (m_description == description)
        return;
    m_description = description;
    Q_EMIT descriptionChanged(description);
}

void EditNumber::save(const QString &number, const QString &description)
{
    Q_UNUSED(number)
    Q_UNUSED(description)
}

} // namespace ViewModel
