/*
 * Hands the work to the current TemplateLibrary and returns 0 when there is none.
 */
#include "engine/io/Resources.h"
#include "engine/io/Template.h"

namespace engine {

std::size_t Resources::UnloadUnusedAssets() {
    TemplateLibrary* library = TemplateLibrary::Current();
    return library ? library->ReleaseUnreferenced() : 0;
}

} // namespace engine
