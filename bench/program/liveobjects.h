#pragma once

#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

// Every QObject alive in the process, through Qt's object hooks (the ones
// object inspectors use): what a run of calls leaves behind shows as classes
// whose count has grown.
namespace LiveObjects {

// From now on; objects made before are not counted.
void install();
QMap<QString, int> countByClass();
// "Class: +n" for each class with more objects in after than in before.
QStringList growth(const QMap<QString, int> &before, const QMap<QString, int> &after);

// The objects alive now.
QSet<QObject *> snapshot();
// Where the objects made since the snapshot and still alive come from, for
// the classes named: "Class <QML file>:<line> (parent class): +n", the QML
// source of the context the object was made in. On the GUI thread only.
QStringList originsSince(const QSet<QObject *> &before, const QStringList &classes);

} // namespace LiveObjects
