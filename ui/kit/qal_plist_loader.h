#pragma once
#include <string>
#include <vector>

namespace Common {

// Process-wide loader of sprite sheets. Keeps one entry per sheet file loaded under a name, so screens
// that add and remove the same sheet stay balanced.
class QalPlistLoader {
  public:
    static QalPlistLoader* GetInstance();

    // Loads the sheet unless the name is recorded: the file itself when it exists, else (with traverse)
    // its numbered series name0.plist, name1.plist, ...
    void AddPlist(const std::string& name, bool traverse = true);
    void AddPlistSingle(const std::string& name);
    void AddPlistTraverse(const std::string& name);
    bool ContainPlist(const std::string& name);
    // Drops the first entry of the name; frames stay usable, the next load reads the files again.
    void RemovePlist(const std::string& name, bool flag = false);
    void RemoveAll();

    const std::vector<std::string>& GetLoadedNames() const { return loadedNames; }

  private:
    QalPlistLoader() = default;
    static QalPlistLoader* m_Instance;
    // Drops the records when the frame cache was emptied behind the loader's back.
    void forgetIfCacheCleared();
    std::vector<std::string> loadedNames;
    int cacheClears = 0;
};

}  // namespace Common
