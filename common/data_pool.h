#pragma once
#include <map>
#include <string>
#include <vector>

namespace Common {

class S_DataHeader;
using DataModifyFn = void (*)(const std::string& name, S_DataHeader* data);

// Base of every named record: a name, change subscribers, and its own persistence.
class S_DataHeader {
  public:
    S_DataHeader() : m_Name("S_DataHeader") {}
    virtual ~S_DataHeader() = default;
    S_DataHeader(const S_DataHeader&) = delete;
    S_DataHeader& operator=(const S_DataHeader&) = delete;

    virtual const std::string* GetName() const { return &m_Name; }
    virtual bool Save() = 0;
    // False when nothing usable was read; the registry then calls Init().
    virtual bool Load() = 0;
    // Calls every subscriber with the record's name and the record.
    virtual void Modify();
    // True when the registry may delete the record when it is emptied.
    virtual bool Release() = 0;
    // Back to the defaults.
    virtual void Init() = 0;

    std::vector<DataModifyFn> m_Subscribers;

  protected:
    std::string m_Name;
};

// Owns the records by name and hands them out.
class CDataPoolBase {
  public:
    CDataPoolBase() = default;
    virtual ~CDataPoolBase() = default;
    CDataPoolBase(const CDataPoolBase&) = delete;
    CDataPoolBase& operator=(const CDataPoolBase&) = delete;

    virtual bool Save() { return true; }
    virtual bool Load() { return true; }
    virtual bool SubscribeDataModify(const std::string& name, DataModifyFn callback);
    virtual bool DesubscribeDataModify(const std::string& name, DataModifyFn callback);
    // False, leaving the first registration alone, when the name is taken.
    virtual bool AddData(S_DataHeader* record, DataModifyFn callback);
    // Deletes the records that allow it and empties the registry.
    virtual void ReleaseData();
    virtual S_DataHeader* GetData(const std::string& name);

    bool SubscribeDataModify(S_DataHeader* record, DataModifyFn callback);
    bool DesubscribeDataModify(S_DataHeader* record, DataModifyFn callback);
    S_DataHeader* FindDataByName(std::string name);

  protected:
    std::map<std::string, S_DataHeader*> m_DataMap;
};

// The registry of the game.
class DataPool : public CDataPoolBase {
  public:
    // Created on first use, never destroyed.
    static DataPool* GetInstance();

    bool Save() override { return _Save(); }
    bool Load() override { return _Load(); }

    // Set once the launch has registered and loaded the records.
    bool m_Initialized = false;

  private:
    // Loads every record in name order; a record that fails to load gets its defaults.
    bool _Load();
    bool _Save();

    static DataPool* mySelf;
};

}  // namespace Common
