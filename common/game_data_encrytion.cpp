#include "common/game_data_encrytion.h"

#include <cstdio>
#include <cstring>

#include "common/base64.h"
#include "common/helper.h"
#include "common/md5.h"
#include "common/sha1.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/storage/durable_file.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/user_defaults.h"

namespace Common {

GameDataEncrytion* GameDataEncrytion::m_instance = nullptr;

namespace {
// Phone storage makes every durable write slow: what a tick saved goes to disk once, at its end.
// A store whose last write failed tries again once something new is saved.
class CommitAtTickEnd final : public eng::TickEndListener {
  public:
    void tickEnded() override {
        eng::UserDefaults* store = eng::UserDefaults::sharedIfOpen();
        if (store && store->changedSinceFlush()) GameDataEncrytion::GetInstance()->Commit();
    }
};
}  // namespace

GameDataEncrytion* GameDataEncrytion::GetInstance() {
    if (!m_instance) {
        m_instance = new GameDataEncrytion();
        // Never removed: the director and this instance live as long as the process.
        eng::Director::get().addTickEndListener(new CommitAtTickEnd());
    }
    return m_instance;
}

std::string GameDataEncrytion::VerifyKey(const std::string& encodedKey) {
    return base64_encode(encodedKey + ".Verify");
}

std::string GameDataEncrytion::MD5FilePath() {
    return eng::FileUtils::shared().writablePath() + "MD5";
}

void GameDataEncrytion::SaveData(std::string name, std::string value) {
    std::string encoded = base64_encode(value);
    std::string key = base64_encode(name);
    auto& store = eng::UserDefaults::shared();
    store.set(key, encoded);
    store.set(VerifyKey(key), GetSHA1Digest(key, value));
}

bool GameDataEncrytion::Commit() {
    eng::UserDefaults* store = eng::UserDefaults::sharedIfOpen();
    if (!store || !store->unsaved()) return true;
    // The store has said why it failed (or that another instance owns the folder); the digest file
    // must then stay as it is, describing the store that is on disk. A crash between the two writes
    // leaves the digest of the store's previous commit.
    if (!store->flush()) return false;
    if (m_TidiedFor != store->filePath()) {
        // Only the folder's owner gets here: what a killed writer left beside the digest goes.
        eng::removeStaleTemporaries(MD5FilePath());
        m_TidiedFor = store->filePath();
    }
    if (SaveMD5()) return true;
    eng::UserDefaults::noteSaveFailure();
    return false;
}

bool GameDataEncrytion::GetData(std::string name, std::string& out) {
    out.clear();
    std::string key = base64_encode(name);
    auto& store = eng::UserDefaults::shared();
    auto stored = store.get(key);
    if (!stored) {
        eng::log("GetData can not find data! Name = %s", key.c_str());
        return false;
    }
    std::string value = base64_decode(*stored);
    if (value.empty()) return false;
    std::string digest = GetSHA1Digest(key, value);
    std::string verify = store.get(VerifyKey(key)).value_or(std::string());
    if (VerifyUserData(digest, verify)) {
        eng::logDebug("Data verify right! Name = %s", key.c_str());
        out = std::move(value);
        return true;
    }
    eng::log("Data verify wrong! Name = %s", key.c_str());
    return false;
}

void GameDataEncrytion::SaveIntData(std::string name, int value) {
    SaveData(std::move(name), CHelper::Int2String(value));
}
void GameDataEncrytion::SaveFloatData(std::string name, float value) {
    SaveData(std::move(name), CHelper::Float2String(value));
}
void GameDataEncrytion::SaveStringData(std::string name, std::string value) {
    SaveData(std::move(name), std::move(value));
}
void GameDataEncrytion::SaveBoolData(std::string name, bool value) {
    SaveIntData(std::move(name), value ? 1 : 0);
}

std::pair<int, bool> GameDataEncrytion::GetIntData(std::string name) {
    std::string text;
    if (!GetData(std::move(name), text)) return {0, false};
    return {CHelper::String2Int(text), true};
}

std::pair<float, bool> GameDataEncrytion::GetFloatData(std::string name) {
    std::string text;
    if (!GetData(std::move(name), text)) return {0.0f, false};
    return {CHelper::String2Float(text), true};
}

std::pair<std::string, bool> GameDataEncrytion::GetStringData(std::string name) {
    std::string text;
    bool found = GetData(std::move(name), text);
    return {text, found};
}

std::pair<bool, bool> GameDataEncrytion::GetBoolData(std::string name) {
    std::string text;
    if (!GetData(std::move(name), text)) return {false, false};
    return {CHelper::String2Int(text) != 0, true};
}

std::string GameDataEncrytion::GetSHA1Digest(std::string encodedKey, std::string value) {
    SHA1 sha;
    sha.addBytes(encodedKey);
    sha.addBytes(value);
    return sha.getDigest();
}

bool GameDataEncrytion::VerifyUserData(const std::string& computed, const std::string& stored) {
    if (computed.size() < SHA1::kDigestSize || stored.size() < SHA1::kDigestSize) return false;
    return DataCMP(reinterpret_cast<const unsigned char*>(computed.data()),
                   reinterpret_cast<const unsigned char*>(stored.data()), SHA1::kDigestSize);
}

bool GameDataEncrytion::DataCMP(const unsigned char* a, const unsigned char* b, size_t length) {
    return std::memcmp(a, b, length) == 0;
}

std::string GameDataEncrytion::StoreFileDigest() {
    // The file utilities read an absent or unreadable file as empty.
    return MD5::md5(eng::FileUtils::shared().readFile(eng::UserDefaults::shared().filePath()));
}

bool GameDataEncrytion::SaveMD5() {
    // Replaced whole, so a process killed while writing it never leaves half a digest.
    if (eng::replaceFile(MD5FilePath(), StoreFileDigest())) return true;
    eng::logError("Can not write MD5 data to file!");
    return false;
}

bool GameDataEncrytion::IsDataFileValid() {
    return VerifyMD5();
}

bool GameDataEncrytion::VerifyMD5() {
    std::string digest = StoreFileDigest();
    std::FILE* f = std::fopen(MD5FilePath().c_str(), "rb");
    if (!f) {
        eng::log("Can not open MD5 data file!");
        return false;
    }
    char line[256] = {0};
    bool read = std::fgets(line, sizeof line, f) != nullptr;
    std::fclose(f);
    if (!read) return false;
    std::string first(line);
    if (!first.empty() && first.back() == '\n') first.pop_back();
    return first == digest;
}

}  // namespace Common
