/*
 * Checks conversions between dates and Unix time, the language to country tables, the device
 * identifier read from an address file, and the creation of UI copies from a template. The first
 * two are pure lookups and arithmetic. The others touch shared state, namely a file in the temp
 * directory, the log, the world and the template registry, so those tests remove what they add.
 */
#include "framework/utils/ZALGameUtility.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/Log.h"
#include "engine/World.h"

using engine::LogCapture;
using engine::LogLevel;
using ZAL::Utils::SystemLanguage;
using ZAL::Utils::ZALGameUtility;

namespace {

TEST(ZALGameUtility, UnixTimestampsConvertBothWays) {
    // One day plus three quarters of a second, so the fraction has to vanish on the way back.
    auto date = ZALGameUtility::ConvertFromUnixTimestamp(86400.75);
    EXPECT_EQ(ZALGameUtility::ConvertToUnixTimestamp(date), 86400.0);  // rounded down
    EXPECT_EQ(ZALGameUtility::ConvertToUnixTimestamp(ZALGameUtility::ConvertFromUnixTimestamp(0)), 0.0);
    EXPECT_EQ(ZALGameUtility::ConvertToUnixTimestamp(ZALGameUtility::ConvertFromUnixTimestamp(1700000000)), 1700000000.0);
}

TEST(ZALGameUtility, LanguageTables) {
    struct Case {
        SystemLanguage language;
        const char* code;
        const char* country;
    } cases[] = {{SystemLanguage::Afrikaans, "ZA", "South Africa"}, {SystemLanguage::Basque, "US", "United States"},
                 {SystemLanguage::Bulgarian, "BJ", "Benin"},        {SystemLanguage::Czech, "HK", "Hong Kong"},
                 {SystemLanguage::Hungarian, "HU", "Hungary"},      {SystemLanguage::ChineseTraditional, "TW", "Taiwan"},
                 {SystemLanguage::Vietnamese, "VN", "Viet Nam"},    {SystemLanguage::Unknown, "US", "United States"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ZALGameUtility::GetCountryAbbrName(c.language), c.code);
        EXPECT_EQ(ZALGameUtility::GetCountryName(c.language), c.country);
    }
    // A value outside the enum falls back to US like Unknown does, and an unlisted code falls back
    // to United States.
    EXPECT_EQ(ZALGameUtility::GetCountryAbbrName(static_cast<SystemLanguage>(99)), "US");
    EXPECT_EQ(ZALGameUtility::GetCountryName("XX"), "United States");
    EXPECT_EQ(ZALGameUtility::GetCountryName("KR"), "Korea");

    auto all = ZALGameUtility::GetAllSystemLanguage();
    ASSERT_EQ(all.size(), 43u);
    EXPECT_EQ(all.front(), SystemLanguage::Afrikaans);
    EXPECT_EQ(all[17], SystemLanguage::Hebrew);
    EXPECT_EQ(all[18], SystemLanguage::Icelandic);
    EXPECT_EQ(all.back(), SystemLanguage::Hungarian);
    std::set<std::string> codes;
    for (SystemLanguage l : all) codes.insert(ZALGameUtility::GetCountryAbbrName(l));
    // Several languages share a country code, so 43 languages leave only 39 distinct codes. A new
    // or changed table entry may shift both counts.
    EXPECT_EQ(codes.size(), 39u);
}

TEST(ZALGameUtility, DeviceIdFromTheAddressFileOrZerosWithALoggedError) {
    auto path = std::filesystem::temp_directory_path() / "brim_test_wlan_address";
    {
        std::ofstream out(path);
        out << "aa:bb:cc:01:02:03\nsecond line\n";
    }
    // Only the first line counts, and its colons are removed.
    EXPECT_EQ(ZALGameUtility::GetDeviceUniqueIdentifier(path.string()), "aabbcc010203");
    std::filesystem::remove(path);

    LogCapture log;
    // The file has just been deleted. The fallback is 32 zeros, longer than the 12 digits of a
    // real address, together with exactly one logged error.
    EXPECT_EQ(ZALGameUtility::GetDeviceUniqueIdentifier(path.string()), std::string(32, '0'));
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    // Finding the text at position 0 means that the message starts with this prefix.
    EXPECT_EQ(log.Entries().back().text.rfind("Error : ", 0), 0u);

    { std::ofstream empty(path); }
    // A file that opens but holds no line gets the same fallback as a missing one.
    EXPECT_EQ(ZALGameUtility::GetDeviceUniqueIdentifier(path.string()), std::string(32, '0'));
    std::filesystem::remove(path);
}

// Counts its Awake calls, so a copy that was never woken or was woken twice shows up.
struct Tab : engine::Component {
    int awakes = 0;
    void Awake() override { ++awakes; }
};

TEST(ZALGameUtility, CreateUIObjsMakesActiveParentedCopiesInOrder) {
    engine::World::Get().Reset();
    engine::Resources::RegisterTemplate("Test/TabUnit", [] {
        auto* go = engine::GameObject::CreateUI("TabUnit");
        go->AddComponent<Tab>();
        go->SetActive(false);  // templates are often kept hidden
        return go;
    });
    auto* parent = engine::GameObject::CreateUI("Tabs");
    // The template is hidden, yet the copies must come out active and awake, and their child index
    // must follow the creation order.
    auto tabs = ZALGameUtility::CreateUIObjs<Tab>(&parent->transform(), engine::Resources::Load("Test/TabUnit"), 3);
    ASSERT_EQ(tabs.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(tabs[i], nullptr);
        EXPECT_TRUE(tabs[i]->gameObject()->activeSelf());
        EXPECT_EQ(tabs[i]->awakes, 1);
        EXPECT_EQ(parent->transform().GetChild(i), &tabs[i]->transform());
    }
    // An unknown template name gives an empty vector, not two null entries.
    EXPECT_TRUE(ZALGameUtility::CreateUIObjs<Tab>(nullptr, std::string("Test/NoSuchUnit"), 2).empty());
    engine::World::Get().Reset();
    // The registry is separate from the world, so the reset above does not stand in for this call.
    engine::Resources::UnregisterTemplate("Test/TabUnit");
}

}  // namespace
