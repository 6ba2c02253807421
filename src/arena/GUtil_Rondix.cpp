#include "arena/GUtil_Rondix.h"

namespace arena {

engine::Routine GUtil_Rondix::LoadAssetAsync(std::string path, std::shared_ptr<AssetLoad> into) {
    if (!into) co_return;
    into->rr = engine::LoadTemplateAsync(path);
    co_await into->rr->Operation();
}

} // namespace arena
