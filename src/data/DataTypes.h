#pragma once

namespace engine {
class TypeRegistry;
}

/// Registers the component types of the game data: the table holder, the label manager and the
/// text elements that fill themselves from the labels.
void RegisterDataTypes(engine::TypeRegistry& types);
