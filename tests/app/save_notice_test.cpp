/*
 * Drives the notice by hand, with a fake store and invented times in seconds, so the tests need
 * neither a disk nor a clock. Update takes in the store's state and the time; Visible and Lines
 * then tell what the player would see.
 */
#include "save_notice.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/store/stored_settings.h"

namespace {

using dartblade::SaveNotice;

// Only `CanSave` matters to the notice.
class FakeStore final : public platform::StoredSettings {
public:
    // Tests flip this between calls to Update to make saving start to fail; CanSave passes it
    // straight on.
    bool canSave = true;
    int GetInt(std::string_view, int d) const override { return d; }
    float GetFloat(std::string_view, float d) const override { return d; }
    std::string GetString(std::string_view, std::string_view d) const override { return std::string(d); }
    void SetInt(std::string_view, int) override {}
    void SetFloat(std::string_view, float) override {}
    void SetString(std::string_view, std::string_view) override {}
    bool HasKey(std::string_view) const override { return false; }
    void DeleteKey(std::string_view) override {}
    void DeleteAll() override {}
    bool CanSave() const override { return canSave; }
    const std::string& Path() const override { return m_path; }

private:
    std::string m_path = "progress.db";
};

TEST(SaveNotice, ShowsOnceForAFewSecondsFromTheFirstFailedSave) {
    FakeStore store;
    SaveNotice notice;
    for (double t = 0.0; t < 10.0; t += 0.5) {
        notice.Update(&store, t);
        EXPECT_FALSE(notice.Visible()) << "saving works: nothing to say";
    }
    store.canSave = false;  // a write failed at t = 10
    notice.Update(&store, 10.0);
    EXPECT_TRUE(notice.Visible());
    const auto lines = notice.Lines(1280, 720);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines.back().text, "Progress cannot be saved");
    EXPECT_GT(lines.back().position.x, 0.0f);
    EXPECT_LT(lines.back().position.x, 640.0f) << "centred";
    // The end is exclusive: 0.01 s before kSeconds have passed the notice still shows, and at
    // exactly kSeconds it is gone. Using the constant keeps the check valid if the duration is
    // changed.
    notice.Update(&store, 10.0 + SaveNotice::kSeconds - 0.01);
    EXPECT_TRUE(notice.Visible());
    notice.Update(&store, 10.0 + SaveNotice::kSeconds);
    EXPECT_FALSE(notice.Visible());
    EXPECT_TRUE(notice.Lines(1280, 720).empty());
    notice.Update(&store, 100.0);
    EXPECT_FALSE(notice.Visible()) << "once a launch, not for every later failure";
}

TEST(SaveNotice, NoStoreAtAllIsToldToo) {
    SaveNotice notice;
    // A null store counts as one that cannot save, so the very first update, at time 0, already
    // shows the notice.
    notice.Update(nullptr, 0.0);
    EXPECT_TRUE(notice.Visible());
}

}  // namespace
