#pragma once
#include <cstddef>
#include <string>
#include <utility>

namespace Common {

// The only road to persistent values. Each value is stored base64-encoded under the base64 of its
// name, with a companion verify entry holding SHA-1(encoded name + value); a value whose digest does
// not match reads as absent. A save is read back at once; it reaches the disk with the commit at the
// end of the director's tick (one durable write however many values the tick saved), or at a
// Commit() called where the game may stop (background, quit). Each commit writes the store, then
// the file "MD5" in the writable directory with the MD5 of the store's backing file.
class GameDataEncrytion {
  public:
    static GameDataEncrytion* GetInstance();

    void SaveData(std::string name, std::string value);
    // True with the value when a verified value exists; false with an empty out otherwise.
    bool GetData(std::string name, std::string& out);

    void SaveIntData(std::string name, int value);
    void SaveFloatData(std::string name, float value);
    void SaveStringData(std::string name, std::string value);
    void SaveBoolData(std::string name, bool value);
    // (value, found); the value is 0, 0.0, empty or false when not found.
    std::pair<int, bool> GetIntData(std::string name);
    std::pair<float, bool> GetFloatData(std::string name);
    std::pair<std::string, bool> GetStringData(std::string name);
    std::pair<bool, bool> GetBoolData(std::string name);

    std::string GetSHA1Digest(std::string encodedKey, std::string value);
    bool VerifyUserData(const std::string& computed, const std::string& stored);
    bool DataCMP(const unsigned char* a, const unsigned char* b, size_t length);

    // Writes what was saved since the last commit: the store durably, then the MD5 file. Nothing
    // to write is success; false when either write failed (logged and counted as a save failure) or
    // another instance owns the folder.
    bool Commit();

    bool SaveMD5();
    bool IsDataFileValid();

    // Key of the verify entry that belongs to an encoded key.
    static std::string VerifyKey(const std::string& encodedKey);
    static std::string MD5FilePath();

  private:
    GameDataEncrytion() = default;
    bool VerifyMD5();
    std::string StoreFileDigest();

    // The store whose folder has had the digest file's leftover temporaries cleared.
    std::string m_TidiedFor;

    static GameDataEncrytion* m_instance;
};

}  // namespace Common
