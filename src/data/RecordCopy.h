#pragma once
// Deep copies of records through their JSON form: the copy and everything it holds are new
// objects. Include from .cpp files only (it pulls in the JSON library).
#include <memory>

#include "engine/core/Log.h"
#include "engine/io/JsonRecord.h"

/// A new record equal to `record`, sharing nothing with it.
template <class T>
std::shared_ptr<T> DeepCopy(const T& record) {
    auto copy = std::make_shared<T>();
    const engine::JsonResult read = engine::FromJson(*copy, engine::ToJsonValue(record));
    if (!read) {
        // Writing and reading one record type cannot disagree; say so loudly if it ever does.
        engine::LogError("record copy failed: " + read.error);
        return nullptr;
    }
    return copy;
}
