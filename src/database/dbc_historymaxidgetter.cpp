/*
 * Emits the largest stored event id, cast from the query's result to int.
 */
#include "dbc_historymaxidgetter.h"

#include "databasequeries.h"

DBC_HistoryMaxIdGetter::DBC_HistoryMaxIdGetter() = default;

DBC_HistoryMaxIdGetter::~DBC_HistoryMaxIdGetter() = default;

void DBC_HistoryMaxIdGetter::run()
{
    emit maxEventIdLoaded(int(DatabaseQueries().getMaxEventId()));
}
