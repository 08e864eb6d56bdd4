/*
 * Exercises a registry of named records: adding, lookup, change callbacks, bulk load and save, and
 * release. Fake records write what happens to them into a journal, and free callback functions
 * write into a global list, so the tests can compare order as well as outcome. Heap records pass
 * to the pool, which deletes them in ReleaseData if their Release returns true. Records on the
 * stack refuse release, and must be out of the pool before they go out of scope.
 */
#include "common/data_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Common::CDataPoolBase;
using Common::DataPool;
using Common::S_DataHeader;

// A record that counts what the registry does to it.
struct Journal {
    // Oldest first. Destructors write here too, so the journal has to outlive each record that
    // refers to it.
    std::vector<std::string> events;
};

class FakeRecord : public S_DataHeader {
  public:
    // With loads false, both Save and Load report failure. With releasable false the pool drops
    // the record without deleting it, which a record on the stack depends on.
    FakeRecord(std::string name, Journal& journal, bool loads = true, bool releasable = true)
        : journal_(journal), loads_(loads), releasable_(releasable) {
        m_Name = std::move(name);
    }
    ~FakeRecord() override { journal_.events.push_back("delete " + m_Name); }
    bool Save() override {
        journal_.events.push_back("save " + m_Name);
        return loads_;
    }
    bool Load() override {
        journal_.events.push_back("load " + m_Name);
        return loads_;
    }
    bool Release() override { return releasable_; }
    void Init() override { journal_.events.push_back("init " + m_Name); }

  private:
    Journal& journal_;
    bool loads_, releasable_;
};

// Global because the callbacks are free functions and cannot reach the fixture.
std::vector<std::pair<std::string, const S_DataHeader*>> g_calls;
void recordCall(const std::string& name, S_DataHeader* data) {
    g_calls.emplace_back(name, data);
}
// The prefix tells this callback's entries from those of recordCall when both are subscribed to
// one record.
void otherCall(const std::string& name, S_DataHeader*) {
    g_calls.emplace_back("other:" + name, nullptr);
}

class DataPoolTest : public ::testing::Test {
  protected:
    void SetUp() override { g_calls.clear(); }
    // Deletes the heap records a test left in the pool. The journal is still alive here, so their
    // destructors can write to it.
    void TearDown() override { pool_.ReleaseData(); }
    Journal journal_;
    DataPool pool_;
};

TEST_F(DataPoolTest, BaseNameUntilARecordSetsItsOwn) {
    struct Plain : S_DataHeader {
        bool Save() override { return true; }
        bool Load() override { return true; }
        bool Release() override { return true; }
        void Init() override {}
    } plain;
    EXPECT_EQ(*plain.GetName(), "S_DataHeader");
}

TEST_F(DataPoolTest, DuplicateNameIsRefusedAndFirstStays) {
    auto* first = new FakeRecord("PlayerInfoData", journal_);
    // Not releasable, so even a pool that wrongly accepted it would not delete a stack object.
    FakeRecord second("PlayerInfoData", journal_, true, false);
    EXPECT_TRUE(pool_.AddData(first, nullptr));
    EXPECT_FALSE(pool_.AddData(&second, recordCall));
    EXPECT_EQ(pool_.GetData("PlayerInfoData"), first);
    EXPECT_TRUE(second.m_Subscribers.empty()) << "a refused record gets no callback";
}

TEST_F(DataPoolTest, CallbackGivenAtRegistrationIsCalledOnModify) {
    auto* rec = new FakeRecord("UIEventData", journal_);
    EXPECT_TRUE(pool_.AddData(rec, recordCall));
    rec->Modify();
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].first, "UIEventData");
    EXPECT_EQ(g_calls[0].second, rec);
}

TEST_F(DataPoolTest, DuplicateSubscriptionsRunTwiceAndOneDesubscribeRemovesBoth) {
    auto* rec = new FakeRecord("PlayerWeaponData", journal_);
    pool_.AddData(rec, nullptr);
    EXPECT_TRUE(pool_.SubscribeDataModify("PlayerWeaponData", recordCall));
    // Subscribing by name and by pointer feeds the same list, and callbacks run in the order they
    // subscribed: recordCall, otherCall, recordCall.
    EXPECT_TRUE(pool_.SubscribeDataModify(rec, otherCall));
    EXPECT_TRUE(pool_.SubscribeDataModify(rec, recordCall));
    rec->Modify();
    ASSERT_EQ(g_calls.size(), 3u);
    EXPECT_EQ(g_calls[0].first, "PlayerWeaponData");
    EXPECT_EQ(g_calls[1].first, "other:PlayerWeaponData");
    EXPECT_EQ(g_calls[2].first, "PlayerWeaponData");

    g_calls.clear();
    // Three calls become one: both recordCall entries go, though they were added in different
    // ways, and otherCall stays.
    EXPECT_TRUE(pool_.DesubscribeDataModify("PlayerWeaponData", recordCall));
    rec->Modify();
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].first, "other:PlayerWeaponData");
}

