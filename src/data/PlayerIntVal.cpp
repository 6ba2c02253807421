/*
 * Turns the payload into JSON text through its declared fields.
 */
#include "data/PlayerIntVal.h"

#include "engine/io/JsonRecord.h"

std::string PlayerIntVal::ToText() const { return engine::ToJson(*this); }
