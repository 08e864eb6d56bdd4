/*
 * Keeps named records in one map, so that code can look them up, load or save them together and
 * subscribe to their changes. The map holds raw pointers, and ReleaseData deletes just the records
 * whose Release() agrees. The pool does not call Modify() itself: subscribers hear of a change
 * when other code calls it on the record.
 */
#include "common/data_pool.h"

#include <algorithm>

namespace Common {

void S_DataHeader::Modify() {
    // A copy, so a subscriber may unsubscribe itself while being called.
    std::vector<DataModifyFn> subscribers = m_Subscribers;
    // Because of the copy, a callback removed during this round is still called, and one added
    // waits for the next Modify().
    for (DataModifyFn fn : subscribers) {
        if (fn) fn(m_Name, this);
    }
}

bool CDataPoolBase::AddData(S_DataHeader* record, DataModifyFn callback) {
    if (!record) return false;
    // operator[] creates a null slot for a new name, so non-null means taken. The refused record
    // is not stored and stays the caller's to free.
    S_DataHeader*& slot = m_DataMap[*record->GetName()];
    if (slot) return false;
    slot = record;
    if (callback) return SubscribeDataModify(record, callback);
    return true;
}

S_DataHeader* CDataPoolBase::GetData(const std::string& name) {
    return FindDataByName(name);
}

S_DataHeader* CDataPoolBase::FindDataByName(std::string name) {
    for (const auto& [key, record] : m_DataMap) {
        if (key == name) return record;
    }
    return nullptr;
}

bool CDataPoolBase::SubscribeDataModify(S_DataHeader* record, DataModifyFn callback) {
    record->m_Subscribers.push_back(callback);
    return true;
}

bool CDataPoolBase::SubscribeDataModify(const std::string& name, DataModifyFn callback) {
    S_DataHeader* record = FindDataByName(name);
    if (!record) return false;
    return SubscribeDataModify(record, callback);
}

bool CDataPoolBase::DesubscribeDataModify(S_DataHeader* record, DataModifyFn callback) {
    auto& subs = record->m_Subscribers;
    // Removes every copy, since subscribing the same callback twice stores it twice.
    subs.erase(std::remove(subs.begin(), subs.end(), callback), subs.end());
    return true;
}

bool CDataPoolBase::DesubscribeDataModify(const std::string& name, DataModifyFn callback) {
    S_DataHeader* record = FindDataByName(name);
    if (!record) return false;
    return DesubscribeDataModify(record, callback);
}

void CDataPoolBase::ReleaseData() {
    for (auto& [name, record] : m_DataMap) {
        if (record && record->Release()) {
            delete record;
            record = nullptr;
        }
    }
    m_DataMap.clear();
}

DataPool* DataPool::mySelf = nullptr;

DataPool* DataPool::GetInstance() {
    if (!mySelf) mySelf = new DataPool();
    return mySelf;
}

bool DataPool::_Load() {
    for (auto& [name, record] : m_DataMap) {
        if (!record) return false;
        // A failed load does not stop the loop or change the result; only a null entry returns
        // false.
        if (!record->Load()) record->Init();
    }
    return true;
}

bool DataPool::_Save() {
    for (auto& [name, record] : m_DataMap) {
        if (!record) return false;
        if (!record->Save()) record->Init();
    }
    return true;
}

}  // namespace Common
