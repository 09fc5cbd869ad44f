// The DecimalMark follows the user's locale: read at start-up and again when
// the system announces changed settings to the application window.
#include "DecimalMark.h"
#include "LocaleDecimalMark.h"
#include "forms/Application.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

class DecimalMarkFromLocale : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t symbol[16] = {};
        GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 16);
        saved = symbol;
        application.emplace(GetModuleHandleW(nullptr));
        application->OnSettingsChange = &RereadDecimalMark;
    }
    void TearDown() override {
        // The prefix is shared with other tests: leave its setting as found.
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved.c_str());
        application.reset();
        stvor::SetDecimalMark('.');
    }
    // Announces changed settings as the system does; the mark then read.
    std::string AfterAnnouncement() {
        SendMessageW(application->Handle(), WM_WININICHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
        return std::string(stvor::DecimalMark());
    }
    // Changes the user's decimal symbol, as the regional settings would, and
    // announces it.
    std::string AfterChangeTo(const wchar_t* symbol) {
        EXPECT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol));
        return AfterAnnouncement();
    }

    std::wstring saved;
    std::optional<stvor::forms::Application> application;
};

TEST_F(DecimalMarkFromLocale, FollowsTheAnnouncedChange) {
    struct Case {
        const wchar_t* symbol;
        const char* mark; // in UTF-8, as the fields' texts are
    };
    const Case cases[] = {
        {L",", ","},
        {L".", "."},
        {L"?", "?"},             // any one character serves
        {L",,", "."},            // several characters make no mark
        {L"\u00B7", "\xC2\xB7"}, // a middle dot, in both Cyrillic and Western code pages
        {L"\u00B7\u00B7", "."},  // not even when they are all one character
        {L"\u066B", "\xD9\xAB"}, // the Arabic decimal separator, in no such code page
        {L"\t", "."},            // a control character would be a mark nobody sees
        {L"\U0001D7D8", "\xF0\x9D\x9F\x98"}, // one character of two UTF-16 units
        {L"\xD835", "."},                    // half of such a pair is no character
        {L",", ","},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AfterChangeTo(c.symbol), c.mark) << testing::PrintToString(c.mark);
}

// The ANSI code page's own byte for the middle dot (0xB7 in both the Cyrillic
// and the Western one), set through the ANSI interface, is the middle dot
// itself, not the byte.
TEST_F(DecimalMarkFromLocale, ASymbolSetInTheCodePageIsTheCharacterItMeans) {
    ASSERT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, "\xB7"));
    EXPECT_EQ(AfterAnnouncement(), "\xC2\xB7");
}

TEST_F(DecimalMarkFromLocale, IsReadAtStartUp) {
    for (const auto& [symbol, mark] : {std::pair{L",", ","}, std::pair{L"\u00B7", "\xC2\xB7"}}) {
        ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol));
        stvor::SetDecimalMark('.');
        SetThreadLocale(LOCALE_USER_DEFAULT);
        ReadDecimalMark();
        EXPECT_EQ(stvor::DecimalMark(), mark);
    }
}

} // namespace
