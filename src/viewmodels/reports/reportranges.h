#pragma once

#include "drumlistmodel.h"

#include <QList>
#include <QString>

// The six report periods as the screens offer them.
namespace ReportRanges {

// (the range as a decimal text, its translated name) for Today to Last Month.
QList<DrumListModel::Row> pickerRows();
// The untranslated English name of a range for usage events; an empty text,
// and a warning, for any other value.
QString englishName(uint rangeId);

} // namespace ReportRanges
