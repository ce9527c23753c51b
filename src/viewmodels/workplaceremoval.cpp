/*
 * Reads a workplace id out of a contact identity and gives the translated error text shared by
 * workplace removal.
 */
#include "workplaceremoval.h"

#include "contacttypes.h"

#include <QCoreApplication>
#include <QString>

namespace ViewModel::WorkplaceRemoval {

std::optional<qint64> workplaceId(const Model::Contacts::Identity &identity)
{
    if (identity.first != quint8(Model::Contacts::Kinds::Workplace))
        return std::nullopt;
    bool isNumber = false;
    const qint64 id = identity.second.toLongLong(&isNumber, 10);
    // Example: "42" gives 42, while "0", "-7" or "12a" give none.
    if (!isNumber || id <= 0)
        return std::nullopt;
    return id;
}

QString invalidIdText()
{
    return QCoreApplication::translate("ViewModel::WorkplaceRemoval",
                                       "Something went wrong. Try again later.");
}

} // namespace ViewModel::WorkplaceRemoval
