/*
 * Hands out the one shared table through Singleton::Standard.
 */
#include "safethreadpixmaphash.h"

#include "app/singleton.h"

SafeThreadPixmapHash::Table *SafeThreadPixmapHash::instance()
{
    return Singleton::Standard<Table>::instance();
}
