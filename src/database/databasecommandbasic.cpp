/*
 * Default command: run() does no database work and only emits resultReady.
 */
#include "databasecommandbasic.h"

DatabaseCommandBasic::DatabaseCommandBasic()
    : QObject(nullptr)
{
    setAutoDelete(true);
}

DatabaseCommandBasic::~DatabaseCommandBasic() = default;

void DatabaseCommandBasic::run()
{
    emit resultReady();
}
