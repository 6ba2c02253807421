/*
 * Prints a record's JSON text to the network log on demand.
 */
#include "data/P_Inspector.h"

#include "foundation/SLogger.h"

void P_Inspector::print() const {
    if (!server::SLogger::isDebug) return;
    server::SLogger::Inspector(ToString());
}
