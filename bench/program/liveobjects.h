#pragma once

#include <QMap>
#include <QString>

// Every QObject alive in the process, through Qt's object hooks (the ones
// object inspectors use): what a run of calls leaves behind shows as classes
// whose count has grown.
namespace LiveObjects {

// From now on; objects made before are not counted.
void install();
QMap<QString, int> countByClass();
// "Class: +n" for each class with more objects in after than in before.
QStringList growth(const QMap<QString, int> &before, const QMap<QString, int> &after);

} // namespace LiveObjects
