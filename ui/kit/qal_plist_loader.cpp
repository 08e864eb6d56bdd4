#include "ui/kit/qal_plist_loader.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/sprite_frame.h"
#include "engine/storage/file_utils.h"

namespace Common {

QalPlistLoader* QalPlistLoader::m_Instance = nullptr;

QalPlistLoader* QalPlistLoader::GetInstance() {
    if (!m_Instance) {
        m_Instance = new QalPlistLoader();
        m_Instance->cacheClears = eng::SpriteFrameCache::shared().clears();
    }  // lives for the whole process
    return m_Instance;
}

void QalPlistLoader::AddPlist(const std::string& name, bool traverse) {
    if (ContainPlist(name)) return;
    if (eng::FileUtils::shared().exists(name)) {
        AddPlistSingle(name);
    } else if (traverse) {
        AddPlistTraverse(name);
    }
}

void QalPlistLoader::AddPlistSingle(const std::string& name) {
    // A sheet the cache rejected (it logged why) is not recorded, so it does not pass for loaded.
    if (eng::SpriteFrameCache::shared().addSheet(name)) loadedNames.push_back(name);
}

void QalPlistLoader::AddPlistTraverse(const std::string& name) {
    // "ui/MapScene.plist" -> "ui/MapScene" + i + ".plist"; a dot in a folder name is not an extension.
    size_t slash = name.find_last_of('/');
    size_t dot = name.find_last_of('.');
    bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    std::string stem = hasExtension ? name.substr(0, dot) : name;

    eng::FileUtils& files = eng::FileUtils::shared();
    for (int i = 0;; ++i) {
        std::string numbered = stem + std::to_string(i) + ".plist";
        if (!files.exists(numbered)) break;
        eng::logDebug("Plist = %s.", numbered.c_str());
        if (eng::SpriteFrameCache::shared().addSheet(numbered)) loadedNames.push_back(name);
    }
}

void QalPlistLoader::forgetIfCacheCleared() {
    int clears = eng::SpriteFrameCache::shared().clears();
    if (clears == cacheClears) return;
    loadedNames.clear();
    cacheClears = clears;
}

bool QalPlistLoader::ContainPlist(const std::string& name) {
    forgetIfCacheCleared();
    return std::find(loadedNames.begin(), loadedNames.end(), name) != loadedNames.end();
}

void QalPlistLoader::RemovePlist(const std::string& name, bool /*flag*/) {
    auto it = std::find(loadedNames.begin(), loadedNames.end(), name);
    if (it == loadedNames.end()) return;
    // Removing a frame makes the cache forget the files it read; the sheet's frames stay usable.
    eng::SpriteFrameCache::shared().removeFrame(*it);
    loadedNames.erase(it);
}

void QalPlistLoader::RemoveAll() {
    for (const std::string& name : loadedNames) eng::SpriteFrameCache::shared().removeFrame(name);
    loadedNames.clear();
}

}  // namespace Common