TEST_F(DataPoolTest, ByNameOperationsOnUnknownNamesFail) {
    EXPECT_EQ(pool_.GetData("Nobody"), nullptr);
    EXPECT_EQ(pool_.FindDataByName("Nobody"), nullptr);
    EXPECT_FALSE(pool_.SubscribeDataModify("Nobody", recordCall));
    EXPECT_FALSE(pool_.DesubscribeDataModify("Nobody", recordCall));
}

TEST_F(DataPoolTest, LookupNeedsTheExactName) {
    auto* rec = new FakeRecord("PlayerInfoData", journal_);
    pool_.AddData(rec, nullptr);
    // One character short, a trailing space, another case and an empty name: neither prefix
    // matching nor case folding may find the record.
    for (const char* near : {"PlayerInfoDat", "PlayerInfoData ", "playerinfodata", ""})
        EXPECT_EQ(pool_.GetData(near), nullptr) << near;
    EXPECT_EQ(pool_.GetData(std::string("PlayerInfoData")), rec);
}

TEST_F(DataPoolTest, LoadWalksInNameOrderAndResetsOnlyFailures) {
    // Added out of name order on purpose, so the expected journal cannot come from insertion
    // order.
    pool_.AddData(new FakeRecord("UIEventData", journal_), nullptr);
    pool_.AddData(new FakeRecord("PlayerWeaponData", journal_, false), nullptr);
    pool_.AddData(new FakeRecord("PlayerInfoData", journal_), nullptr);
    // Load returns true although PlayerWeaponData failed; the failure shows only in that record
    // being reset by Init, and the walk goes on to UIEventData.
    EXPECT_TRUE(pool_.Load());
    EXPECT_EQ(journal_.events, (std::vector<std::string>{"load PlayerInfoData", "load PlayerWeaponData",
                                                         "init PlayerWeaponData", "load UIEventData"}));
}

TEST_F(DataPoolTest, SaveWalksLikeLoad) {
    pool_.AddData(new FakeRecord("B", journal_, false), nullptr);
    pool_.AddData(new FakeRecord("A", journal_), nullptr);
    // A failed save also ends in Init, so B is reset after it could not be written, and the result
    // is still true.
    EXPECT_TRUE(pool_.Save());
    EXPECT_EQ(journal_.events, (std::vector<std::string>{"save A", "save B", "init B"}));
}

TEST_F(DataPoolTest, BaseRegistryLoadAndSaveDoNothing) {
    CDataPoolBase base;
    auto* rec = new FakeRecord("A", journal_);
    base.AddData(rec, nullptr);
    // The base class reports success without calling the record, hence the empty journal.
    EXPECT_TRUE(base.Load());
    EXPECT_TRUE(base.Save());
    EXPECT_TRUE(journal_.events.empty());
    // TearDown releases only pool_, so this local registry has to delete its record itself.
    base.ReleaseData();
}

TEST_F(DataPoolTest, ReleaseDeletesOnlyReleasableRecordsAndEmptiesTheMap) {
    FakeRecord kept("Kept", journal_, true, false);
    pool_.AddData(new FakeRecord("Gone", journal_), nullptr);
    pool_.AddData(&kept, nullptr);
    pool_.ReleaseData();
    // Kept leaves no entry in the journal, yet the lookups below no longer find it: leaving the
    // map and being deleted are separate.
    EXPECT_EQ(journal_.events, std::vector<std::string>{"delete Gone"});
    EXPECT_EQ(pool_.GetData("Kept"), nullptr);
    EXPECT_EQ(pool_.GetData("Gone"), nullptr);
    // The name is free again.
    EXPECT_TRUE(pool_.AddData(&kept, nullptr));
    // Takes kept out again before it is destroyed at the end of the test; otherwise TearDown would
    // call Release on a dead object.
    pool_.ReleaseData();
    journal_.events.clear();
}

TEST_F(DataPoolTest, SingletonIsOneObject) {
    EXPECT_EQ(DataPool::GetInstance(), DataPool::GetInstance());
    EXPECT_NE(DataPool::GetInstance(), nullptr);
}

}  // namespace
